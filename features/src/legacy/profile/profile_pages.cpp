#include "profile_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::profile {

QWidget* buildEditMyProfilePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("EditMyProfilePage"), buildEditMyProfilePage);
}

} // namespace veyl::legacy::profile
