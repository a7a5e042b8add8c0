#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/time_off_request.h"
#include "roster_admin/antrag_dienstplan.h"
#include "roster_admin/einsatz_maengel.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"
#include "value/veyl_value.h"
#include "working_time/working_time_limits.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace veyl {
class VeylDocument;
}

namespace veyl::time_off {
struct TimeOffRequest;
class TimeOffRequestStep;
}

namespace veyl::legacy::roster_admin {

// The groups of employees a planning list offers.
enum class MitarbeiterRollen {
    // People who can be deployed: drivers, Kastelor staff and accounts
    // without any role beyond user and powerUser.
    einsatzpersonal,
    // Every account.
    alle,
};

// The days of one employee by day key (yyyyMMdd); each map is a copy.
using TageKarte = std::map<QString, VeylMap>;

// The locked months of several employees: each user id is in exactly one
// of the two maps.
struct GesperrteMonate {
    // User id → the failure of reading that employee's locks.
    QMap<QString, std::exception_ptr> fehler;
    // User id → the locked months (yyyyMM).
    QMap<QString, QSet<QString>> monate;
};

// The plannable employees and where they came from.
struct EinsatzMitarbeiterQuelle {
    // Built from the colleague directory because the user list was refused.
    bool ausVerzeichnis = false;
    QList<compat::AppUser> konten;
};

// An employee's approvals for train operating companies; entries trimmed
// and in lower case. The deployment deficiencies read the same record.
using veyl::roster_admin::EvuFreigaben;

// What the employee master records say of all employees.
struct Beschaeftigtenstamm {
    // User id → approvals.
    QMap<QString, EvuFreigaben> evu;
    // User id → medically fit until.
    QMap<QString, DateTime> tauglich;
};

// The days of several employees, and the failures of those whose read
// failed: each user id is in exactly one of the two maps.
struct TageAllerMitFehlern {
    QMap<QString, std::exception_ptr> fehler;
    QMap<QString, TageKarte> tage;
};

// Day key → the highest version of that day the employee acknowledged.
using BestaetigteFassungen = QMap<QString, int>;

// One employee's day to acknowledge: user id and day key (yyyyMMdd).
struct QuittierTag {
    QString uid;
    QString tagSchluessel;
};

// The outcome of acknowledging many days one after another.
struct MassenQuittung {
    // Days really acknowledged: written because their document existed.
    int quittiert = 0;
    // The failure that stopped the run; none when every day went through.
    std::exception_ptr fehler;

    // "Fehler: " + the failure + " (" + quittiert + " Dienste bereits
    // quittiert.)"; empty without a failure.
    QString fehlerText() const;
};

// The office's way to other employees' roster data: their day documents,
// locked months, the plannable employees and the tags that tell equal
// names apart, the dispatcher's activities, the approvals for train
// operating companies, the tenant's working-time limits, time-off requests
// and confirmations.
//
// It holds no state: every call takes the store and the session from the
// legacy facade anew and works through repositories over a fixed session
// source holding the session of that moment, so a sign-out during a call
// never switches it to another user. Without a store a call fails with the
// StateError "Kein Speicher eingetragen.", without a session with "Fehler:
// Nutzer nicht angemeldet." (the store is tested first). Other employees'
// documents are reached only through the session narrowed to them, which
// the office roles alone may do ("Fremde Akten oeffnet nur die Verwaltung.
// Vorhanden: …"). Store failures pass on unchanged; nothing is retried.
class DienstplanVerwaltungDaten {
public:
    DienstplanVerwaltungDaten() = default;
    explicit DienstplanVerwaltungDaten(compat::Ruduvuza ruduvuza) : m_ruduvuza(ruduvuza) {}

    // Days of other employees.
    // The day of that user and calendar day; none when there is no document
    // or it belongs to another tenant.
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> tag(QString uid, DateTime datum) const;
    // Every stored day from the calendar day of `von` to that of `bis`, both
    // included; empty when `von` lies after `bis`.
    [[nodiscard]] QCoro::Task<TageKarte> tage(QString uid, DateTime von, DateTime bis) const;
    // Saves the day as a dispositive change (its revision is raised); the
    // legacy markers are converted for the store. VeylWriteDenied for a day
    // of another tenant.
    [[nodiscard]] QCoro::Task<void> tagSpeichern(QString uid, DateTime datum, VeylMap daten,
                                                 std::optional<QString> userName = std::nullopt) const;
    // True when a document was removed, false when there was none.
    [[nodiscard]] QCoro::Task<bool> tagLoeschen(QString uid, DateTime datum) const;

