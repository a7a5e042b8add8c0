#include "acknowledgement/roster_change_ledger.h"

#include <algorithm>

namespace veyl::acknowledgement::RosterChangeLedger {

int confirmedRevision(const QString& dayKey, const QSet<AcknowledgementSubject>& done)
{
    int highest = 0;
    for (const AcknowledgementSubject& subject : done) {
        if (subject.kind() != AcknowledgementKind::rosterChange || subject.subjectId() != dayKey)
            continue;
        bool ok = false;
        const int version = subject.version().toInt(&ok);
        if (ok)
            highest = std::max(highest, version);
    }
    return highest;
}

AcknowledgementSubject subjectOf(const roster::RosterChangeMark& mark)
{
    return AcknowledgementSubject::rosterChange(mark.dayKey, mark.dispoRevision);
}

QList<roster::RosterChangeMark> pending(const QList<roster::RosterChangeMark>& marks,
                                        const QSet<AcknowledgementSubject>& done)
{
    QList<roster::RosterChangeMark> open;
    for (const roster::RosterChangeMark& mark : marks) {
        if (done.contains(subjectOf(mark)))
            continue;
        const int confirmed = confirmedRevision(mark.dayKey, done);
        roster::RosterChangeMark reduced;
        reduced.dayKey = mark.dayKey;
        reduced.dispoRevision = mark.dispoRevision;
        reduced.dispoChangedAt = mark.dispoChangedAt;
        for (const roster::RosterChangeDetails& details : mark.details)
            if (details.revision > confirmed)
                reduced.details.append(details);
        bool incomplete = reduced.details.size() != mark.dispoRevision - confirmed;
        int expected = confirmed + 1;
        for (const roster::RosterChangeDetails& details : reduced.details) {
            if (details.revision != expected || details.truncated)
                incomplete = true;
            expected = details.revision + 1;
        }
        reduced.incomplete = incomplete;
        open.append(std::move(reduced));
    }
    std::stable_sort(open.begin(), open.end(), [](const roster::RosterChangeMark& a, const roster::RosterChangeMark& b) {
        return a.dayKey < b.dayKey;
    });
    return open;
}

} // namespace veyl::acknowledgement::RosterChangeLedger
