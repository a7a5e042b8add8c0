#pragma once

#include "home/menu/veyl_menu.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::VeylMenuStateCodec {

// What was read of the stored menu text.
struct Decoded {
    // View mode → state, in stored order. Members of the stored object whose
    // value is not an object are skipped.
    VeylTextMap<VeylMenuState> states;
    // "<view mode>: <member>" for members that were present but unreadable
    // and took their default.
    QStringList problems;
    // Set when the text is no JSON at all; nothing was read then.
    std::optional<QString> failure;
};

// All view modes' states as the stored JSON text: one object per view mode
// with all ten members.
QString encodeAll(const VeylTextMap<VeylMenuState>& states);

// Reads the stored text leniently, each view mode on its own: a member of
// the wrong type takes its default, the other members and view modes are
// still read. JSON that is not an object gives no states and no problem.
Decoded decodeAll(const QString& text);

} // namespace veyl::VeylMenuStateCodec
