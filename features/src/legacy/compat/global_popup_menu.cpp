#include "global_popup_menu.h"

#include "legacy_di.h"

#include "legacy/wagon_list_pro/living_ui.h"

#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_settings_sheet.h"
#include "home/shell_account.h"
#include "settings/settings_controller.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_overlays.h"
#include "components/veyl_snack_bar.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include "async/veyl_detach.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QAction>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>

namespace veyl::compat {

namespace {

using legacy::wagon_list_pro::LivingUi;

const QString kMenuValue = QStringLiteral("veylMenuValue");

MenuEntry entry(const char* label, const QString& icon, const char* value)
{
    return std::make_shared<const MyPopupMenuItem>(
        MyPopupMenuItem{QString::fromUtf8(label), icon, QString::fromLatin1(value)});
}

// The outlined form of a glyph where the icon font has one.
QString outlined(const char* name)
{
    const QString outline = QString::fromLatin1(name) + QStringLiteral("_outline");
    return VeylIcons::has(outline) ? outline : QString::fromLatin1(name);
}

QString filled(const char* name)
{
    return QString::fromLatin1(name);
}

QIcon menuIcon(QWidget* context, const QString& name)
{
    const QColor color = context ? VeylContext::veylColors(context).textMuted : QColor(Qt::darkGray);
    return VeylIcons::icon(name, color, 20);
}

void showMessage(QWidget* context, const QString& text, std::chrono::milliseconds duration)
{
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(context))
        host->show(VeylSnackBarMessage{text, {}, {}, duration});
}

// The widget is still part of a shown page.
bool stillShown(const QPointer<QWidget>& context)
{
    return context && context->isVisible();
}

} // namespace

namespace MyPopupMenuItems {

const MenuEntry& settings()
{
    static const MenuEntry item = entry("Einstellungen", outlined("settings"), "settings");
    return item;
}

const MenuEntry& livingUiCustomize()
{
    static const MenuEntry item = entry("Lebendige UI anpassen …", filled("tune"), "living_ui_customize");
    return item;
}

const MenuEntry& logout()
{
    static const MenuEntry item = entry("Abmelden", outlined("logout"), "logout");
    return item;
}

MenuEntry bottomBarItem(QWidget* context)
{
    return entry("Untere Leiste anzeigen", filled(UntereLeiste::an(context) ? "check_box" : "check_box_outline_blank"),
                 "bottom_bar");
}

QList<MenuEntry> itemsTop()
{
    return {settings(), bottomBarItem()};
}

QList<MenuEntry> itemsTopFor(QWidget* context)
{
    return {settings(), bottomBarItem(context)};
}

} // namespace MyPopupMenuItems

QAction* buildItem(QMenu* menu, const MenuEntry& item)
{
    QAction* action = menu->addAction(menuIcon(menu, item->icon), item->label);
    action->setProperty(kMenuValue.toLatin1().constData(), item->value);
    return action;
}

GlobalPopupMenu::GlobalPopupMenu(QWidget* parent)
    : VeylIconButton(QStringLiteral("more_vert"), veylTexts().legacyMenuTooltip(), parent)
{
    setObjectName(QStringLiteral("globalPopupMenu"));
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

QMenu* GlobalPopupMenu::openMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("globalPopupMenuList"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuEntry& item : items(this)) {
        QAction* action = menu->addAction(menuIcon(this, item->icon), label(this, *item));
        action->setProperty(kMenuValue.toLatin1().constData(), item->value);
        connect(action, &QAction::triggered, this, [this, item] {
            detach(handle(this, item), this, QStringLiteral("Menü"));
        });
    }
    menu->popup(mapToGlobal(QPoint(0, height())));
    return menu;
}

QList<MenuEntry> GlobalPopupMenu::items(QWidget* context)
{
    QList<MenuEntry> all = MyPopupMenuItems::itemsTopFor(context);
    all.append(livingUiItems());
    all.append(MyPopupMenuItems::logout());
    return all;
}

QList<MenuEntry> GlobalPopupMenu::livingUiItems()
{
    const LivingUi& living = LivingUi::instance();
    const QString icon = living.userEnabled() ? filled("auto_awesome") : outlined("auto_awesome");
    const char* text = !living.deviceStrong() ? "Lebendige UI (Gerät zu schwach)"
                       : living.userEnabled() ? "Lebendige UI: AN"
                                              : "Lebendige UI: AUS";
    QList<MenuEntry> list{entry(text, icon, "living_ui_toggle")};
    if (living.active())
        list.append(MyPopupMenuItems::livingUiCustomize());
    return list;
}

QString GlobalPopupMenu::label(QWidget*, const MyPopupMenuItem& item)
{
    const VeylLocalizations& t = veylTexts();
    if (item.value == QLatin1String("settings"))
        return t.settingsTitle();
    if (item.value == QLatin1String("logout"))
        return t.signOut();
    if (item.value == QLatin1String("bottom_bar"))
        return t.legacyMenuBottomBar();
    if (item.value == QLatin1String("living_ui_toggle")) {
        const LivingUi& living = LivingUi::instance();
        if (!living.deviceStrong())
            return t.legacyMenuLivingUiWeak();
        return living.userEnabled() ? t.legacyMenuLivingUiOn() : t.legacyMenuLivingUiOff();
    }
    if (item.value == QLatin1String("living_ui_customize"))
        return t.legacyMenuLivingUiCustomize();
    return item.label;
}

