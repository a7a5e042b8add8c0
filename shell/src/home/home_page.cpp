#include "home_page.h"

#include "home/catalog/placeholder_page.h"
#include "home/catalog/veyl_app_spec.h"
#include "home/drawer/veyl_drawer.h"
#include "home/drawer/veyl_home_layout_page.h"
#include "home/menu/veyl_menu_look.h"
#include "home/frame/veyl_auto_hide_bar_frame.h"
#include "home/frame/veyl_home_bottom_bar.h"
#include "home/frame/veyl_menu_button.h"
#include "home/frame/veyl_navigation_column.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_settings_sheet.h"
#include "home/frame/veyl_shell_scope.h"
#include "home/layout/veyl_home_layout.h"
#include "home/menu/veyl_menu_controller.h"
#include "home/push/veyl_push_inbox.h"
#include "home/shell_account.h"
#include "home/start_cards/start_cards.h"
#include "errors/errors.h"
#include "prefs/preferences.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_leave_guard.h"
#include "components/veyl_navigation.h"
#include "components/veyl_overlays.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace veyl {

namespace {

// Push routes and the destinations they open.
struct PushRoute {
    const char* route;
    const char* destination;
};

constexpr PushRoute kPushRoutes[] = {
    {"chat", "chat"},
    {"feedback", "feedback"},
    {"meldungen", "ownerReports"},
    {"dienstplan", "roster"},
    {"kenntnisnahme", "rosterAdmin"},
    {"dienstplanMeldung", "rosterAdmin"},
    {"auslage", "myExpenses"},
    {"auslagen", "billingCockpit"},
    {"bahnhof", "operatingPointApprovals"},
    {"bahnhofEntschieden", "operatingPoints"},
    {"fahrzeug", "myVehicle"},
    {"fuhrpark", "fleetDashboard"},
    {"personalakte", "myHrRecord"},
    {"fristen", "hrDeadlines"},
    {"kalender", "calendar"},
    {"schichttausch", "shiftSwaps"},
};

enum class FrameCase { single, side, bottom };

// A label that shows its whole text on one line, cut with an ellipsis when
// the space is short. text() stays the whole text.
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        const QRect r = contentsRect();
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

// A 1-pixel line in the divider colour between the side navigation and the content.
class VerticalDivider : public QWidget {
public:
    explicit VerticalDivider(QWidget* parent = nullptr) : QWidget(parent)
    {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        veylOnThemeChange(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), VeylContext::veylColors(this).divider);
    }
};

// The frame's top bar: the page surface with a border below, like every app bar.
class FrameAppBar : public QWidget {
public:
    explicit FrameAppBar(QWidget* parent = nullptr) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        veylOnThemeChange(this, [this] { update(); });
    }
    QSize sizeHint() const override { return QSize(QWidget::sizeHint().width(), 64); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VeylComponentTheme& k = VeylContext::theme(this)->components;
        QPainter p(this);
        p.fillRect(rect(), k.topBarBackground);
        p.fillRect(QRect(0, height() - 1, width(), 1), k.topBarBorder);
    }
};

// The account menu under the account button: the signed-in name (not
// choosable), a divider, privacy, personal data and sign-out.
class AccountMenu : public QFrame {
public:
    explicit AccountMenu(QWidget* parent) : QFrame(parent, Qt::Popup)
    {
        setObjectName(QStringLiteral("accountMenu"));
        setFrameShape(QFrame::StyledPanel);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(0);
        name = VeylStyle::label(QString(), "bodyMedium");
        name->setObjectName(QStringLiteral("userName"));
        name->setEnabled(false);
        name->setContentsMargins(16, 8, 16, 8);
        column->addWidget(name);
        column->addWidget(VeylStyle::divider());
        privacy = entry(QStringLiteral("privacy"), QStringLiteral("datenschutz"));
        myData = entry(QStringLiteral("myData"), QStringLiteral("meineDaten"));
        signOut = entry(QStringLiteral("signOut"), QStringLiteral("abmelden"));
        for (QPushButton* b : {privacy, myData, signOut})
            column->addWidget(b);
    }

    QPushButton* entry(const QString& objectName, const QString& value)
    {
        auto* button = VeylStyle::textButton(QString());
        button->setObjectName(objectName);
        button->setProperty("value", value);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 16px;"));
        return button;
    }

    QLabel* name;
    QPushButton* privacy;
    QPushButton* myData;
    QPushButton* signOut;
};

// Starts the push channel, then opens the target the application was
// launched with. Started detached: a failure reaches the error reporter.
QCoro::Task<void> startPush(QPointer<HomePage> page, VeylPushService* push)
{
    co_await push->start();
    if (!page)
        co_return;
    if (const auto target = push->launchTarget())
        page->handlePushTap(*target);
}

