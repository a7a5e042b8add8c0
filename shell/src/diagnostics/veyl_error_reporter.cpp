#include "diagnostics/veyl_error_reporter.h"

#include "diagnostics/error_report_sanitizer.h"
#include "diagnostics/veyl_error_hooks.h"
#include "store/veyl_time_limit.h"
#include "log/shell_log.h"

#include "collection/veyl_collections.h"
#include "prefs/preferences.h"
#include "store/veyl_store.h"

#include "async/veyl_detach.h"

#include <QCoreApplication>
#include <QPointer>
#include <QCoroSignal>
#include <QNetworkInformation>

#include <nlohmann/json.hpp>

#include <cxxabi.h>

namespace veyl {

namespace {

const QString kSentKey = QStringLiteral("veyl_error_reports_sent_v1");
const QString kOffKey = QStringLiteral("veyl_error_reports_off_v1");

// The run-time type of a failure inside the reporter (never its message,
// which may hold personal data).
QString failureTypeOfCurrent()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? VeylCaughtError::current().typeName : QStringLiteral("unbekannt");
}

void logNotSent()
{
    qCDebug(veylShellLog).noquote() << QStringLiteral("Fehlerbericht nicht gesendet: ") + failureTypeOfCurrent();
}

SignInPlatform runningPlatform()
{
#if defined(Q_OS_WIN)
    return SignInPlatform::windows;
#elif defined(Q_OS_MACOS)
    return SignInPlatform::macos;
#elif defined(Q_OS_LINUX)
    return SignInPlatform::linuxOs;
#else
    return SignInPlatform::unknown;
#endif
}

} // namespace

// One job of the queue: the next job waits until it is done.
class VeylReportQueueLink : public QObject {
    Q_OBJECT
public:
    bool done = false;
    void finish()
    {
        done = true;
        Q_EMIT finished();
    }
Q_SIGNALS:
    void finished();
};

std::optional<VeylSentReports> VeylErrorReportThrottle::admit(const VeylSentReports& sent, const QString& fingerprint,
                                                             const QString& todayKey)
{
    VeylSentReports today;
    for (auto it = sent.begin(); it != sent.end(); ++it)
        if (it.value() == todayKey)
            today.insert(it.key(), it.value());
    if (today.contains(fingerprint) || today.size() >= 20)
        return std::nullopt;
    today.insert(fingerprint, todayKey);
    return today;
}

VeylSentReports PreferencesErrorReportStore::sent() const
{
    VeylSentReports out;
    const std::optional<QString> text = m_preferences->getText(kSentKey);
    if (!text)
        return out;
    const nlohmann::json json = nlohmann::json::parse(text->toStdString(), nullptr, false);
    if (!json.is_object())
        return out;
    for (const auto& [key, value] : json.items())
        if (value.is_string())
            out.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    return out;
}

void PreferencesErrorReportStore::saveSent(const VeylSentReports& sent)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (auto it = sent.begin(); it != sent.end(); ++it)
        json[it.key().toStdString()] = it.value().toStdString();
    m_preferences->setText(kSentKey, QString::fromStdString(json.dump()));
}

bool PreferencesErrorReportStore::optedOut() const { return m_preferences->getBool(kOffKey).value_or(false); }

void PreferencesErrorReportStore::setOptedOut(bool optedOut) { m_preferences->setBool(kOffKey, optedOut); }

QCoro::Task<void> ErrorReportRepository::report(ErrorReportDraft draft) const
{
    const VeylSession session = m_sessions.requireSession();
    VeylMap fields = ErrorReportCodec::encode(draft);
    co_await m_store.create(collections::errorReports, std::move(fields), session);
}

VeylErrorReporter::Options::Options()
    : appInfo([] { return AppInfo{QCoreApplication::applicationVersion(), QStringLiteral("0")}; }),
      clock([] { return DateTime::now(); }),
      platform(runningPlatform()),
      networkProbe([] { return VeylErrorReporter::connectivityOnline(); })
{
}

VeylErrorReporter::VeylErrorReporter(Delivery delivery, const VeylSessionSource& sessions,
                                     PreferencesErrorReportStore store, Options options, QObject* parent)
    : QObject(parent),
      m_delivery(std::move(delivery)),
      m_sessions(sessions),
      m_store(store),
      m_options(std::move(options)),
      m_alive(std::make_shared<bool>(true))
{
    m_lastSeenUser = currentUser();
    m_sessionListener = m_sessions.onChanged([this] { sessionChanged(); });
}

