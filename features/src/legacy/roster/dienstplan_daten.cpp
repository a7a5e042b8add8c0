#include "dienstplan_daten.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/keepers/evu_service.h"
#include "legacy/shift_reports/schicht_daten.h"

#include "directory/partner_directory.h"
#include "directory/partner_reads.h"
#include "document/veyl_document.h"
#include "hotels/hotel_service.h"
#include "identity/identity.h"
#include "roster/daily_entry_repository.h"
#include "roster/roster_month_locks.h"
#include "roster/roster_options.h"
#include "roster/roster_settings_repository.h"
#include "time_off/time_off_request_repository.h"

#include "async/veyl_stream_once.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "hotel/hotel_data.h"

#include <exception>

namespace veyl::legacy::roster {

using veyl::roster::DailyEntryRepository;
using veyl::roster::PlannedTrainRun;
using veyl::roster::PlannedTrainRunRepository;
using veyl::roster::RosterEditPolicy;
using veyl::roster::RosterMonthLockRepository;
using veyl::roster::RosterReportChange;
using veyl::roster::TenantRosterSettings;
using veyl::roster::TenantRosterSettingsRepository;
using veyl::roster::TimeAccountRepository;

namespace {

// The store and session source of one call, when both exist and someone is
// signed in.
struct Zugang {
    VeylStore* store;
    const VeylSessionSource* sessions;
};

void logUnreadable(const QString& what, std::exception_ptr failure)
{
    compat::compatLog(what + QStringLiteral(" nicht lesbar: ") + veylFailureText(failure));
}

QString nichtAngemeldet() { return QStringLiteral("Fehler: Nutzer nicht angemeldet."); }

void requireReady(bool ready)
{
    if (!ready)
        throw StateError(nichtAngemeldet());
}

DateTime localMidnight(const DateTime& date) { return DateTime::local(date.year(), date.month(), date.day()); }

} // namespace

DienstplanDaten::DienstplanDaten(VeylStore* store, const VeylSessionSource* sessions)
    : m_store(store), m_sessions(sessions)
{
}

VeylStore* DienstplanDaten::speicher() const { return m_store ? m_store : compat::Ruduvuza().speicher(); }

const VeylSessionSource* DienstplanDaten::sitzungen() const
{
    return m_sessions ? m_sessions : compat::Ruduvuza().sessions();
}

bool DienstplanDaten::bereit() const
{
    const VeylSessionSource* sessions = sitzungen();
    return speicher() && sessions && sessions->sessionOrNull();
}

DienstplanDaten DienstplanDaten::forCurrentSession() const
{
    const VeylSessionSource* sessions = sitzungen();
    auto fixed = std::make_shared<const FixedSession>(sessions ? sessions->sessionOrNull() : std::nullopt);
    DienstplanDaten frozen(speicher(), fixed.get());
    frozen.m_fixed = std::move(fixed);
    return frozen;
}

QString DienstplanDaten::mandantId() const
{
    const VeylSessionSource* sessions = sitzungen();
    const std::optional<VeylSession> session = sessions ? sessions->sessionOrNull() : std::nullopt;
    return session ? session->tenant().value() : QString();
}

QString DienstplanDaten::nutzerId() const
{
    const VeylSessionSource* sessions = sitzungen();
    const std::optional<VeylSession> session = sessions ? sessions->sessionOrNull() : std::nullopt;
    return session ? session->user().value() : QString();
}

QCoro::Task<std::map<QString, QList<PlannedTrainRun>>> DienstplanDaten::geplanteFahrten(DateTime from, DateTime to)
{
    std::map<QString, QList<PlannedTrainRun>> byDay;
    if (!bereit())
        co_return byDay;
    PlannedTrainRunRepository runs(*speicher(), *sitzungen());
    try {
        QCoro::Task<QList<PlannedTrainRun>> reading = runs.mineBetween(from, to);
        const QList<PlannedTrainRun> found = co_await std::move(reading);
        for (const PlannedTrainRun& run : found)
            byDay[run.departureDayKey()].append(run);
    } catch (...) {
        logUnreadable(QStringLiteral("Geplante Fahrten"), std::current_exception());
        byDay.clear();
    }
    co_return byDay;
}

std::unique_ptr<veyl::roster::RosterOptionRepository> DienstplanDaten::optionen() const
{
    if (!speicher() || !sitzungen())
        return nullptr;
    return std::make_unique<veyl::roster::RosterOptionRepository>(*speicher(), *sitzungen());
}

QCoro::Task<QList<time_off::TimeAccountEntry>> DienstplanDaten::zeitkonto()
{
    if (!bereit())
        co_return QList<time_off::TimeAccountEntry>();
    TimeAccountRepository account(*speicher(), *sitzungen());
    try {
        co_return co_await account.mine();
    } catch (...) {
        logUnreadable(QStringLiteral("Zeitkonto"), std::current_exception());
    }
    co_return QList<time_off::TimeAccountEntry>();
}

QCoro::Task<TenantRosterSettings> DienstplanDaten::vorgaben()
{
    if (!bereit())
        co_return TenantRosterSettings();
    TenantRosterSettingsRepository settings(*speicher(), *sitzungen());
    try {
        co_return co_await settings.own();
    } catch (...) {
        logUnreadable(QStringLiteral("Mandantenvorgaben"), std::current_exception());
    }
    co_return TenantRosterSettings();
}

QCoro::Task<QList<EvuContact>> DienstplanDaten::evuKontakte()
{
    if (!bereit())
        co_return QList<EvuContact>();
    keepers::EvuService service(speicher(), sitzungen());
    try {
        co_return co_await service.loadEvuContactsFromFirestore();
    } catch (...) {
        logUnreadable(QStringLiteral("EVU"), std::current_exception());
    }
    co_return QList<EvuContact>();
}

QCoro::Task<QList<PartnerContact>> DienstplanDaten::partnerKontakte()
{
    VeylPartnerReads* partners = compat::LegacyDi::find<VeylPartnerReads>();
    if (!bereit() || !partners)
        co_return QList<PartnerContact>();
    PartnerDirectoryRepository directory(speicher(), sitzungen(), partners);
    try {
        co_return co_await directory.all();
    } catch (...) {
        logUnreadable(QStringLiteral("Partner-Verzeichnis"), std::current_exception());
    }
    co_return QList<PartnerContact>();
}

QCoro::Task<QList<hotel::HotelData>> DienstplanDaten::hotels()
{
    if (!bereit())
        co_return QList<hotel::HotelData>();
    hotels::HotelService service(speicher(), sitzungen());
    try {
        co_return co_await service.getAllHotels();
    } catch (...) {
        logUnreadable(QStringLiteral("Hotels"), std::current_exception());
    }
    co_return QList<hotel::HotelData>();
}

std::optional<DayData> DienstplanDaten::alsTag(const VeylDocument& document)
{
    try {
        VeylMap data = document.data();
        return DayData::fromJson(data);
    } catch (...) {
        compat::compatLog(QStringLiteral("Tageseintrag ") + document.id() + QStringLiteral(" nicht lesbar: ")
                          + veylFailureText(std::current_exception()));
    }
    return std::nullopt;
}

QCoro::Task<std::optional<DayData>> DienstplanDaten::ladeTag(DateTime date)
{
    if (!bereit())
        co_return std::nullopt;
    DailyEntryRepository days(*speicher(), *sitzungen());
    QCoro::Task<std::optional<VeylDocument>> reading = days.documentFor(date);
    const std::optional<VeylDocument> document = co_await std::move(reading);
    if (!document)
        co_return std::nullopt;
    co_return alsTag(*document);
}

QCoro::Task<std::map<DateTime, DayData>> DienstplanDaten::ladeZeitraum(DateTime from, DateTime to)
{
    std::map<DateTime, DayData> days;
    if (!bereit() || !(localMidnight(from) < localMidnight(to)))
        co_return days;
    DailyEntryRepository repository(*speicher(), *sitzungen());
    QCoro::Task<std::map<QString, VeylDocument>> reading = repository.documentsBetween(from, to);
    const std::map<QString, VeylDocument> documents = co_await std::move(reading);
    for (const auto& [key, document] : documents) {
        const std::optional<DateTime> day = DailyEntryRepository::dayOf(key);
        if (!day)
            continue;
        std::optional<DayData> read = alsTag(document);
        if (read)
            days.insert_or_assign(localMidnight(*day), std::move(*read));
    }
    co_return days;
}

QCoro::Task<std::map<DateTime, DayData>> DienstplanDaten::ladeMonat(int year, int month)
{
    const DateTime first = DateTime::local(year, month, 1);
    const DateTime next = DateTime::local(year, month + 1, 1);
    QCoro::Task<std::map<DateTime, DayData>> reading = ladeZeitraum(first, next);
    co_return co_await std::move(reading);
}

QCoro::Task<QSet<QString>> DienstplanDaten::gesperrteMonate(QStringList monate)
{
    QSet<QString> locked;
    if (!bereit())
        co_return locked;
    RosterMonthLockRepository locks(*speicher(), *sitzungen());
    const QString user = nutzerId();
    for (const QString& month : monate) {
        try {
            QCoro::Task<bool> reading = locks.isLocked(user, month);
            if (co_await std::move(reading))
                locked.insert(month);
        } catch (...) {
            logUnreadable(QStringLiteral("Monatssperre"), std::current_exception());
        }
    }
    co_return locked;
}

QCoro::Task<void> DienstplanDaten::speichereTag(DateTime date, DayData day, std::optional<QString> anzeigename,
                                                RosterEditPolicy bearbeitung)
{
    requireReady(bereit());
    DailyEntryRepository days(*speicher(), *sitzungen());
    day.date = DailyEntryRepository::dayKeyOf(date);
    VeylMap data = day.toJson();
    QCoro::Task<void> writing = days.record(date, std::move(data), bearbeitung, std::move(anzeigename));
    co_await std::move(writing);
}

QCoro::Task<void> DienstplanDaten::speichereTagMitMeldung(DateTime date, DayData day,
                                                          QList<RosterReportChange> aenderungen,
                                                          std::optional<QString> anzeigename, QString grund)
{
    requireReady(bereit());
    DailyEntryRepository days(*speicher(), *sitzungen());
    day.date = DailyEntryRepository::dayKeyOf(date);
    VeylMap data = day.toJson();
    QCoro::Task<QString> writing = days.recordWithReport(date, std::move(data), std::move(aenderungen),
                                                         std::move(grund), anzeigename.value_or(QString()));
    co_await std::move(writing);
}

QCoro::Task<void> DienstplanDaten::schichtberichtAbgleichen(DateTime date)
{
    if (!bereit())
        co_return;
    shift_reports::SchichtDaten reports(speicher(), sitzungen());
    try {
        const shift_reports::MergeResult result = co_await reports.ausDienstplan(date);
        if (result == shift_reports::MergeResult::error)
            compat::compatLog(QStringLiteral("Schichtbericht nicht abgeglichen: error"));
    } catch (...) {
        compat::compatLog(QStringLiteral("Schichtbericht nicht abgeglichen: ")
                          + veylFailureText(std::current_exception()));
    }
}

QCoro::Task<hotel::HotelData> DienstplanDaten::hotelAnlegen(QString name, QString telefon, QString ort,
                                                            QString notizen, std::optional<QString> email)
{
    requireReady(bereit());
    hotels::HotelService service(speicher(), sitzungen());
    QCoro::Task<hotel::HotelData> writing = service.anlegen(std::move(name), std::move(telefon), std::move(ort),
                                                            std::move(notizen), std::move(email));
    co_return co_await std::move(writing);
}

QCoro::Task<void> DienstplanDaten::stelleAntrag(QString anzeigename, time_off::TimeOffKind art, DateTime erster,
                                                DateTime letzter)
{
    requireReady(bereit());
    time_off::TimeOffRequestRepository requests(*speicher(), *sitzungen());
    QCoro::Task<QString> writing = requests.submit(art, erster, letzter, std::move(anzeigename));
    co_await std::move(writing);
}

QCoro::Task<bool> DienstplanDaten::zieheZurueck(QString antragId)
{
    if (!bereit())
        co_return false;
    time_off::TimeOffRequestRepository requests(*speicher(), *sitzungen());
    QCoro::Task<bool> writing = requests.withdraw(std::move(antragId));
    co_return co_await std::move(writing);
}

VeylStream<QList<time_off::TimeOffRequest>> DienstplanDaten::meineAntraege() const
{
    if (!bereit())
        return veylStreamOf(QList<time_off::TimeOffRequest>());
    // The repository's stream refers to the repository: the mapping keeps it
    // alive as long as the stream lives.
    auto requests = std::make_shared<time_off::TimeOffRequestRepository>(*speicher(), *sitzungen());
    return requests->watchMine().map(
        [requests](const QList<time_off::TimeOffRequest>& mine) { return mine; });
}

} // namespace veyl::legacy::roster
