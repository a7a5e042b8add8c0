#include "expenses_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildExpensesScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerExpensesPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ExpensesScreen"), buildExpensesScreen);
}

} // namespace veyl::legacy::rechnung
