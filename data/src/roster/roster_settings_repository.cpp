#include "roster/roster_settings_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "document/veyl_record.h"
#include "identity/identity.h"
#include "errors/failure_text.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "value/veyl_value.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace veyl::roster {

using working_time::WorkingTimeLimit;

namespace {

std::optional<bool> flagOf(const VeylValue& value)
{
    if (value.isBool())
        return value.toBool();
    return std::nullopt;
}

QString trimmedText(const VeylMap& map, const char* key)
{
    return VeylDocument::stringOf(map.value(QString::fromLatin1(key))).value_or(QString());
}

void checkEditModeRole(const VeylSession& session)
{
    if (!session.hasAnyRole({VeylRole::owner, VeylRole::admin}))
        throw RosterEditModeRejected();
}

time_off::TimeAccountEntry entryOf(const VeylDocument& document)
{
    const std::optional<DateTime> date = document.data().value(QStringLiteral("date")).toTimestamp();
    if (!date)
        throw VeylFieldError(document.path(), document.id(), QStringLiteral("date"), QStringLiteral("fehlt"),
                             document.data().value(QStringLiteral("date")));
    time_off::TimeAccountEntry entry;
    entry.id = document.id();
    entry.date = *date;
    entry.hours = document.number(QStringLiteral("hours")).value_or(0.0);
    entry.reason = time_off::parseTimeAccountReason(VeylDocument::stringOf(document.data().value(QStringLiteral("reason"))));
    entry.note = document.string(QStringLiteral("note")).value_or(QString());
    entry.cancelled = document.data().value(QStringLiteral("storniert")).isTrue();
    return entry;
}

VeylQuery ownBookings(const VeylSession& session)
{
    return VeylQuery::of(collections::overtimeEntries, session,
                         {VeylFilter{QStringLiteral("userId"), VeylOp::isEqualTo, session.user().value()}});
}

std::optional<QString> optionalText(const VeylDocument& document, const char* key)
{
    return document.string(QString::fromLatin1(key));
}

} // namespace

QString WorkingTimeLimitsCodec::fieldOf(WorkingTimeLimit limit)
{
    switch (limit) {
    case WorkingTimeLimit::minRest:
        return QStringLiteral("workingTimeMinRestMinutes");
    case WorkingTimeLimit::firstBreakAfter:
        return QStringLiteral("workingTimeFirstBreakAfterMinutes");
    case WorkingTimeLimit::firstBreak:
        return QStringLiteral("workingTimeFirstBreakMinutes");
    case WorkingTimeLimit::secondBreakAfter:
        return QStringLiteral("workingTimeSecondBreakAfterMinutes");
    case WorkingTimeLimit::secondBreak:
        return QStringLiteral("workingTimeSecondBreakMinutes");
    case WorkingTimeLimit::maxUninterrupted:
        return QStringLiteral("workingTimeMaxUninterruptedMinutes");
    case WorkingTimeLimit::maxDaily:
        return QStringLiteral("workingTimeMaxDailyMinutes");
    }
    return {};
}

working_time::WorkingTimeLimits WorkingTimeLimitsCodec::read(const VeylMap& tenant)
{
    std::map<WorkingTimeLimit, Duration> values;
    for (WorkingTimeLimit limit : working_time::kWorkingTimeLimits) {
        const VeylValue& value = tenant.value(fieldOf(limit));
        if (!value.isNumber())
            continue;
        const double number = value.toDouble();
        if (!std::isfinite(number) || number != std::round(number) || std::abs(number) > 1.0e9)
            continue;
        const Duration minutes = std::chrono::minutes(qint64(number));
        if (minutes < working_time::lowestValue(limit) || minutes > working_time::highestValue(limit))
            continue;
        values[limit] = minutes;
    }
    return working_time::WorkingTimeLimits::of(values).sanitized();
}

std::optional<OvertimeBasis> WorkTimePolicyCodec::overtimeBasisOf(const VeylValue& stored)
{
    if (!stored.isText())
        return std::nullopt;
    return parseOvertimeBasis(stored.toText());
}

WorkTimePolicy WorkTimePolicyCodec::read(const VeylMap& tenant)
{
    WorkTimePolicy policy;
    policy.payBreakTime = flagOf(tenant.value(QStringLiteral("payBreakTime")));
    policy.plannedTimeCountsWithoutActual = flagOf(tenant.value(QStringLiteral("plannedTimeCountsWithoutActual")));
    const VeylValue& hours = tenant.value(QStringLiteral("minimumShiftHours"));
    if (hours.isNumber() && std::isfinite(hours.toDouble()) && hours.toDouble() >= 0)
        policy.minimumShiftHours = hours.toDouble();
    policy.overtimeBasis = overtimeBasisOf(tenant.value(QStringLiteral("overtimeBasis")));
    return policy;
}

