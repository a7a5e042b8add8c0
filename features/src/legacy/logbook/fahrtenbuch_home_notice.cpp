#include "fahrtenbuch_home_notice.h"

namespace veyl::legacy::logbook {

QWidget* fahrtenbuchHomeNotice(QWidget*)
{
    return nullptr;
}

} // namespace veyl::legacy::logbook