    // Month locks of the months from `von` to `bis`, both included, for
    // every distinct user id; all users are read at once. A failing user
    // does not stop the others.
    [[nodiscard]] QCoro::Task<GesperrteMonate> gesperrteMonate(QStringList uids, DateTime von, DateTime bis) const;

    // The tenant's accounts without deleted ones.
    [[nodiscard]] QCoro::Task<QList<compat::AppUser>> mitarbeiter() const;
    // The accounts a planning list offers, sorted by name key, ties by id.
    // When the store refuses the user list (VeylReadDenied) they come from
    // the colleague directory; any other failure passes on.
    [[nodiscard]] QCoro::Task<EinsatzMitarbeiterQuelle>
    einsatzMitarbeiterMitQuelle(bool inaktiveEinschliessen = false, std::optional<DateTime> jetzt = std::nullopt,
                                MitarbeiterRollen rollen = MitarbeiterRollen::einsatzpersonal) const;
    // The active deployable staff of now.
    [[nodiscard]] QCoro::Task<QList<compat::AppUser>> einsatzMitarbeiter() const;

    // "Tf" and/or "Kst" (driver first, joined by "/"), else "Dispo", "Admin",
    // "Buchh.", "TL", "Inhaber" by the first role held, else "".
    static QString rollenKuerzel(const compat::AppUser& konto);
    // User id → suffix for the accounts whose name keys collide:
    // "Tf · a.berg", "Tf · anna", "Dispo", or with the short id.
    static QMap<QString, QString> namenszusaetze(const QList<compat::AppUser>& konten,
                                                 std::optional<DateTime> jetzt = std::nullopt);
    // The display name trimmed, in lower case, whitespace runs as one blank.
    static QString namensSchluessel(const compat::AppUser& konto);

    // The labels of the tenant's dispatcher activities, sorted ignoring case.
    [[nodiscard]] QCoro::Task<QStringList> taetigkeiten() const;
    // True when a new activity was stored; false for a blank label and for
    // one equal (trimmed, ignoring case) to an offered label or a standard
    // activity code.
    [[nodiscard]] QCoro::Task<bool> taetigkeitAnlegen(QString label, QStringList angeboten) const;

    // The approvals of one employee's master record; empty sets without one.
    [[nodiscard]] QCoro::Task<EvuFreigaben> evuFreigaben(QString uid) const;
    [[nodiscard]] QCoro::Task<QMap<QString, EvuFreigaben>> evuFreigabenAller() const;
    [[nodiscard]] QCoro::Task<Beschaeftigtenstamm> beschaeftigtenstammAller() const;
    // User id → approvals merged over all master records of that user.
    static QMap<QString, EvuFreigaben> evuAus(const QList<VeylDocument>& stamm);

    // The tenant's limits; the statutory ones when they cannot be read.
    [[nodiscard]] QCoro::Task<working_time::WorkingTimeLimits> arbeitszeitGrenzen() const;

    // The tenant's time-off requests as list entries, newest first, anew on
    // every change; one empty list (and nothing after it) for a session
    // that may not read all requests.
    VeylStream<QList<TimeOffRequest>> antraegeLaufend() const;
    // The list entry of a domain request.
    static TimeOffRequest alsAnue(const time_off::TimeOffRequest& antrag);