QCoro::Task<void> GlobalPopupMenu::handle(QWidget* context, MenuEntry item)
{
    QPointer<QWidget> guard = context;
    const QString value = item->value;
    if (value == QLatin1String("settings")) {
        QPointer<VeylBottomSheet> sheet = showVeylSettings(context);
        if (sheet)
            co_await qCoro(sheet.data(), &VeylOverlay::finished);
    } else if (value == QLatin1String("logout")) {
        if (VeylShellAccount* account = LegacyDi::find<VeylShellAccount>())
            co_await account->signOut();
    } else if (value == QLatin1String("living_ui_toggle")) {
        LivingUi& living = LivingUi::instance();
        const bool on = !living.userEnabled();
        living.setUserEnabled(on);
        if (stillShown(guard)) {
            const VeylLocalizations& t = veylTexts();
            showMessage(guard, on ? t.legacyMenuLivingUiEnabled() : t.legacyMenuLivingUiDisabled(),
                        std::chrono::seconds(2));
        }
    } else if (value == QLatin1String("living_ui_customize")) {
        legacy::wagon_list_pro::showLivingUiCustomizer(context);
    } else if (value == QLatin1String("bottom_bar")) {
        co_await UntereLeiste::umschalten(context);
    }
}

namespace UntereLeiste {

// Qt has no view-tree providers: the older pages find the controller that
// start-up registers in their locator, with or without a context.
SettingsController* einstellungen(QWidget*)
{
    return LegacyDi::find<SettingsController>();
}

bool an(QWidget* context)
{
    SettingsController* controller = einstellungen(context);
    return controller ? controller->preferences().bottomBarVisible() : true;
}

QCoro::Task<void> umschalten(QWidget* context)
{
    QPointer<QWidget> guard = context;
    QPointer<SettingsController> controller = einstellungen(context);
    if (!controller)
        co_return;
    const bool next = !controller->preferences().bottomBarVisible();
    co_await controller->setBottomBarVisible(next);
    if (stillShown(guard))
        showMessage(guard, QString::fromUtf8(next ? kAnText : kAusText), std::chrono::seconds(3));
}

} // namespace UntereLeiste

KopfAktionen::KopfAktionen(QList<KopfAktion> actions, QWidget* parent) : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("kopfAktionen"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* watcher = new VeylWindowWatcher(this);
    connect(watcher, &VeylWindowWatcher::windowChanged, this, [this] { rebuild(); });
    rebuild();
}

QList<QAbstractButton*> KopfAktionen::buttons() const
{
    QList<QAbstractButton*> shown;
    for (auto* button : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button != m_more)
            shown.append(button);
    }
    return shown;
}

QAbstractButton* KopfAktionen::knopf(const KopfAktion& action)
{
    auto* button = new VeylIconButton(action.icon, action.label, this);
    if (!action.key.isEmpty())
        button->setObjectName(action.key);
    button->setEnabled(bool(action.action));
    if (action.action)
        connect(button, &QAbstractButton::clicked, this, [run = action.action] { run(); });
    return button;
}

void KopfAktionen::rebuild()
{
    const QWidget* window = VeylContext::appWindow(this);
    const int width = window ? window->width() : 0;
    const bool fold = width < kFoldBelowWidth && m_actions.size() > 2;
    if (m_built && fold == m_folded)
        return;
    m_built = true;
    m_folded = fold;
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_more = nullptr;
    m_menu = nullptr;
    if (!fold) {
        for (const KopfAktion& action : m_actions)
            row->addWidget(knopf(action));
        return;
    }
    qsizetype primary = 0;
    for (qsizetype i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].primary) {
            primary = i;
            break;
        }
    }
    row->addWidget(knopf(m_actions[primary]));
    auto* more = new VeylIconButton(QStringLiteral("more_vert"), QStringLiteral("Weitere Optionen"), this);
    more->setObjectName(QStringLiteral("kopfAktionen.mehr"));
    m_more = more;
    m_menu = new QMenu(more);
    for (qsizetype i = 0; i < m_actions.size(); ++i) {
        if (i == primary)
            continue;
        const KopfAktion& action = m_actions[i];
        QAction* entry = m_menu->addAction(menuIcon(this, action.icon), action.label);
        if (!action.key.isEmpty())
            entry->setObjectName(QStringLiteral("menu:") + action.key);
        entry->setEnabled(bool(action.action));
        if (action.action)
            connect(entry, &QAction::triggered, this, [run = action.action] { run(); });
    }
    connect(more, &QAbstractButton::clicked, this, [this] {
        if (m_more && m_menu)
            m_menu->popup(m_more->mapToGlobal(QPoint(0, m_more->height())));
    });
    row->addWidget(more);
}

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsPage"));
}

void SettingsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // After the first frame, as the page is on screen.
    QTimer::singleShot(0, this, [this] { detach(run(), this, QStringLiteral("Einstellungen")); });
}

QCoro::Task<void> SettingsPage::run()
{
    QPointer<SettingsPage> self = this;
    if (!isVisible())
        co_return;
    QPointer<VeylBottomSheet> sheet = showVeylSettings(this);
    if (sheet)
        co_await qCoro(sheet.data(), &VeylOverlay::finished);
    if (!self)
        co_return;
    VeylNavigator* navigator = VeylNavigator::of(self);
    QWidget* route = VeylNavigator::routeOf(self);
    if (navigator && route && !navigator->isFirst(route))
        navigator->remove(route);
}

} // namespace veyl::compat
