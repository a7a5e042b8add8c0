#pragma once

#include "app_id/veyl_app_id.h"
#include "home/catalog/veyl_destination.h"
#include "home/catalog/veyl_folder_spec.h"
#include "home/layout/veyl_home_layout.h"
#include "home/menu/veyl_menu.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {

// What one application offers: its identity, its destinations and folders in
// menu order, and the building blocks of its home page. A plain value; the
// tenant gate narrows it to a tenant's switches with forTenant. All
// operations are pure.
struct VeylAppSpec {
    VeylAppId appId = VeylAppId::nutzer;
    QString title;
    // The logo as an asset path ("assets/app_logo.png").
    QString logo;
    QList<VeylDestination> destinations;
    QList<VeylFolderSpec> folders;
    QList<VeylHomeBlock> startCards;
    QList<VeylHomeBlock> homeNotices;
    // Without home cards the home page offers no home layout.
    QList<VeylHomeCard> homeCards;
    VeylWidgetBuilder profilePage;
    VeylHelpPageBuilder helpPage;
    // Texts of the application; none in the field application.
    QStringList texts;

    // The destinations whose named switches are on, in their order. The
    // switches are given by their keys; a missing key is off, so empty sets
    // drop every destination that names a switch.
    VeylAppSpec forTenant(const QSet<QString>& tenantFeatures, const QSet<QString>& ownerFeatures) const;
    // One folder per folder spec with the ids of the destinations filed in it.
    QList<VeylMenuFolder> menuFolders() const;
    QList<VeylMenuEntry> menuEntries() const;
    // The folder spec with this id, or the fallback spec.
    VeylFolderSpec folderSpec(const QString& folderId) const;
    // The folder's name, or the name of the "misc" folder.
    QString folderLabel(const VeylLocalizations& texts, const QString& folderId) const;
    // The destination with this id, or the first destination; none only for
    // a specification without destinations.
    std::optional<VeylDestination> destinationFor(const QString& destinationId) const;
};

} // namespace veyl