QCoro::Task<void> openHomeLayout(QPointer<QWidget> context, QSet<QString> roles,
                                 QPointer<VeylHomeLayoutController> controller)
{
    if (!context || !controller)
        co_return;
    co_await home::VeylHomeLayoutPage::open(context, std::move(roles), controller.data());
}

QString pageTitle(QWidget* page)
{
    if (auto* placeholder = qobject_cast<VeylPlaceholderPage*>(page))
        return placeholder->title();
    return page->windowTitle();
}

// A page pushed from the home frame: pages without an app bar of their own
// get one with the back button, so the way back is always there.
QWidget* routeFor(QWidget* page)
{
    if (page->findChild<VeylAppBar*>())
        return page;
    auto* route = new QWidget;
    route->setObjectName(QStringLiteral("veylRoute"));
    route->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(route);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new VeylAppBar(pageTitle(page));
    bar->setLeading(new VeylMenuButton);
    column->addWidget(bar);
    column->addWidget(page, 1);
    return route;
}

VeylAppSpec startPageSpec(const QString& title)
{
    VeylAppSpec spec;
    spec.title = title;
    VeylDestination start;
    start.id = QStringLiteral("dashboard");
    start.folder = QStringLiteral("misc");
    start.alwaysVisible = true;
    start.label = [](const VeylLocalizations& t) { return t.navDashboard(); };
    start.tagText = start.label;
    start.icon = {QStringLiteral("dashboard"), VeylGlyphStyle::filled};
    start.selectedIcon = start.icon;
    start.page = {QStringLiteral("DashboardPage"), {}};
    start.builder = VeylDestination::pageBuilder(start.page, start.label, start.id);
    spec.destinations = {start};
    return spec;
}

} // namespace

struct HomePage::Private {
    HomePage* q;
    std::shared_ptr<const VeylAppSpec> spec;
    QPointer<VeylShellAccount> account;
    // Only for the start-page frame, which keeps its menu in memory.
    std::unique_ptr<prefs::MemoryPreferences> ownPreferences;
    prefs::Preferences& preferences;
    VeylHomeServices services;

    int current = 0;
    VeylMenuController* menu = nullptr;
    VeylSideNavigationController* sideNavigation = nullptr;
    VeylHomeLayoutController* homeLayout = nullptr;
    VeylSideLayout layout = VeylSideLayout::bottomBar;
    std::shared_ptr<home::VeylDrawerFoldMemory> foldMemory = std::make_shared<home::VeylDrawerFoldMemory>();
    VeylSubscription taps;
    VeylSubscription foreground;
    QPointer<VeylDeviceUnlock> unlock;
    VeylNotifier* forwarding = nullptr;
    bool keyHandler = false;
    bool disposing = false;

    // The frame and its parts.
    VeylNavigator* navigator = nullptr;
    QWidget* frame = nullptr;
    QVBoxLayout* frameColumn = nullptr;
    FrameAppBar* appBar = nullptr;
    VeylIconButton* menuButton = nullptr;
    VeylIconView* logo = nullptr;
    ElidingLabel* title = nullptr;
    VeylIconButton* help = nullptr;
    VeylIconButton* toggle = nullptr;
    VeylIconButton* settings = nullptr;
    VeylIconButton* accountButton = nullptr;
    AccountMenu* accountMenu = nullptr;
    QWidget* body = nullptr;
    QWidget* contentHost = nullptr;
    QVBoxLayout* contentColumn = nullptr;
    QPointer<QWidget> page;
    int pageIndex = -1;
    VeylNavigationColumn* column = nullptr;
    home::VeylDrawer* dockedMenu = nullptr;
    VeylAutoHideBarFrame* hidingFrame = nullptr;
    VeylHomeBottomBar* bottomBar = nullptr;
    // The sliding drawer: the design system's overlay holding the menu.
    QPointer<VeylDrawer> drawer;

    struct Shape {
        FrameCase frameCase = FrameCase::single;
        bool column = false;
        bool docked = false;
        bool operator==(const Shape&) const = default;
    };
    std::optional<Shape> shape;

    Private(HomePage* q, VeylAppSpec spec, VeylShellAccount& account, prefs::Preferences& preferences,
            VeylHomeServices services, std::unique_ptr<prefs::MemoryPreferences> own)
        : q(q),
          spec(std::make_shared<const VeylAppSpec>(std::move(spec))),
          account(&account),
          ownPreferences(std::move(own)),
          preferences(preferences),
          services(std::move(services))
    {
    }

    const VeylDestination& currentDestination() const { return spec->destinations[current]; }
    bool multi() const { return spec->destinations.size() >= 2; }
    bool hasHomeCards() const { return !spec->homeCards.isEmpty(); }
    std::optional<VeylSession> session() const { return account ? account->sessionOrNull() : std::nullopt; }
    std::optional<QString> displayName() const { return account ? account->displayName() : std::nullopt; }
    bool bottomBarVisible() const { return services.bottomBarVisible ? services.bottomBarVisible() : true; }

