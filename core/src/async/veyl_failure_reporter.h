#pragma once

#include <QString>

#include <exception>
#include <functional>

class QLoggingCategory;

namespace veyl {

// Receives a failure that was caught instead of passed on: where it
// happened (a short German description such as "Menue speichern") and the
// failure itself. The error reporter of the application is one.
using VeylFailureReporter = std::function<void(const QString& where, std::exception_ptr failure)>;

// Logs a caught failure with where it happened, then hands it to the
// reporter when there is one. For failures nobody waits for: a write that
// runs after its caller has returned, a task started without being awaited.
// The log line is a warning of the library's category: "<where>
// fehlgeschlagen: <failure text>" (veylLogFailure); without a category, of
// "veyl.core".
void veylReportFailure(const QLoggingCategory& category, const QString& where, std::exception_ptr failure,
                       const VeylFailureReporter& report = {});
void veylReportFailure(const QString& where, std::exception_ptr failure, const VeylFailureReporter& report = {});

} // namespace veyl