    // Confirmations and acknowledgements.
    // Whether the employee confirmed the day: a day the office changed needs
    // the newest revision acknowledged, any other day the employee's
    // confirmation ("confirmedByDriverAt").
    static bool bestaetigt(const VeylMap& tag, const QString& tagSchluessel, const BestaetigteFassungen& fassungen);
    // "isAcknowledged" is yes; false for a missing day.
    static bool quittiert(const std::optional<VeylMap>& tag);
    // The employee's confirmed versions; empty for a session that may not
    // read all acknowledgements (team lead, accounting), never a failure.
    [[nodiscard]] QCoro::Task<BestaetigteFassungen> bestaetigteFassungen(QString uid) const;
    // User id → confirmed versions of the days from `von` to `bis`, both
    // included; empty for a session that may not read all.
    [[nodiscard]] QCoro::Task<QMap<QString, BestaetigteFassungen>> bestaetigteFassungenAller(DateTime von,
                                                                                           DateTime bis) const;
    // The days of every distinct non-blank id from `von` to `bis`, read at
    // once; one employee's failure does not stop the others.
    [[nodiscard]] QCoro::Task<TageAllerMitFehlern> tageAllerMitFehlern(QStringList uids, DateTime von,
                                                                       DateTime bis) const;
    // The same; fails with the first failure (in the order of the ids).
    [[nodiscard]] QCoro::Task<QMap<QString, TageKarte>> tageAller(QStringList uids, DateTime von, DateTime bis) const;
    // The days up to today (never in the future) that are confirmed and not
    // acknowledged; 0 without a read when the range ends before it begins.
    [[nodiscard]] QCoro::Task<int> offeneQuittungen(QStringList uids, DateTime von, DateTime bis) const;
    // Sets the office's acknowledgement of an existing day without raising
    // its revision; false, writing nothing, when the day does not exist.
    [[nodiscard]] QCoro::Task<bool> quittieren(QString uid, DateTime datum, bool wert) const;
    // Acknowledges the days one after another in the given order (keys that
    // are no real day skipped). Stops at the first failure; the days
    // acknowledged before it stay so, and the result says how many that
    // were. Never throws: a missing store or session is the run's failure.
    [[nodiscard]] QCoro::Task<MassenQuittung> alleQuittieren(QList<QuittierTag> tage) const;
    // The day as read, then on every change; none while it does not exist.
    VeylStream<std::optional<VeylMap>> tagLaufend(QString uid, DateTime datum) const;
    // The tenant's accounts without deleted ones, anew on every change; the
    // state errors are thrown at once.
    VeylStream<QList<compat::AppUser>> mitarbeiterLaufend() const;

    // Time-off decisions. A decision is planned from an unlocked read and
    // carried out in one store transaction that checks locks, the request
    // and every planned day's version again (data's DienstplanSchritte).
    // The requests of the tenant still pending, anew on every change.
    VeylStream<QList<TimeOffRequest>> offeneAntraegeLaufend() const;
    // The signed-in session decides requests (admin, dispatcher, owner).
    bool entscheidetAntraege() const;
    // None when the request does not exist or the reader may not see it.
    [[nodiscard]] QCoro::Task<std::optional<time_off::TimeOffRequest>> antragLesen(QString id) const;
    // The days of the request's range with the employee's locked months.
    [[nodiscard]] QCoro::Task<veyl::roster_admin::AntragGenehmigung>
    genehmigungPlanen(time_off::TimeOffRequest antrag) const;
    // The applied days' range, the locked months and the employee's other
    // requests.
    [[nodiscard]] QCoro::Task<veyl::roster_admin::AntragWiderruf> widerrufPlanen(time_off::TimeOffRequest antrag) const;
    // The number of days written; TimeOffAlreadyDecided unchanged, the other
    // failures of the transaction as AntragDienstplanFehler.
    [[nodiscard]] QCoro::Task<int> antragGenehmigen(time_off::TimeOffRequest antrag,
                                                    veyl::roster_admin::AntragGenehmigung plan, QString kommentar,
                                                    veyl::roster_admin::GenehmigungWahl wahl) const;
    // False when the request does not exist; touches no day.
    [[nodiscard]] QCoro::Task<bool> antragAblehnen(QString id, QString kommentar) const;
    // The number of days given back; TimeOffNotApproved unchanged.
    [[nodiscard]] QCoro::Task<int> antragWiderrufen(time_off::TimeOffRequest antrag,
                                                    veyl::roster_admin::AntragWiderruf plan, QString kommentar) const;
    // Planned day writes of the weekly plan and the decisions.
    [[nodiscard]] QCoro::Task<void>
    schritteAusfuehren(std::vector<veyl::roster_admin::TagSchreiben> schritte, veyl::roster_admin::PlanungsStand stand,
                       bool dispositiv = true, QMap<QString, QString> namen = {},
                       std::shared_ptr<time_off::TimeOffRequestStep> zusammenMit = nullptr) const;
    // The key of a planned day in a planning snapshot: user id "|" yyyyMMdd.
    static QString standSchluessel(const QString& uid, const DateTime& datum);

    // One employee's locked months and days of a range, for planning.
    struct Stand {
        QSet<QString> gesperrt;
        TageKarte tage;
    };
    // The failure of reading the employee's locks is raised.
    [[nodiscard]] QCoro::Task<Stand> standFuer(QString uid, DateTime von, DateTime bis) const;

    // The legacy facade this object reaches store and session through.
    const compat::Ruduvuza& ruduvuza() const { return m_ruduvuza; }

private:
    [[nodiscard]] QCoro::Task<QList<compat::AppUser>> ausKollegenverzeichnis() const;

    compat::Ruduvuza m_ruduvuza;
};

} // namespace veyl::legacy::roster_admin