    VeylMenuController& menuController()
    {
        if (!menu) {
            menu = new VeylMenuController(spec->menuEntries(), spec->menuFolders(),
                                          VeylMenuController::storageKeyFor(session()), preferences, q);
            if (services.errorReporter)
                menu->setErrorReporter(services.errorReporter);
            menu->load();
            QObject::connect(menu, &VeylMenuController::changed, q, [this] { build(); });
        }
        return *menu;
    }

    void handOverRoles()
    {
        QSet<QString> codes;
        if (const auto s = session()) {
            for (VeylRole role : s->roles())
                codes.insert(VeylRoles::code(role));
        }
        menuController().setRoles(codes);
    }

    void start();
    void makeFrame();
    void build();
    void restructure(const Shape& next);
    void placeContent(QWidget* into, QBoxLayout* layout, int stretch);
    void showPage();
    void retranslate();
    void updateScope(bool barHidden, bool hasDrawer);
    home::VeylDrawer* makeMenu(bool docked);
    QList<VeylDestination> columnDestinations();
    void reportSignIn();
    void startPushService();
    bool frameIsCurrentRoute() const;
    void pushRoute(QWidget* page, bool withScope);
    void dispose();
};

void HomePage::Private::start()
{
    // 1. The side navigation: every change rebuilds the frame.
    sideNavigation = new VeylSideNavigationController(VeylSideNavigationController::storageKeyFor(session()),
                                                      preferences, q);
    QObject::connect(sideNavigation, &VeylSideNavigationController::changed, q, [this] { build(); });
    sideNavigation->load();
    // 2. Ctrl+B, wherever the focus is.
    qApp->installEventFilter(q);
    keyHandler = true;
    // 3. The home board.
    homeLayout = new VeylHomeLayoutController(spec->homeCards, VeylHomeLayoutController::storageKeyFor(session()),
                                              preferences, q);
    if (hasHomeCards())
        homeLayout->load();
    // 4. The sign-in report.
    reportSignIn();
    // 5. Push notifications.
    startPushService();
    handOverRoles();
}

void HomePage::Private::reportSignIn()
{
    if (services.markErrorReporterReady)
        services.markErrorReporterReady();
    if (!services.signInReporting)
        return;
    forwarding = new VeylNotifier(q);
    if (services.deviceUnlock) {
        unlock = services.deviceUnlock;
        QObject::connect(unlock, &VeylDeviceUnlock::changed, forwarding, &VeylNotifier::notify);
    }
    QPointer<VeylDeviceUnlock> guard = unlock;
    std::function<bool()> unlocked = [guard] { return !guard || !guard->blocksContent(); };
    detach(services.signInReporting->reportWhenUnlocked(std::move(unlocked), QPointer<VeylNotifier>(forwarding)), q,
           QStringLiteral("Anmeldestand melden"), services.errorReporter);
}

void HomePage::Private::startPushService()
{
    VeylPushService* push = services.push;
    if (!push)
        return;
    push->setApplicationName(spec->title);
    QPointer<HomePage> self(q);
    taps = push->taps().listen([self](const VeylPushTarget& target) {
        if (self)
            self->handlePushTap(target);
    });
    foreground = push->foreground().listen([self](const VeylPushMessage& message) {
        if (self)
            self->showForegroundMessage(message);
    });
    detach(startPush(self, push), q, QStringLiteral("Mitteilungen starten"), services.errorReporter);
}

