#include "home/dashboard/dashboard_page.h"

#include "home/dashboard/dashboard_layouts.h"
#include "home/dashboard/dashboard_rules.h"
#include "home/dashboard/dashboard_widgets.h"

#include "home/catalog/veyl_app_spec.h"
#include "home/drawer/veyl_home_layout_page.h"
#include "home/frame/veyl_shell_scope.h"
#include "home/layout/veyl_home_layout.h"
#include "home/menu/veyl_menu_controller.h"
#include "log/shell_log.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "errors/failure_text.h"
#include "prefs/preferences.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl {

using namespace dashboard;

namespace {

bool s_welcomeChecked = false;

// The preferences of the home page above the page (the device's): where the
// welcome switch is kept. None outside a home page.
prefs::Preferences* welcomePreferencesOf(const QWidget* page)
{
    const VeylShellScope* scope = page ? VeylShellScope::maybeOf(page) : nullptr;
    return scope ? scope->data().preferences : nullptr;
}

// Holds the application's start cards; shown only while one of them shows
// something, so cards that have nothing to say leave no gap.
class StartCardsHost : public QWidget {
public:
    explicit StartCardsHost(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("dashboardStartCards"));
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 24, 0, 0);
        m_layout->setSpacing(24);
    }

    void addCard(QWidget* card)
    {
        m_layout->addWidget(card);
        card->installEventFilter(this);
        m_cards.append(card);
    }

    void setWanted(bool wanted)
    {
        m_wanted = wanted;
        refresh();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }

private:
    void refresh()
    {
        bool any = false;
        for (const QPointer<QWidget>& card : m_cards)
            if (card && !card->isHidden())
                any = true;
        setVisible(m_wanted && any);
    }

    QVBoxLayout* m_layout;
    QList<QPointer<QWidget>> m_cards;
    bool m_wanted = false;
};

QPushButton* tonalButton(const QString& iconName, const QString& label, QWidget* parent = nullptr)
{
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    veylOnThemeChange(button, [button, iconName] {
        const VeylColorScheme scheme = VeylContext::colors(button);
        button->setIcon(VeylIcons::icon(iconName, scheme.onSecondaryContainer, 18));
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                             "border-radius: 20px; min-height: 40px; padding: 0px 16px; }"
                                             "QPushButton:focus { border: 2px solid %3; }")
                                  .arg(scheme.secondaryContainer.name(), scheme.onSecondaryContainer.name(),
                                       scheme.primary.name()));
    });
    return button;
}

} // namespace

struct DashboardPage::Private {
    DashboardPage* q = nullptr;
    QPointer<VeylShellScope> scope;
    QPointer<VeylMenuController> menu;
    QPointer<VeylHomeLayoutController> layout;
    QList<QMetaObject::Connection> connections;
    bool resolved = false;
    bool editing = false;

    // The specification the notices, start cards and board cards were built for.
    std::shared_ptr<const VeylAppSpec> builtFor;

    QScrollArea* scroll = nullptr;
    CenteredColumnLayout* centre = nullptr;
    QWidget* column = nullptr;
    QVBoxLayout* columnLayout = nullptr;
    QWidget* shelf = nullptr;

    FitLabel* greeting = nullptr;
    QLabel* subtitle = nullptr;
    QWidget* notices = nullptr;
    StartCardsHost* startCards = nullptr;
    QWidget* quickAccess = nullptr;
    QLabel* quickTitle = nullptr;
    RowSwitch* frequentChip = nullptr;
    RowSwitch* recentChip = nullptr;
    VeylIconButton* editButton = nullptr;

    // Board cards are built once per specification and moved between
    // rebuilds, so a card keeps its state while the page lives.
    QHash<QString, QPointer<QWidget>> largeCards;
    QHash<QString, QPointer<QWidget>> smallTiles;
    // Widgets of the last build that the next one replaces.
    QList<QPointer<QWidget>> transient;

