#include "load_plan_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::load_plan {

QWidget* buildInterpolRechner(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("InterpolRechner"), buildInterpolRechner);
}

} // namespace veyl::legacy::load_plan
