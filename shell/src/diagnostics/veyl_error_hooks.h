#pragma once

#include "diagnostics/veyl_caught_error.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <optional>

namespace veyl {

// A failure the UI toolkit caught while it built a page or handled an
// event, with the part that caught it ("page factory", "Qt event dispatch").
// A silent one is only passed to the previous handler, never reported.
struct VeylFrameworkError {
    VeylCaughtError error;
    std::optional<QString> stack;
    std::optional<QString> library;
    bool silent = false;
};

// The process's two error hooks, the counterpart of a toolkit's
// framework-error and top-level-error handlers. They are process-wide by
// nature, like std::set_terminate: the error reporter takes them over at
// start and keeps the previous handlers to pass errors on.
namespace VeylErrorHooks {
using FrameworkHandler = std::function<void(const VeylFrameworkError&)>;
// Answers whether the error was handled (the reporter answers no).
using PlatformHandler = std::function<bool(const VeylCaughtError&, const std::optional<QString>& stack)>;

FrameworkHandler frameworkHandler();
void setFrameworkHandler(FrameworkHandler handler);
PlatformHandler platformHandler();
void setPlatformHandler(PlatformHandler handler);

// What happens to a framework error without a handler: a warning on the
// console with the error's type and text.
void presentFrameworkError(const VeylFrameworkError& details);
// Hands a caught failure to the framework handler (or presents it).
void reportFrameworkError(const VeylFrameworkError& details);
// Hands an uncaught failure to the platform handler; false without one.
bool reportUncaught(const VeylCaughtError& error, const std::optional<QString>& stack);

// How the process can tell whether reports are still on their way: the
// last-resort handlers wait for it (a few seconds at most) before the
// process ends.
void setPendingWork(std::function<bool()> busy);

// Installs, once, the last-resort handlers of the process: std::terminate
// (an exception nobody caught) and Qt's fatal messages. Each reports to the
// platform handler, waits for the pending work, then passes on to what was
// installed before (which ends the process).
void installProcessHandlers();
} // namespace VeylErrorHooks

// The application object: an exception that leaves an event handler is
// caught here (Qt may not unwind it further) and handed to the framework
// hook instead of ending the program.
class VeylApplicationCore : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

    // The guard around one delivery to an object of the class: false when
    // the delivery threw.
    static bool guarded(const std::function<bool()>& deliver, const char* receiverClass, int eventType);
};

} // namespace veyl
