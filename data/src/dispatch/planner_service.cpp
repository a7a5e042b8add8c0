#include "planner_service.h"

#include "collection/veyl_collections.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/roster_sync.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "hotels/hotel_service.h"
#include "identity/identity.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "roster/day_keys.h"
#include "roster/roster_admin_repository.h"
#include "shift_documents/shift_document_repository.h"
#include "store/veyl_store.h"
#include "tenant/colleague_repository.h"

#include "async/veyl_stream_first.h"
#include "async/veyl_stream_once.h"

#include <algorithm>

namespace veyl::dispatch {

using day_document::DayData;
using roster::RosterChange;
using roster::RosterDayMerge;
using roster::RosterDayRef;
using roster::RosterDaysRead;

namespace {

const QString kNoStore = QStringLiteral("Kein Speicher eingetragen.");
const QString kNoSession = QStringLiteral("Fehler: Nutzer nicht angemeldet.");

// The planner's own preparation shift, when nothing was recorded in it.
bool removeUntouchedPreparation(DayData& day, const QString& trainNumber, bool& touchedFound)
{
    bool removed = false;
    for (auto it = day.shifts.begin(); it != day.shifts.end();) {
        const bool preparation = it->activity.text() == QStringLiteral("Wagenuntersuchung / Vorbereitung")
                                 && it->remarks.text() == QStringLiteral("Vorbereitung für Zug ") + trainNumber;
        if (preparation && RosterSync::isUntouchedPreparation(*it, trainNumber)) {
            it = day.shifts.erase(it);
            removed = true;
            continue;
        }
        if (preparation)
            touchedFound = true;
        ++it;
    }
    if (removed && day.shifts.empty()) {
        // The flat fields mirror the first shift; without any shift they
        // would bring the removed one back on the next read.
        for (day_document::EditableText* text : {&day.clientName, &day.clientPhone, &day.activity, &day.locationName,
                                                 &day.contactName, &day.contactPhone, &day.remarksShift1User,
                                                 &day.remarksShift2User})
            text->setText(QString());
        day.scheduleStartTime.reset();
        day.scheduleEndTime.reset();
        day.startTime.reset();
        day.endTime.reset();
        day.pauseTimes.clear();
        day.isManualEntryModeShift1 = false;
        day.locationDs100.reset();
        day.showSecondShift = false;
        day.scheduleStartTime2.reset();
        day.scheduleEndTime2.reset();
        day.startTime2.reset();
        day.endTime2.reset();
        day.pauseTimes2.clear();
        day.isManualEntryModeShift2 = false;
        day.locationDs100Shift2.reset();
    } else if (removed) {
        day.updateLegacyFieldsFromShifts();
    }
    return removed;
}

std::optional<DayData> dayOf(const RosterDaysRead& read, const RosterDayRef& ref)
{
    const std::optional<VeylMap> stored = read.value(ref);
    if (!stored)
        return std::nullopt;
    return DayData::fromJson(*stored);
}

RosterChange<bool> writeDay(const RosterDayRef& ref, DayData day, bool dispositiv, const QString& personName)
{
    RosterChange<bool> change;
    day.lastSavedAt = DateTime::now();
    change.days.push_back({ref, RosterDayMerge{day.toJson(), dispositiv, personName}});
    change.result = true;
    return change;
}

RosterChange<bool> noChange()
{
    RosterChange<bool> change;
    change.result = false;
    return change;
}

VeylQuery rangeQuery(const VeylSession& session, const DateTime& first, const DateTime& last)
{
    const QString field = QStringLiteral("scheduledDeparture");
    return VeylQuery::of(collections::trainRuns, session,
                         {VeylFilter{field, VeylOp::isGreaterThanOrEqualTo, VeylValue(first)},
                          VeylFilter{field, VeylOp::isLessThanOrEqualTo, VeylValue(last)}},
                         {VeylOrder{field}});
}

VeylQuery accountsByEmail(const VeylSession& session, const VeylValue& email)
{
    return VeylQuery::of(collections::users, session, {VeylFilter{QStringLiteral("email"), VeylOp::isEqualTo, email}},
                         {}, 2);
}

using DayChange = std::function<RosterChange<bool>(const RosterDaysRead&)>;

DayChange driverChange(const RosterDayRef& ref, const TrainRun& run, const QString& name)
{
    return [ref, run, name](const RosterDaysRead& read) {
        const std::optional<DayData> stored = dayOf(read, ref);
        const DayData changed = RosterSync::withDriverRun(stored, run);
        if (stored && !RosterSync::differs(*stored, changed))
            return noChange();
        return writeDay(ref, changed, true, name);
    };
}

DayChange kastelorChange(const RosterDayRef& ref, const TrainRun& run, const QString& name)
{
    return [ref, run, name](const RosterDaysRead& read) {
        const std::optional<DayData> stored = dayOf(read, ref);
        auto [changed, added] = RosterSync::withKastelorPreparation(stored, run);
        if (!added)
            return noChange();
        return writeDay(ref, std::move(changed), true, name);
    };
}

DayChange removalChange(const RosterDayRef& ref, const QString& trainNumber)
{
    return [ref, trainNumber](const RosterDaysRead& read) {
        std::optional<DayData> stored = dayOf(read, ref);
        if (!stored || RosterSync::removeRun(*stored, trainNumber) == 0)
            return noChange();
        return writeDay(ref, std::move(*stored), true, QString());
    };
}

DayChange preparationRemoval(const RosterDayRef& ref, const QString& trainNumber, std::shared_ptr<bool> touched)
{
    return [ref, trainNumber, touched](const RosterDaysRead& read) {
        std::optional<DayData> stored = dayOf(read, ref);
        *touched = false;
        if (!stored || !removeUntouchedPreparation(*stored, trainNumber, *touched))
            return noChange();
        return writeDay(ref, std::move(*stored), true, QString());
    };
}

DayChange reportLink(const RosterDayRef& ref, const QString& trainNumber, const QString& runId, bool link)
{
    return [ref, trainNumber, runId, link](const RosterDaysRead& read) {
        const std::optional<VeylMap> stored = read.value(ref);
        if (!stored)
            return noChange();
        const std::optional<VeylList> shifts =
            RosterSync::linkReport(stored->value(u"shifts"), trainNumber, runId, link);
        if (!shifts)
            return noChange();
        RosterChange<bool> change;
        change.days.push_back({ref, RosterDayMerge{VeylMap{{QStringLiteral("shifts"), *shifts}}, false, QString()}});
        change.result = true;
        return change;
    };
}

// The runs of the documents; one that cannot be read is skipped, counted
// and logged.
TrainRunRange rangeOf(const QList<VeylDocument>& documents)
{
    TrainRunRange range;
    for (const VeylDocument& document : documents) {
        try {
            range.runs.append(TrainRun::fromMap(document.id(), document.data()));
        } catch (const VeylError& error) {
            ++range.unreadableCount;
            qCWarning(veylDataLog).noquote() << QStringLiteral("Zugfahrt ") + document.id()
                                                    + QStringLiteral(" nicht lesbar, uebergangen: ") + veylFailureText(error);
        }
    }
    return range;
}

bool isForeignTenant(const QString& tenantId, const std::optional<VeylSession>& current)
{
    return !tenantId.isEmpty() && (!current || tenantId != current->tenant().value());
}

void logPaperFailure(const QString& what, std::exception_ptr failure)
{
    qCWarning(veylDataLog).noquote() << QStringLiteral("VeylCommanderService") + what + veylFailureText(failure)
                                            + QStringLiteral(")");
}

void logLocked(const QString& what, const roster::RosterDayLocked& locked)
{
    qCWarning(veylDataLog).noquote() << QStringLiteral("VeylCommanderService: ") + what
                                            + QStringLiteral(" nicht geschrieben, Tag gesperrt: ") + locked.toString();
}

} // namespace

bool darfZugfahrtenPlanen(const std::optional<VeylSession>& session)
{
    return session
           && session->hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting});
}

