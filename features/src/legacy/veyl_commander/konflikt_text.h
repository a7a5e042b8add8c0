#pragma once

#include "dispatch/conflict_engine.h"

#include <QString>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::veyl_commander {

// The text of a conflict for display; the stored message where the record's
// values cannot be read back.
QString konfliktText(const dispatch::ConflictRecord& record, const VeylLocalizations& texts);
// The short title of a conflict type.
QString konfliktArtText(const QString& type, const VeylLocalizations& texts);
// A qualification conflict in the reader's language; the stored message when
// its hint cannot be rebuilt.
QString qualiKonfliktText(const dispatch::ConflictRecord& record, const VeylLocalizations& texts);
// The engine's message maker: the texts of the German catalogue, whatever
// the reader's language.
dispatch::QualiMessage germanQualiMessage();

} // namespace veyl::veyl_commander
