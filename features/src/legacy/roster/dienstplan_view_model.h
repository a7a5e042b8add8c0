#pragma once

#include "dienstplan_daten.h"
#include "dienstplan_konstanten.h"
#include "dienstplan_monatssummen.h"
#include "roster_draft_journal.h"
#include "roster_timer.h"

#include "identity/identity.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace veyl {
class VeylCompletion;
}
namespace veyl::compat {
class AuthProvider;
}
namespace veyl::prefs {
class Preferences;
}
namespace veyl::roster {
struct DailyHourStats;
}

namespace veyl::legacy::roster {

using day_document::ShiftSpecificData;

// A counter the roster page listens to: raised each time the plan lock
// refuses an edit, so that each refusal explains itself once.
class RosterHinweisZaehler : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int value() const { return m_value; }
    void erhoehen()
    {
        ++m_value;
        Q_EMIT changed(m_value);
    }
Q_SIGNALS:
    void changed(int value);

private:
    int m_value = 0;
};

class DienstplanAuswahllisten;
class DienstplanViewModel;

// The roster view model's seams; the defaults are the real ones.
struct DienstplanUmgebung {
    // Local now; DateTime::now() by default.
    std::function<DateTime()> clock;
    // The save debounce timers; Qt timers by default.
    RosterTimerFactory timers;
    // The device preferences (journal, view mode); the registered ones
    // by default.
    prefs::Preferences* preferences = nullptr;
    // The folder of the shipped data files (operating points); the
    // program's by default.
    QString datenOrdner;
    // Follow the application's state (flush when it goes inactive, hidden
    // or suspended, and when it quits).
    bool anwendungsZustand = true;
};

// The rules of a roster day that the view model applies but does not own:
// each one is a unit of its own over the day document. A missing rule does
// nothing.
struct DienstplanRegeln {
    // Checks the shown day and fills validationMessages, overlapKeys and the
    // overlap details (setOverlapDetails). Warns only, never blocks a save.
    std::function<void(DienstplanViewModel&)> validiere;
    // Computes the month figures of the shown page's month.
    std::function<QCoro::Task<void>(DienstplanViewModel&)> monatsrechnung;
    // Takes dispatch's planned runs of the day (date: local midnight) into
    // the day; never saves, never fails.
    std::function<void(DienstplanViewModel&, DayData&, const DateTime&, const QList<veyl::roster::PlannedTrainRun>&)>
        uebernehmeFahrten;
    // Gives standby shifts and absence days their standard times.
    std::function<void(DienstplanViewModel&, DayData&, const DateTime&)> bereitschaftszeiten;
    // Starts the live tenant choice lists (once, at construction).
    std::function<void(DienstplanViewModel&)> abonniereOptionen;
};

