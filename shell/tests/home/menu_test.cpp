#include "home/menu/veyl_menu.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

const QString kView = QString::fromLatin1(kVeylViewModePrefix);

VeylMenuEntry entry(const char* id, std::optional<QString> level = std::nullopt, QSet<QString> roles = {},
                    bool alwaysVisible = false)
{
    return {QString::fromLatin1(id), alwaysVisible, std::move(level), std::move(roles)};
}

QStringList ids(const QList<VeylMenuEntry>& entries)
{
    QStringList result;
    for (const auto& e : entries)
        result.append(e.id);
    return result;
}

// home (always visible), a and b unrestricted, admin-only, dispatch by roles.
QList<VeylMenuEntry> sampleEntries()
{
    return {entry("home", std::nullopt, {}, true),
            entry("a"),
            entry("b"),
            entry("adminOnly", QStringLiteral("admin")),
            entry("dispatch", std::nullopt, {QStringLiteral("dispatcher"), QStringLiteral("owner")})};
}

QList<VeylMenuFolder> sampleFolders()
{
    return {{QStringLiteral("work"), {QStringLiteral("a"), QStringLiteral("dispatch")}},
            {QStringLiteral("misc"), {QStringLiteral("home"), QStringLiteral("b")}},
            {QStringLiteral("empty"), {}}};
}

VeylMenu menuWith(VeylMenuState state = {})
{
    return VeylMenu(sampleEntries(), sampleFolders(), std::move(state));
}

struct AllowedCase {
    const char* name;
    QList<VeylMenuEntry> entries;
    QSet<QString> roles;
    QStringList expected;
};

TEST(VeylMenuTest, allowed_for_roles_and_view_modes)
{
    const auto adminDriver = entry("adminDriver", QStringLiteral("admin"), {QStringLiteral("driver")});
    const AllowedCase cases[] = {
        {"no_roles_sees_unrestricted", sampleEntries(), {}, {"home", "a", "b"}},
        {"access_level_needs_exact_role", sampleEntries(), {"admin"}, {"home", "a", "b", "adminOnly"}},
        {"one_of_the_roles_is_enough", sampleEntries(), {"owner"}, {"home", "a", "b", "dispatch"}},
        {"level_and_roles_need_both", {adminDriver}, {"admin"}, {}},
        {"level_and_roles_with_both", {adminDriver}, {"admin", "driver"}, {"adminDriver"}},
        {"view_of_role_without_destinations_shows_unrestricted",
         sampleEntries(),
         {"teamLead", kView + "teamLead"},
         {"home", "a", "b"}},
        {"view_of_role_with_destinations_shows_only_them",
         sampleEntries(),
         {"dispatcher", kView + "dispatcher"},
         {"home", "dispatch"}},
        {"other_roles_play_no_part_in_a_view",
         sampleEntries(),
         {"admin", "dispatcher", kView + "dispatcher"},
         {"home", "dispatch"}},
    };
    for (const auto& c : cases) {
        const VeylMenu menu(c.entries, {}, {});
        EXPECT_EQ(ids(menu.allowedFor(c.roles)), c.expected) << c.name;
    }
}

TEST(VeylMenuTest, record_use_keeps_five_recents_and_counts)
{
    VeylMenuState state;
    const QList<VeylMenuEntry> entries = {entry("a"), entry("b"), entry("c"), entry("d"), entry("e"), entry("f")};
    for (const char* id : {"a", "b", "c", "d", "e"})
        state = VeylMenu(entries, {}, state).recordUse(QString::fromLatin1(id));
    EXPECT_EQ(state.recents, QStringList({"e", "d", "c", "b", "a"}));

    state = VeylMenu(entries, {}, state).recordUse(QStringLiteral("f"));
    EXPECT_EQ(state.recents, QStringList({"f", "e", "d", "c", "b"})) << "the oldest drops out";

    state = VeylMenu(entries, {}, state).recordUse(QStringLiteral("c"));
    EXPECT_EQ(state.recents, QStringList({"c", "f", "e", "d", "b"})) << "a recent one moves to the front";
    EXPECT_EQ(*state.useCounts.find(QStringLiteral("c")), 2);
    EXPECT_EQ(state.useCounts.keys(), QStringList({"a", "b", "c", "d", "e", "f"}));
}

TEST(VeylMenuTest, record_use_ignores_hidden_always_visible_and_unknown)
{
    VeylMenuState state;
    state.hidden = {QStringLiteral("a")};
    const VeylMenu menu = menuWith(state);
    for (const char* id : {"a", "home", "nowhere"})
        EXPECT_EQ(menu.recordUse(QString::fromLatin1(id)), state) << id;
}

