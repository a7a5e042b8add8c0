#include "sign_in_error.h"

namespace veyl {

VeylSignInError::VeylSignInError(Code code, QString serviceCode, QString message)
    : VeylError(std::move(message)), m_code(code), m_serviceCode(std::move(serviceCode))
{
}

} // namespace veyl
