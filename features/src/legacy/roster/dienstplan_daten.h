#pragma once

#include "day_document/day_data.h"
#include "directory/directory_entries.h"
#include "roster/planned_train_run.h"
#include "roster/roster_edit_policy.h"
#include "roster/roster_reports.h"
#include "roster/tenant_roster_settings.h"
#include "time_off/time_off.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace veyl {
struct PartnerContact;
class FixedSession;
class VeylDocument;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::hotel {
struct HotelData;
}

namespace veyl::roster {
class RosterOptionRepository;
}

namespace veyl::legacy::roster {

using day_document::DayData;
using EvuContact = directory::RailwayUndertakingContact;

// The employee's roster's one way to the store: his day documents, the
// planned runs of dispatch, his time account, the tenant's roster settings,
// the directories the roster's dialogs search, hotels and time-off requests.
//
// Store and session source are the given ones, else those registered in the
// service locator, looked up at every call; so an object made without them
// follows the current sign-in, and forCurrentSession freezes the sign-in of
// its moment. Without store or session, reads answer their defaults and
// writes do nothing. The directory and settings reads never fail (a failure
// is logged "<what> nicht lesbar: " and answered with the default); day reads
// and writes pass store failures on to the save queue.
class DienstplanDaten {
public:
    // store, sessions: none for the registered ones; given ones must outlive
    // every copy of the object and every task it hands out.
    explicit DienstplanDaten(VeylStore* store = nullptr, const VeylSessionSource* sessions = nullptr);

    // The store and the session of this moment, frozen: writes keep going
    // to that tenant and user whoever signs in later.
    DienstplanDaten forCurrentSession() const;
    // Tenant and user of the current session; empty without one.
    QString mandantId() const;
    QString nutzerId() const;
    // A store and a session exist.
    bool bereit() const;
    // The store this object uses now (the given or the registered one).
    VeylStore* speicher() const;
    const VeylSessionSource* sitzungen() const;

    // Planned runs departing from `from` up to `to` (excluded), by the
    // departure day key, each day's runs in the repository's order.
    [[nodiscard]] QCoro::Task<std::map<QString, QList<veyl::roster::PlannedTrainRun>>> geplanteFahrten(DateTime from,
                                                                                                        DateTime to);
    // The tenant's own choice-list entries over this object's store and
    // session source; none without them. Both must outlive the repository.
    std::unique_ptr<veyl::roster::RosterOptionRepository> optionen() const;
    [[nodiscard]] QCoro::Task<QList<time_off::TimeAccountEntry>> zeitkonto();
    [[nodiscard]] QCoro::Task<veyl::roster::TenantRosterSettings> vorgaben();
    [[nodiscard]] QCoro::Task<QList<EvuContact>> evuKontakte();
    [[nodiscard]] QCoro::Task<QList<PartnerContact>> partnerKontakte();
    [[nodiscard]] QCoro::Task<QList<hotel::HotelData>> hotels();

    // The user's day of the date; none when absent, of another tenant or
    // not readable as a day.
    [[nodiscard]] QCoro::Task<std::optional<DayData>> ladeTag(DateTime date);
    // The readable days from `from` up to `to` (excluded) by their local
    // midnight; no query when `from` is not before `to`.
    [[nodiscard]] QCoro::Task<std::map<DateTime, DayData>> ladeZeitraum(DateTime from, DateTime to);
    [[nodiscard]] QCoro::Task<std::map<DateTime, DayData>> ladeMonat(int year, int month);
    // The day of a stored document; none (logged) when it does not read.
    static std::optional<DayData> alsTag(const VeylDocument& document);

    // Which of the months ("yyyyMM") dispatch locked for the user; never
    // fails (a failed read counts as unlocked, the write refuses anyway).
    [[nodiscard]] QCoro::Task<QSet<QString>> gesperrteMonate(QStringList monate);

    // Writes the employee's own fields of the day under the date's key with
    // the edit policy; DailyEntryLocked for an acknowledged day or locked
    // month.
    [[nodiscard]] QCoro::Task<void> speichereTag(DateTime date, DayData day, std::optional<QString> anzeigename,
                                                 veyl::roster::RosterEditPolicy bearbeitung);
    // Writes the day with a change report for dispatch in one transaction;
    // ArgumentError "leer oder zu lang" for a reason that is empty or longer
    // than 200 characters.
    [[nodiscard]] QCoro::Task<void> speichereTagMitMeldung(DateTime date, DayData day,
                                                           QList<veyl::roster::RosterReportChange> aenderungen,
                                                           std::optional<QString> anzeigename, QString grund);
    // Derives the day's shift report from the roster day; never fails
    // (logged "Schichtbericht nicht abgeglichen: ").
    [[nodiscard]] QCoro::Task<void> schichtberichtAbgleichen(DateTime date);
    // StateError "Fehler: Nutzer nicht angemeldet." without a session.
    [[nodiscard]] QCoro::Task<hotel::HotelData> hotelAnlegen(QString name, QString telefon, QString ort,
                                                             QString notizen, std::optional<QString> email);
    [[nodiscard]] QCoro::Task<void> stelleAntrag(QString anzeigename, time_off::TimeOffKind art, DateTime erster,
                                                 DateTime letzter);
    [[nodiscard]] QCoro::Task<bool> zieheZurueck(QString antragId);
    // The user's newest 20 requests, live; one empty list when not ready.
    VeylStream<QList<time_off::TimeOffRequest>> meineAntraege() const;

private:
    VeylStore* m_store = nullptr;
    const VeylSessionSource* m_sessions = nullptr;
    // Keeps the frozen session of forCurrentSession alive for every copy.
    std::shared_ptr<const FixedSession> m_fixed;
};

} // namespace veyl::legacy::roster