TEST(VeylMenuTest, top_used_orders_by_count_then_recency)
{
    const QList<VeylMenuEntry> entries = {entry("a"), entry("b"), entry("c")};
    VeylMenuState state;
    state.useCounts.insert(QStringLiteral("a"), 3);
    state.useCounts.insert(QStringLiteral("b"), 3);
    state.useCounts.insert(QStringLiteral("c"), 5);
    state.recents = {QStringLiteral("b")};
    EXPECT_EQ(VeylMenu(entries, {}, state).topUsed({}), QStringList({"c", "b", "a"}));
}

TEST(VeylMenuTest, top_used_leaves_out_what_may_not_be_shown_and_stops_at_six)
{
    QList<VeylMenuEntry> entries = sampleEntries();
    for (int i = 0; i < 8; ++i)
        entries.append({QStringLiteral("x%1").arg(i), false, std::nullopt, {}});
    VeylMenuState state;
    for (const auto& e : entries)
        state.useCounts.insert(e.id, 10);
    state.hidden = {QStringLiteral("a")};
    const QStringList top = VeylMenu(entries, {}, state).topUsed({});
    EXPECT_EQ(top, QStringList({"b", "x0", "x1", "x2", "x3", "x4"}))
        << "no always-visible, hidden or not allowed destination";
}

TEST(VeylMenuTest, folders_in_display_order_with_user_folders)
{
    VeylMenuState state;
    state.folderNames.insert(QStringLiteral("custom1"), QStringLiteral("Mine"));
    state.folderAssignments.insert(QStringLiteral("b"), QStringLiteral("custom1"));
    state.folderAssignments.insert(QStringLiteral("a"), QStringLiteral("gone"));
    state.folderOrder = {QStringLiteral("misc")};
    const VeylMenu menu = menuWith(state);

    EXPECT_EQ(menu.allFolders(), QStringList({"work", "misc", "empty", "custom1", "gone"}));
    EXPECT_EQ(menu.visibleFolders({}), QStringList({"misc", "custom1", "gone"}))
        << "stored order first; empty folders are not shown";
    EXPECT_EQ(menu.shownEntries({}), QStringList({"home", "b", "a"}));
    EXPECT_EQ(menu.folderOf(QStringLiteral("a")), QStringLiteral("gone"))
        << "an assignment to a folder without name still forms that folder";
    EXPECT_EQ(menu.folderOf(QStringLiteral("dispatch")), QStringLiteral("work"));
    EXPECT_EQ(menu.folderOf(QStringLiteral("unfiled")), QStringLiteral("misc"));
}

TEST(VeylMenuTest, moving_home_removes_the_assignment)
{
    VeylMenuState state = menuWith().moveToFolder(QStringLiteral("a"), QStringLiteral("misc"));
    EXPECT_EQ(*state.folderAssignments.find(QStringLiteral("a")), QStringLiteral("misc"));
    state = menuWith(state).moveToFolder(QStringLiteral("a"), QStringLiteral("work"));
    EXPECT_TRUE(state.folderAssignments.isEmpty());
    EXPECT_EQ(menuWith().moveToFolder(QStringLiteral("nowhere"), QStringLiteral("work")), VeylMenuState{});
}

TEST(VeylMenuTest, user_folders_are_numbered_and_removed)
{
    auto [first, state] = menuWith().addFolder(QStringLiteral("  "));
    EXPECT_EQ(first, QStringLiteral("custom1"));
    EXPECT_EQ(menuWith(state).nameOf(first), QStringLiteral("custom1")) << "a blank name names it after its id";

    auto [second, state2] = menuWith(state).addFolder(QStringLiteral(" Touren "));
    EXPECT_EQ(second, QStringLiteral("custom2"));
    EXPECT_EQ(menuWith(state2).nameOf(second), QStringLiteral("Touren"));

    state2 = menuWith(state2).moveToFolder(QStringLiteral("a"), QStringLiteral("custom1"));
    state2.folderOrder = {QStringLiteral("custom1"), QStringLiteral("work")};
    const VeylMenuState removed = menuWith(state2).removeFolder(QStringLiteral("custom1"));
    EXPECT_FALSE(removed.folderNames.contains(QStringLiteral("custom1")));
    EXPECT_TRUE(removed.folderAssignments.isEmpty()) << "its destinations go home";
    EXPECT_EQ(removed.folderOrder, QStringList({"work"}));
    EXPECT_EQ(menuWith(removed).folderOf(QStringLiteral("a")), QStringLiteral("work"));
    EXPECT_EQ(menuWith(removed).addFolder(QString()).first, QStringLiteral("custom1")) << "the number is free again";

    for (const char* id : {"misc", "work", "empty"})
        EXPECT_EQ(menuWith(state2).removeFolder(QString::fromLatin1(id)), state2) << id;
}

