#include "fristen_home_notice.h"

namespace veyl::legacy::team_lead {

QWidget* fristenHomeNotice(QWidget*)
{
    return nullptr;
}

} // namespace veyl::legacy::team_lead
