#include "failure_text.h"

#include "errors/errors.h"

#include <QLoggingCategory>

namespace veyl {

QString veylFailureText(const std::exception& failure)
{
    if (const auto* own = dynamic_cast<const VeylError*>(&failure))
        return own->message();
    return QString::fromUtf8(failure.what());
}

QString veylFailureText(std::exception_ptr failure)
{
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            return veylFailureText(e);
        } catch (...) {
        }
    }
    return QStringLiteral("unbekannter Fehler");
}

void veylLogFailure(const QLoggingCategory& category, const QString& message, std::exception_ptr failure)
{
    qCWarning(category).noquote() << message + QStringLiteral(": ") + veylFailureText(failure);
}

} // namespace veyl