std::optional<QString> actingTenant(const std::optional<QString>& ownTenantId, bool)
{
    const QString trimmed = ownTenantId.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

PlannerService::PlannerService(VeylStore* store, const VeylSessionSource* sessions, PlannerNotifications* notifications,
                               VeylFileStore* files)
    : m_store(store), m_sessions(sessions), m_notifications(notifications), m_files(files)
{
}

std::unique_ptr<shift_documents::ShiftDocumentRepository> PlannerService::paperRepository() const
{
    if (!m_store || !m_sessions || !m_files || !m_sessions->sessionOrNull())
        return nullptr;
    auto papers = std::make_unique<shift_documents::ShiftDocumentRepository>(*m_store, *m_sessions, *m_files);
    if (!papers->mayManage())
        return nullptr;
    return papers;
}

VeylSession PlannerService::session() const
{
    if (!m_store)
        throw StateError(kNoStore);
    const std::optional<VeylSession> current = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!current)
        throw StateError(kNoSession);
    return *current;
}

void PlannerService::notify(const QString& userId, const QString& message, const std::optional<QString>& dayKey)
{
    if (m_notifications)
        m_notifications->notify(userId, message, dayKey);
}

QCoro::Task<TrainRunRange> PlannerService::runsForRange(QString tenantId, DateTime first, DateTime last)
{
    const std::optional<VeylSession> current = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (isForeignTenant(tenantId, current))
        co_return TrainRunRange();
    const VeylSession own = session();
    const VeylQuery query = rangeQuery(own, first, last);
    const QList<VeylDocument> documents = co_await m_store->fetch(query);
    co_return rangeOf(documents);
}

