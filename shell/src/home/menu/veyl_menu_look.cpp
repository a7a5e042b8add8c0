#include "home/menu/veyl_menu_look.h"

#include "home/catalog/veyl_app_spec.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "tokens/veyl_icons.h"

namespace veyl::home {

VeylDescribeFn veylDescribeFor(const VeylAppSpec& spec)
{
    return [spec](const QWidget*, const QString& destinationId) {
        VeylDestinationLook look;
        const std::optional<VeylDestination> destination = spec.destinationFor(destinationId);
        if (!destination)
            return look;
        const VeylLocalizations& texts = veylTexts();
        look.icon = destination->icon;
        look.selectedIcon = destination->selectedIcon;
        look.label = destination->label ? destination->label(texts) : destination->id;
        look.searchTags = destination->tagText ? destination->searchTags(texts) : QStringList();
        return look;
    };
}

VeylFolderLabelFn veylFolderLabelFor(const VeylAppSpec& spec)
{
    return [spec](const QWidget*, const QString& folderId) { return spec.folderLabel(veylTexts(), folderId); };
}

VeylFolderSpecFn veylFolderSpecFor(const VeylAppSpec& spec)
{
    return [spec](const QString& folderId) { return spec.folderSpec(folderId); };
}

QString veylIconName(const VeylGlyph& glyph)
{
    if (glyph.style == VeylGlyphStyle::outlined) {
        const QString outlined = glyph.name + QStringLiteral("_outline");
        if (VeylIcons::has(outlined))
            return outlined;
    }
    return glyph.name;
}

} // namespace veyl::home
