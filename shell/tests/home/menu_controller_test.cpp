#include "home/menu/veyl_menu_controller.h"

#include "home/menu/veyl_menu_state_codec.h"
#include "diagnostics/veyl_error_hooks.h"
#include "diagnostics/veyl_error_reporter.h"
#include "errors/errors.h"
#include "identity/identity.h"
#include "prefs/preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

namespace veyl {
namespace {

const QString kKey = QStringLiteral("veylMenu.t1.u1");

// Device preferences whose reads and writes can be made to fail, and which
// count the writes.
class FlakyPreferences : public prefs::MemoryPreferences {
public:
    std::optional<QString> getText(const QString& key) const override
    {
        ++reads;
        if (failReads)
            throw StateError(QStringLiteral("Speicher nicht lesbar"));
        return MemoryPreferences::getText(key);
    }
    void setText(const QString& key, const QString& value) override
    {
        ++writes;
        if (failWrites)
            throw StateError(QStringLiteral("Speicher voll"));
        MemoryPreferences::setText(key, value);
    }

    bool failReads = false;
    bool failWrites = false;
    mutable int reads = 0;
    int writes = 0;
};

QList<VeylMenuEntry> entries()
{
    return {{QStringLiteral("dashboard"), true, std::nullopt, {}},
            {QStringLiteral("a"), false, std::nullopt, {}},
            {QStringLiteral("b"), false, std::nullopt, {}},
            {QStringLiteral("dispo"), false, std::nullopt, {QStringLiteral("dispatcher")}},
            {QStringLiteral("adminPage"), false, QStringLiteral("admin"), {}}};
}

QList<VeylMenuFolder> folders()
{
    return {{QStringLiteral("work"), {QStringLiteral("a"), QStringLiteral("dispo"), QStringLiteral("adminPage")}},
            {QStringLiteral("misc"), {QStringLiteral("dashboard"), QStringLiteral("b")}}};
}

struct MenuControllerTest : ::testing::Test {
    std::unique_ptr<VeylMenuController> make()
    {
        return std::make_unique<VeylMenuController>(entries(), folders(), kKey, prefs);
    }
    QJsonObject stored() const
    {
        return QJsonDocument::fromJson(prefs.MemoryPreferences::getText(kKey).value_or(QString()).toUtf8()).object();
    }
    FlakyPreferences prefs;
};

TEST_F(MenuControllerTest, storage_key_per_tenant_and_user)
{
    EXPECT_EQ(VeylMenuController::storageKeyFor(std::nullopt), QStringLiteral("veylMenu"));
    const VeylSession session(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::user});
    EXPECT_EQ(VeylMenuController::storageKeyFor(session), kKey);
}

TEST_F(MenuControllerTest, view_modes_follow_the_held_roles)
{
    auto menu = make();
    EXPECT_EQ(menu->availableViewModes(), QStringList({"user"}));
    menu->setRoles({"driver", "user", "admin"});
    EXPECT_EQ(menu->availableViewModes(), QStringList({"user", "admin", "driver"}));

    menu->setViewMode(QStringLiteral("admin"));
    EXPECT_EQ(menu->viewMode(), QStringLiteral("admin"));
    EXPECT_EQ(menu->activeRoles(), QSet<QString>({"admin", "ansicht:admin"}));
    EXPECT_EQ(menu->shownEntries(), QStringList({"adminPage", "dashboard"}));

    menu->setViewMode(QStringLiteral("dispatcher"));
    EXPECT_EQ(menu->viewMode(), QStringLiteral("admin")) << "a role the user does not hold is no view mode";

    menu->setRoles({"driver", "user"});
    EXPECT_EQ(menu->viewMode(), QStringLiteral("user")) << "losing the viewed role goes back to the own view";
    EXPECT_EQ(menu->activeRoles(), QSet<QString>({"driver", "user"}));
}

TEST_F(MenuControllerTest, notifies_on_changes_until_disposed)
{
    auto menu = make();
    QSignalSpy spy(menu.get(), &VeylMenuController::changed);
    menu->setRoles({"user", "admin"});
    menu->setRoles({"admin", "user"});
    EXPECT_EQ(spy.count(), 1) << "the same role set changes nothing";
    menu->toggleFavorite(QStringLiteral("a"));
    EXPECT_EQ(spy.count(), 2);
    menu->toggleFavorite(QStringLiteral("dashboard"));
    EXPECT_EQ(spy.count(), 2) << "an unchanged state neither notifies nor stores";
    EXPECT_EQ(prefs.writes, 1);

    menu->dispose();
    menu->toggleFavorite(QStringLiteral("b"));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(menu->menu().state().favorites, QStringList({"a", "b"})) << "memory and storage still follow";
    EXPECT_EQ(prefs.writes, 2);
}

TEST_F(MenuControllerTest, each_view_mode_keeps_its_own_state_under_one_key)
{
    auto menu = make();
    menu->setRoles({"user", "dispatcher"});
    menu->setViewMode(QStringLiteral("dispatcher"));
    menu->toggleFavorite(QStringLiteral("dispo"));
    menu->setViewMode(QStringLiteral("user"));
    EXPECT_TRUE(menu->menu().state().favorites.isEmpty());
    menu->toggleFavorite(QStringLiteral("a"));
    menu->toggleFavorite(QStringLiteral("a"));
    EXPECT_EQ(prefs.writes, 3) << "toggling back stores again";

    const QJsonObject object = stored();
    EXPECT_EQ(object.keys(), QStringList({"dispatcher", "user"}));
    EXPECT_EQ(object.value("dispatcher").toObject().value("favorites").toArray().first().toString(),
              QStringLiteral("dispo"));
}

TEST_F(MenuControllerTest, stored_state_round_trips_and_restart_is_in_the_own_view)
{
    {
        auto menu = make();
        menu->setRoles({"user", "admin"});
        menu->setViewMode(QStringLiteral("admin"));
        menu->toggleHidden(QStringLiteral("adminPage"));
        menu->setViewMode(QStringLiteral("user"));
        menu->toggleFavorite(QStringLiteral("b"));
        menu->toggleFavorite(QStringLiteral("a"));
        menu->recordUse(QStringLiteral("a"));
        menu->toggleSmartMode();
        menu->toggleDashboard(QStringLiteral("dashboard"));
        menu->toggleHomeRow(QStringLiteral("recent"));
        const QString folder = menu->addFolder(QStringLiteral("Touren"));
        menu->moveToFolder(QStringLiteral("b"), folder);
    }
    auto user = make();
    user->load();
    EXPECT_EQ(user->viewMode(), QStringLiteral("user"));
    const VeylMenuState state = user->stateOf(QStringLiteral("user"));
    EXPECT_EQ(state.favorites, QStringList({"b", "a"}));
    EXPECT_EQ(state.recents, QStringList({"a"}));
    EXPECT_EQ(*state.useCounts.find(QStringLiteral("a")), 1);
    EXPECT_FALSE(state.smartMode);
    EXPECT_EQ(state.dashboard, QStringList({"dashboard"}));
    EXPECT_EQ(state.hiddenHomeRows, QStringList({"recent"}));
    EXPECT_EQ(*state.folderNames.find(QStringLiteral("custom1")), QStringLiteral("Touren"));
    EXPECT_EQ(*state.folderAssignments.find(QStringLiteral("b")), QStringLiteral("custom1"));
    EXPECT_EQ(user->stateOf(QStringLiteral("admin")).hidden, QStringList({"adminPage"}));

    const QJsonObject userObject = stored().value("user").toObject();
    EXPECT_EQ(userObject.keys().size(), 10) << "all members are written every time";
}

TEST_F(MenuControllerTest, nothing_stored_or_unreadable_text_gives_defaults)
{
    const char* texts[] = {"", "not json {", "[1, 2]", "{\"user\": 5}"};
    for (const char* text : texts) {
        prefs.MemoryPreferences::setText(kKey, QString::fromLatin1(text));
        auto menu = make();
        menu->load();
        EXPECT_EQ(menu->menu().state(), VeylMenuState{}) << text;
        EXPECT_TRUE(menu->storedViewModes().isEmpty()) << text;
        EXPECT_FALSE(menu->isLoading());
    }
}

TEST_F(MenuControllerTest, load_drops_unknown_ids_from_lists_but_keeps_counts_and_assignments)
{
    prefs.MemoryPreferences::setText(kKey, QStringLiteral(R"({"user": {
        "favorites": ["gone", "a", "", 7],
        "recents": ["gone", "b"],
        "hidden": ["gone"],
        "dashboard": ["gone", "dashboard"],
        "useCounts": {"gone": 4, " a ": 2.7, "b": 0, "c": "3", "": 2},
        "folderAssignments": {"gone": "custom1", "a": " "},
        "folderNames": {" custom1 ": " Mine "},
        "folderOrder": ["custom1"]
    }})"));
    auto menu = make();
    menu->load();
    const VeylMenuState state = menu->stateOf(QStringLiteral("user"));
    EXPECT_EQ(state.favorites, QStringList({"a"}));
    EXPECT_EQ(state.recents, QStringList({"b"}));
    EXPECT_TRUE(state.hidden.isEmpty());
    EXPECT_EQ(state.dashboard, QStringList({"dashboard"}));
    EXPECT_TRUE(state.smartMode) << "a missing smart mode is on";
    EXPECT_EQ(state.useCounts.keys(), QStringList({"gone", "a"}));
    EXPECT_EQ(*state.useCounts.find(QStringLiteral("a")), 2);
    EXPECT_EQ(state.folderAssignments.keys(), QStringList({"gone"}));
    EXPECT_EQ(*state.folderNames.find(QStringLiteral("custom1")), QStringLiteral("Mine"));
    EXPECT_EQ(state.folderOrder, QStringList({"custom1"}));
}