VeylStream<TrainRunRange> PlannerService::getTrainRunsForRange(QString tenantId, DateTime first, DateTime last)
{
    const std::optional<VeylSession> current = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (isForeignTenant(tenantId, current))
        return veylStreamOf(TrainRunRange());
    const VeylSession own = session();
    return m_store->watch(rangeQuery(own, first, last)).map(&rangeOf);
}

QCoro::Task<std::optional<QString>> PlannerService::accountFor(QString driverId)
{
    const VeylSession own = session();
    if (driverId.isEmpty() || driverId.contains(u'/'))
        co_return std::nullopt;
    const std::optional<VeylDocument> user = co_await m_store->read(collections::users, driverId, own);
    if (user)
        co_return driverId;
    const std::optional<VeylDocument> record = co_await m_store->read(collections::trainDrivers, driverId, own);
    if (!record)
        co_return std::nullopt;
    const VeylValue& email = record->data().value(QStringLiteral("email"));
    if (!email.isText() || email.toText().isEmpty())
        co_return std::nullopt;
    const QList<VeylDocument> accounts = co_await m_store->fetch(accountsByEmail(own, email));
    if (accounts.size() != 1)
        co_return std::nullopt;
    co_return accounts.first().id();
}

QCoro::Task<TrainRunSaveResult> PlannerService::saveTrainRun(TrainRun run)
{
    VeylMap none;
    co_return co_await saveTrainRunKeeping(std::move(run), std::move(none));
}

QCoro::Task<std::optional<VeylDocument>> PlannerService::storedTrainRun(QString runId)
{
    const VeylSession own = session();
    if (runId.isEmpty())
        co_return std::nullopt;
    co_return co_await m_store->read(collections::trainRuns, runId, own);
}

