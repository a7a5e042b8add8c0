#pragma once

#include "async/veyl_failure_reporter.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>

namespace veyl {

namespace detail {

// Awaits the task and reports its failure unless its context is gone. Never throws.
template <typename T>
QCoro::Task<void> awaitDetached(QCoro::Task<T> task, QPointer<const QObject> context, bool tied, QString where,
                                VeylFailureReporter report)
{
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && (!tied || context))
        veylReportFailure(where, failure, report);
}

} // namespace detail

// Starts a task that nobody awaits (a click that starts a sign-in, a page
// that loads its data), tied to a context object. A failure is logged under
// `where` and handed to the reporter instead of vanishing with the dropped
// task; once the context is gone, the outcome is dropped quietly (a null
// context ties the task to nothing: its failure is always reported). QCoro 0.8
// cannot cancel a running coroutine: the task itself still checks a guard on
// its object after every co_await. Needs QCoro (the libraries that use it
// link it). Rules: core/src/async/README.md.
template <typename T>
void detach(QCoro::Task<T> task, const QObject* context, QString where = QStringLiteral("Hintergrundaufgabe"),
            VeylFailureReporter report = {})
{
    // The driver catches everything, so dropping it loses nothing: it runs
    // on by itself and frees its frame when the task ends.
    [[maybe_unused]] QCoro::Task<void> driver = detail::awaitDetached<T>(
        std::move(task), QPointer<const QObject>(context), context != nullptr, std::move(where), std::move(report));
}

} // namespace veyl