// The state behind the employee's own roster page: a cache of his roster
// days by page index (page 0 = 1 January 2025), the page shown with its two
// neighbours loaded ahead, week and month loads for the overviews, the
// driver or Kastelor view, look-up data, and the saving of every edit.
//
// Saving: an edit changes the cached day in place and schedules a save. The
// day is captured at once (its snapshot goes into the draft journal on the
// device), and after 3 quiet seconds, or earlier on a page change, when the
// application goes to the background or the page closes, the snapshots are
// handed to one serial save queue. A journal entry stays until the store took
// exactly that snapshot, so edits survive a crash and are written at the
// next start. Writes always go to the tenant and user signed in when the
// view model was made.
//
// Edits plug in through bearbeiteTag (the employee's own entries) and
// bearbeitePlan (plan fields: refused while the plan is locked). Everything
// runs on the UI event loop; loads and saves in flight are joined through
// their pending operations, not locks. Notifies through changed().
class DienstplanViewModel : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<DateTime()>;
    using Umgebung = DienstplanUmgebung;

    static constexpr std::chrono::seconds kSaveDelay{3};

    explicit DienstplanViewModel(compat::AuthProvider& auth, Umgebung umgebung = {}, DienstplanRegeln regeln = {},
                                 QObject* parent = nullptr);
    ~DienstplanViewModel() override;

    // --- State ----------------------------------------------------------
    bool isDriverView = false;
    QSet<QString> overlapKeys;
    QStringList validationMessages;
    // Data access that follows the live session (loads, look-ups).
    DienstplanDaten daten;
    bool isSaving = false;
    bool isLoadingPage = true;
    bool isCalculatingMonth = false;
    // Days the running month load fetches (0: no progress to show) and
    // how many of them are done.
    int monatLadeGesamt = 0;
    int monatLadeFertig = 0;
    std::map<int, std::unique_ptr<DayData>> dayCache;
    int currentPageIndex = 0;
    // Month figures (hours, texts, counts) of the statistics card.
    QString istStundenText = QStringLiteral("00:00");
    QString sonderstundenText = QStringLiteral("00:00");
    double sonderstunden = 0;
    double istStunden = 0;
    double reisezeitStunden = 0;
    veyl::roster::TenantRosterSettings rosterSettings;
    double zeitkontoStand = 0;
    QString sollStundenText = QStringLiteral("00:00");
    QString monatsSaldoText = QStringLiteral("00:00");
    QString zeitkontoStandText = QStringLiteral("00:00");
    QString aufstockungText = QStringLiteral("00:00");
    QString nachtstundenText = QStringLiteral("00:00");
    QString sonnFeiertagsstundenText = QStringLiteral("00:00");
    int bereitschaftstage = 0, freieTage = 0, diensttage = 0, soBereitschaftPassiv = 0, soBereitschaftAktiv = 0,
        urlaubstage = 0, kranktage = 0;
    std::vector<DateTime> sonntagsdienste, feiertagsdienste;
    // The payroll month when it could be computed without blocking
    // warnings; the card shows the payroll rows only then.
    std::optional<veyl::roster::NachweisMonat> monatsNachweis;
    // The last day write was refused because the day or its month is locked.
    bool tagGesperrt = false;
    // Set while the shown page could not be loaded ("Tag konnte nicht
    // geladen werden"); erneutLaden tries again.
    std::optional<QString> ladeFehler;

    RosterHinweisZaehler* sperrHinweisZaehler() const { return m_sperrHinweise; }
    QStringList overlapDetails() const { return m_overlapDetails; }
    void setOverlapDetails(QStringList details) { m_overlapDetails = std::move(details); }
    QList<time_off::TimeAccountEntry> zeitkontoBuchungen() const { return m_zeitkontoBuchungen; }
    // The month whose figures are current; none when they must be computed.
    const std::optional<QString>& summaryMonthKey() const { return m_summaryMonthKey; }
    void setSummaryMonthKey(std::optional<QString> key) { m_summaryMonthKey = std::move(key); }
    const std::optional<RosterDraftJournal>& draftJournal() const { return m_draftJournal; }
    // The data access frozen at construction; every day write goes through it.
    const DienstplanDaten& saveData() const { return m_saveData; }
    DateTime jetzt() const;
    bool isDisposed() const { return m_disposed; }

    // --- Paging and loading ---------------------------------------------
    // Restores drafts, loads the settings, the page and its neighbours, the
    // month figures; then the look-up data and the month in the background.
    [[nodiscard]] QCoro::Task<void> initialize(int pageIndex);
    // Hands the left page's edits to the save queue, then loads the new one.
    [[nodiscard]] QCoro::Task<void> onPageChanged(int pageIndex);
    // Loads the shown page again after a failed load.
    [[nodiscard]] QCoro::Task<void> erneutLaden();
    DateTime getDateForPage(int index) const { return roster::getDateForPage(index); }
    int getPageIndexForDate(const DateTime& date) const { return roster::getPageIndexForDate(date); }
    DayData* currentData() const;
    // Work and planned time of the shown day; zero while it is not loaded
    // or when it carries a day status.
    veyl::roster::DailyHourStats currentDailyStats() const;
    DayData* dayAt(int index) const;
    // The Monday-based week of the date.
    [[nodiscard]] QCoro::Task<void> loadWeekData(DateTime date);
    // The 42-day grid of the date's month, with progress; one load per month
    // at a time.
    [[nodiscard]] QCoro::Task<void> loadMonthData(DateTime date);
    // "<done> von <total> Tagen".
    QString monatLadetext() const;
    double monatLadefortschritt() const;
    [[nodiscard]] QCoro::Task<void> ladeRechengrundlagen();

    // --- View and account -----------------------------------------------
    bool kannAnsichtWechseln() const;
    void toggleViewMode();
    QSet<VeylRole> kontoRollen() const;
    bool payBreakTime() const { return rosterSettings.paysBreakTime(); }
    // The edit policy of the account's roles under the tenant's settings,
    // evaluated at every call.
    veyl::roster::RosterEditPolicy bearbeitung() const;
    // The account's display name; none without a user.
    std::optional<QString> anzeigename() const;
    void onApplicationStateChanged(Qt::ApplicationState state);
    // Flushes, releases every cached day and stops notifying. Queued saves
    // still run to their end.
    void dispose();

    // --- Look-ups -------------------------------------------------------
    std::optional<QString> getShortNameForLocation(const QString& name) const;
    std::optional<std::pair<double, double>> getCoordinatesForLocation(const QString& name) const;
    std::optional<QString> evuTelefonFuer(const QString& name) const;
    // The operating points (name, short code) in the order of the data file.
    QList<std::pair<QString, QString>> betriebsstellen() const { return m_stationOrder; }

    // --- Edits and saving -----------------------------------------------
    // Applies an edit of the employee's own entries to the shown day, marks
    // it for saving and notifies; false (nothing changed) without a cached
    // shown day or on an acknowledged day.
    bool bearbeiteTag(const std::function<void(DayData&)>& edit);
    // The same for plan fields: refused (false, the lock counter rises)
    // while the plan is locked.
    bool bearbeitePlan(const std::function<void(DayData&)>& edit);
    // Validates and captures the shown day, restarts the 3-second debounce.
    void scheduleSave();
    // scheduleSave, then notify.
    void speichernAnstossen();
    // Validates, captures and writes the shown day now; failures reach the
    // caller.
    [[nodiscard]] QCoro::Task<void> saveCurrentPage();
    // Captures the given day under its date's page and writes now.
    [[nodiscard]] QCoro::Task<void> saveDayData(DateTime date, DayData& day);
    // Hands every captured day to the save queue and waits for the queued
    // saves; fails with the first failure, or with a still recorded save
    // error when nothing was pending.
    [[nodiscard]] QCoro::Task<void> flushPendingSaves();
    // flushPendingSaves without waiting; a failure is only logged.
    void flushQuietly();
    // The earliest recorded of the save errors still recorded, or none.
    std::exception_ptr saveError() const;
    // Pages with a captured snapshot not yet queued (tests, the page).
    bool hatVorgemerkteAenderungen() const { return !m_pendingOrder.empty(); }

    // --- Choice lists and own time-off requests --------------------------
    // The waiting reasons and outside activities with the tenant's entries;
    // the live list starts through the rule abonniereOptionen.
    DienstplanAuswahllisten& auswahllisten() const { return *m_auswahllisten; }
    // The employee's 20 newest requests, live; one empty list when signed out.
    VeylStream<QList<time_off::TimeOffRequest>> meineAntraege() const;
    // Under the account's display name; StateError "Fehler: Nutzer nicht
    // angemeldet." when signed out, "Ende vor Beginn" for an end before the
    // start. Notifies after the request is stored.
    [[nodiscard]] QCoro::Task<void> submitTimeOffRequest(time_off::TimeOffKind kind, DateTime start, DateTime end);
    // True when deleted; TimeOffAlreadyDecided for an own decided request.
    [[nodiscard]] QCoro::Task<bool> zieheAntragZurueck(QString requestId);

    // --- Rules of other units -------------------------------------------
    void validateDayData();
    // Recomputes the shown month's figures unless `notify` is off and they
    // are current.
    [[nodiscard]] QCoro::Task<void> calculateAndCacheMonthlySummary(bool notify = true);

    // --- Plan lock and change with reason --------------------------------
    bool istDispoTag() const;
    bool planGesperrt() const;
    // True (and the lock counter rises) when the plan is locked.
    bool planSperre();
    bool aendernMitBegruendung() const;
    void aenderungFreigeben(const QString& grund);
    std::optional<QString> freigabeGrund() const;
    QList<veyl::roster::RosterReportChange> geaendertePlanangaben() const;
    [[nodiscard]] QCoro::Task<void> aenderungMelden();
    void aenderungVerwerfen();
    // The 15 plan fields of a shift in the order of a change report.
    static const QStringList& planFelderInMeldeReihenfolge();

    void notifyListeners();

