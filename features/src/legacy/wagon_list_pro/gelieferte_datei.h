#pragma once

#include "value/veyl_value.h"

#include <QString>

namespace veyl::legacy::wagon_list_pro {

// The JSON data files shipped beside the program (stations, dangerous goods,
// damage codes), each read and parsed once per process and then served from
// memory. A failed read is not kept, so the next call tries again.
class GelieferteDatei {
public:
    GelieferteDatei() = delete;

    // The parsed file; StateError when it is missing or unreadable,
    // VeylJsonError when it is no JSON.
    static VeylValue json(const QString& name);
    // Reads from this folder instead of the shipped one (empty: the shipped
    // one) and forgets what was read.
    static void setOrdner(const QString& folder);
};

} // namespace veyl::legacy::wagon_list_pro
