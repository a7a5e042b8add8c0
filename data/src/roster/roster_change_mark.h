#pragma once

#include "roster/roster_day.h"
#include "time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
} // namespace veyl

namespace veyl::roster {

// One field of a dispatcher's change as the history of a day records it.
struct RosterFieldChange {
    RosterChangeField field = RosterChangeField::dayStatus;
    // Which shift (from 1); absent for the day status.
    std::optional<int> shift;
    std::optional<QString> before;
    std::optional<QString> after;

    bool operator==(const RosterFieldChange&) const = default;
};

// The changes of one revision of the dispatcher's plan of a day.
struct RosterChangeDetails {
    int revision = 0;
    QList<RosterFieldChange> changes;
    // The list is known to be incomplete: the writer cut it, or an entry
    // could not be read.
    bool truncated = false;

    bool operator==(const RosterChangeDetails&) const = default;
};

// A dispatcher's change of one roster day that the employee acknowledges.
// Two marks are the same change when day, revision and change time agree.
struct RosterChangeMark {
    QString dayKey;
    // At least 1.
    int dispoRevision = 1;
    std::optional<DateTime> dispoChangedAt;
    // Ascending by revision.
    QList<RosterChangeDetails> details;
    // Set by the acknowledgement centre when revisions are missing or cut.
    bool incomplete = false;

    // The local midnight of the day key.
    std::optional<DateTime> day() const;

    // The mark of a day document: none without a revision of at least 1 or
    // without a valid day key (the "date" field, else the id).
    static std::optional<RosterChangeMark> of(const VeylDocument& document);

    bool operator==(const RosterChangeMark& other) const
    {
        return dayKey == other.dayKey && dispoRevision == other.dispoRevision
            && dispoChangedAt == other.dispoChangedAt;
    }
    // "RosterChangeMark(20260305, r2)".
    QString toString() const;
};

// The field of a stored name ("start"); none for any other text.
std::optional<RosterChangeField> parseRosterChangeField(const QString& stored);

} // namespace veyl::roster