    void buildFrame();
    void buildQuickAccess();
    bool resolve();
    void rebuild();
    void rebuildPerSpec(const std::shared_ptr<const VeylAppSpec>& spec);
    QWidget* buildBoard(const DashboardSets& sets, const QSet<QString>& roles);
    QWidget* cachedCard(const VeylHomeCard& card, bool large);
    QWidget* allHidden(bool customisable, const QSet<QString>& roles);
    void addTransient(QWidget* widget);
    void welcomeCheck();
    static void showWelcomeOnceShown(DashboardPage* page);
    static void showWelcome(QPointer<DashboardPage> page);
};

void DashboardPage::Private::buildFrame()
{
    auto* outer = new QVBoxLayout(q);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    scroll = new QScrollArea(q);
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("dashboardHost"));
    centre = new CenteredColumnLayout(host);
    centre->setContentsMargins(16, 16, 16, 16);
    column = new QWidget;
    column->setObjectName(QStringLiteral("dashboardColumn"));
    columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    centre->addWidget(column);
    scroll->setWidget(host);

    shelf = new QWidget(q);
    shelf->hide();

    greeting = new FitLabel(
        {},
        [](const QWidget* context) {
            VeylTextStyle style = VeylContext::textStyles(context).headlineMedium;
            return style.withWeight(700);
        },
        Qt::AlignLeft, column);
    greeting->setObjectName(QStringLiteral("dashboardGreeting"));
    subtitle = new QLabel(column);
    subtitle->setObjectName(QStringLiteral("dashboardSubtitle"));
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setWordWrap(true);
    VeylStyle::setTextStyle(subtitle, "bodyMedium");
    VeylStyle::setTone(subtitle, "muted");
    buildQuickAccess();
}

void DashboardPage::Private::buildQuickAccess()
{
    quickAccess = new QWidget(column);
    quickAccess->setObjectName(QStringLiteral("dashboardQuickAccess"));
    auto* wrap = new WrapLayout(8, 8, true, quickAccess);
    auto* heading = sectionHeading(QStringLiteral("bolt"), QString());
    quickTitle = heading->findChild<QLabel*>(QStringLiteral("sectionTitle"));
    wrap->addWidget(heading);

    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    frequentChip = new RowSwitch(QString(), QStringLiteral("star"), true);
    frequentChip->setObjectName(QStringLiteral("dashboardFrequentChip"));
    recentChip = new RowSwitch(QString(), QStringLiteral("history"), true);
    recentChip->setObjectName(QStringLiteral("dashboardRecentChip"));
    editButton = new VeylIconButton(QStringLiteral("tune"));
    editButton->setObjectName(QStringLiteral("dashboardEditButton"));
    row->addWidget(frequentChip);
    row->addWidget(recentChip);
    row->addWidget(editButton);
    wrap->addWidget(controls);

    QObject::connect(frequentChip, &QAbstractButton::clicked, q, [this] {
        if (menu)
            menu->toggleHomeRow(QString::fromLatin1(kFrequentRow));
    });
    QObject::connect(recentChip, &QAbstractButton::clicked, q, [this] {
        if (menu)
            menu->toggleHomeRow(QString::fromLatin1(kRecentRow));
    });
    QObject::connect(editButton, &QAbstractButton::clicked, q, [this] { q->setEditing(!editing); });
}