VeylErrorReporter::~VeylErrorReporter()
{
    *m_alive = false;
    if (m_installed) {
        VeylErrorHooks::setFrameworkHandler(m_previousFramework);
        VeylErrorHooks::setPlatformHandler(m_previousPlatform);
        VeylErrorHooks::setPendingWork({});
    }
}

void VeylErrorReporter::install()
{
    if (m_installed)
        return;
    m_installed = true;
    m_previousFramework = VeylErrorHooks::frameworkHandler();
    m_previousPlatform = VeylErrorHooks::platformHandler();
    VeylErrorHooks::setFrameworkHandler([this](const VeylFrameworkError& details) { onFramework(details); });
    VeylErrorHooks::setPlatformHandler(
        [this](const VeylCaughtError& error, const std::optional<QString>& stack) { return onPlatform(error, stack); });
    VeylErrorHooks::setPendingWork([this] { return m_inFlight > 0; });
    VeylErrorHooks::installProcessHandlers();
}

void VeylErrorReporter::onFramework(const VeylFrameworkError& details)
{
    if (m_previousFramework)
        m_previousFramework(details);
    else
        VeylErrorHooks::presentFrameworkError(details);
    if (!details.silent)
        detach(report(details.error, details.stack, ErrorReportSource::framework, details.library), this,
               QStringLiteral("Fehlerbericht"));
}

bool VeylErrorReporter::onPlatform(const VeylCaughtError& error, const std::optional<QString>& stack)
{
    detach(report(error, stack, ErrorReportSource::uncaught), this, QStringLiteral("Fehlerbericht"));
    if (m_previousPlatform)
        m_previousPlatform(error, stack);
    return false;
}

VeylFailureReporter VeylErrorReporter::failureReporter()
{
    QPointer<VeylErrorReporter> self(this);
    return [self](const QString& where, std::exception_ptr failure) {
        if (!self)
            return;
        // Where it was caught stands in for the stack, so that failures of
        // one type in different places are told apart.
        VeylErrorHooks::reportFrameworkError(
            {VeylCaughtError::of(failure), QStringLiteral("#0      ") + where, where, false});
    };
}

std::optional<QString> VeylErrorReporter::currentUser() const
{
    if (const auto session = m_sessions.sessionOrNull())
        return session->user().value();
    return std::nullopt;
}

bool VeylErrorReporter::readyForCurrentUser() const
{
    return m_app && m_readyUser && currentUser() == m_readyUser;
}

void VeylErrorReporter::clearPending()
{
    m_waiting.clear();
    m_held.clear();
}

QCoro::Task<bool> VeylErrorReporter::report(VeylCaughtError error, std::optional<QString> stack, ErrorReportSource source,
                                            std::optional<QString> library)
{
    // A plain function: the job is built before anything is awaited.
    Waiting entry{std::move(error), std::move(stack), source, std::move(library)};
    std::function<QCoro::Task<bool>()> job = [this, entry] { return handle(entry); };
    return enqueue(std::move(job));
}

QCoro::Task<bool> VeylErrorReporter::enqueue(std::function<QCoro::Task<bool>()> job)
{
    if (m_inFlight >= 10)
        co_return false;
    ++m_inFlight;
    std::shared_ptr<VeylReportQueueLink> previous = m_tail;
    auto mine = std::make_shared<VeylReportQueueLink>();
    m_tail = mine;
    std::shared_ptr<bool> alive = m_alive;
    if (previous && !previous->done)
        co_await qCoro(previous.get(), &VeylReportQueueLink::finished);
    bool result = false;
    if (*alive) {
        try {
            result = co_await job();
        } catch (...) {
            result = false;
        }
    }
    mine->finish();
    if (*alive)
        --m_inFlight;
    co_return result;
}

QCoro::Task<bool> VeylErrorReporter::handle(Waiting entry)
{
    try {
        if (m_store.optedOut()) {
            clearPending();
            co_return false;
        }
        if (readyForCurrentUser()) {
            if (!m_appInfo)
                m_appInfo = m_options.appInfo();
            bool readable = false;
            const qint64 build = m_appInfo->buildNumber.trimmed().toLongLong(&readable);
            ErrorReportDraft draft =
                ErrorReportDrafting::fromError(readable ? build : 0, m_appInfo->versionName, entry.error, entry.library,
                                               m_options.platform, entry.source, entry.stack);
            if (co_await online()) {
                if (!m_held.isEmpty())
                    detach(networkRestored(), this, QStringLiteral("Fehlerberichte nachholen"));
                co_return co_await deliver(draft);
            }
            holdOffline(std::move(draft));
            co_return false;
        }
        if (m_waiting.size() < 5)
            m_waiting.append(std::move(entry));
        co_return false;
    } catch (...) {
        logNotSent();
    }
    co_return false;
}