TEST(VeylMenuTest, rename_with_blank_name_restores_the_catalogue_name)
{
    const VeylMenuState named = menuWith().renameFolder(QStringLiteral("work"), QStringLiteral(" Arbeit "));
    EXPECT_EQ(menuWith(named).nameOf(QStringLiteral("work")), QStringLiteral("Arbeit"));
    const VeylMenuState cleared = menuWith(named).renameFolder(QStringLiteral("work"), QStringLiteral(" "));
    EXPECT_EQ(menuWith(cleared).nameOf(QStringLiteral("work")), std::nullopt);
}

TEST(VeylMenuTest, toggles)
{
    const VeylMenu menu = menuWith();
    EXPECT_EQ(menu.toggleFavorite(QStringLiteral("home")), VeylMenuState{}) << "always visible is never a favourite";
    EXPECT_EQ(menu.toggleHidden(QStringLiteral("home")), VeylMenuState{}) << "always visible cannot be hidden";
    EXPECT_EQ(menu.toggleDashboard(QStringLiteral("home")).dashboard, QStringList({"home"}));
    EXPECT_EQ(menu.toggleDashboard(QStringLiteral("nowhere")), VeylMenuState{});

    const VeylMenuState favourite = menu.toggleFavorite(QStringLiteral("a"));
    EXPECT_EQ(favourite.favorites, QStringList({"a"}));
    EXPECT_EQ(menuWith(favourite).toggleFavorite(QStringLiteral("a")), VeylMenuState{});

    VeylMenuState hidden = menuWith(favourite).toggleHidden(QStringLiteral("a"));
    hidden.smartMode = false;
    EXPECT_EQ(hidden.favorites, QStringList({"a"})) << "hiding keeps the favourite";
    EXPECT_TRUE(menuWith(hidden).topSection().isEmpty()) << "but it is not shown";
    EXPECT_FALSE(menuWith(hidden).isVisible(QStringLiteral("a")));
    EXPECT_FALSE(menu.isVisible(QStringLiteral("nowhere")));

    EXPECT_FALSE(menu.toggleSmartMode().smartMode);
    const VeylMenuState row = menu.toggleHomeRow(QStringLiteral("frequent"));
    EXPECT_EQ(row.hiddenHomeRows, QStringList({"frequent"}));
    EXPECT_TRUE(menuWith(row).toggleHomeRow(QStringLiteral("frequent")).hiddenHomeRows.isEmpty());
}

TEST(VeylMenuTest, top_section_follows_smart_mode)
{
    VeylMenuState state;
    state.recents = {QStringLiteral("b")};
    state.favorites = {QStringLiteral("a")};
    EXPECT_EQ(menuWith(state).topSection(), QStringList({"b"}));
    state.smartMode = false;
    EXPECT_EQ(menuWith(state).topSection(), QStringList({"a"}));
}

TEST(VeylMenuStateTest, equality_treats_sets_and_maps_as_such)
{
    VeylMenuState a;
    a.hidden = {QStringLiteral("x"), QStringLiteral("y")};
    a.folderNames.insert(QStringLiteral("f1"), QStringLiteral("Eins"));
    a.folderNames.insert(QStringLiteral("f2"), QStringLiteral("Zwei"));
    VeylMenuState b;
    b.hidden = {QStringLiteral("y"), QStringLiteral("x")};
    b.folderNames.insert(QStringLiteral("f2"), QStringLiteral("Zwei"));
    b.folderNames.insert(QStringLiteral("f1"), QStringLiteral("Eins"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.favorites = {QStringLiteral("x")};
    EXPECT_NE(a, b);
    VeylMenuState c = a;
    c.useCounts.insert(QStringLiteral("x"), 1);
    EXPECT_NE(a, c) << "use counts count for equality";
    EXPECT_EQ(qHash(a), qHash(c)) << "but not for the hash";
}

struct MatchCase {
    const char* name;
    const char* query;
    const char* label;
    QStringList tags;
    bool expected;
};

TEST(VeylMenuSearchTest, matches_label_or_tags_in_search_form)
{
    const MatchCase cases[] = {
        {"hash_and_umlaut_query_matches_plain_vowel", "#Über", "Uberladung", {}, true},
        {"sharp_s_matches_ss_tag", "Straße", "Karte", {"strasse"}, true},
        {"ue_does_not_match_umlaut", "ue", "Überladung", {}, false},
        {"blank_query_matches", "   ", "x", {}, true},
        {"only_hashes_match", "###", "x", {}, true},
        {"capital_ae_is_two_letters", "ae", "TÆST", {}, true},
        {"tag_substring", "brems", "Zugliste", {"Liste", "Bremszettel"}, true},
        {"polish_letters", "lodz", "Łódź", {}, true},
        {"no_match", "xyz", "Zugliste", {"Liste"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(veylMenuMatches(QString::fromUtf8(c.query), QString::fromUtf8(c.label), c.tags), c.expected)
            << c.name;
    }
}

} // namespace
} // namespace veyl
