#include "calculator_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::calculator {

QWidget* buildCalculatorHomePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("CalculatorHomePage"), buildCalculatorHomePage);
}

} // namespace veyl::legacy::calculator