bool DashboardPage::Private::resolve()
{
    VeylShellScope* nextScope = VeylShellScope::maybeOf(q);
    VeylMenuController* nextMenu = veylMenuControllerOf(q);
    VeylHomeLayoutController* nextLayout = veylHomeLayoutControllerOf(q);
    if (resolved && nextScope == scope && nextMenu == menu && nextLayout == layout)
        return false;
    resolved = true;
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    connections.clear();
    scope = nextScope;
    menu = nextMenu;
    layout = nextLayout;
    const auto later = [this] {
        QMetaObject::invokeMethod(
            q, [this] { if (!resolve()) rebuild(); }, Qt::QueuedConnection);
    };
    if (scope) {
        connections.append(QObject::connect(scope, &VeylShellScope::changed, q, [this] { rebuild(); }));
        connections.append(QObject::connect(scope, &QObject::destroyed, q, later));
    }
    if (menu) {
        connections.append(QObject::connect(menu, &VeylMenuController::changed, q, [this] { rebuild(); }));
        connections.append(QObject::connect(menu, &QObject::destroyed, q, later));
    }
    if (layout) {
        connections.append(QObject::connect(layout, &VeylHomeLayoutController::changed, q, [this] { rebuild(); }));
        connections.append(QObject::connect(layout, &QObject::destroyed, q, later));
    }
    rebuild();
    return true;
}

void DashboardPage::Private::rebuildPerSpec(const std::shared_ptr<const VeylAppSpec>& spec)
{
    builtFor = spec;
    for (const QPointer<QWidget>& card : largeCards)
        delete card.data();
    for (const QPointer<QWidget>& tile : smallTiles)
        delete tile.data();
    largeCards.clear();
    smallTiles.clear();
    delete notices;
    notices = nullptr;
    delete startCards;
    startCards = nullptr;
    if (!spec)
        return;

    notices = new QWidget(column);
    notices->setObjectName(QStringLiteral("dashboardNotices"));
    auto* noticeColumn = new QVBoxLayout(notices);
    noticeColumn->setContentsMargins(0, 0, 0, 0);
    noticeColumn->setSpacing(0);
    for (const VeylHomeBlock& block : spec->homeNotices) {
        if (!block.build)
            continue;
        if (QWidget* notice = block.build(notices))
            noticeColumn->addWidget(notice);
    }

    startCards = new StartCardsHost(column);
    for (const VeylHomeBlock& block : spec->startCards) {
        if (!block.build)
            continue;
        if (QWidget* card = block.build(startCards))
            startCards->addCard(card);
    }
}

QWidget* DashboardPage::Private::cachedCard(const VeylHomeCard& card, bool large)
{
    QHash<QString, QPointer<QWidget>>& cache = large ? largeCards : smallTiles;
    if (QWidget* existing = cache.value(card.id))
        return existing;
    auto* holder = new QWidget(shelf);
    holder->setObjectName((large ? QStringLiteral("homeCard.") : QStringLiteral("homeTile.")) + card.id);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    const VeylWidgetBuilder& builder = large ? card.cardBuilder : card.tileBuilder;
    if (builder) {
        if (QWidget* built = builder(holder))
            layout->addWidget(built);
    }
    cache.insert(card.id, holder);
    return holder;
}

QWidget* DashboardPage::Private::allHidden(bool customisable, const QSet<QString>& roles)
{
    const VeylLocalizations& texts = veylTexts();
    QFrame* card = VeylStyle::card();
    card->setObjectName(QStringLiteral("homeBoard.allHidden"));
    auto* wrap = new WrapLayout(12, 8, false, card);
    wrap->setContentsMargins(16, 16, 16, 16);
    auto* text = new QLabel(texts.homeLayoutAllHidden());
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    VeylStyle::setTextStyle(text, "bodyMedium");
    wrap->addWidget(text);
    if (customisable) {
        auto* button = tonalButton(QStringLiteral("dashboard_customize"), texts.homeLayoutCustomize());
        button->setObjectName(QStringLiteral("homeBoard.allHiddenCustomize"));
        button->setToolTip(texts.homeLayoutCustomizeHint());
        QPointer<VeylHomeLayoutController> controller = layout;
        QObject::connect(button, &QPushButton::clicked, q, [this, controller, roles] {
            if (controller)
                detach(home::VeylHomeLayoutPage::open(q, roles, controller.data()), q,
                       QStringLiteral("Startseite anpassen"), veylErrorReporterOf(q));
        });
        wrap->addWidget(button);
    }
    return card;
}

