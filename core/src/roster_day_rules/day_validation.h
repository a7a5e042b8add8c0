#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace veyl::day_document {
class DayData;
}

namespace veyl::roster {

// What the check of one roster day found: warnings for the day page, the
// overlapping time spans as texts, and the keys of the spans that overlap
// ("shift_<i>", "travelBefore_<i>", "travelAfter_<i>", "run_<i>_<j>").
// The check only warns; nothing of it is stored.
struct DayValidation {
    QStringList validationMessages;
    QStringList overlapDetails;
    QSet<QString> overlapKeys;

    bool operator==(const DayValidation&) const = default;
};

// Missing customers and companies, short locomotive numbers, the statutory
// break rule and overlaps of shifts, travel legs and train runs, also across
// midnight. A cancelled shift takes part in the overlap test but not in the
// break rule.
DayValidation validateDay(const day_document::DayData& day);

// A duration as the overlap texts show it: "45 Min." under an hour, else
// "1h 05min".
QString overlapDurationText(qint64 minutes);

} // namespace veyl::roster
