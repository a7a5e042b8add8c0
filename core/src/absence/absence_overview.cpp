#include "absence/absence_overview.h"

#include "roster/roster_day.h"
#include "search/search_text.h"

#include <QHash>

namespace veyl::absence {

namespace {

std::optional<AbsenceKind> absArtAusStatus(roster::RosterDayStatus status)
{
    switch (status) {
    case roster::RosterDayStatus::vacation:
        return AbsenceKind::vacation;
    case roster::RosterDayStatus::wishOff:
        return AbsenceKind::wishOff;
    case roster::RosterDayStatus::sick:
        return AbsenceKind::sick;
    default:
        return std::nullopt;
    }
}

bool absInGruppe(const AbsencePerson& person, AbsenceGroup group)
{
    switch (group) {
    case AbsenceGroup::all:
        return true;
    case AbsenceGroup::drivers:
        return person.isDriver;
    case AbsenceGroup::kastelors:
        return person.isKastelor;
    }
    return true;
}

} // namespace

QString nameOf(AbsenceGroup group)
{
    switch (group) {
    case AbsenceGroup::all:
        return QStringLiteral("all");
    case AbsenceGroup::drivers:
        return QStringLiteral("drivers");
    case AbsenceGroup::kastelors:
        return QStringLiteral("kastelors");
    }
    return QString();
}

AbsenceKind absenceKindOf(time_off::TimeOffKind kind)
{
    switch (kind) {
    case time_off::TimeOffKind::vacation:
        return AbsenceKind::vacation;
    case time_off::TimeOffKind::wishOff:
        return AbsenceKind::wishOff;
    case time_off::TimeOffKind::sick:
        return AbsenceKind::sick;
    }
    return AbsenceKind::vacation;
}

const AbsenceCell& AbsenceCell::empty()
{
    static const AbsenceCell none;
    return none;
}

const AbsenceCell& AbsenceRow::cellOn(const QString& dayKey) const
{
    const auto it = cells.constFind(dayKey);
    return it == cells.constEnd() ? AbsenceCell::empty() : it.value();
}

QList<AbsenceSpan> AbsenceRow::spans(const QList<QDate>& days) const
{
    QList<AbsenceSpan> result;
    std::optional<AbsenceSpan> offen;
    for (const QDate& day : days) {
        const AbsenceCell& cell = cellOn(AbsenceOverview::keyOf(day));
        const std::optional<AbsenceKind> shown = cell.shownKind();
        const bool pending = cell.isPending();
        if (shown && offen && offen->kind == *shown && offen->pending == pending) {
            offen->end = day;
            continue;
        }
        if (offen)
            result.append(*offen);
        offen.reset();
        if (shown)
            offen = AbsenceSpan{*shown, pending, day, day};
    }
    if (offen)
        result.append(*offen);
    return result;
}

QString AbsenceOverview::keyOf(const QDate& day) { return dayKeyOf(day); }

AbsenceOverview AbsenceOverview::build(const QMap<QString, std::map<QString, VeylMap>>& days,
                                       const QList<AbsencePerson>& people,
                                       const QList<time_off::TimeOffRequest>& requests, bool sickVisible,
                                       const DateTime& firstDay, const DateTime& lastDay)
{
    AbsenceOverview overview;
    overview.m_sickVisible = sickVisible;
    for (QDate day = firstDay.date(); day <= lastDay.date(); day = day.addDays(1)) {
        overview.m_days.append(day);
        overview.m_keys.append(keyOf(day));
    }
    const QString erster = keyOf(firstDay.date());
    const QString letzter = keyOf(lastDay.date());

    QHash<QString, QList<const time_off::TimeOffRequest*>> antraege;
    for (const time_off::TimeOffRequest& request : requests) {
        if (request.status != time_off::TimeOffStatus::pending)
            continue;
        if (!sickVisible && request.type == time_off::TimeOffKind::sick)
            continue;
        antraege[request.userId].append(&request);
    }

    overview.m_rows.reserve(people.size());
    for (const AbsencePerson& person : people) {
        AbsenceRow row{person, {}};
        const auto tage = days.constFind(person.id);
        if (tage != days.constEnd()) {
            for (auto it = tage->lower_bound(erster); it != tage->end() && it->first <= letzter; ++it) {
                const VeylValue* status = it->second.find(u"dayStatus");
                const std::optional<QString> text =
                    status && status->isText() ? std::optional<QString>(status->toText()) : std::nullopt;
                const std::optional<AbsenceKind> kind = absArtAusStatus(roster::parseRosterDayStatus(text));
                if (!kind || (*kind == AbsenceKind::sick && !sickVisible))
                    continue;
                row.cells.insert(it->first, AbsenceCell{kind, std::nullopt});
            }
        }
        for (const time_off::TimeOffRequest* request : antraege.value(person.id)) {
            const QDate von = std::max(request->startDate.date(), firstDay.date());
            const QDate bis = std::min(request->endDate.date(), lastDay.date());
            for (QDate day = von; day <= bis; day = day.addDays(1)) {
                const QString key = keyOf(day);
                if (row.cells.contains(key))
                    continue;
                row.cells.insert(key, AbsenceCell{std::nullopt, absenceKindOf(request->type)});
            }
        }
        overview.m_rows.append(std::move(row));
    }
    return overview;
}

AbsenceOverview AbsenceOverview::filtered(AbsenceGroup group, const QString& query) const
{
    const search::SearchText suche(query.trimmed());
    AbsenceOverview result;
    result.m_days = m_days;
    result.m_keys = m_keys;
    result.m_sickVisible = m_sickVisible;
    for (const AbsenceRow& row : m_rows) {
        if (!absInGruppe(row.person, group))
            continue;
        if (!suche.isEmpty() && !search::SearchText(row.person.name).containsText(suche))
            continue;
        result.m_rows.append(row);
    }
    return result;
}

int AbsenceOverview::absentOn(const QString& dayKey) const
{
    int count = 0;
    for (const AbsenceRow& row : m_rows) {
        if (row.cellOn(dayKey).kind)
            ++count;
    }
    return count;
}

int AbsenceOverview::requestedOn(const QString& dayKey) const
{
    int count = 0;
    for (const AbsenceRow& row : m_rows) {
        if (row.cellOn(dayKey).isPending())
            ++count;
    }
    return count;
}

QList<QDate> AbsenceOverview::overThreshold(int n) const
{
    QList<QDate> result;
    if (n <= 0)
        return result;
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        if (absentOn(m_keys.at(i)) >= n)
            result.append(m_days.at(i));
    }
    return result;
}

QList<QDate> AbsenceOverview::overThresholdWithRequests(int n) const
{
    QList<QDate> result;
    if (n <= 0)
        return result;
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        const int absent = absentOn(m_keys.at(i));
        if (absent < n && absent + requestedOn(m_keys.at(i)) >= n)
            result.append(m_days.at(i));
    }
    return result;
}

bool AbsenceOverview::isEmpty() const
{
    for (const AbsenceRow& row : m_rows) {
        if (!row.cells.isEmpty())
            return false;
    }
    return true;
}

} // namespace veyl::absence