void HomePage::Private::makeFrame()
{
    frame = new QWidget;
    frame->setObjectName(QStringLiteral("homeFrame"));
    frameColumn = new QVBoxLayout(frame);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    frameColumn->setSpacing(0);

    // The app bar is made first: it comes before the content among the
    // frame's children.
    appBar = new FrameAppBar(frame);
    appBar->setObjectName(QStringLiteral("homeAppBar"));
    auto* row = new QHBoxLayout(appBar);
    row->setContentsMargins(4, 0, 0, 1);
    row->setSpacing(0);
    menuButton = new VeylIconButton(QStringLiteral("menu"), VeylMenuButton::openMenuTooltip());
    menuButton->setObjectName(QStringLiteral("frameMenuButton"));
    row->addWidget(menuButton);
    row->addSpacing(12);
    logo = new VeylIconView(QStringLiteral("train"), 24);
    logo->setObjectName(QStringLiteral("logo"));
    row->addWidget(logo);
    row->addSpacing(8);
    title = new ElidingLabel(spec->title);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    row->addWidget(title, 1);
    help = new VeylIconButton(QStringLiteral("help_outline"));
    help->setObjectName(QStringLiteral("help"));
    row->addWidget(help);
    toggle = new VeylIconButton(QStringLiteral("view_sidebar"));
    toggle->setObjectName(QStringLiteral("sideNavigationToggle"));
    toggle->setCheckable(true);
    row->addWidget(toggle);
    settings = new VeylIconButton(QStringLiteral("tune"));
    settings->setObjectName(QStringLiteral("settings"));
    row->addWidget(settings);
    accountButton = new VeylIconButton(QStringLiteral("account_circle"));
    accountButton->setObjectName(QStringLiteral("account"));
    row->addWidget(accountButton);
    row->addSpacing(8);
    frameColumn->addWidget(appBar);
    veylOnThemeChange(appBar, [this] {
        const auto theme = VeylContext::theme(appBar);
        VeylStyle::applyTextStyle(title, theme->textTheme.titleLarge.withColor(theme->components.topBarForeground));
        logo->setColor(theme->colorScheme.primary);
    });

    contentHost = new QWidget;
    contentHost->setObjectName(QStringLiteral("veylShellContent"));
    contentColumn = new QVBoxLayout(contentHost);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    veylProvideHomeControllers(contentHost, {menu, sideNavigation, hasHomeCards() ? homeLayout : nullptr});
    start_cards::provideStartCardReaders(contentHost, services.startCardReaders);

    accountMenu = new AccountMenu(q);
    accountMenu->hide();

    QObject::connect(menuButton, &QAbstractButton::clicked, q, [this] { q->openMenu(); });
    QObject::connect(help, &QAbstractButton::clicked, q, [this] { q->openHelp(); });
    QObject::connect(toggle, &QAbstractButton::clicked, q, [this] {
        sideNavigation->toggle();
        // The button shows the choice, not its own checked state.
        toggle->setChecked(veylSideNavigationShown(layout));
    });
    QObject::connect(settings, &QAbstractButton::clicked, q, [this] { q->openSettings(); });
    QObject::connect(accountButton, &QAbstractButton::clicked, q, [this] {
        accountMenu->adjustSize();
        const QPoint below = accountButton->mapToGlobal(QPoint(accountButton->width(), accountButton->height()));
        accountMenu->move(below.x() - accountMenu->width(), below.y());
        accountMenu->show();
    });
    const auto choose = [this](QPushButton* entry) {
        QObject::connect(entry, &QPushButton::clicked, q, [this, entry] {
            accountMenu->hide();
            const QString value = entry->property("value").toString();
            if (value == QLatin1String("abmelden")) {
                if (account)
                    detach(account->signOut(), q, QStringLiteral("Abmelden"), services.errorReporter);
            } else if (value == QLatin1String("datenschutz")) {
                if (services.openPrivacy)
                    services.openPrivacy(q);
                else
                    pushRoute(new VeylPlaceholderPage(veylTexts().privacyTitle(), QStringLiteral("VeylPrivacyPage")),
                              false);
            } else if (value == QLatin1String("meineDaten")) {
                if (services.openMyData)
                    services.openMyData(q);
                else
                    pushRoute(new VeylPlaceholderPage(veylTexts().myDataTitle(), QStringLiteral("VeylMyDataPage")),
                              false);
            }
        });
    };
    choose(accountMenu->privacy);
    choose(accountMenu->myData);
    choose(accountMenu->signOut);
}

void HomePage::Private::retranslate()
{
    const VeylLocalizations& t = veylTexts();
    help->setToolTip(t.manualContextHelp());
    help->setAccessibleName(t.manualContextHelp());
    const bool shown = veylSideNavigationShown(layout);
    const QString toggleLabel = veylSideNavigationToggleLabel(t, shown);
    toggle->setToolTip(toggleLabel);
    toggle->setAccessibleName(toggleLabel);
    settings->setToolTip(t.settingsTitle());
    settings->setAccessibleName(t.settingsTitle());
    accountButton->setToolTip(t.homeAccount());
    accountButton->setAccessibleName(t.homeAccount());
    const auto name = displayName();
    accountMenu->name->setText(name.value_or(t.signedIn()));
    accountMenu->privacy->setText(t.privacyTitle());
    accountMenu->myData->setText(t.myDataTitle());
    accountMenu->signOut->setText(t.signOut());
}

QList<VeylDestination> HomePage::Private::columnDestinations()
{
    const QStringList shown = menuController().shownEntries();
    QList<VeylDestination> result;
    for (const VeylDestination& d : spec->destinations) {
        if (shown.contains(d.id))
            result.append(d);
    }
    return result;
}

