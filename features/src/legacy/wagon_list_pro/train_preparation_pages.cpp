#include "train_preparation_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::wagon_list_pro {

QWidget* buildMeldezettelZugvorbereitungPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerTrainPreparationPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("MeldezettelZugvorbereitungPage"), buildMeldezettelZugvorbereitungPage);
}

} // namespace veyl::legacy::wagon_list_pro
