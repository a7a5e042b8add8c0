#include "auth/sign_in_reporting.h"

#include "diagnostics/veyl_caught_error.h"
#include "firebase_callables.h"
#include "log/shell_log.h"

#include "errors/errors.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QRegularExpression>
#include <QSysInfo>

namespace veyl {

namespace sign_in_reporting_detail {

void logNotReported(const QString& what)
{
    qCDebug(veylShellLog).noquote() << QStringLiteral("Anmeldestand nicht gemeldet: ") + what;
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

// The version text of the running system; on Windows with its build number.
QString versionText()
{
#if defined(Q_OS_WIN)
    const QStringList parts = QSysInfo::kernelVersion().split(u'.');
    return QSysInfo::prettyProductName() + (parts.size() >= 3 ? QStringLiteral(" Build ") + parts.at(2) : QString());
#else
    return QSysInfo::prettyProductName();
#endif
}

// The wait for the unlock, shared by the connections that may end it.
struct UnlockWait {
    QPromise<void> done;
    std::function<bool()> unlocked;
    QMetaObject::Connection changed;
    QMetaObject::Connection destroyed;
    bool finished = false;

    void finish()
    {
        if (finished)
            return;
        finished = true;
        QObject::disconnect(changed);
        QObject::disconnect(destroyed);
        done.finish();
    }
};

// Waits until the condition holds, asking again at every notification;
// stops listening once it holds (or the notifier is gone: no).
QCoro::Task<bool> waitUntil(std::function<bool()> unlocked, QPointer<VeylNotifier> trigger)
{
    if (unlocked())
        co_return true;
    if (!trigger)
        co_return false;
    auto wait = std::make_shared<UnlockWait>();
    wait->unlocked = unlocked;
    wait->done.start();
    const std::weak_ptr<UnlockWait> weak = wait;
    wait->changed = QObject::connect(trigger.data(), &VeylNotifier::changed, trigger.data(), [weak] {
        if (const auto w = weak.lock(); w && w->unlocked())
            w->finish();
    });
    wait->destroyed = QObject::connect(trigger.data(), &QObject::destroyed, [weak] {
        if (const auto w = weak.lock())
            w->finish();
    });
    co_await wait->done.future();
    co_return unlocked();
}

} // namespace sign_in_reporting_detail

std::optional<qint64> windowsBuildOf(const QString& versionText)
{
    static const QRegularExpression build(QStringLiteral("Build (\\d+)"));
    const QRegularExpressionMatch match = build.match(versionText);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

SignInDevice signInDeviceOf(const QString& versionText, SignInPlatform platform, const QString& productVersion)
{
    if (const std::optional<qint64> build = windowsBuildOf(versionText))
        return SignInDevice::windows(*build);
    if (platform == SignInPlatform::windows)
        return {SignInPlatform::windows, QString(), QString(), DeviceKind::unknown};
    return {platform, productVersion, QString(), DeviceKind::unknown};
}

QCoro::Task<SignInDevice> probeSignInDevice()
{
    co_return signInDeviceOf(sign_in_reporting_detail::versionText(), sign_in_reporting_detail::runningPlatform(),
                             QSysInfo::productVersion());
}

SignInReporting::SignInReporting(VeylSignInReporter& reporter, Objection objection, std::function<AppInfo()> appInfo,
                                 Probe probe)
    : m_reporter(reporter), m_objection(std::move(objection)), m_appInfo(std::move(appInfo)), m_probe(std::move(probe))
{
}

SignInReporting::Objection SignInReporting::objectionOver(VeylStore& store, const VeylSessionSource& sessions)
{
    return [&store, &sessions]() { return signInObjectionOf(store, sessions.sessionOrNull()); };
}

QCoro::Task<bool> SignInReporting::reportWhenUnlocked(std::function<bool()> unlocked, QPointer<VeylNotifier> trigger)
{
    using namespace sign_in_reporting_detail;
    try {
        if (!co_await waitUntil(std::move(unlocked), trigger)) {
            logNotReported(QStringLiteral("gesperrt"));
            co_return false;
        }
        if (co_await m_objection())
            co_return false;
        const AppInfo info = m_appInfo();
        SignInReport report;
        report.versionName = info.versionName;
        bool readable = false;
        const qint64 build = info.buildNumber.trimmed().toLongLong(&readable);
        report.buildNumber = readable ? build : 0;
        // Named values only: temporaries inside a co_await expression are
        // destroyed twice by this compiler.
        QCoro::Task<SignInDevice> probing = m_probe();
        report.device = co_await std::move(probing);
        QCoro::Task<void> sending = m_reporter.report(std::move(report));
        co_await std::move(sending);
        co_return true;
    } catch (const VeylCallableFailure& failure) {
        logNotReported(failure.code());
    } catch (...) {
        logNotReported(VeylCaughtError::current().typeName);
    }
    co_return false;
}

} // namespace veyl