home::VeylDrawer* HomePage::Private::makeMenu(bool docked)
{
    QPointer<HomePage> self(q);
    home::VeylDrawerOptions options;
    options.docked = docked;
    if (layout != VeylSideLayout::bottomBar) {
        options.onToggleSideNavigation = [self] {
            if (self)
                self->sideNavigationController().toggle();
        };
    }
    options.sideNavigationShown = veylSideNavigationShown(layout);
    if (hasHomeCards()) {
        options.onCustomizeHome = [self] {
            if (self)
                self->customizeHome();
        };
    }
    options.describe = home::veylDescribeFor(*spec);
    options.folderLabel = home::veylFolderLabelFor(*spec);
    options.folderSpec = home::veylFolderSpecFor(*spec);
    options.currentId = currentDestination().id;
    options.onSelect = [self](const QString& id) {
        if (self)
            self->selectId(id);
    };
    options.displayName = displayName();
    if (const auto s = session())
        options.tenantLabel = s->tenant().value();
    options.onProfile = [self] {
        if (self)
            self->openProfile();
    };
    options.onHelp = [self] {
        if (self)
            self->openHelp();
    };
    if (!docked) {
        options.onClose = [self] {
            if (self)
                self->closeMenu();
        };
    }
    options.foldMemory = foldMemory;
    auto* drawerContent = new home::VeylDrawer(menuController(), std::move(options));
    drawerContent->setObjectName(docked ? QStringLiteral("dockedMenu") : QStringLiteral("drawerMenu"));
    if (!docked)
        QObject::connect(drawerContent, &home::VeylDrawer::closeRequested, q, [this] { q->closeMenu(); });
    return drawerContent;
}

void HomePage::Private::placeContent(QWidget* into, QBoxLayout* layout, int stretch)
{
    contentHost->setParent(into);
    layout->addWidget(contentHost, stretch);
    contentHost->show();
}

void HomePage::Private::restructure(const Shape& next)
{
    // The content (and the page in it) moves to the new body; everything
    // else of the old body goes.
    if (hidingFrame)
        hidingFrame->takeContent();
    contentHost->setParent(q);
    contentHost->hide();
    if (body) {
        frameColumn->removeWidget(body);
        delete body;
    }
    body = nullptr;
    column = nullptr;
    dockedMenu = nullptr;
    hidingFrame = nullptr;

    switch (next.frameCase) {
    case FrameCase::single: {
        body = new QWidget;
        auto* holder = new QVBoxLayout(body);
        holder->setContentsMargins(0, 0, 0, 0);
        placeContent(body, holder, 1);
        break;
    }
    case FrameCase::side: {
        body = new QWidget;
        auto* rowLayout = new QHBoxLayout(body);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);
        if (next.column) {
            QPointer<HomePage> self(q);
            column = new VeylNavigationColumn(
                columnDestinations(), currentDestination().id,
                [self](const QString& id) {
                    if (self)
                        self->selectId(id);
                },
                layout == VeylSideLayout::veylExtended);
            rowLayout->addWidget(column);
            rowLayout->addWidget(new VerticalDivider);
        } else if (next.docked) {
            dockedMenu = makeMenu(true);
            rowLayout->addWidget(dockedMenu);
            rowLayout->addWidget(new VerticalDivider);
        }
        placeContent(body, rowLayout, 1);
        break;
    }
    case FrameCase::bottom:
        hidingFrame = new VeylAutoHideBarFrame(contentHost);
        contentHost->show();
        body = hidingFrame;
        break;
    }
    body->setObjectName(QStringLiteral("homeBody"));
    frameColumn->insertWidget(1, body, 1);
    body->show();
    contentHost->setObjectName(next.frameCase == FrameCase::side ? QStringLiteral("veylShellPage")
                                                                 : QStringLiteral("veylShellContent"));
    shape = next;
}

void HomePage::Private::showPage()
{
    if (page && pageIndex == current)
        return;
    if (page) {
        // The old page may be what asked for the switch: it goes once its
        // handler has returned.
        page->hide();
        contentColumn->removeWidget(page);
        page->deleteLater();
    }
    pageIndex = current;
    const VeylDestination& destination = currentDestination();
    QWidget* built = destination.builder ? destination.builder(contentHost) : nullptr;
    if (!built)
        built = new QWidget;
    // A page that brings its own app bar has one while it is the
    // placeholder too: the menu button and the destination's title.
    if (auto* placeholder = qobject_cast<VeylPlaceholderPage*>(built); placeholder && destination.ownAppBar)
        placeholder->addAppBar(new VeylMenuButton);
    built->setParent(contentHost);
    contentColumn->addWidget(built, 1);
    built->show();
    page = built;
}

