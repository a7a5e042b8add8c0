#pragma once

#include "home/catalog/veyl_app_spec.h"
#include "home/dashboard/dashboard_page.h"
#include "home/frame/veyl_shell_scope.h"
#include "home/layout/veyl_home_layout.h"
#include "home/menu/veyl_menu_controller.h"
#include "home/start_cards/start_cards.h"

#include "prefs/preferences.h"
#include "run_task.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace veyl::testing {

// A destination of the test application.
inline VeylDestination destination(const char* id, const char* folder, const char* label, const char* glyph,
                                   bool inBottomBar = false)
{
    VeylDestination d;
    d.id = QString::fromLatin1(id);
    d.folder = QString::fromLatin1(folder);
    const QString text = QString::fromUtf8(label);
    d.label = [text](const VeylLocalizations&) { return text; };
    d.icon = {QString::fromLatin1(glyph), VeylGlyphStyle::filled};
    d.selectedIcon = d.icon;
    d.inBottomBar = inBottomBar;
    return d;
}

// A home card whose forms are labels named after it.
inline VeylHomeCard homeCard(const char* id, QSet<QString> roles = {},
                             VeylHomeCardSize size = VeylHomeCardSize::large)
{
    VeylHomeCard card;
    card.id = QString::fromLatin1(id);
    const QString name = card.id;
    card.cardBuilder = [name](QWidget* parent) {
        auto* label = new QLabel(QStringLiteral("Karte ") + name, parent);
        label->setObjectName(QStringLiteral("large.") + name);
        label->setMinimumHeight(120);
        return label;
    };
    card.tileBuilder = [name](QWidget* parent) {
        auto* label = new QLabel(name, parent);
        label->setObjectName(QStringLiteral("small.") + name);
        return label;
    };
    card.roles = std::move(roles);
    card.label = [name](const VeylLocalizations&) { return name; };
    card.defaultSize = size;
    card.sizes = {VeylHomeCardSize::small, VeylHomeCardSize::large};
    return card;
}

// The test application: a start page, a few destinations in several
// folders and, when asked, home cards.
inline std::shared_ptr<VeylAppSpec> testSpec(QList<VeylHomeCard> cards = {})
{
    auto spec = std::make_shared<VeylAppSpec>();
    spec->title = QStringLiteral("Kastelor");
    VeylDestination dashboard = destination("dashboard", "misc", "Startseite", "dashboard");
    dashboard.alwaysVisible = true;
    spec->destinations = {
        dashboard,
        destination("roster", "personal", "Dienstplan", "calendar_month", true),
        destination("chat", "personal", "Chat", "chat", true),
        destination("wagonListPro", "wagon", "Wagenliste PRO", "list_alt"),
        destination("trainList", "wagon", "Zugliste", "train"),
        destination("brakeCalc", "calc", "Bremsberechnung", "calculate"),
        destination("loadCalc", "calc", "Lastrechner", "scale"),
        destination("stations", "search", "Betriebsstellen", "place"),
        destination("contacts", "search", "Kontakte", "contacts"),
        destination("myVehicle", "personal", "Mein Fahrzeug", "directions_car"),
        destination("logbook", "personal", "Fahrtenbuch", "menu_book"),
        destination("forms", "misc", "Formulare", "description"),
    };
    VeylDestination teamLead = destination("teamLeadArea", "teamLead", "Teamleitung", "groups");
    teamLead.roles = {QStringLiteral("teamLead")};
    spec->destinations.append(teamLead);
    spec->folders = {VeylFolders::wagonSpec(),    VeylFolders::calcSpec(), VeylFolders::searchSpec(),
                     VeylFolders::personalSpec(), VeylFolders::miscSpec(), VeylFolders::teamLeadSpec()};
    spec->homeCards = std::move(cards);
    return spec;
}

// A home page in miniature: a host widget that carries the shell scope and
// the controllers, with the start page inside.
struct DashboardHarness {
    prefs::MemoryPreferences preferences;
    std::shared_ptr<VeylAppSpec> spec;
    std::unique_ptr<QWidget> host;
    VeylMenuController* menu = nullptr;
    VeylHomeLayoutController* layout = nullptr;
    VeylShellScope* scope = nullptr;
    DashboardPage* page = nullptr;
    QStringList selected;

    struct Options {
        bool scope = true;
        bool layoutController = true;
        bool welcomeOff = true;
        std::optional<QString> displayName = QStringLiteral("Anna");
        // Pinned before the page is built.
        QStringList pinned;
        // What the start cards read, provided on the host as the home page does.
        start_cards::readers::HomeReaders startCardReaders;
    };

    explicit DashboardHarness(std::shared_ptr<VeylAppSpec> appSpec) : DashboardHarness(std::move(appSpec), Options{}) {}

    DashboardHarness(std::shared_ptr<VeylAppSpec> appSpec, Options options) : spec(std::move(appSpec))
    {
        if (options.welcomeOff)
            preferences.setBool(QString::fromLatin1(DashboardPage::welcomeOffKey), true);
        host = std::make_unique<QWidget>();
        menu = new VeylMenuController(spec->menuEntries(), spec->menuFolders(), QStringLiteral("veylMenu.t1.u1"),
                                      preferences, host.get());
        menu->load();
        menu->setRoles({QStringLiteral("driver")});
        for (const QString& id : options.pinned)
            menu->toggleDashboard(id);
        if (options.layoutController && !spec->homeCards.isEmpty()) {
            layout = new VeylHomeLayoutController(spec->homeCards, QStringLiteral("veylHomeLayout.t1.u1"), preferences,
                                                  host.get());
            layout->load();
        }
        if (options.scope) {
            VeylShellScope::Data data;
            data.select = [this](const QString& id) { selected.append(id); };
            data.spec = spec;
            data.displayName = options.displayName;
            data.owner = this;
            data.preferences = &preferences;
            scope = VeylShellScope::attach(host.get(), data);
            veylProvideHomeControllers(host.get(), {menu, nullptr, layout});
        }
        start_cards::provideStartCardReaders(host.get(), options.startCardReaders);
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(0, 0, 0, 0);
        page = new DashboardPage(host.get());
        column->addWidget(page);
    }

    ~DashboardHarness() { host.reset(); }

    void show(int width, int height = 900)
    {
        host->resize(width, height);
        host->show();
        settle();
    }

    // Lets queued rebuilds, deferred taps and layouts run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

} // namespace veyl::testing
