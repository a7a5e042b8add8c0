#include "retention_kinds.h"

namespace veyl::damage {

QString nameOf(RetentionTrigger trigger)
{
    switch (trigger) {
    case RetentionTrigger::creation: return QStringLiteral("creation");
    case RetentionTrigger::lastChange: return QStringLiteral("lastChange");
    case RetentionTrigger::serviceDay: return QStringLiteral("serviceDay");
    case RetentionTrigger::endOfCalendarYear: return QStringLiteral("endOfCalendarYear");
    case RetentionTrigger::settlement: return QStringLiteral("settlement");
    case RetentionTrigger::endOfEmployment: return QStringLiteral("endOfEmployment");
    case RetentionTrigger::none: return QStringLiteral("none");
    }
    return {};
}

QString nameOf(RetentionDateFormat format)
{
    switch (format) {
    case RetentionDateFormat::timestamp: return QStringLiteral("timestamp");
    case RetentionDateFormat::textCompactDate: return QStringLiteral("textCompactDate");
    case RetentionDateFormat::textIso8601: return QStringLiteral("textIso8601");
    }
    return {};
}

} // namespace veyl::damage