void HomePage::Private::updateScope(bool barHidden, bool hasDrawer)
{
    VeylShellScope::Data data;
    QPointer<HomePage> self(q);
    data.select = [self](const QString& id) {
        if (self)
            self->selectId(id);
    };
    data.spec = spec;
    data.displayName = displayName();
    if (hasDrawer) {
        data.openMenu = [self] {
            if (self)
                self->openMenu();
        };
    }
    data.barHidden = barHidden;
    data.owner = q;
    data.preferences = &preferences;
    data.errorReporter = services.errorReporter;
    if (VeylShellScope* scope = VeylShellScope::on(contentHost))
        scope->update(std::move(data));
    else
        VeylShellScope::attach(contentHost, std::move(data));
}

void HomePage::Private::build()
{
    if (disposing || !frame)
        return;
    const VeylWindow window = VeylContext::veylWindow(q);
    const VeylNavigationStyle style = window.navigationStyle();
    const VeylDestination& destination = currentDestination();
    layout = multi() ? veylSideLayoutFor(sideNavigation->choice(), style, window.width()) : VeylSideLayout::bottomBar;
    const bool docked = layout == VeylSideLayout::docked;
    const bool compact = style == VeylNavigationStyle::bottomBar;
    const bool barOff = compact && !bottomBarVisible();
    const bool ownBar = compact && destination.ownBottomBar;
    const bool barHidden = compact && !barOff && !ownBar && multi() && destination.autoHideBar;

    Shape next;
    next.frameCase = !multi() ? FrameCase::single : compact ? FrameCase::bottom : FrameCase::side;
    QList<VeylDestination> inColumn;
    if (next.frameCase == FrameCase::side
        && (layout == VeylSideLayout::veylCollapsed || layout == VeylSideLayout::veylExtended)) {
        inColumn = columnDestinations();
        next.column = inColumn.size() >= 2;
    }
    next.docked = next.frameCase == FrameCase::side && docked;
    const bool hasDrawer = next.frameCase != FrameCase::single && !docked;

    if (!shape || !(*shape == next))
        restructure(next);
    showPage();
    updateScope(barHidden, hasDrawer);

    // The app bar.
    appBar->setVisible(next.frameCase == FrameCase::single || !destination.ownAppBar);
    menuButton->setVisible(hasDrawer);
    toggle->setVisible(layout != VeylSideLayout::bottomBar);
    const bool shown = veylSideNavigationShown(layout);
    toggle->setIconName(shown ? QStringLiteral("menu_open") : QStringLiteral("view_sidebar"));
    toggle->setChecked(shown);
    title->setText(spec->title);

    // Beside the content.
    if (column) {
        column->setDestinations(inColumn);
        column->setCurrentId(destination.id);
        column->setExtended(layout == VeylSideLayout::veylExtended);
    }
    if (dockedMenu) {
        dockedMenu->setCurrentId(destination.id);
        dockedMenu->setSideNavigationShown(shown);
        dockedMenu->setDisplayName(displayName());
        const auto s = session();
        dockedMenu->setTenantLabel(s ? std::optional<QString>(s->tenant().value()) : std::nullopt);
    }
    // A drawer that no longer belongs to the frame closes.
    if (!hasDrawer && drawer)
        q->closeMenu();

    // Below the content.
    const bool barBelow = next.frameCase == FrameCase::bottom && !barOff && !barHidden && !ownBar;
    QPointer<HomePage> self(q);
    const auto selectIndex = [self](int index) {
        if (self)
            self->selectIndex(index);
    };
    const auto openMenu = [self] {
        if (self)
            self->openMenu();
    };
    if (barBelow) {
        if (!bottomBar) {
            bottomBar = new VeylHomeBottomBar(spec->destinations, current, selectIndex, openMenu);
            frameColumn->addWidget(bottomBar);
            bottomBar->show();
        }
        bottomBar->setCurrentIndex(current);
    } else if (bottomBar) {
        frameColumn->removeWidget(bottomBar);
        delete bottomBar;
        bottomBar = nullptr;
    }
    if (hidingFrame) {
        if (barHidden) {
            auto* hidden = qobject_cast<VeylHomeBottomBar*>(hidingFrame->bar());
            if (!hidden) {
                hidden = new VeylHomeBottomBar(spec->destinations, current, selectIndex, openMenu);
                hidingFrame->setBar(hidden);
            }
            hidden->setCurrentIndex(current);
        } else {
            hidingFrame->setBar(nullptr);
        }
    }
    retranslate();
    Q_EMIT q->frameChanged();
}

bool HomePage::Private::frameIsCurrentRoute() const
{
    if (!navigator->isCurrent(frame))
        return false;
    // The home page itself may lie in a navigator of its own.
    if (QWidget* route = VeylNavigator::routeOf(q)) {
        auto* outer = qobject_cast<VeylNavigator*>(route->parentWidget());
        if (outer && !outer->isCurrent(route))
            return false;
    }
    // A dialog, popup or sheet above the page.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    if (QWidget* window = q->window()) {
        for (VeylOverlay* overlay : window->findChildren<VeylOverlay*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (overlay->isVisible() && !overlay->isClosing() && overlay != drawer.data())
                return false;
        }
    }
    return true;
}