// Regression: one view mode's "smartMode" of the wrong type used to end the
// whole read, so the next save wrote only the view modes read before it and
// wiped the others.
TEST_F(MenuControllerTest, wrong_smart_mode_does_not_wipe_other_view_modes)
{
    prefs.MemoryPreferences::setText(kKey, QStringLiteral(R"({
        "user": {"favorites": ["a"], "smartMode": false},
        "admin": {"favorites": ["adminPage"], "smartMode": "yes"},
        "teamLead": {"favorites": ["b"]}
    })"));
    auto menu = make();
    menu->setRoles({"user", "admin"});
    menu->load();
    EXPECT_FALSE(menu->stateOf(QStringLiteral("user")).smartMode);
    const VeylMenuState admin = menu->stateOf(QStringLiteral("admin"));
    EXPECT_TRUE(admin.smartMode) << "the unreadable member takes its default";
    EXPECT_EQ(admin.favorites, QStringList({"adminPage"})) << "the other members of that view mode are read";
    EXPECT_EQ(menu->stateOf(QStringLiteral("teamLead")).favorites, QStringList({"b"}));

    menu->toggleFavorite(QStringLiteral("b"));
    const QJsonObject object = stored();
    EXPECT_EQ(object.keys(), QStringList({"admin", "teamLead", "user"}));
    EXPECT_EQ(object.value("teamLead").toObject().value("favorites").toArray().size(), 1)
        << "a view mode of a role no longer held stays stored";
    EXPECT_EQ(object.value("admin").toObject().value("favorites").toArray().first().toString(),
              QStringLiteral("adminPage"));
}

