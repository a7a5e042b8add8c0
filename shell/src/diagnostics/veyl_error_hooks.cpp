#include "diagnostics/veyl_error_hooks.h"

#include "log/shell_log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace veyl {

namespace {

struct Hooks {
    VeylErrorHooks::FrameworkHandler framework;
    VeylErrorHooks::PlatformHandler platform;
    std::function<bool()> busy;
    std::terminate_handler previousTerminate = nullptr;
    QtMessageHandler previousMessages = nullptr;
    bool processHandlers = false;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

// A dying process gives the reports this long to reach the store.
constexpr int kLastWordsMs = 5000;

void waitForPendingWork()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || !hooks().busy)
        return;
    QElapsedTimer timer;
    timer.start();
    while (hooks().busy() && timer.elapsed() < kLastWordsMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

[[noreturn]] void onTerminate()
{
    static std::atomic<bool> entered{false};
    if (!entered.exchange(true)) {
        const VeylCaughtError error = std::current_exception() ? VeylCaughtError::current()
                                                               : VeylCaughtError{QStringLiteral("std::terminate"),
                                                                                 VeylErrorCategory::object, {}};
        VeylErrorHooks::reportUncaught(error, veylCurrentStack(1));
        waitForPendingWork();
    }
    if (hooks().previousTerminate)
        hooks().previousTerminate();
    std::abort();
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static std::atomic<bool> fatalSeen{false};
    if (type == QtFatalMsg && !fatalSeen.exchange(true)) {
        VeylErrorHooks::reportUncaught(VeylCaughtError::fatalMessage(message), veylCurrentStack(1));
        waitForPendingWork();
    }
    if (hooks().previousMessages) {
        hooks().previousMessages(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
        std::fflush(stderr);
    }
}

} // namespace

VeylErrorHooks::FrameworkHandler VeylErrorHooks::frameworkHandler() { return hooks().framework; }
void VeylErrorHooks::setFrameworkHandler(FrameworkHandler handler) { hooks().framework = std::move(handler); }
VeylErrorHooks::PlatformHandler VeylErrorHooks::platformHandler() { return hooks().platform; }
void VeylErrorHooks::setPlatformHandler(PlatformHandler handler) { hooks().platform = std::move(handler); }
void VeylErrorHooks::setPendingWork(std::function<bool()> busy) { hooks().busy = std::move(busy); }

void VeylErrorHooks::presentFrameworkError(const VeylFrameworkError& details)
{
    qCWarning(veylShellLog).noquote() << "Fehler in" << details.library.value_or(QStringLiteral("der Oberfläche")) << ":"
                                      << details.error.typeName << details.error.message;
}

void VeylErrorHooks::reportFrameworkError(const VeylFrameworkError& details)
{
    if (hooks().framework)
        hooks().framework(details);
    else
        presentFrameworkError(details);
}

bool VeylErrorHooks::reportUncaught(const VeylCaughtError& error, const std::optional<QString>& stack)
{
    return hooks().platform ? hooks().platform(error, stack) : false;
}

void VeylErrorHooks::installProcessHandlers()
{
    if (hooks().processHandlers)
        return;
    hooks().processHandlers = true;
    hooks().previousTerminate = std::set_terminate(onTerminate);
    hooks().previousMessages = qInstallMessageHandler(onMessage);
}

bool VeylApplicationCore::notify(QObject* receiver, QEvent* event)
{
    // Taken before the delivery: the receiver may be gone when it throws.
    const char* className = receiver ? receiver->metaObject()->className() : "QObject";
    const int type = event ? int(event->type()) : 0;
    return guarded([&] { return QApplication::notify(receiver, event); }, className, type);
}

bool VeylApplicationCore::guarded(const std::function<bool()>& deliver, const char* receiverClass, int eventType)
{
    try {
        return deliver();
    } catch (...) {
        // The thrower's stack is gone by now; the receiver and the event say
        // where it happened.
        const QString where = QStringLiteral("#0      %1::event(QEvent::Type %2)")
                                  .arg(QString::fromLatin1(receiverClass))
                                  .arg(eventType);
        VeylErrorHooks::reportFrameworkError({VeylCaughtError::current(), where, QStringLiteral("Qt event dispatch"), false});
        return false;
    }
}

} // namespace veyl