Q_SIGNALS:
    void changed();
    // A one-time notice for the page's snack bar (a draft set aside or
    // refused).
    void hinweis(const QString& text);

private:
    struct SaveError {
        std::exception_ptr error;
        qint64 order = 0;
    };

    [[nodiscard]] QCoro::Task<void> restorePendingDrafts();
    [[nodiscard]] QCoro::Task<void> loadPageWithPreload(int index);
    [[nodiscard]] QCoro::Task<void> fetchAndCachePage(int index, bool notify);
    [[nodiscard]] QCoro::Task<void> ladeSeiteIntern(int index, bool notify);
    [[nodiscard]] QCoro::Task<bool> ladeZeitraum(DateTime start, int count, bool mitFortschritt);
    [[nodiscard]] QCoro::Task<void> ladeMonatIntern(DateTime date);
    void loadLocationData();
    [[nodiscard]] QCoro::Task<void> ladeEvuTelefone();
    void startInBackground(QCoro::Task<void> task, const QString& where);
    // Runs a flush nobody waits for; a failure is only logged.
    void startQuietly(QCoro::Task<void> flush);
    void stampSeen(int index);
    void restoreViewMode(const QString& userId);
    void rolleGeaendert();
    void cacheDay(int index, std::unique_ptr<DayData> day);
    void completeDay(DayData& day, const DateTime& date, const QList<veyl::roster::PlannedTrainRun>& runs);
    void clearSummaryFor(const DateTime& date);

    void capturePending(int index, DayData& day);
    [[nodiscard]] QCoro::Task<void> enqueueSave(int index, DateTime date, VeylMap snapshot);
    void recordSaveError(int index, std::exception_ptr error);
    void clearSaveError(int index);
    friend struct DienstplanSpeicherlauf;

    void freigabeBeenden(bool planZurueck);
    void planVorherVergessen();
    void planZuruecksetzen(DayData& day);

    compat::AuthProvider& m_auth;
    Umgebung m_umgebung;
    DienstplanRegeln m_regeln;
    DienstplanDaten m_saveData;
    std::optional<RosterDraftJournal> m_draftJournal;
    QStringList m_overlapDetails;
    std::unique_ptr<RosterTimer> m_saveTimer;
    std::vector<int> m_pendingOrder;
    std::map<int, VeylMap> m_pendingSnapshots;
    std::map<int, int> m_captureGeneration;
    std::shared_ptr<VeylCompletion> m_saveQueueTail;
    int m_pendingSaveCount = 0;
    std::map<int, SaveError> m_saveErrors;
    qint64 m_errorOrder = 0;
    bool m_draftsRestored = false;
    std::optional<QString> m_summaryMonthKey;
    RosterHinweisZaehler* m_sperrHinweise;
    std::optional<QString> m_freigabeGrund;
    std::optional<int> m_freigabeSeite;
    std::vector<ShiftSpecificData> m_planVorher;
    QList<time_off::TimeAccountEntry> m_zeitkontoBuchungen;
    QHash<QString, QString> m_stationShortNames;
    QList<std::pair<QString, QString>> m_stationOrder;
    QHash<QString, std::pair<double, double>> m_stationCoordinates;
    std::map<QString, std::shared_ptr<VeylCompletion>> m_monthLoads;
    std::map<int, std::shared_ptr<VeylCompletion>> m_pageLoads;
    QHash<QString, QString> m_evuTelefone;
    // Pages whose day came from the store (only those are stamped as seen).
    std::set<int> m_ausSpeicher;
    QMetaObject::Connection m_authConnection;
    QMetaObject::Connection m_stateConnection;
    QMetaObject::Connection m_quitConnection;
    bool m_disposed = false;
    std::unique_ptr<DienstplanAuswahllisten> m_auswahllisten;
};

// The rule that starts the view model's live choice lists over its data
// access (nothing without a store or a session).
void auswahllistenRegelEintragen(DienstplanRegeln& regeln);

} // namespace veyl::legacy::roster
