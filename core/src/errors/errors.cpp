#include "errors.h"

namespace veyl {

VeylError::VeylError(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

ArgumentError::ArgumentError(QString message, QString name, QVariant value)
    : VeylError(std::move(message)), m_name(std::move(name)), m_value(std::move(value))
{
}

} // namespace veyl