QCoro::Task<TrainRunSaveResult> PlannerService::saveTrainRunKeeping(TrainRun run, VeylMap storedAsIs)
{
    const VeylSession own = session();
    try {
        const bool isNew = run.id.isEmpty();
        std::optional<TrainRun> stored;
        if (!isNew) {
            const std::optional<VeylDocument> document = co_await m_store->read(collections::trainRuns, run.id, own);
            if (document)
                stored = TrainRun::fromMap(document->id(), document->data());
        }
        VeylMap map = day_document::fuerSpeicher(run.toMap());
        for (const VeylMap::Entry& kept : storedAsIs) {
            if (map.contains(kept.first))
                map.insert(kept.first, kept.second);
        }
        if (storedAsIs.contains(QStringLiteral("scheduledDeparture"))) {
            // The run's day is unknown: its people's days stay as they are.
            if (isNew)
                run.id = co_await m_store->create(collections::trainRuns, map, own);
            else
                co_await m_store->write(collections::trainRuns, run.id, map, own);
            TrainRunSaveResult kept;
            kept.runId = run.id;
            co_return kept;
        }
        if (isNew)
            run.id = co_await m_store->create(collections::trainRuns, map, own);
        else
            co_await m_store->write(collections::trainRuns, run.id, map, own);

        TrainRunSaveResult result;
        if (!isNew)
            result = co_await papersFollow(run);
        result.runId = run.id;

        if (RosterSync::berichtAus(run.shiftReportId)) {
            co_await linkReport(*run.shiftReportId, run.trainNumber, run.id, true);
            if (run.kastelorId && !run.kastelorId->isEmpty())
                co_await syncKastelor(run);
            co_return result;
        }

        if (stored && stored->driverId && !stored->driverId->isEmpty()) {
            // The entry stands under the stored number and date: remove it
            // when the driver, the number or the day changed.
            const bool sameDriver = stored->driverId == run.driverId;
            const bool sameEntry = stored->trainNumber == run.trainNumber
                                   && roster::day_keys::dayKeyOf(stored->scheduledDeparture)
                                          == roster::day_keys::dayKeyOf(run.scheduledDeparture);
            if (!sameDriver || !sameEntry)
                co_await removeFromDriver(*stored->driverId, stored->trainNumber, stored->scheduledDeparture);
        }
        if (stored && stored->kastelorId && !stored->kastelorId->isEmpty()
            && (stored->kastelorId != run.kastelorId || stored->trainNumber != run.trainNumber
                || roster::day_keys::dayKeyOf(stored->scheduledDeparture)
                       != roster::day_keys::dayKeyOf(run.scheduledDeparture)))
            co_await removePreparation(*stored->kastelorId, stored->trainNumber, stored->scheduledDeparture);
        if (run.driverId && !run.driverId->isEmpty())
            co_await syncDriver(run);
        if (run.kastelorId && !run.kastelorId->isEmpty())
            co_await syncKastelor(run);
        co_return result;
    } catch (...) {
        veylLogFailure(veylDataLog(), QStringLiteral("VeylCommanderService.saveTrainRun error"), std::current_exception());
        throw;
    }
}

