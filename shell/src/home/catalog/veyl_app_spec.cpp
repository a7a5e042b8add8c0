#include "veyl_app_spec.h"

#include "veyl_localizations.h"

namespace veyl {

VeylAppSpec VeylAppSpec::forTenant(const QSet<QString>& tenantFeatures, const QSet<QString>& ownerFeatures) const
{
    VeylAppSpec narrowed = *this;
    narrowed.destinations.clear();
    for (const VeylDestination& destination : destinations) {
        if (destination.tenantFeature && !tenantFeatures.contains(*destination.tenantFeature))
            continue;
        if (destination.ownerFeature && !ownerFeatures.contains(*destination.ownerFeature))
            continue;
        narrowed.destinations.append(destination);
    }
    return narrowed;
}

QList<VeylMenuFolder> VeylAppSpec::menuFolders() const
{
    QList<VeylMenuFolder> result;
    for (const VeylFolderSpec& spec : folders) {
        VeylMenuFolder folder{spec.id, {}};
        for (const VeylDestination& destination : destinations) {
            if (destination.folder == spec.id)
                folder.destinationIds.append(destination.id);
        }
        result.append(folder);
    }
    return result;
}

QList<VeylMenuEntry> VeylAppSpec::menuEntries() const
{
    QList<VeylMenuEntry> result;
    for (const VeylDestination& destination : destinations)
        result.append({destination.id, destination.alwaysVisible, destination.accessLevel, destination.roles});
    return result;
}

VeylFolderSpec VeylAppSpec::folderSpec(const QString& folderId) const
{
    for (const VeylFolderSpec& spec : folders) {
        if (spec.id == folderId)
            return spec;
    }
    return VeylFolders::fallbackSpec(folderId);
}

QString VeylAppSpec::folderLabel(const VeylLocalizations& texts, const QString& folderId) const
{
    for (const VeylFolderSpec& spec : folders) {
        if (spec.id == folderId)
            return spec.label(texts);
    }
    return texts.folderMisc();
}

std::optional<VeylDestination> VeylAppSpec::destinationFor(const QString& destinationId) const
{
    for (const VeylDestination& destination : destinations) {
        if (destination.id == destinationId)
            return destination;
    }
    if (destinations.isEmpty())
        return std::nullopt;
    return destinations.first();
}

} // namespace veyl
