#include "calendar_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::calendar {

QWidget* buildCalendarPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("CalendarPage"), buildCalendarPage);
}

} // namespace veyl::calendar
