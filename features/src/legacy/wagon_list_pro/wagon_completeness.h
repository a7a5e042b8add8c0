#pragma once

#include "value/veyl_value.h"

#include <QStringList>

namespace veyl::legacy::wagon_list_pro {

// Which required fields of a wagon map are still missing: the type code,
// length and tare, and the brake figures its kind of load braking needs.
// The labels are shown to the user (incomplete rows, the detail page).
class WagonVollstaendigkeit {
public:
    WagonVollstaendigkeit() = delete;

    // In a fixed order: "Gattung", "LüP", "Leergewicht", then the brake
    // fields. A figure counts as missing unless it reads as more than 0.
    static QStringList fehlendeFelder(const VeylMap& wagon);
    static bool istVollstaendig(const VeylMap& wagon);
};

} // namespace veyl::legacy::wagon_list_pro