TenantRosterSettings TenantRosterSettingsRepository::read(const VeylMap& tenant)
{
    TenantRosterSettings settings;
    settings.workTimePolicy = WorkTimePolicyCodec::read(tenant);
    settings.accountingContactName = trimmedText(tenant, "accountingContactName");
    settings.accountingContactPhone = trimmedText(tenant, "accountingContactPhone");
    settings.accountingEmail = trimmedText(tenant, "accountingEmail");
    const auto mode = [&](const char* key) {
        const VeylValue& value = tenant.value(QString::fromLatin1(key));
        return parseRosterEditMode(value.isText() ? std::optional<QString>(value.toText()) : std::nullopt);
    };
    settings.kastelorEditMode = mode("rosterEditModeKastelor");
    settings.driverEditMode = mode("rosterEditModeDriver");
    settings.workingTimeLimits = WorkingTimeLimitsCodec::read(tenant);
    settings.knowledgeVisibleToManagement = tenant.value(QStringLiteral("knowledgeVisibleToManagement")).isTrue();
    return settings;
}

QCoro::Task<TenantRosterSettings> TenantRosterSettingsRepository::own()
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    const std::optional<VeylDocument> tenant =
        co_await store->read(collections::tenants, session.tenant().value(), session);
    if (!tenant)
        co_return TenantRosterSettings();
    co_return read(tenant->data());
}

QCoro::Task<void> RosterEditModeRepository::save(RosterEditMode driverMode, RosterEditMode kastelorMode)
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    checkEditModeRole(session);
    VeylMap map;
    map.insert(QStringLiteral("rosterEditModeKastelor"), code(kastelorMode));
    map.insert(QStringLiteral("rosterEditModeDriver"), code(driverMode));
    co_await store->write(collections::tenants, session.tenant().value(), std::move(map), session);
}

time_off::TimeAccountEntry TimeAccountRepository::read(const VeylDocument& document)
{
    return entryOf(document);
}

QCoro::Task<QList<time_off::TimeAccountEntry>> TimeAccountRepository::mine()
{
    VeylStore* store = &m_store;
    int* unreadable = &m_unreadable;
    const VeylSession session = m_sessions.requireSession();
    const QList<VeylDocument> documents = co_await store->fetch(ownBookings(session));
    QList<time_off::TimeAccountEntry> entries;
    for (const VeylDocument& document : documents) {
        try {
            entries.append(entryOf(document));
        } catch (const VeylFieldError& error) {
            ++*unreadable;
            qCWarning(veylDataLog).noquote() << "Zeitkontobuchung" << document.id() << "nicht lesbar:"
                                             << error.message();
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const time_off::TimeAccountEntry& a, const time_off::TimeAccountEntry& b) {
                         return a.date < b.date;
                     });
    co_return entries;
}

QCoro::Task<QList<VeylRecord>> TimeAccountRepository::mineRecords()
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    const QList<VeylDocument> documents = co_await store->fetch(ownBookings(session));
    QList<VeylRecord> records;
    for (const VeylDocument& document : documents)
        if (document.string(QStringLiteral("userId")) == session.user().value())
            records.append(VeylRecordCodec::readRecord(document));
    co_return records;
}

QCoro::Task<QList<PlannedTrainRun>> PlannedTrainRunRepository::mineBetween(DateTime from, DateTime to)
{
    VeylStore* store = &m_store;
    int* unreadable = &m_unreadable;
    const VeylSession session = m_sessions.requireSession();
    const VeylQuery query =
        VeylQuery::of(collections::trainRuns, session,
                      {VeylFilter{QStringLiteral("driverId"), VeylOp::isEqualTo, session.user().value()},
                       VeylFilter{QStringLiteral("scheduledDeparture"), VeylOp::isGreaterThanOrEqualTo, from},
                       VeylFilter{QStringLiteral("scheduledDeparture"), VeylOp::isLessThan, to}});
    const QList<VeylDocument> documents = co_await store->fetch(query);
    QList<PlannedTrainRun> runs;
    for (const VeylDocument& document : documents) {
        const std::optional<DateTime> departure =
            document.data().value(QStringLiteral("scheduledDeparture")).toTimestamp();
        if (!departure) {
            ++*unreadable;
            qCWarning(veylDataLog).noquote() << "Zugfahrt" << document.id() << "ohne lesbare Abfahrt";
            continue;
        }
        PlannedTrainRun run;
        run.id = document.id();
        run.trainNumber = optionalText(document, "trainNumber").value_or(QString());
        run.locoId = optionalText(document, "locoId").value_or(QString());
        run.scheduledDeparture = *departure;
        run.scheduledArrival = document.data().value(QStringLiteral("scheduledArrival")).toTimestamp();
        run.startStation = optionalText(document, "startStation").value_or(QString());
        run.endStation = optionalText(document, "endStation").value_or(QString());
        run.partnerId = optionalText(document, "partnerId");
        runs.append(run);
    }
    co_return runs;
}

QCoro::Task<working_time::WorkingTimeLimits> TenantRosterSettingsRepository::limitsOrStatutory(
    VeylStore* store, const VeylSessionSource* sessions)
{
    if (!store || !sessions)
        co_return working_time::WorkingTimeLimits::statutory();
    std::exception_ptr failure;
    try {
        TenantRosterSettingsRepository settings(*store, *sessions);
        const TenantRosterSettings own = co_await settings.own();
        co_return working_time::WorkingTimeLimits(own.workingTimeLimits);
    } catch (...) {
        failure = std::current_exception();
    }
    qCWarning(veylDataLog).noquote() << QStringLiteral("Hinweise zur Arbeitszeit: Grenzwerte nicht lesbar, es gelten die gesetzlichen: ")
                                            + veylFailureText(failure);
    co_return working_time::WorkingTimeLimits::statutory();
}

} // namespace veyl::roster
