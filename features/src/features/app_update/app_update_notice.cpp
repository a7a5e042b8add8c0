#include "app_update_notice.h"

namespace veyl::app_update {

QWidget* appUpdateHomeNotice(QWidget*)
{
    return nullptr;
}

} // namespace veyl::app_update