TEST_F(MenuControllerTest, failed_write_is_reported_and_the_change_stays)
{
    auto menu = make();
    QStringList contexts;
    menu->setErrorReporter([&](const QString& context, std::exception_ptr failure) {
        contexts.append(context);
        EXPECT_THROW(std::rethrow_exception(failure), StateError);
    });
    prefs.failWrites = true;
    EXPECT_NO_THROW(menu->toggleFavorite(QStringLiteral("a")));
    EXPECT_EQ(contexts.size(), 1);
    EXPECT_EQ(menu->menu().state().favorites, QStringList({"a"}));

    prefs.failWrites = false;
    menu->toggleFavorite(QStringLiteral("b"));
    EXPECT_EQ(stored().value("user").toObject().value("favorites").toArray().size(), 2)
        << "the next save writes everything";
}

TEST_F(MenuControllerTest, failed_write_reaches_the_error_reporter)
{
    testing::SwitchableSession sessions{testing::sessionOf("t1", "u1", {VeylRole::user})};
    prefs::MemoryPreferences device;
    QList<ErrorReportDraft> delivered;
    VeylErrorReporter::Options options;
    options.networkProbe = []() -> QCoro::Task<bool> { co_return true; };
    VeylErrorReporter reporter(
        [&delivered](ErrorReportDraft draft) -> QCoro::Task<void> {
            delivered.append(draft);
            co_return;
        },
        sessions, PreferencesErrorReportStore(device), options);
    reporter.install();
    reporter.markReady();
    auto menu = make();
    menu->setErrorReporter(reporter.failureReporter());
    prefs.failWrites = true;
    menu->toggleFavorite(QStringLiteral("a"));
    ASSERT_TRUE(testing::waitUntil([&] { return delivered.size() == 1; }));
    EXPECT_EQ(delivered[0].errorType, "veyl::StateError");
    EXPECT_EQ(delivered[0].source, ErrorReportSource::framework);
    EXPECT_EQ(delivered[0].library, QStringLiteral("Menue speichern"));
    VeylErrorHooks::setFrameworkHandler({});
    VeylErrorHooks::setPlatformHandler({});
}

