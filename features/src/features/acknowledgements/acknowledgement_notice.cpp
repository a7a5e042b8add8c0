#include "acknowledgement_notice.h"

namespace veyl::acknowledgements {

QWidget* acknowledgementHomeNotice(QWidget*)
{
    return nullptr;
}

} // namespace veyl::acknowledgements
