#pragma once

#include <QString>

namespace veyl::damage {

// From which event a retention period runs.
enum class RetentionTrigger { creation, lastChange, serviceDay, endOfCalendarYear, settlement, endOfEmployment, none };

// How the date that starts a retention period is stored in a record.
enum class RetentionDateFormat { timestamp, textCompactDate, textIso8601 };

QString nameOf(RetentionTrigger trigger);
QString nameOf(RetentionDateFormat format);

} // namespace veyl::damage
