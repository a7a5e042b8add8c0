#include "shift_report.h"

namespace veyl::shift_reports {

bool ShiftReport::isBefore(const ShiftReport& other) const
{
    if (dateKey != other.dateKey)
        return dateKey > other.dateKey;
    return id > other.id;
}

} // namespace veyl::shift_reports
