#include "my_hr_record_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::my_hr_record {

QWidget* buildMyHrRecordPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("MyHrRecordPage"), buildMyHrRecordPage);
}

} // namespace veyl::legacy::my_hr_record