QWidget* DashboardPage::Private::buildBoard(const DashboardSets& sets, const QSet<QString>& roles)
{
    const VeylLocalizations& texts = veylTexts();
    auto* board = new QWidget;
    board->setObjectName(QStringLiteral("homeBoard"));
    auto* boardColumn = new QVBoxLayout(board);
    boardColumn->setContentsMargins(0, 0, 0, 0);
    boardColumn->setSpacing(8);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    headerRow->addWidget(sectionHeading(QStringLiteral("dashboard"), texts.homeBoardTitle()), 1);
    const bool customisable = layout != nullptr;
    if (customisable) {
        auto* customise = new VeylIconButton(QStringLiteral("dashboard_customize"), texts.homeLayoutCustomizeHint());
        customise->setObjectName(QStringLiteral("homeBoard.customize"));
        QPointer<VeylHomeLayoutController> controller = layout;
        QObject::connect(customise, &QAbstractButton::clicked, q, [this, controller, roles] {
            if (controller)
                detach(home::VeylHomeLayoutPage::open(q, roles, controller.data()), q,
                       QStringLiteral("Startseite anpassen"), veylErrorReporterOf(q));
        });
        headerRow->addWidget(customise);
    }
    boardColumn->addWidget(header);

    if (sets.board.isEmpty()) {
        boardColumn->addWidget(allHidden(customisable, roles));
        return board;
    }

    auto* groups = new QWidget;
    groups->setObjectName(QStringLiteral("homeBoard.groups"));
    auto* groupColumn = new QVBoxLayout(groups);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->setSpacing(16);
    const std::optional<int> maximum = sets.wide ? std::nullopt : std::optional<int>(1);
    for (const BoardGroup& group : boardGroups(sets.board)) {
        auto* groupWidget = new QWidget;
        if (group.size == VeylHomeCardSize::large) {
            groupWidget->setObjectName(QStringLiteral("homeBoard.block"));
            auto* columns =
                new ColumnsLayout([maximum](int width) { return boardSpalten(width, maximum); }, 16, groupWidget);
            for (const VeylHomeCard& card : group.cards) {
                QWidget* widget = cachedCard(card, true);
                columns->addWidget(widget);
                widget->show();
            }
        } else {
            groupWidget->setObjectName(QStringLiteral("homeBoard.tiles"));
            auto* tiles = new TileFlowLayout(kachelnJeZeile, 112, 12, groupWidget);
            for (const VeylHomeCard& card : group.cards) {
                QWidget* widget = cachedCard(card, false);
                tiles->addWidget(widget);
                widget->show();
            }
        }
        groupColumn->addWidget(groupWidget);
    }
    boardColumn->addWidget(groups);
    return board;
}

void DashboardPage::Private::addTransient(QWidget* widget)
{
    transient.append(widget);
    columnLayout->addWidget(widget);
}

