#pragma once

#include <QString>
#include <QVariant>

#include <stdexcept>

namespace veyl {

// Base of every failure the system raises on purpose. The message is the
// system's own (mostly German) text and may be shown to the user as it is.
class VeylError : public std::exception {
public:
    explicit VeylError(QString message);
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// An operation that is not allowed in the current state ("Niemand angemeldet").
class StateError : public VeylError {
public:
    using VeylError::VeylError;
};

// A malformed argument; names the argument and carries the offending value.
class ArgumentError : public VeylError {
public:
    ArgumentError(QString message, QString name = {}, QVariant value = {});
    const QString& name() const noexcept { return m_name; }
    const QVariant& value() const noexcept { return m_value; }

private:
    QString m_name;
    QVariant m_value;
};

} // namespace veyl
