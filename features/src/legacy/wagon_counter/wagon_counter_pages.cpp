#include "wagon_counter_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::wagon_counter {

QWidget* buildCounterStrike(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("CounterStrike"), buildCounterStrike);
}

} // namespace veyl::legacy::wagon_counter
