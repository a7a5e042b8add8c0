// The side navigation choice: its stored pair, toggling, the layout rule and
// the toggle's labels.

#include "home/layout/veyl_side_navigation.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace veyl;

namespace {

constexpr const char* kKey = "veylSideNavigation.betrieb.u1";

QStringList& capturedLog()
{
    static QStringList lines;
    return lines;
}

void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLog().append(message);
}

struct LogCapture {
    LogCapture()
    {
        capturedLog().clear();
        previous = qInstallMessageHandler(captureMessages);
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// Preferences whose every access fails.
class BrokenPreferences : public prefs::MemoryPreferences {
public:
    std::optional<QString> getText(const QString&) const override { throw std::runtime_error("Speicher weg"); }
    void setText(const QString&, const QString&) override { throw std::runtime_error("Platte voll"); }
};

// Preferences that read what they hold but refuse every write.
class ReadOnlyPreferences : public prefs::MemoryPreferences {
public:
    explicit ReadOnlyPreferences(const QString& text) { MemoryPreferences::setText(QString::fromLatin1(kKey), text); }
    void setText(const QString&, const QString&) override { throw std::runtime_error("Platte voll"); }
};

struct LoadCase {
    const char* name;
    const char* stored; // nullptr: nothing stored
    VeylSideNavigation choice;
    VeylSideNavigation lastVisible;
    bool notifies;
};

const LoadCase kLoadCases[] = {
    {"nothing_stored_keeps_the_defaults", nullptr, VeylSideNavigation::veyl, VeylSideNavigation::veyl, false},
    {"empty_text_keeps_the_defaults", "", VeylSideNavigation::veyl, VeylSideNavigation::veyl, false},
    {"off_with_docked_last", R"({"choice":"off","lastVisible":"docked"})", VeylSideNavigation::off,
     VeylSideNavigation::docked, true},
    {"docked_is_also_the_last_visible", R"({"choice":"docked","lastVisible":"veyl"})", VeylSideNavigation::docked,
     VeylSideNavigation::docked, true},
    {"off_alone_keeps_veyl_as_last", R"({"choice":"off"})", VeylSideNavigation::off, VeylSideNavigation::veyl, true},
    {"unknown_choice_keeps_current_but_takes_last", R"({"choice":"links","lastVisible":"docked"})",
     VeylSideNavigation::veyl, VeylSideNavigation::docked, true},
    {"stored_off_as_last_is_never_taken", R"({"choice":"off","lastVisible":"off"})", VeylSideNavigation::off,
     VeylSideNavigation::veyl, true},
    {"codes_of_another_type_are_skipped", R"({"choice":3,"lastVisible":true})", VeylSideNavigation::veyl,
     VeylSideNavigation::veyl, true},
    {"json_that_is_not_an_object_changes_nothing", R"(["off"])", VeylSideNavigation::veyl, VeylSideNavigation::veyl,
     false},
};

} // namespace

TEST(VeylSideNavigationTest, load_reads_the_stored_pair_member_by_member)
{
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        prefs::MemoryPreferences preferences;
        if (c.stored)
            preferences.setText(QString::fromLatin1(kKey), QString::fromLatin1(c.stored));
        VeylSideNavigationController controller(QString::fromLatin1(kKey), preferences);
        QSignalSpy changed(&controller, &VeylSideNavigationController::changed);
        controller.load();
        EXPECT_EQ(controller.choice(), c.choice);
        EXPECT_EQ(controller.lastVisible(), c.lastVisible);
        EXPECT_EQ(changed.count(), c.notifies ? 1 : 0);
    }
}

TEST(VeylSideNavigationTest, unreadable_values_are_logged_and_leave_the_defaults)
{
    LogCapture log;
    prefs::MemoryPreferences preferences;
    preferences.setText(QString::fromLatin1(kKey), QStringLiteral("{kaputt"));
    VeylSideNavigationController controller(QString::fromLatin1(kKey), preferences);
    controller.load();
    EXPECT_EQ(controller.choice(), VeylSideNavigation::veyl);
    EXPECT_EQ(controller.lastVisible(), VeylSideNavigation::veyl);
    ASSERT_EQ(capturedLog().size(), 1);
    EXPECT_TRUE(capturedLog().first().startsWith(QStringLiteral("Seitennavigation nicht lesbar, bleibt Vorgabe: ")))
        << capturedLog().first().toStdString();
    EXPECT_GT(capturedLog().first().size(), QStringLiteral("Seitennavigation nicht lesbar, bleibt Vorgabe: ").size());

    capturedLog().clear();
    BrokenPreferences broken;
    VeylSideNavigationController failing(QString::fromLatin1(kKey), broken);
    failing.load();
    EXPECT_EQ(failing.choice(), VeylSideNavigation::veyl);
    ASSERT_EQ(capturedLog().size(), 1);
    EXPECT_EQ(capturedLog().first(), QStringLiteral("Seitennavigation nicht lesbar, bleibt Vorgabe: Speicher weg"));
}