TEST_F(MenuControllerTest, failed_read_leaves_the_defaults)
{
    prefs.failReads = true;
    auto menu = make();
    QSignalSpy spy(menu.get(), &VeylMenuController::changed);
    menu->load();
    EXPECT_EQ(spy.count(), 2) << "loading starts and ends with a notification";
    EXPECT_FALSE(menu->isLoading());
    EXPECT_TRUE(menu->storedViewModes().isEmpty());
}

// A stored menu reads back into the same text, byte for byte: members in
// their order, numbers as whole numbers, non-ASCII text as it is.
TEST(MenuStateCodecTest, stored_text_reads_back_unchanged)
{
    const QString stored = QStringLiteral(
        R"({"user":{"favorites":["a","b"],"recents":["b"],"hidden":[],"smartMode":false,"folderOrder":["custom1"],)"
        R"("dashboard":["dashboard"],"folderNames":{"custom1":"Touren für Süd"},"folderAssignments":{"b":"custom1"},)"
        R"("useCounts":{"b":12,"a":3},"hiddenHomeRows":["recent"]},)"
        R"("admin":{"favorites":[],"recents":[],"hidden":["adminPage"],"smartMode":true,"folderOrder":[],"dashboard":[],)"
        R"("folderNames":{},"folderAssignments":{},"useCounts":{},"hiddenHomeRows":[]}})");
    const auto decoded = VeylMenuStateCodec::decodeAll(stored);
    EXPECT_FALSE(decoded.failure.has_value());
    EXPECT_TRUE(decoded.problems.isEmpty()) << decoded.problems.join(u';').toStdString();
    EXPECT_EQ(decoded.states.keys(), QStringList({"user", "admin"}));
    EXPECT_EQ(VeylMenuStateCodec::encodeAll(decoded.states), stored);
}

TEST(MenuStateCodecTest, broken_text_names_the_failure_and_reads_nothing)
{
    const auto decoded = VeylMenuStateCodec::decodeAll(QStringLiteral(R"({"user": {"favorites": ["a"])"));
    ASSERT_TRUE(decoded.failure.has_value());
    EXPECT_FALSE(decoded.failure->isEmpty());
    EXPECT_TRUE(decoded.states.keys().isEmpty());
}

TEST_F(MenuControllerTest, second_load_while_loading_does_not_read)
{
    auto menu = make();
    QObject::connect(menu.get(), &VeylMenuController::changed, [&] {
        if (menu->isLoading())
            menu->load();
    });
    menu->load();
    EXPECT_EQ(prefs.reads, 1);
}

} // namespace
} // namespace veyl
