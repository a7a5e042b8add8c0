#pragma once

#include "home/catalog/veyl_catalog_types.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace veyl {

// The page a destination opens: its class and the arguments it is built
// with. The class is the key of the page factory registry.
struct VeylPageSpec {
    QString pageClass;
    QVariantMap arguments;
};

// One feature of the catalogue: what it is called, where the menu files it,
// who may see it, which switches turn it on, and which page it builds. The
// catalogue's rows are constant values; the members are in the order the
// system's other parts know them by.
struct VeylDestination {
    // The home page's bottom bar slides in on demand instead of staying.
    bool autoHideBar = false;
    // The page has its own bar at the bottom; the home page shows none.
    bool ownBottomBar = false;
    // The page brings its own app bar.
    bool ownAppBar = false;
    // Key of the tenant's switch that must be on.
    std::optional<QString> tenantFeature;
    // Key of the operator's switch for the tenant that must be on.
    std::optional<QString> ownerFeature;
    QString id;
    QString folder;
    // Allowed in every view mode and never hidden.
    bool alwaysVisible = false;
    // One role code the user must hold.
    std::optional<QString> accessLevel;
    // Role codes of which the user must hold one; empty means no restriction.
    QSet<QString> roles;
    // The comma-separated search words.
    VeylTextFn tagText;
    VeylTextFn label;
    VeylGlyph icon;
    VeylGlyph selectedIcon;
    // Creates the page anew each time it is called.
    VeylWidgetBuilder builder;
    bool inBottomBar = false;
    // What the builder builds.
    VeylPageSpec page;

    bool isRestricted() const { return accessLevel.has_value() || !roles.isEmpty(); }
    // The search words split at commas, trimmed, blanks dropped.
    QStringList searchTags(const VeylLocalizations& texts) const;
    // The same destination filed in another folder.
    VeylDestination withFolder(const QString& folderId) const;

    // A builder that asks the page factory registry for the page, titled with
    // the label in the language shown at that moment.
    static VeylWidgetBuilder pageBuilder(VeylPageSpec page, VeylTextFn label, QString destinationId);
};

} // namespace veyl
