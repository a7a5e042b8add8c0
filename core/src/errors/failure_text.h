#pragma once

#include <QString>

#include <exception>

class QLoggingCategory;

namespace veyl {

// The text of a failure as it is shown or logged: a VeylError's message,
// another exception's what(), and "unbekannter Fehler" for anything else and
// for no failure at all.
QString veylFailureText(const std::exception& failure);
QString veylFailureText(std::exception_ptr failure);

// Logs a failure that was caught instead of passed on, as a warning of the
// library's category: "<message>: <failure text>". The message says what did
// not happen and what holds instead ("Menue nicht lesbar, bleibt leer").
void veylLogFailure(const QLoggingCategory& category, const QString& message, std::exception_ptr failure);

} // namespace veyl
