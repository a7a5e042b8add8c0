#include "my_expenses_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::my_expenses {

QWidget* buildMyExpensesPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("MyExpensesPage"), buildMyExpensesPage);
}

} // namespace veyl::legacy::my_expenses