void DashboardPage::Private::rebuild()
{
    const std::shared_ptr<const VeylAppSpec> spec = scope ? scope->spec() : nullptr;
    if (spec != builtFor)
        rebuildPerSpec(spec);

    const VeylMenu currentMenu = menu ? menu->menu() : VeylMenu({}, {}, {});
    const QSet<QString> roles = menu ? menu->activeRoles() : QSet<QString>();
    const DashboardSets sets = dashboardSets(currentMenu, roles, spec.get(), layout.data());
    const VeylLocalizations& texts = veylTexts();

    // Take the last build apart: cached board cards go back to the shelf
    // before their old containers are deleted.
    while (QLayoutItem* item = columnLayout->takeAt(0))
        delete item;
    for (const QPointer<QWidget>& card : largeCards)
        if (card)
            card->setParent(shelf);
    for (const QPointer<QWidget>& tile : smallTiles)
        if (tile)
            tile->setParent(shelf);
    for (const QPointer<QWidget>& widget : transient) {
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    }
    transient.clear();

    const QString name = scope && scope->displayName() ? scope->displayName()->trimmed() : QString();
    greeting->setText(name.isEmpty() ? texts.homeGreetingNoName() : texts.homeGreeting(name));
    subtitle->setText(texts.homeSubtitle());
    columnLayout->addWidget(greeting);
    columnLayout->addSpacing(4);
    columnLayout->addWidget(subtitle);
    columnLayout->addSpacing(24);

    if (notices) {
        columnLayout->addWidget(notices);
        notices->setVisible(scope != nullptr);
    }

    if (scope && !sets.cards.isEmpty()) {
        auto* board = buildBoard(sets, roles);
        addTransient(board);
        columnLayout->addSpacing(24);
    }

    quickTitle->setText(texts.homeQuickAccess());
    frequentChip->setText(texts.homeFrequentChip());
    frequentChip->setAccessibleName(texts.homeFrequentChip());
    frequentChip->setOn(sets.showFrequent);
    recentChip->setText(texts.homeRecentChip());
    recentChip->setAccessibleName(texts.homeRecentChip());
    recentChip->setOn(sets.showRecent);
    editButton->setIconName(editing ? QStringLiteral("check") : QStringLiteral("tune"));
    editButton->setToolTip(editing ? texts.dashboardDone() : texts.dashboardEdit());
    editButton->setAccessibleName(editButton->toolTip());
    columnLayout->addWidget(quickAccess);
    columnLayout->addSpacing(12);

    if (sets.showFrequent && !sets.frequent.isEmpty() && !editing) {
        QWidget* row = usageRow(QStringLiteral("star"), texts.homeFrequentRow(), sets.frequent, scope, menu);
        row->setObjectName(QStringLiteral("dashboardFrequentRow"));
        addTransient(row);
    }
    if (sets.showRecent && !sets.recent.isEmpty() && !editing) {
        QWidget* row = usageRow(QStringLiteral("history"), texts.homeRecentRow(), sets.recent, scope, menu);
        row->setObjectName(QStringLiteral("dashboardRecentRow"));
        addTransient(row);
    }
    if (!sets.pinned.isEmpty()) {
        QWidget* grid = tileGrid(sets.pinned, editing, true, scope, menu, std::nullopt);
        grid->setObjectName(QStringLiteral("dashboardPinned"));
        addTransient(grid);
    } else if (!editing) {
        welcomeCheck();
    }
    if ((sets.pinned.isEmpty() || editing) && !sets.suggestions.isEmpty()) {
        if (!sets.pinned.isEmpty())
            columnLayout->addSpacing(16);
        auto* heading = new QLabel(texts.dashboardSuggested());
        heading->setObjectName(QStringLiteral("dashboardSuggestedHeading"));
        heading->setTextFormat(Qt::PlainText);
        VeylStyle::setTextStyle(heading, "titleSmall");
        addTransient(heading);
        columnLayout->addSpacing(8);
        QWidget* grid = tileGrid(sets.suggestions, editing, false, scope, menu, std::nullopt);
        grid->setObjectName(QStringLiteral("dashboardSuggestions"));
        addTransient(grid);
    }

    if (startCards) {
        const bool wanted = scope && !editing;
        if (wanted)
            columnLayout->addWidget(startCards);
        startCards->setWanted(wanted);
    }
    columnLayout->addSpacing(32);
    columnLayout->addStretch(1);

    centre->setMaximumColumnWidth(maxContentWidth(sets.wide));
    Q_EMIT q->rebuilt();
}

void DashboardPage::Private::welcomeCheck()
{
    if (s_welcomeChecked)
        return;
    s_welcomeChecked = true;
    QPointer<DashboardPage> page = q;
    // After the current frame: the page is laid out before a dialog covers it.
    QTimer::singleShot(0, q, [page] {
        if (page)
            showWelcomeOnceShown(page);
    });
}

