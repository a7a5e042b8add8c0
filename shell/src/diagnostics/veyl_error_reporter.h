#pragma once

#include "admin/error_report.h"
#include "diagnostics/veyl_caught_error.h"

#include "async/veyl_failure_reporter.h"
#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace veyl {

class VeylSessionSource;
class VeylStore;
struct VeylFrameworkError;
class VeylReportQueueLink;
namespace prefs {
class Preferences;
}

// Which error was sent on which day (fingerprint → "yyyyMMdd").
using VeylSentReports = QMap<QString, QString>;

// The device's daily limits: one report per fingerprint and 20 reports a day.
namespace VeylErrorReportThrottle {
// The sent map of today with the fingerprint added, or none when the report
// is refused. Entries of other days are forgotten.
std::optional<VeylSentReports> admit(const VeylSentReports& sent, const QString& fingerprint, const QString& todayKey);
} // namespace VeylErrorReportThrottle

// The reporter's state on the device: what was sent today and whether the
// user switched reporting off ("veyl_error_reports_sent_v1",
// "veyl_error_reports_off_v1").
class PreferencesErrorReportStore {
public:
    explicit PreferencesErrorReportStore(prefs::Preferences& preferences) : m_preferences(&preferences) {}

    // Unreadable text gives an empty map; entries that are not texts are skipped.
    VeylSentReports sent() const;
    void saveSent(const VeylSentReports& sent);
    // Absent counts as reporting switched on.
    bool optedOut() const;
    void setOptedOut(bool optedOut);

private:
    prefs::Preferences* m_preferences;
};

// Writes one report into the session's tenant's "error_reports".
class ErrorReportRepository {
public:
    ErrorReportRepository(VeylStore& store, const VeylSessionSource& sessions) : m_store(store), m_sessions(sessions) {}
    // Fails without a session (requireSession) and with the store's failure.
    [[nodiscard]] QCoro::Task<void> report(ErrorReportDraft draft) const;

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// The program's own crash reporting. It takes every error that the UI
// toolkit caught (framework) or that reached the process's last resort
// (uncaught), drafts a sanitised report and writes it into the signed-in
// user's tenant, never another's: errors before sign-in wait in memory (5),
// drafts made offline are held until the network returns (5 fingerprints),
// at most 10 jobs are queued and they run strictly one after another, one
// report per fingerprint a day, 20 a day, and none once the user opted out.
// Nothing that fails in here leaves it: a failure is a debug line
// "Fehlerbericht nicht gesendet: <type>" and counts as not sent.
class VeylErrorReporter : public QObject {
    Q_OBJECT
public:
    using Delivery = std::function<QCoro::Task<void>(ErrorReportDraft)>;
    struct AppInfo {
        QString versionName;
        QString buildNumber;
    };
    struct Options {
        // The application's version and build; read once, at the first draft.
        std::function<AppInfo()> appInfo;
        std::function<DateTime()> clock;
        SignInPlatform platform;
        // Whether a connection is reported; the connectivity check by default.
        std::function<QCoro::Task<bool>()> networkProbe;
        std::chrono::milliseconds sendTimeLimit{std::chrono::seconds(20)};
        std::chrono::milliseconds probeTimeLimit{std::chrono::seconds(3)};
        Options();
    };

    VeylErrorReporter(Delivery delivery, const VeylSessionSource& sessions, PreferencesErrorReportStore store,
                      Options options = {}, QObject* parent = nullptr);
    ~VeylErrorReporter() override;

    // Takes over the toolkit's and the process's error hooks (remembering
    // the previous ones); once.
    void install();
    // Queues a report; true when it was delivered.
    [[nodiscard]] QCoro::Task<bool> report(VeylCaughtError error, std::optional<QString> stack, ErrorReportSource source,
                                           std::optional<QString> library = {});
    // Binds the reporter to the current user and sends what waited.
    void markReady();
    [[nodiscard]] QCoro::Task<void> flush();
    // Sends the drafts held while offline.
    [[nodiscard]] QCoro::Task<void> networkRestored();
    // Reacts to a change of the signed-in user (listener on the session source).
    void sessionChanged();
    // Off drops everything waiting or held.
    void setOptedOut(bool optedOut);
    bool optedOut() const { return m_store.optedOut(); }

    // A failure that code caught instead of passing on (a failed preference
    // write, detached work), reported as a framework error named after where.
    VeylFailureReporter failureReporter();

    int inFlight() const { return m_inFlight; }
    int waitingCount() const { return int(m_waiting.size()); }
    int heldCount() const { return int(m_held.size()); }

    // The connectivity check: online unless the platform reports no
    // connection; without a network backend, online.
    static QCoro::Task<bool> connectivityOnline();

private:
    struct Waiting {
        VeylCaughtError error;
        std::optional<QString> stack;
        ErrorReportSource source;
        std::optional<QString> library;
    };
    QCoro::Task<bool> enqueue(std::function<QCoro::Task<bool>()> job);
    QCoro::Task<bool> handle(Waiting entry);
    // Takes a reference: a draft built in the frame of the awaiting job.
    QCoro::Task<bool> deliver(const ErrorReportDraft& draft);
    QCoro::Task<bool> catchUp(ErrorReportDraft draft);
    QCoro::Task<bool> online();
    void holdOffline(ErrorReportDraft draft);
    void clearPending();
    bool readyForCurrentUser() const;
    std::optional<QString> currentUser() const;
    void onFramework(const VeylFrameworkError& details);
    bool onPlatform(const VeylCaughtError& error, const std::optional<QString>& stack);

    Delivery m_delivery;
    const VeylSessionSource& m_sessions;
    PreferencesErrorReportStore m_store;
    Options m_options;
    bool m_installed = false;
    std::function<void(const VeylFrameworkError&)> m_previousFramework;
    std::function<bool(const VeylCaughtError&, const std::optional<QString>&)> m_previousPlatform;
    int m_inFlight = 0;
    std::shared_ptr<VeylReportQueueLink> m_tail;
    std::optional<VeylAppId> m_app;
    std::optional<QString> m_readyUser;
    std::optional<QString> m_lastSeenUser;
    QList<Waiting> m_waiting;
    QList<ErrorReportDraft> m_held;
    std::optional<AppInfo> m_appInfo;
    VeylSubscription m_sessionListener;
    std::shared_ptr<bool> m_alive;
};

} // namespace veyl