QCoro::Task<bool> VeylErrorReporter::deliver(const ErrorReportDraft& draft)
{
    const VeylSentReports sent = m_store.sent();
    const QString today = m_options.clock().toLocal().date().toString(QStringLiteral("yyyyMMdd"));
    const std::optional<VeylSentReports> admitted = VeylErrorReportThrottle::admit(sent, draft.fingerprint, today);
    if (!admitted)
        co_return false;
    // Saved first: a report that fails or times out still counts for the day.
    m_store.saveSent(*admitted);
    QCoro::Task<void> delivery = m_delivery(draft);
    co_await withTimeLimit(std::move(delivery), m_options.sendTimeLimit);
    co_return true;
}

QCoro::Task<bool> VeylErrorReporter::online()
{
    try {
        QCoro::Task<bool> probe = m_options.networkProbe();
        co_return co_await withTimeLimit(std::move(probe), m_options.probeTimeLimit);
    } catch (...) {
    }
    // Unknown counts as online: the delivery itself decides.
    co_return true;
}

void VeylErrorReporter::holdOffline(ErrorReportDraft draft)
{
    for (ErrorReportDraft& held : m_held) {
        if (held.fingerprint == draft.fingerprint) {
            held = std::move(draft);
            return;
        }
    }
    if (m_held.size() < 5)
        m_held.append(std::move(draft));
}

QCoro::Task<void> VeylErrorReporter::networkRestored()
{
    if (!m_app || !m_readyUser || m_held.isEmpty())
        co_return;
    const QList<ErrorReportDraft> drafts = std::exchange(m_held, {});
    std::shared_ptr<bool> alive = m_alive;
    for (const ErrorReportDraft& draft : drafts) {
        if (!*alive)
            co_return;
        std::function<QCoro::Task<bool>()> job = [this, draft] { return catchUp(draft); };
        co_await enqueue(std::move(job));
    }
}

QCoro::Task<bool> VeylErrorReporter::catchUp(ErrorReportDraft draft)
{
    try {
        if (m_store.optedOut()) {
            m_held.clear();
            co_return false;
        }
        if (m_readyUser && currentUser() == m_readyUser) {
            if (co_await online())
                co_return co_await deliver(draft);
            holdOffline(draft);
            co_return false;
        }
        co_return false;
    } catch (...) {
        logNotSent();
    }
    co_return false;
}

void VeylErrorReporter::sessionChanged()
{
    const std::optional<QString> user = currentUser();
    if (user == m_lastSeenUser)
        return;
    const std::optional<QString> previous = std::exchange(m_lastSeenUser, user);
    m_readyUser.reset();
    // Nothing recorded under one user is ever sent under another's tenant.
    if (previous)
        clearPending();
}

void VeylErrorReporter::markReady()
{
    m_app = VeylAppId::nutzer;
    m_lastSeenUser = currentUser();
    m_readyUser = m_lastSeenUser;
    detach(flush(), this, QStringLiteral("Fehlerberichte senden"));
}

QCoro::Task<void> VeylErrorReporter::flush()
{
    if (!m_app || !m_readyUser)
        co_return;
    const QList<Waiting> entries = std::exchange(m_waiting, {});
    std::shared_ptr<bool> alive = m_alive;
    for (const Waiting& entry : entries) {
        if (!*alive)
            co_return;
        std::function<QCoro::Task<bool>()> job = [this, entry] { return handle(entry); };
        co_await enqueue(std::move(job));
    }
    if (*alive)
        co_await networkRestored();
}

void VeylErrorReporter::setOptedOut(bool optedOut)
{
    m_store.setOptedOut(optedOut);
    if (optedOut)
        clearPending();
}

QCoro::Task<bool> VeylErrorReporter::connectivityOnline()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation* info = QNetworkInformation::instance();
    co_return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace veyl

#include "veyl_error_reporter.moc"