void HomePage::Private::pushRoute(QWidget* page, bool withScope)
{
    QWidget* route = routeFor(page);
    if (withScope) {
        // The help can switch destinations, and nothing else of the frame.
        VeylShellScope::Data data;
        QPointer<HomePage> self(q);
        data.select = [self](const QString& id) {
            if (self) {
                self->navigator().popToFirst();
                self->selectId(id);
            }
        };
        data.spec = spec;
        data.owner = q;
        data.preferences = &preferences;
        data.errorReporter = services.errorReporter;
        VeylShellScope::attach(route, std::move(data));
    }
    navigator->push(route);
}

void HomePage::Private::dispose()
{
    disposing = true;
    if (keyHandler) {
        qApp->removeEventFilter(q);
        keyHandler = false;
    }
    if (sideNavigation) {
        QObject::disconnect(sideNavigation, nullptr, q, nullptr);
        sideNavigation->dispose();
    }
    if (unlock && forwarding)
        QObject::disconnect(unlock, nullptr, forwarding, nullptr);
    delete forwarding;
    forwarding = nullptr;
    taps.cancel();
    foreground.cancel();
    if (menu) {
        QObject::disconnect(menu, nullptr, q, nullptr);
        menu->dispose();
    }
    if (homeLayout)
        homeLayout->dispose();
    // The sliding drawer lies over the window, outside this page, and works
    // on the menu controller: it goes with the page.
    delete drawer.data();
}

HomePage::HomePage(VeylAppSpec spec, VeylShellAccount& account, prefs::Preferences& preferences,
                   VeylHomeServices services, QWidget* parent)
    : QWidget(parent),
      d(std::make_unique<Private>(this, std::move(spec), account, preferences, std::move(services), nullptr))
{
    init();
}

HomePage::HomePage(VeylShellAccount& account, const QString& title, QWidget* parent) : QWidget(parent)
{
    auto own = std::make_unique<prefs::MemoryPreferences>();
    prefs::Preferences& preferences = *own;
    d = std::make_unique<Private>(this, startPageSpec(title), account, preferences, VeylHomeServices{}, std::move(own));
    init();
}

void HomePage::init()
{
    if (d->spec->destinations.isEmpty())
        throw ArgumentError(QStringLiteral("Die Anwendung hat keine Ziele"), QStringLiteral("spec"));
    setObjectName(QStringLiteral("HomePage"));
    d->start();
    d->makeFrame();
    d->navigator = new VeylNavigator(d->frame, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(d->navigator);

    auto* watcher = new VeylWindowWatcher(this);
    connect(watcher, &VeylWindowWatcher::windowChanged, this, [this] { d->build(); });
    if (d->account) {
        connect(d->account, &VeylShellAccount::changed, this, [this] {
            d->handOverRoles();
            d->build();
        });
    }
    if (d->services.settingsNotifier)
        connect(d->services.settingsNotifier, SIGNAL(changed()), this, SLOT(rebuildFrame()));
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &HomePage::rebuildFrame);
    d->build();
}

void HomePage::rebuildFrame()
{
    d->build();
}

HomePage::~HomePage()
{
    d->dispose();
    // The frame's widgets go before the state they refer to. The content
    // lies in the frame, except for a moment while the frame is rebuilt.
    QPointer<QWidget> content = d->contentHost;
    delete d->navigator;
    d->navigator = nullptr;
    delete content.data();
    d->contentHost = nullptr;
}

const VeylAppSpec& HomePage::spec() const
{
    return *d->spec;
}

int HomePage::currentIndex() const
{
    return d->current;
}

QString HomePage::currentDestinationId() const
{
    return d->currentDestination().id;
}

VeylSideLayout HomePage::sideLayout() const
{
    return d->layout;
}

VeylMenuController& HomePage::menuController()
{
    return d->menuController();
}

VeylSideNavigationController& HomePage::sideNavigationController()
{
    return *d->sideNavigation;
}

VeylHomeLayoutController* HomePage::homeLayoutController() const
{
    return d->hasHomeCards() ? d->homeLayout : nullptr;
}

VeylNavigator& HomePage::navigator() const
{
    return *d->navigator;
}

void HomePage::selectIndex(int index)
{
    if (index < 0 || index >= d->spec->destinations.size())
        return;
    // A page with unsaved work is asked before another takes its place.
    if (index != d->current && d->page && !veylMayLeave(d->page))
        return;
    d->current = index;
    d->build();
    d->menuController().recordUse(d->spec->destinations[index].id);
}

