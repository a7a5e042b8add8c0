#include "home/start_cards/readers/roster_days.h"

#include "log/shell_log.h"

#include "roster/daily_entry_repository.h"

#include "document/veyl_document.h"
#include "identity/identity.h"
#include "store/veyl_store.h"

#include "errors/errors.h"
#include "errors/failure_text.h"
#include "value/veyl_value.h"

namespace veyl::start_cards::readers {

namespace {

[[noreturn]] void wrongType(const QString& field, const char* expected)
{
    throw StateError(QStringLiteral("Feld \"%1\" ist kein %2").arg(field, QString::fromLatin1(expected)));
}

// A text field: null or absent gives empty; another type fails the day.
QString textOf(const VeylMap& map, const QString& key)
{
    const VeylValue& value = map.value(key);
    if (value.isNull())
        return {};
    if (!value.isText())
        wrongType(key, "Text");
    return value.toText().trimmed();
}

// A date-time stored as ISO text: null or absent gives none, unreadable text
// gives none, another type fails the day (the roster writes text only).
std::optional<DateTime> dateTimeOf(const VeylMap& map, const QString& key)
{
    const VeylValue& value = map.value(key);
    if (value.isNull())
        return std::nullopt;
    if (!value.isText())
        wrongType(key, "Zeitpunkt-Text");
    return DateTime::tryParse(value.toText().trimmed());
}

RosterShift shiftOf(const VeylMap& map)
{
    RosterShift shift;
    shift.scheduleStartTime = dateTimeOf(map, QStringLiteral("scheduleStartTime"));
    shift.scheduleEndTime = dateTimeOf(map, QStringLiteral("scheduleEndTime"));
    shift.locationName = textOf(map, QStringLiteral("locationName"));
    shift.clientName = textOf(map, QStringLiteral("clientName"));
    return shift;
}

bool isPresent(const VeylMap& map, const QString& key)
{
    return !map.value(key).isNull();
}

} // namespace

RosterDay RosterDay::fromMap(const VeylMap& data)
{
    RosterDay day;

    const VeylValue& status = data.value(QStringLiteral("dayStatus"));
    if (!status.isNull() && !status.isText())
        wrongType(QStringLiteral("dayStatus"), "Text");
    day.dayStatus = roster::parseRosterDayStatus(status.isText() ? std::optional<QString>(status.toText())
                                                                 : std::nullopt);

    const VeylValue& shifts = data.value(QStringLiteral("shifts"));
    if (shifts.isList()) {
        for (const VeylValue& element : shifts.toList()) {
            if (!element.isMap())
                wrongType(QStringLiteral("shifts"), "Map");
            day.shifts.append(shiftOf(element.toMap()));
        }
    }

    // The flat fields of the older two-shift form; in the current form they
    // mirror the first two shifts and fill their gaps.
    const RosterShift flat1 = shiftOf(data);
    RosterShift flat2;
    flat2.scheduleStartTime = dateTimeOf(data, QStringLiteral("scheduleStartTime2"));
    flat2.scheduleEndTime = dateTimeOf(data, QStringLiteral("scheduleEndTime2"));
    const QString remarks2 = textOf(data, QStringLiteral("remarksShift2"));

    if (day.shifts.isEmpty()) {
        day.shifts.append(flat1);
        const bool second = data.value(QStringLiteral("showSecondShift")).isTrue()
            || isPresent(data, QStringLiteral("scheduleStartTime2")) || isPresent(data, QStringLiteral("startTime2"))
            || !remarks2.isEmpty();
        if (second)
            day.shifts.append(flat2);
        return day;
    }

    RosterShift& first = day.shifts.first();
    if (!first.scheduleStartTime)
        first.scheduleStartTime = flat1.scheduleStartTime;
    if (!first.scheduleEndTime)
        first.scheduleEndTime = flat1.scheduleEndTime;
    if (first.locationName.isEmpty())
        first.locationName = flat1.locationName;
    if (first.clientName.isEmpty())
        first.clientName = flat1.clientName;
    if (day.shifts.size() >= 2) {
        RosterShift& second = day.shifts[1];
        if (!second.scheduleStartTime)
            second.scheduleStartTime = flat2.scheduleStartTime;
        if (!second.scheduleEndTime)
            second.scheduleEndTime = flat2.scheduleEndTime;
    }
    return day;
}

QCoro::Task<RosterDays> RosterDayReader::ladeMonat(int year, int month)
{
    const QDate first(year, month, 1);
    return ladeZeitraum(first, first.addMonths(1));
}

DienstplanDaten::DienstplanDaten(VeylStore* store, const VeylSessionSource* sessions)
    : m_store(store), m_sessions(sessions)
{
}

namespace {

QCoro::Task<RosterDays> loadRange(VeylStore* store, VeylSession session, QDate from, QDate to)
{
    RosterDays days;
    if (!from.isValid() || !to.isValid() || to <= from)
        co_return days;
    const FixedSession sessions(std::move(session));
    roster::DailyEntryRepository entries(*store, sessions);
    const std::map<QString, VeylDocument> documents = co_await entries.documentsBetween(
        DateTime::local(from.year(), from.month(), from.day()), DateTime::local(to.year(), to.month(), to.day()));
    for (const auto& [key, document] : documents) {
        const std::optional<DateTime> day = roster::DailyEntryRepository::dayOf(key);
        if (!day)
            continue;
        try {
            days.insert(day->date(), RosterDay::fromMap(document.data()));
        } catch (const std::exception&) {
            veylLogFailure(veylShellLog(), QStringLiteral("Tageseintrag ") + document.id() + QStringLiteral(" nicht lesbar"),
                           std::current_exception());
        }
    }
    co_return days;
}

QCoro::Task<RosterDays> nothing()
{
    co_return RosterDays{};
}

} // namespace

QCoro::Task<RosterDays> DienstplanDaten::ladeZeitraum(QDate from, QDate to)
{
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!m_store || !session)
        return nothing();
    return loadRange(m_store, *session, from, to);
}

} // namespace veyl::start_cards::readers