TEST(VeylSideNavigationTest, a_choice_is_stored_as_the_pair_and_the_same_choice_writes_nothing)
{
    prefs::MemoryPreferences preferences;
    VeylSideNavigationController controller(QString::fromLatin1(kKey), preferences);
    QSignalSpy changed(&controller, &VeylSideNavigationController::changed);

    controller.setChoice(VeylSideNavigation::veyl);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(preferences.contains(QString::fromLatin1(kKey)));

    controller.setChoice(VeylSideNavigation::docked);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(preferences.getText(QString::fromLatin1(kKey)), QStringLiteral(R"({"choice":"docked","lastVisible":"docked"})"));

    controller.setChoice(VeylSideNavigation::off);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(controller.lastVisible(), VeylSideNavigation::docked);
    EXPECT_EQ(preferences.getText(QString::fromLatin1(kKey)), QStringLiteral(R"({"choice":"off","lastVisible":"docked"})"));

    // A new controller for the same user reads what was stored.
    VeylSideNavigationController again(QString::fromLatin1(kKey), preferences);
    again.load();
    EXPECT_EQ(again.choice(), VeylSideNavigation::off);
    EXPECT_EQ(again.lastVisible(), VeylSideNavigation::docked);
}

TEST(VeylSideNavigationTest, toggling_twice_returns_to_the_choice_before)
{
    prefs::MemoryPreferences preferences;
    preferences.setText(QString::fromLatin1(kKey), QStringLiteral(R"({"choice":"off","lastVisible":"docked"})"));
    VeylSideNavigationController controller(QString::fromLatin1(kKey), preferences);
    controller.load();
    controller.toggle();
    EXPECT_EQ(controller.choice(), VeylSideNavigation::docked);
    controller.toggle();
    EXPECT_EQ(controller.choice(), VeylSideNavigation::off);

    prefs::MemoryPreferences onlyOff;
    onlyOff.setText(QString::fromLatin1(kKey), QStringLiteral(R"({"choice":"off"})"));
    VeylSideNavigationController fresh(QString::fromLatin1(kKey), onlyOff);
    fresh.load();
    fresh.toggle();
    EXPECT_EQ(fresh.choice(), VeylSideNavigation::veyl);
}

TEST(VeylSideNavigationTest, a_failed_save_is_logged_and_the_choice_stays_for_this_run)
{
    LogCapture log;
    BrokenPreferences broken;
    VeylSideNavigationController controller(QString::fromLatin1(kKey), broken);
    controller.setChoice(VeylSideNavigation::off);
    EXPECT_EQ(controller.choice(), VeylSideNavigation::off);
    EXPECT_EQ(capturedLog(), QStringList{QStringLiteral("Seitennavigation nicht gespeichert: Platte voll")});
}

TEST(VeylSideNavigationTest, regression_a_choice_made_before_the_load_is_not_overwritten_by_the_stored_one)
{
    // The choice's save failed, so the stored pair is older than the choice.
    LogCapture log;
    ReadOnlyPreferences preferences(QStringLiteral(R"({"choice":"off","lastVisible":"veyl"})"));
    VeylSideNavigationController controller(QString::fromLatin1(kKey), preferences);
    controller.setChoice(VeylSideNavigation::docked);
    QSignalSpy changed(&controller, &VeylSideNavigationController::changed);
    controller.load();
    EXPECT_EQ(controller.choice(), VeylSideNavigation::docked);
    EXPECT_EQ(controller.lastVisible(), VeylSideNavigation::docked);
    EXPECT_EQ(changed.count(), 0);
}

TEST(VeylSideNavigationTest, a_disposed_controller_no_longer_notifies)
{
    prefs::MemoryPreferences preferences;
    preferences.setText(QString::fromLatin1(kKey), QStringLiteral(R"({"choice":"docked"})"));
    VeylSideNavigationController controller(QString::fromLatin1(kKey), preferences);
    QSignalSpy changed(&controller, &VeylSideNavigationController::changed);
    controller.dispose();
    controller.load();
    controller.toggle();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(controller.isDisposed());
}

