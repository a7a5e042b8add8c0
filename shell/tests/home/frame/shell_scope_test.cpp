// The shell scope as pages below the home frame find it, its change rule, the
// menu button in its three forms and the route stack it reads.

#include "home/catalog/veyl_app_spec.h"
#include "home/frame/veyl_menu_button.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_shell_scope.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace veyl;

namespace {

std::shared_ptr<const VeylAppSpec> specWith(QStringList ids)
{
    auto spec = std::make_shared<VeylAppSpec>();
    for (const QString& id : ids) {
        VeylDestination d;
        d.id = id;
        spec->destinations.append(d);
    }
    return spec;
}

} // namespace

TEST(VeylShellScopeTest, widgets_find_the_nearest_scope_and_none_outside)
{
    QWidget outside;
    auto* inner = new QWidget(&outside);
    EXPECT_EQ(VeylShellScope::maybeOf(inner), nullptr);

    QWidget home;
    auto* host = new QWidget(&home);
    auto* page = new QWidget(host);
    auto* deep = new QWidget(page);
    QStringList selected;
    const auto spec = specWith({QStringLiteral("dashboard"), QStringLiteral("chat")});
    VeylShellScope* scope = VeylShellScope::attach(
        host, {[&](const QString& id) { selected.append(id); }, spec, QStringLiteral("Anna"), {}, false, &home});
    EXPECT_EQ(VeylShellScope::maybeOf(deep), scope);
    EXPECT_EQ(VeylShellScope::maybeOf(host), scope);
    EXPECT_EQ(VeylShellScope::maybeOf(&home), nullptr);

    // A scope nearer to the page wins.
    VeylShellScope* nearer = VeylShellScope::attach(page, {{}, spec, std::nullopt, {}, false, nullptr});
    EXPECT_EQ(VeylShellScope::maybeOf(deep), nearer);

    scope->select(QStringLiteral("chat"));
    EXPECT_EQ(selected, QStringList{QStringLiteral("chat")});
    EXPECT_TRUE(scope->isAvailable(QStringLiteral("chat")));
    EXPECT_FALSE(scope->isAvailable(QStringLiteral("fleetDashboard")));
    EXPECT_FALSE(scope->openMenu());
    EXPECT_EQ(scope->displayName(), QStringLiteral("Anna"));
}

namespace {

struct ChangeCase {
    const char* name;
    // Applied to a copy of the base data.
    std::function<void(VeylShellScope::Data&)> change;
    bool notifies;
};

} // namespace

TEST(VeylShellScopeTest, dependants_are_told_only_of_changes_that_matter)
{
    static int ownerA = 0;
    static int ownerB = 0;
    const auto spec = specWith({QStringLiteral("dashboard")});
    // The same destinations in another object count as another specification.
    const auto equalSpec = specWith({QStringLiteral("dashboard")});
    const VeylShellScope::Data base{[](const QString&) {}, spec, QStringLiteral("Anna"), [] {}, false, &ownerA};

    const ChangeCase cases[] = {
        {"new_callbacks_of_the_same_owner", [](VeylShellScope::Data& d) {
             d.select = [](const QString&) {};
             d.openMenu = [] {};
         }, false},
        {"callbacks_of_another_owner", [](VeylShellScope::Data& d) { d.owner = &ownerB; }, true},
        {"select_gone", [](VeylShellScope::Data& d) { d.select = {}; }, true},
        {"another_spec_object", [&](VeylShellScope::Data& d) { d.spec = equalSpec; }, true},
        {"display_name_differs", [](VeylShellScope::Data& d) { d.displayName = QStringLiteral("Ben"); }, true},
        {"display_name_gone", [](VeylShellScope::Data& d) { d.displayName.reset(); }, true},
        {"menu_docked", [](VeylShellScope::Data& d) { d.openMenu = {}; }, true},
        {"bar_hidden", [](VeylShellScope::Data& d) { d.barHidden = true; }, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        VeylShellScope* scope = VeylShellScope::attach(&host, base);
        QSignalSpy changed(scope, &VeylShellScope::changed);
        VeylShellScope::Data next = base;
        c.change(next);
        scope->update(next);
        EXPECT_EQ(changed.count(), c.notifies ? 1 : 0);
    }
}

TEST(VeylMenuButtonTest, takes_no_space_without_a_menu_to_open)
{
    // No scope at all.
    QWidget bare;
    auto* button = new VeylMenuButton(&bare);
    EXPECT_EQ(button->mode(), VeylMenuButton::Mode::none);
    EXPECT_EQ(button->sizeHint(), QSize(0, 0));
    EXPECT_EQ(button->button(), nullptr);

    // A scope whose menu is docked.
    QWidget host;
    VeylShellScope* scope =
        VeylShellScope::attach(&host, {[](const QString&) {}, specWith({QStringLiteral("a")}), {}, {}, false, &host});
    auto* docked = new VeylMenuButton(&host);
    EXPECT_EQ(docked->mode(), VeylMenuButton::Mode::none);

    // The menu becomes undocked: the button follows the scope.
    int opened = 0;
    scope->update({[](const QString&) {}, scope->spec(), {}, [&] { ++opened; }, false, &host});
    EXPECT_EQ(docked->mode(), VeylMenuButton::Mode::menu);
    ASSERT_NE(docked->button(), nullptr);
    EXPECT_GE(docked->sizeHint().width(), 48);
    EXPECT_GE(docked->sizeHint().height(), 48);
    EXPECT_EQ(docked->button()->toolTip(), QStringLiteral("Navigationsmenü öffnen"));
    // The tooltips follow the language.
    installVeylLocalizations(QStringLiteral("en"));
    EXPECT_EQ(docked->button()->toolTip(), QStringLiteral("Open navigation menu"));
    installVeylLocalizations(QStringLiteral("de"));
    host.show();
    QTest::mouseClick(docked->button(), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}

TEST(VeylMenuButtonTest, is_the_back_button_on_a_pushed_page)
{
    auto* root = new QWidget;
    VeylNavigator navigator(root);
    VeylShellScope::attach(root, {[](const QString&) {}, specWith({QStringLiteral("a")}), {}, [] {}, false, root});
    auto* rootButton = new VeylMenuButton(root);
    EXPECT_FALSE(veylHatSeiteDarunter(rootButton));
    EXPECT_EQ(rootButton->mode(), VeylMenuButton::Mode::menu);

    auto* pushed = new QWidget;
    auto* layout = new QVBoxLayout(pushed);
    auto* backButton = new VeylMenuButton;
    layout->addWidget(backButton);
    bool popped = false;
    navigator.push(pushed, [&] { popped = true; });
    navigator.show();
    EXPECT_TRUE(veylHatSeiteDarunter(backButton));
    EXPECT_EQ(backButton->mode(), VeylMenuButton::Mode::back);
    EXPECT_EQ(navigator.depth(), 2);

    QTest::mouseClick(backButton->button(), Qt::LeftButton);
    EXPECT_TRUE(popped);
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.top(), root);
    // The first route is never popped.
    EXPECT_FALSE(navigator.pop());

    QWidget loose;
    EXPECT_FALSE(veylHatSeiteDarunter(&loose));
}
