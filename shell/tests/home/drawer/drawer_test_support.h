#pragma once

#include "home/catalog/veyl_app_spec.h"
#include "home/drawer/veyl_drawer.h"
#include "home/menu/veyl_menu_controller.h"
#include "prefs/preferences.h"
#include "run_task.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace veyl::home::testing {

// A small application: destinations in four folders, one always visible,
// one for dispatchers, one for admins, one for team leads.
inline VeylDestination destination(const char* id, const char* folder, const char* label, const char* tags,
                                   const char* icon)
{
    VeylDestination d;
    d.id = QString::fromUtf8(id);
    d.folder = QString::fromUtf8(folder);
    const QString labelText = QString::fromUtf8(label);
    const QString tagText = QString::fromUtf8(tags);
    d.label = [labelText](const VeylLocalizations&) { return labelText; };
    d.tagText = [tagText](const VeylLocalizations&) { return tagText; };
    d.icon = {QString::fromUtf8(icon), VeylGlyphStyle::outlined};
    d.selectedIcon = {QString::fromUtf8(icon), VeylGlyphStyle::filled};
    return d;
}

inline VeylAppSpec sampleSpec()
{
    VeylAppSpec spec;
    spec.title = QStringLiteral("Kastelor");
    VeylDestination dashboard = destination("dashboard", "misc", "Übersicht", "Start", "dashboard");
    dashboard.alwaysVisible = true;
    VeylDestination dispo = destination("dispo", "misc", "Disposition", "Planung", "event_busy");
    dispo.roles = {QStringLiteral("dispatcher")};
    VeylDestination admin = destination("userAdmin", "misc", "Benutzer", "Konten", "manage_accounts");
    admin.accessLevel = QStringLiteral("admin");
    VeylDestination proof = destination("proof", "teamLead", "Nachweise", "Prüfung", "fact_check");
    proof.roles = {QStringLiteral("teamLead")};
    spec.destinations = {dashboard,
                         destination("wagonList", "wagon", "Wagenliste", "Zug, Wagen", "train"),
                         destination("damage", "wagon", "Schäden", "Protokoll", "report"),
                         destination("brake", "calc", "Bremsrechnung", "#Bremse, Gewicht", "calculate"),
                         destination("gauge", "calc", "Lademaß", "Profil", "straighten"),
                         destination("roster", "personal", "Dienstplan", "Schicht", "calendar_month"),
                         dispo,
                         admin,
                         proof};
    spec.folders = {VeylFolders::wagonSpec(), VeylFolders::calcSpec(), VeylFolders::personalSpec(),
                    VeylFolders::miscSpec(), VeylFolders::teamLeadSpec()};
    return spec;
}

// The menu controller over the sample application, with what the drawer
// reported back.
struct DrawerWorld {
    explicit DrawerWorld(VeylAppSpec app = sampleSpec())
        : spec(std::move(app)),
          menu(std::make_unique<VeylMenuController>(spec.menuEntries(), spec.menuFolders(),
                                                    QStringLiteral("veylMenu.t1.u1"), prefs))
    {
        menu->setRoles({QStringLiteral("user")});
    }

    VeylDrawerOptions options(bool docked = false)
    {
        VeylDrawerOptions o;
        o.docked = docked;
        o.describe = veylDescribeFor(spec);
        o.folderLabel = veylFolderLabelFor(spec);
        o.folderSpec = veylFolderSpecFor(spec);
        o.currentId = QStringLiteral("dashboard");
        o.onSelect = [this](const QString& id) { selected.append(id); };
        o.onClose = [this] { ++closes; };
        o.displayName = QStringLiteral("anna berg");
        o.tenantLabel = QStringLiteral("nord");
        o.foldMemory = foldMemory;
        return o;
    }

    std::unique_ptr<VeylDrawer> drawer(VeylDrawerOptions o)
    {
        auto result = std::make_unique<VeylDrawer>(*menu, std::move(o));
        result->resize(304, 1400);
        result->show();
        return result;
    }

    prefs::MemoryPreferences prefs;
    VeylAppSpec spec;
    std::unique_ptr<VeylMenuController> menu;
    std::shared_ptr<VeylDrawerFoldMemory> foldMemory = std::make_shared<VeylDrawerFoldMemory>();
    QStringList selected;
    int closes = 0;
};

template <typename T = QWidget>
T* child(const QObject* parent, const QString& name)
{
    return parent ? parent->findChild<T*>(name) : nullptr;
}

inline void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The dialog of this kind that is open now, if any.
template <typename T>
T* openDialog(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<T*>(w);
        if (dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    }
    return nullptr;
}

} // namespace veyl::home::testing