TEST(VeylSideNavigationTest, codes_and_storage_keys)
{
    EXPECT_EQ(VeylSideNavigations::fromCode(QStringLiteral("veyl")), VeylSideNavigation::veyl);
    EXPECT_EQ(VeylSideNavigations::fromCode(QStringLiteral("docked")), VeylSideNavigation::docked);
    EXPECT_EQ(VeylSideNavigations::fromCode(QStringLiteral("off")), VeylSideNavigation::off);
    EXPECT_EQ(VeylSideNavigations::fromCode(QStringLiteral("Off")), std::nullopt);
    EXPECT_EQ(VeylSideNavigations::fromCode(std::nullopt), std::nullopt);

    EXPECT_EQ(VeylSideNavigationController::storageKeyFor(std::nullopt), QStringLiteral("veylSideNavigation"));
    const VeylSession session(TenantId(QStringLiteral("betrieb")), UserId(QStringLiteral("u1")), {VeylRole::driver});
    EXPECT_EQ(VeylSideNavigationController::storageKeyFor(session), QString::fromLatin1(kKey));
}

namespace {

struct LayoutCase {
    const char* name;
    VeylSideNavigation choice;
    VeylNavigationStyle style;
    double width;
    VeylSideLayout expected;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const LayoutCase kLayoutCases[] = {
    {"compact_veyl", VeylSideNavigation::veyl, VeylNavigationStyle::bottomBar, 400, VeylSideLayout::bottomBar},
    {"compact_docked", VeylSideNavigation::docked, VeylNavigationStyle::bottomBar, 400, VeylSideLayout::bottomBar},
    {"compact_off", VeylSideNavigation::off, VeylNavigationStyle::bottomBar, 400, VeylSideLayout::bottomBar},
    {"medium_veyl", VeylSideNavigation::veyl, VeylNavigationStyle::veylCollapsed, 700, VeylSideLayout::veylCollapsed},
    {"medium_docked_is_collapsed", VeylSideNavigation::docked, VeylNavigationStyle::veylCollapsed, 700,
     VeylSideLayout::veylCollapsed},
    {"medium_off", VeylSideNavigation::off, VeylNavigationStyle::veylCollapsed, 700, VeylSideLayout::hidden},
    {"width_839_is_not_wide", VeylSideNavigation::docked, VeylNavigationStyle::veylCollapsed, 839,
     VeylSideLayout::veylCollapsed},
    {"width_840_is_wide", VeylSideNavigation::docked, VeylNavigationStyle::veylExtended, 840, VeylSideLayout::docked},
    {"expanded_veyl", VeylSideNavigation::veyl, VeylNavigationStyle::veylExtended, 1000, VeylSideLayout::veylExtended},
    {"expanded_off", VeylSideNavigation::off, VeylNavigationStyle::veylExtended, 1000, VeylSideLayout::hidden},
    {"large_docked", VeylSideNavigation::docked, VeylNavigationStyle::drawerPermanent, 1300, VeylSideLayout::docked},
    {"large_veyl", VeylSideNavigation::veyl, VeylNavigationStyle::drawerPermanent, 1700, VeylSideLayout::veylExtended},
    {"width_unknown_counts_as_wide", VeylSideNavigation::veyl, VeylNavigationStyle::veylCollapsed, kNaN,
     VeylSideLayout::veylExtended},
};

} // namespace

TEST(VeylSideNavigationTest, side_layout_follows_style_choice_and_width)
{
    for (const LayoutCase& c : kLayoutCases)
        EXPECT_EQ(veylSideLayoutFor(c.choice, c.style, c.width), c.expected) << c.name;
}

TEST(VeylSideNavigationTest, toggle_labels_name_the_shortcut)
{
    const VeylLocalizations& texts = veylTexts();
    EXPECT_EQ(veylSideNavigationShortcutLabel(texts), QStringLiteral("Strg+B"));
    EXPECT_EQ(veylSideNavigationToggleLabel(texts, true), QStringLiteral("Seitenleiste ausblenden (Strg+B)"));
    EXPECT_EQ(veylSideNavigationToggleLabel(texts, false), QStringLiteral("Seitenleiste einblenden (Strg+B)"));
}
