#include "auth_error.h"

namespace veyl::identity {

AuthError::AuthError(QString code, QString message)
    : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
      m_code(std::move(code)), m_message(std::move(message))
{
}

} // namespace veyl::identity
