#include "veyl_failure_reporter.h"

#include "errors/failure_text.h"
#include "log/core_log.h"

namespace veyl {

void veylReportFailure(const QLoggingCategory& category, const QString& where, std::exception_ptr failure,
                       const VeylFailureReporter& report)
{
    veylLogFailure(category, where + QStringLiteral(" fehlgeschlagen"), failure);
    if (report)
        report(where, failure);
}

void veylReportFailure(const QString& where, std::exception_ptr failure, const VeylFailureReporter& report)
{
    veylReportFailure(veylCoreLog(), where, failure, report);
}

} // namespace veyl
