#pragma once

#include <QString>

namespace veyl {

struct VeylTextTint;

struct VeylSettingLabels {
    // The catalogue's name of one of the six tints; any other key as stored.
    static QString labelForTextTint(const VeylTextTint& tint);
};

} // namespace veyl
