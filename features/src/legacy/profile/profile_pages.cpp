#include "profile_pages.h"

#include "edit_my_profile_page.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::profile {

QWidget* buildEditMyProfilePage(const VeylPageRequest&, QWidget* parent)
{
    return new EditMyProfilePage(compat::Ruduvuza(), parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("EditMyProfilePage"), buildEditMyProfilePage);
}

} // namespace veyl::legacy::profile
