#include "veyl_destination.h"

#include "home/catalog/page_factories.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

namespace veyl {

QStringList VeylDestination::searchTags(const VeylLocalizations& texts) const
{
    QStringList tags;
    if (!tagText)
        return tags;
    for (const QString& piece : tagText(texts).split(u',')) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            tags.append(trimmed);
    }
    return tags;
}

VeylDestination VeylDestination::withFolder(const QString& folderId) const
{
    VeylDestination copy = *this;
    copy.folder = folderId;
    return copy;
}

VeylWidgetBuilder VeylDestination::pageBuilder(VeylPageSpec page, VeylTextFn label, QString destinationId)
{
    return [page = std::move(page), label = std::move(label), id = std::move(destinationId)](QWidget* parent) {
        VeylPageRequest request{page.pageClass, page.arguments, label ? label(veylTexts()) : QString(), id};
        return VeylPageFactories::instance().build(request, parent);
    };
}

} // namespace veyl