// The welcome greets the person on the home page itself: while a gate in
// front of it (the privacy notice) keeps the page hidden, it waits for the
// page to be shown.
void DashboardPage::Private::showWelcomeOnceShown(DashboardPage* page)
{
    if (page->isVisible()) {
        showWelcome(page);
        return;
    }
    class OnShow final : public QObject {
    public:
        explicit OnShow(DashboardPage* page) : QObject(page), m_page(page) { page->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == m_page && event->type() == QEvent::Show) {
                m_page->removeEventFilter(this);
                QPointer<DashboardPage> page = m_page;
                QTimer::singleShot(0, m_page, [page] {
                    if (page)
                        showWelcome(page);
                });
                deleteLater();
            }
            return false;
        }

    private:
        DashboardPage* m_page;
    };
    new OnShow(page);
}

void DashboardPage::Private::showWelcome(QPointer<DashboardPage> page)
{
    bool off = false;
    if (prefs::Preferences* preferences = welcomePreferencesOf(page)) {
        try {
            off = preferences->getBool(QString::fromLatin1(welcomeOffKey)).value_or(false);
        } catch (const std::exception&) {
            veylLogFailure(veylShellLog(), QStringLiteral("Willkommenshinweis nicht lesbar"), std::current_exception());
        }
    }
    if (off)
        return;
    const VeylLocalizations& texts = veylTexts();
    auto* dialog = new QDialog(page->window());
    dialog->setObjectName(QStringLiteral("homeWelcomeDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(texts.homeWelcomeTitle());
    dialog->setModal(true);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    auto* title = new QLabel(texts.homeWelcomeTitle());
    title->setObjectName(QStringLiteral("homeWelcomeTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    VeylStyle::setTextStyle(title, "headlineSmall");
    column->addWidget(title);
    auto* text = new QLabel(texts.homeWelcomeText());
    text->setObjectName(QStringLiteral("homeWelcomeText"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    VeylStyle::setTextStyle(text, "bodyMedium");
    column->addWidget(text);
    auto* dontShow = new QCheckBox(texts.hintDontShowAgain());
    dontShow->setObjectName(QStringLiteral("homeWelcomeDontShow"));
    column->addWidget(dontShow);
    auto* confirm = VeylStyle::filledButton(texts.homeWelcomeConfirm());
    confirm->setObjectName(QStringLiteral("homeWelcomeConfirm"));
    column->addWidget(confirm);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(dialog, &QDialog::finished, dialog, [dontShow, page] {
        prefs::Preferences* preferences = welcomePreferencesOf(page);
        if (!dontShow->isChecked() || !preferences)
            return;
        try {
            preferences->setBool(QString::fromLatin1(welcomeOffKey), true);
        } catch (const std::exception&) {
            veylLogFailure(veylShellLog(), QStringLiteral("Willkommenshinweis nicht gespeichert"),
                           std::current_exception());
        }
    });
    dialog->setMinimumWidth(360);
    dialog->open();
}

DashboardPage::DashboardPage(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->q = this;
    setObjectName(QStringLiteral("DashboardPage"));
    d->buildFrame();
    d->resolve();
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, [this] { d->rebuild(); });
}

DashboardPage::~DashboardPage()
{
    for (const QMetaObject::Connection& connection : d->connections)
        disconnect(connection);
}

bool DashboardPage::isEditing() const
{
    return d->editing;
}

void DashboardPage::setEditing(bool editing)
{
    if (editing == d->editing)
        return;
    d->editing = editing;
    d->rebuild();
}

bool DashboardPage::welcomeCheckDone()
{
    return s_welcomeChecked;
}

void DashboardPage::resetWelcomeCheck()
{
    s_welcomeChecked = false;
}

bool DashboardPage::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        d->resolve();
    return handled;
}

} // namespace veyl
