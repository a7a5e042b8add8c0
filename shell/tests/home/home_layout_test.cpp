#include "home/layout/veyl_home_layout.h"

#include "errors/errors.h"
#include "identity/identity.h"
#include "prefs/preferences.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl {
namespace {

const QString kKey = QStringLiteral("veylHomeLayout.t1.u1");

VeylHomeCard card(const char* id, QSet<QString> roles = {}, VeylHomeCardSize size = VeylHomeCardSize::large)
{
    VeylHomeCard c;
    c.id = QString::fromLatin1(id);
    c.roles = std::move(roles);
    c.defaultSize = size;
    c.sizes = {VeylHomeCardSize::small, VeylHomeCardSize::large};
    return c;
}

QStringList idsOf(const QList<VeylHomeLayoutEntry>& entries)
{
    QStringList ids;
    for (const auto& e : entries)
        ids.append(e.toString());
    return ids;
}

class FailingPreferences : public prefs::MemoryPreferences {
public:
    std::optional<QString> getText(const QString& key) const override
    {
        if (fail)
            throw StateError(QStringLiteral("kaputt"));
        return MemoryPreferences::getText(key);
    }
    void setText(const QString& key, const QString& value) override
    {
        ++writes;
        if (fail)
            throw StateError(QStringLiteral("kaputt"));
        MemoryPreferences::setText(key, value);
    }
    void remove(const QString& key) override
    {
        if (fail)
            throw StateError(QStringLiteral("kaputt"));
        MemoryPreferences::remove(key);
    }
    bool fail = false;
    int writes = 0;
};

struct DecodeCase {
    const char* name;
    const char* text;
    std::optional<QStringList> expected;
};

TEST(VeylHomeLayoutTest, decodes_leniently)
{
    const DecodeCase cases[] = {
        {"blank", "  ", std::nullopt},
        {"not_json", "{v:1", std::nullopt},
        {"other_version", R"({"v":2,"cards":[]})", std::nullopt},
        {"version_as_text", R"({"v":"1","cards":[]})", std::nullopt},
        {"no_cards", R"({"v":1})", std::nullopt},
        {"cards_not_a_list", R"({"v":1,"cards":{}})", std::nullopt},
        {"empty_list", R"({"v":1,"cards":[]})", QStringList{}},
        {"duplicate_keeps_first",
         R"({"v":1,"cards":[{"id":"a","on":false,"size":"small"},{"id":"a","on":true}]})",
         QStringList{"a:aus:small"}},
        {"unreadable_elements_skipped", R"({"v":1,"cards":[{"id":7},"x",{"id":""},{"id":"b"}]})",
         QStringList{"b:an:large"}},
        {"null_on_is_visible_and_unknown_size_is_large", R"({"v":1,"cards":[{"id":"c","on":null,"size":"medium"}]})",
         QStringList{"c:an:large"}},
    };
    for (const auto& c : cases) {
        const auto layout = VeylHomeLayout::tryDecode(QString::fromLatin1(c.text));
        ASSERT_EQ(layout.has_value(), c.expected.has_value()) << c.name;
        if (layout) {
            EXPECT_EQ(idsOf(layout->entries), *c.expected) << c.name;
        }
    }
    EXPECT_FALSE(VeylHomeLayout::tryDecode(std::nullopt));
}

TEST(VeylHomeLayoutTest, encodes_the_stored_form)
{
    const VeylHomeLayout layout{VeylHomeLayout::defaultsFor({card("calendar")})};
    EXPECT_EQ(layout.encode(), QStringLiteral(R"({"v":1,"cards":[{"id":"calendar","on":true,"size":"large"}]})"));
    const auto back = VeylHomeLayout::tryDecode(layout.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries, layout.entries);
}

TEST(VeylHomeLayoutTest, resolve_puts_new_cards_first_and_drops_unknown_ones)
{
    const VeylHomeLayout stored{{{"old", false, VeylHomeCardSize::small}, {"gone", true, VeylHomeCardSize::large}}};
    const auto resolved = stored.resolve({card("old"), card("new", {}, VeylHomeCardSize::small)});
    EXPECT_EQ(idsOf(resolved), QStringList({"new:an:small", "old:aus:small"}));
}

struct HomeLayoutControllerTest : ::testing::Test {
    std::unique_ptr<VeylHomeLayoutController> make(QList<VeylHomeCard> cards)
    {
        return std::make_unique<VeylHomeLayoutController>(std::move(cards), kKey, prefs);
    }
    FailingPreferences prefs;
};

TEST_F(HomeLayoutControllerTest, storage_key)
{
    EXPECT_EQ(VeylHomeLayoutController::storageKeyFor(std::nullopt), QStringLiteral("veylHomeLayout"));
    const VeylSession session(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {});
    EXPECT_EQ(VeylHomeLayoutController::storageKeyFor(session), kKey);
}

TEST_F(HomeLayoutControllerTest, offered_and_shown_follow_roles_and_visibility)
{
    auto layout = make({card("a"), card("b", {"dispatcher"}), card("c")});
    layout->setVisible(QStringLiteral("c"), false);
    EXPECT_EQ(idsOf(layout->offered({"driver"})), QStringList({"a:an:large", "c:aus:large"}));
    EXPECT_EQ(idsOf(layout->shown({"dispatcher"})), QStringList({"a:an:large", "b:an:large"}));
    EXPECT_EQ(layout->cardFor(QStringLiteral("x")), nullptr);
}

TEST_F(HomeLayoutControllerTest, move_reorders_only_offered_places)
{
    auto layout = make({card("A"), card("B", {"dispatcher"}), card("C")});
    layout->move(1, 0, {"driver"});
    EXPECT_EQ(idsOf(layout->entries()), QStringList({"C:an:large", "B:an:large", "A:an:large"}));

    layout->move(0, 99, {"driver"});
    EXPECT_EQ(idsOf(layout->entries()), QStringList({"A:an:large", "B:an:large", "C:an:large"}))
        << "a target beyond the end is the last offered place";

    const int writes = prefs.writes;
    layout->move(2, 0, {"driver"});
    layout->move(-1, 0, {"driver"});
    layout->move(1, 1, {"driver"});
    EXPECT_EQ(prefs.writes, writes) << "out of range or in place moves nothing";
}

TEST_F(HomeLayoutControllerTest, changes_store_only_when_something_changed)
{
    auto layout = make({card("calendar")});
    QSignalSpy spy(layout.get(), &VeylHomeLayoutController::changed);
    layout->setVisible(QStringLiteral("calendar"), true);
    layout->setSize(QStringLiteral("calendar"), VeylHomeCardSize::large);
    layout->setSize(QStringLiteral("unknown"), VeylHomeCardSize::small);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(prefs.writes, 0);

    layout->setSize(QStringLiteral("calendar"), VeylHomeCardSize::small);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(prefs.MemoryPreferences::getText(kKey),
              QStringLiteral(R"({"v":1,"cards":[{"id":"calendar","on":true,"size":"small"}]})"));

    auto again = make({card("calendar")});
    again->load();
    EXPECT_EQ(idsOf(again->entries()), QStringList({"calendar:an:small"}));
}

TEST_F(HomeLayoutControllerTest, reset_removes_the_stored_value)
{
    auto layout = make({card("a"), card("b")});
    layout->setVisible(QStringLiteral("a"), false);
    layout->move(1, 0, {});
    layout->reset();
    EXPECT_EQ(idsOf(layout->entries()), QStringList({"a:an:large", "b:an:large"}));
    EXPECT_FALSE(prefs.contains(kKey));
    auto again = make({card("a"), card("b")});
    again->load();
    EXPECT_EQ(idsOf(again->entries()), QStringList({"a:an:large", "b:an:large"}));
}

TEST_F(HomeLayoutControllerTest, failing_preferences_keep_the_layout_in_memory)
{
    auto layout = make({card("a"), card("b")});
    prefs.fail = true;
    QSignalSpy spy(layout.get(), &VeylHomeLayoutController::changed);
    layout->load();
    EXPECT_EQ(spy.count(), 1) << "load always notifies";
    EXPECT_NO_THROW(layout->setVisible(QStringLiteral("a"), false));
    EXPECT_FALSE(layout->entries().first().visible);
    EXPECT_NO_THROW(layout->reset());
    EXPECT_TRUE(layout->entries().first().visible);
}

TEST_F(HomeLayoutControllerTest, dispose_ends_notifications)
{
    auto layout = make({card("a")});
    QSignalSpy spy(layout.get(), &VeylHomeLayoutController::changed);
    layout->dispose();
    layout->setVisible(QStringLiteral("a"), false);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(prefs.contains(kKey));
}

} // namespace
} // namespace veyl