void HomePage::selectId(const QString& destinationId)
{
    const auto& destinations = d->spec->destinations;
    const auto it = std::find_if(destinations.begin(), destinations.end(),
                                 [&](const VeylDestination& destination) { return destination.id == destinationId; });
    selectIndex(it == destinations.end() ? -1 : int(it - destinations.begin()));
}

void HomePage::openMenu()
{
    // Only a frame with a sliding drawer has one to open.
    if (d->disposing || !d->multi() || d->layout == VeylSideLayout::docked)
        return;
    if (d->drawer && !d->drawer->isClosing())
        return;
    d->drawer = new VeylDrawer(this, d->makeMenu(false), 304);
    d->drawer->setObjectName(QStringLiteral("homeDrawer"));
}

void HomePage::closeMenu()
{
    if (d->drawer && !d->drawer->isClosing())
        d->drawer->done(0);
}

bool HomePage::isMenuOpen() const
{
    return d->drawer && !d->drawer->isClosing();
}

void HomePage::openHelp()
{
    closeMenu();
    if (!d->spec->helpPage)
        return;
    QWidget* page = d->spec->helpPage(nullptr, d->currentDestination().id);
    if (page)
        d->pushRoute(page, true);
}

void HomePage::openProfile()
{
    closeMenu();
    if (!d->spec->profilePage)
        return;
    if (QWidget* page = d->spec->profilePage(nullptr))
        d->pushRoute(page, false);
}

void HomePage::customizeHome()
{
    if (!d->hasHomeCards())
        return;
    closeMenu();
    detach(openHomeLayout(QPointer<QWidget>(this), d->menuController().activeRoles(),
                          QPointer<VeylHomeLayoutController>(d->homeLayout)),
           this, QStringLiteral("Startseite anpassen"), d->services.errorReporter);
}

void HomePage::openSettings()
{
    std::function<void()> onCustomizeHome;
    if (d->hasHomeCards()) {
        QPointer<HomePage> self(this);
        onCustomizeHome = [self] {
            if (self)
                self->customizeHome();
        };
    }
    if (d->services.openSettings)
        d->services.openSettings(this, d->sideNavigation, std::move(onCustomizeHome));
    else
        showVeylSettings(this, d->sideNavigation, std::move(onCustomizeHome));
}

bool HomePage::handleKey(QKeyEvent* event)
{
    if (!event || event->type() != QEvent::KeyPress || event->isAutoRepeat())
        return false;
    if (event->key() != Qt::Key_B)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::ShiftModifier | Qt::AltModifier)))
        return false;
    if (d->disposing || !isVisible() || d->layout == VeylSideLayout::bottomBar)
        return false;
    if (!d->frameIsCurrentRoute())
        return false;
    d->sideNavigation->toggle();
    return true;
}

std::optional<QString> HomePage::destinationForPushRoute(const QString& route)
{
    for (const PushRoute& row : kPushRoutes) {
        if (route == QLatin1String(row.route))
            return QString::fromLatin1(row.destination);
    }
    return std::nullopt;
}

void HomePage::handlePushTap(const VeylPushTarget& target)
{
    if (d->disposing)
        return;
    const auto destinationId = destinationForPushRoute(target.route);
    if (!destinationId)
        return;
    const auto& destinations = d->spec->destinations;
    const bool offered = std::any_of(destinations.begin(), destinations.end(),
                                     [&](const VeylDestination& destination) { return destination.id == *destinationId; });
    if (!offered)
        return;
    VeylPushInbox::instance().setTarget(target);
    selectId(*destinationId);
}

void HomePage::showForegroundMessage(const VeylPushMessage& message)
{
    if (d->disposing)
        return;
    VeylSnackBarHost* host = VeylSnackBarHost::of(this);
    if (!host)
        return;
    VeylSnackBarMessage shown;
    shown.text = message.body.isEmpty() ? message.title : message.title + QStringLiteral(": ") + message.body;
    if (message.target) {
        const VeylPushTarget target = *message.target;
        QPointer<HomePage> self(this);
        shown.actionLabel = veylTexts().homePushOpen();
        shown.action = [self, target] {
            if (self)
                self->handlePushTap(target);
        };
        // A message that leads somewhere stays until the user dismisses it.
        shown.duration = std::chrono::milliseconds(std::numeric_limits<int>::max());
    }
    host->show(std::move(shown));
}

bool HomePage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

VeylHomePageFactory veylHomePageFactory(VeylShellAccount& account, prefs::Preferences& preferences,
                                        VeylHomeServices services)
{
    QPointer<VeylShellAccount> guard(&account);
    prefs::Preferences* store = &preferences;
    return [guard, store, services](const VeylAppSpec& tenantSpec, QWidget* parent) -> HomePage* {
        if (!guard)
            return nullptr;
        return new HomePage(tenantSpec, *guard, *store, services, parent);
    };
}

} // namespace veyl