QCoro::Task<void> PlannerService::deleteTrainRun(QString runId)
{
    const VeylSession own = session();
    try {
        const std::optional<VeylDocument> document = co_await m_store->read(collections::trainRuns, runId, own);
        if (document) {
            const VeylMap& data = document->data();
            const std::optional<QString> driverId = data.value(QStringLiteral("driverId")).textForm();
            const QString trainNumber = data.value(QStringLiteral("trainNumber")).textForm().value_or(QString());
            const std::optional<DateTime> departure =
                day_document::SafeDateParser::parseNullable(data.value(QStringLiteral("scheduledDeparture")));
            const VeylValue& report = data.value(QStringLiteral("shiftReportId"));
            if (report.isText() && RosterSync::berichtAus(report.toText()))
                co_await linkReport(report.toText(), trainNumber, runId, false);
            else if (driverId && !driverId->isEmpty() && departure)
                co_await removeFromDriver(*driverId, trainNumber, *departure);
        }
        co_await m_store->remove(collections::trainRuns, runId, own);
    } catch (...) {
        veylLogFailure(veylDataLog(), QStringLiteral("VeylCommanderService.deleteTrainRun error"), std::current_exception());
        throw;
    }
    const std::unique_ptr<shift_documents::ShiftDocumentRepository> papers = paperRepository();
    if (!papers || runId.isEmpty())
        co_return;
    std::exception_ptr failure;
    try {
        co_await papers->deleteForTrainRun(runId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logPaperFailure(QStringLiteral(": Schichtpapiere nicht geloescht ("), failure);
}

QCoro::Task<QList<hotel::HotelData>> PlannerService::suggestHotelsForStation(QString station)
{
    QList<hotel::HotelData> suggested;
    std::exception_ptr failure;
    try {
        hotels::HotelService directory(m_store, m_sessions);
        const QList<hotel::HotelData> all = co_await directory.getAllHotels();
        const QString wanted = station.toUpper();
        for (const hotel::HotelData& candidate : all) {
            const bool serves = std::any_of(candidate.associatedStations.cbegin(), candidate.associatedStations.cend(),
                                            [&](const hotel::AssociatedStation& point) {
                                                return point.stationKurzname.toUpper() == wanted;
                                            });
            if (serves)
                suggested.append(candidate);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCWarning(veylDataLog).noquote() << QStringLiteral("VeylCommanderService.suggestHotels error: ")
                                                + veylFailureText(failure);
        co_return QList<hotel::HotelData>();
    }
    co_return suggested;
}

QCoro::Task<TrainRunSaveResult> PlannerService::papersFollow(TrainRun run)
{
    TrainRunSaveResult result;
    const std::unique_ptr<shift_documents::ShiftDocumentRepository> papers = paperRepository();
    if (!papers || run.id.isEmpty())
        co_return result;
    std::exception_ptr failure;
    try {
        if (!co_await papers->trainRunHasDocuments(run.id))
            co_return result;
        const std::optional<QString> recipient = co_await papierEmpfaenger(run.driverId);
        if (!recipient) {
            result.papiereOhneEmpfaenger = true;
            co_return result;
        }
        const QString dayKey = roster::day_keys::dayKeyOf(run.scheduledDeparture);
        co_await papers->reassignTrainRun(run.id, dayKey, *recipient);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logPaperFailure(QStringLiteral(": Schichtpapiere nicht nachgezogen ("), failure);
        result.papierFehler = failure;
    }
    co_return result;
}

QCoro::Task<std::optional<QString>> PlannerService::papierEmpfaenger(std::optional<QString> driverId)
{
    const QString id = driverId.value_or(QString()).trimmed();
    if (id.isEmpty() || id.contains(u'/'))
        co_return std::nullopt;
    std::exception_ptr failure;
    if (m_sessions) {
        try {
            session();
            ColleagueRepository colleagues(m_store, m_sessions);
            if (co_await colleagues.byId(id))
                co_return id;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            logPaperFailure(QStringLiteral(".papierEmpfaenger: Kollegen ("), std::exchange(failure, nullptr));
    }
    try {
        const VeylSession own = session();
        const std::optional<VeylDocument> record = co_await m_store->read(collections::trainDrivers, id, own);
        if (record) {
            const VeylValue& user = record->data().value(QStringLiteral("firebaseUserId"));
            const QString userId = user.isText() ? user.toText().trimmed() : QString();
            if (!userId.isEmpty() && !userId.contains(u'/'))
                co_return userId;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logPaperFailure(QStringLiteral(".papierEmpfaenger: Tf-Akte ("), std::exchange(failure, nullptr));
    try {
        co_return co_await accountFor(id);
    } catch (...) {
        failure = std::current_exception();
    }
    logPaperFailure(QStringLiteral(".papierEmpfaenger: Konto ("), failure);
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::pair<QString, QString>>> PlannerService::papierZiel(QString runId)
{
    if (runId.isEmpty() || runId.contains(u'/'))
        co_return std::nullopt;
    const VeylSession own = session();
    const std::optional<VeylDocument> document = co_await m_store->read(collections::trainRuns, runId, own);
    if (!document)
        co_return std::nullopt;
    const TrainRun stored = TrainRun::fromMap(document->id(), document->data());
    const std::optional<QString> recipient = co_await papierEmpfaenger(stored.driverId);
    if (!recipient)
        co_return std::nullopt;
    co_return std::make_pair(roster::day_keys::dayKeyOf(stored.scheduledDeparture), *recipient);
}

QCoro::Task<int> PlannerService::papierAnzahl(QString runId)
{
    const std::unique_ptr<shift_documents::ShiftDocumentRepository> papers = paperRepository();
    if (!papers || runId.isEmpty())
        co_return 0;
    auto first = veylFirstValue(papers->watchTrainRun(runId));
    const QList<shift_documents::ShiftDocument> run = co_await first;
    co_return int(run.size());
}

QCoro::Task<int> PlannerService::papiereLoeschen(QString runId)
{
    const std::unique_ptr<shift_documents::ShiftDocumentRepository> papers = paperRepository();
    if (!papers || runId.isEmpty())
        co_return 0;
    const int deleted = co_await papers->deleteForTrainRun(runId);
    co_return deleted;
}

QCoro::Task<void> PlannerService::syncDriver(const TrainRun& run)
{
    const VeylSession own = session();
    const std::optional<QString> account = co_await accountFor(*run.driverId);
    if (!account) {
        qCInfo(veylDataLog).noquote() << QStringLiteral("VeylCommanderService: Kein App-Nutzer für ID/Email ")
                                             + *run.driverId + QStringLiteral(" gefunden. Sync übersprungen.");
        co_return;
    }
    const std::optional<VeylDocument> user = co_await m_store->read(collections::users, *account, own);
    QString name = user ? user->data().value(QStringLiteral("displayName")).toText().trimmed() : QString();
    if (name.isEmpty())
        name = run.driverName.value_or(QString());

    const RosterDayRef ref(*account, run.scheduledDeparture);
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    const QList<RosterDayRef> refs{ref};
    bool written = false;
    try {
        const DayChange change = driverChange(ref, run, name);
        written = co_await days.changeDays<bool>(refs, change);
    } catch (const roster::RosterDayLocked& locked) {
        logLocked(QStringLiteral("Zug ") + run.trainNumber, locked);
        co_return;
    }
    if (written)
        notify(*account, RosterSync::driverMessage(run), ref.dayKey());
}

QCoro::Task<void> PlannerService::syncKastelor(const TrainRun& run)
{
    const VeylSession own = session();
    const std::optional<VeylDocument> user = co_await m_store->read(collections::users, *run.kastelorId, own);
    if (!user)
        co_return;
    QString name = user->data().value(QStringLiteral("displayName")).toText().trimmed();
    if (name.isEmpty())
        name = run.kastelorName.value_or(QString());

    const RosterDayRef ref(*run.kastelorId, run.scheduledDeparture);
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    const QList<RosterDayRef> refs{ref};
    bool written = false;
    try {
        const DayChange change = kastelorChange(ref, run, name);
        written = co_await days.changeDays<bool>(refs, change);
    } catch (const roster::RosterDayLocked& locked) {
        logLocked(QStringLiteral("Vorbereitung Zug ") + run.trainNumber, locked);
        co_return;
    }
    if (written)
        notify(*run.kastelorId, RosterSync::kastelorMessage(run));
}

QCoro::Task<void> PlannerService::removeFromDriver(QString driverId, QString trainNumber, DateTime day)
{
    const std::optional<QString> account = co_await accountFor(driverId);
    if (!account)
        co_return;
    const RosterDayRef ref(*account, day);
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    const QList<RosterDayRef> refs{ref};
    bool written = false;
    try {
        const DayChange change = removalChange(ref, trainNumber);
        written = co_await days.changeDays<bool>(refs, change);
    } catch (const roster::RosterDayLocked& locked) {
        logLocked(QStringLiteral("Entfernen Zug ") + trainNumber, locked);
        co_return;
    }
    if (written)
        notify(*account, RosterSync::removalMessage(trainNumber, day));
}

QCoro::Task<void> PlannerService::removePreparation(QString kastelorId, QString trainNumber, DateTime day)
{
    const VeylSession own = session();
    if (kastelorId.contains(u'/'))
        co_return;
    const std::optional<VeylDocument> user = co_await m_store->read(collections::users, kastelorId, own);
    if (!user)
        co_return;
    const RosterDayRef ref(kastelorId, day);
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    const QList<RosterDayRef> refs{ref};
    auto touched = std::make_shared<bool>(false);
    try {
        const DayChange change = preparationRemoval(ref, trainNumber, touched);
        co_await days.changeDays<bool>(refs, change);
    } catch (const roster::RosterDayLocked& locked) {
        logLocked(QStringLiteral("Vorbereitung Zug ") + trainNumber, locked);
        co_return;
    }
    if (*touched)
        qCInfo(veylDataLog).noquote() << QStringLiteral("VeylCommanderService: Vorbereitung für Zug ") + trainNumber
                                             + QStringLiteral(" bei ") + kastelorId
                                             + QStringLiteral(" enthält Angaben und bleibt stehen.");
}

QCoro::Task<void> PlannerService::linkReport(QString reportKey, QString trainNumber, QString runId, bool link)
{
    const std::optional<std::pair<DateTime, QString>> report = RosterSync::berichtAus(reportKey);
    if (!report)
        co_return;
    const RosterDayRef ref(report->second, report->first);
    roster::RosterAdminRepository days(*m_store, *m_sessions);
    const QList<RosterDayRef> refs{ref};
    const DayChange change = reportLink(ref, trainNumber, runId, link);
    co_await days.changeDays<bool>(refs, change);
}

} // namespace veyl::dispatch
