#include "desktop_push/desktop_push.h"

#include "collection/veyl_collections.h"
#include "device/notifications.h"
#include "prefs/preferences.h"
#include "store/memory_store.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::waitUntil;

// The desktop's notifications as a list: what was shown, and a switch that
// makes the desktop decline.
class FakeNotifications : public device::Notifications {
public:
    struct Shown {
        int number;
        QString title, body, payload;
    };
    bool accept = true;
    int initialised = 0;
    device::NotificationIdentity identity;
    std::function<void(const QString&)> onClick;
    QList<Shown> shown;

    bool initialise(const device::NotificationIdentity& id, std::function<void(const QString&)> click) override
    {
        ++initialised;
        identity = id;
        onClick = std::move(click);
        return accept;
    }
    void show(int number, const QString& title, const QString& body, const QString& payload) override
    {
        shown.append({number, title, body, payload});
    }
    QStringList payloads() const
    {
        QStringList out;
        for (const Shown& s : shown)
            out.append(s.payload);
        return out;
    }
};

class DesktopPushTest : public ::testing::Test {
protected:
    MemoryStore store;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::user})};
    prefs::MemoryPreferences preferences;
    FakeNotifications notifications;
    int raised = 0;
    SystemToaster toaster{notifications, [this] { ++raised; }};
    DateTime now = DateTime::local(2024, 3, 31, 1, 30);
    DesktopPushService push{store, sessions, toaster, preferences, [this] { return now; },
                            [](int n) { return QByteArray(n, '\xab'); }};

    VeylSession anna() const { return sessionOf("t1", "anna", {VeylRole::user}); }

    void seedInbox(const QString& id, VeylMap fields, const VeylSession& session)
    {
        runTask(store.write(collections::desktopMitteilungen, id, std::move(fields), session));
    }
    QStringList inboxIds(const VeylSession& session)
    {
        QStringList ids;
        for (const VeylDocument& d : runTask(store.fetch(VeylQuery::of(collections::desktopMitteilungen, session))))
            ids.append(d.id());
        return ids;
    }
    QList<VeylDocument> tokens(const VeylSession& session)
    {
        return runTask(store.fetch(VeylQuery::of(collections::pushTokens, session)));
    }
};

TEST_F(DesktopPushTest, start_registers_the_device_sets_up_once_and_greets_once)
{
    push.setApplicationName(QStringLiteral("Kastelor"));
    runTask(push.start());
    EXPECT_TRUE(push.started());
    const QString deviceId = QStringLiteral("desktop-") + QString(32, u'a').replace(QStringLiteral("aa"), QStringLiteral("ab"));
    EXPECT_EQ(preferences.getText(QStringLiteral("desktop_push_kennung")), deviceId);
    const QList<VeylDocument> stored = tokens(anna());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].id(), deviceId);
    EXPECT_EQ(stored[0].data().value(u"token").toText(), deviceId);
    EXPECT_EQ(stored[0].data().value(u"platform").toText(), "windows");
    EXPECT_TRUE(stored[0].data().value(u"updatedAt").isTimestamp());

    EXPECT_EQ(notifications.identity.identifier, "Morvane.Kastelor");
    ASSERT_EQ(notifications.shown.size(), 1);
    EXPECT_EQ(notifications.shown[0].payload, "desktop-begruessung");
    EXPECT_EQ(notifications.shown[0].title, "Benachrichtigungen sind eingerichtet");
    EXPECT_EQ(notifications.shown[0].body,
              "Neue Meldungen, Chats und Dienstplanänderungen erscheinen hier, solange Kastelor läuft (auch minimiert).");
    EXPECT_EQ(preferences.getBool(QStringLiteral("desktop_push_begruesst")), true);

    runTask(push.start());
    EXPECT_EQ(notifications.initialised, 1) << "started once per signed-in period";
}

TEST_F(DesktopPushTest, entries_up_to_48_hours_are_shown_older_ones_deleted_silently)
{
    preferences.setBool(QStringLiteral("desktop_push_begruesst"), true);
    seedInbox(QStringLiteral("fresh"), {{"title", "Dienstplan"}, {"body", "Neuer Dienst"}, {"route", "dienstplan"},
                                         {"ziel", "20240401"}, {"createdAt", now.add(-std::chrono::hours(47))}}, anna());
    seedInbox(QStringLiteral("stale"), {{"title", "Alt"}, {"createdAt", now.add(-std::chrono::hours(49))}}, anna());
    // Written without a time (null): ordered first, shown like a new one.
    seedInbox(QStringLiteral("undated"), {{"body", "ohne Zeit"}, {"createdAt", nullptr}}, anna());
    runTask(push.start());
    ASSERT_TRUE(waitUntil([&] { return inboxIds(anna()).isEmpty(); }));
    EXPECT_EQ(notifications.payloads(), (QStringList{"undated", "fresh"}));
    EXPECT_EQ(notifications.shown[1].title, "Dienstplan");
    EXPECT_EQ(notifications.shown[0].title, "") << "a missing title is the empty text";
}

TEST_F(DesktopPushTest, a_tapped_notification_raises_the_window_and_leads_to_its_target)
{
    preferences.setBool(QStringLiteral("desktop_push_begruesst"), true);
    QList<VeylPushTarget> taps;
    VeylSubscription listening = push.taps().listen([&](const VeylPushTarget& t) { taps.append(t); });
    runTask(push.start());
    push.handleInbox({{QStringLiteral("m1"), QStringLiteral("Chat"), QStringLiteral("Hallo"),
                       VeylPushTarget{QStringLiteral("chat"), std::nullopt}, now},
                      {QStringLiteral("m2"), QStringLiteral("Info"), QStringLiteral("ohne Ziel"), std::nullopt, now}});
    notifications.onClick(QStringLiteral("m1"));
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0], (VeylPushTarget{QStringLiteral("chat"), std::nullopt}));
    notifications.onClick(QStringLiteral("m2"));
    EXPECT_EQ(raised, 2) << "without a route the tap only brings the window to the front";
    EXPECT_EQ(taps.size(), 1);
}

TEST_F(DesktopPushTest, the_same_entry_in_two_lists_is_shown_once)
{
    preferences.setBool(QStringLiteral("desktop_push_begruesst"), true);
    runTask(push.start());
    const DesktopInboxItem item{QStringLiteral("m1"), QStringLiteral("Chat"), QStringLiteral("Hallo"), std::nullopt, now};
    push.handleInbox({item});
    push.handleInbox({item});
    EXPECT_EQ(notifications.payloads(), QStringList{"m1"});
}

TEST_F(DesktopPushTest, inbox_documents_are_read_with_trimmed_route_and_absent_empty_target)
{
    const DesktopInboxItem noRoute = DesktopInboxRepository::read(VeylDocument(
        QStringLiteral("users/anna/desktop_mitteilungen"), QStringLiteral("a"), {{"route", "  "}, {"ziel", "x"}, {"title", 5}}));
    EXPECT_FALSE(noRoute.target);
    EXPECT_EQ(noRoute.title, "");
    const DesktopInboxItem routed = DesktopInboxRepository::read(VeylDocument(
        QStringLiteral("users/anna/desktop_mitteilungen"), QStringLiteral("b"), {{"route", " chat "}, {"ziel", " "}}));
    EXPECT_EQ(routed.target, (VeylPushTarget{QStringLiteral("chat"), std::nullopt}));
}

TEST_F(DesktopPushTest, a_stored_device_id_of_another_form_is_replaced)
{
    preferences.setText(QStringLiteral("desktop_push_kennung"), QStringLiteral("fcm-1234"));
    runTask(push.start());
    EXPECT_TRUE(preferences.getText(QStringLiteral("desktop_push_kennung"))->startsWith(u"desktop-"));
    preferences.setText(QStringLiteral("desktop_push_kennung"), QStringLiteral("desktop-kept"));
    runTask(push.stop());
    runTask(push.start());
    EXPECT_EQ(tokens(anna()).first().id(), "desktop-kept");
}

TEST_F(DesktopPushTest, stop_removes_the_token_and_the_next_user_gets_the_same_device_without_greeting)
{
    runTask(push.start());
    const QString deviceId = *preferences.getText(QStringLiteral("desktop_push_kennung"));
    runTask(push.stop());
    EXPECT_FALSE(push.started());
    EXPECT_TRUE(tokens(anna()).isEmpty());

    const VeylSession bert = sessionOf("t2", "bert", {VeylRole::user});
    sessions.set(bert);
    runTask(push.start());
    ASSERT_EQ(tokens(bert).size(), 1);
    EXPECT_EQ(tokens(bert).first().id(), deviceId);
    EXPECT_EQ(notifications.shown.size(), 1) << "the greeting is shown once per device";
    EXPECT_EQ(notifications.initialised, 1) << "the desktop is set up once per process";
}

TEST_F(DesktopPushTest, a_declined_set_up_fails_the_start_and_a_later_start_tries_again)
{
    notifications.accept = false;
    seedInbox(QStringLiteral("m1"), {{"title", "x"}, {"createdAt", now}}, anna());
    runTask(push.start());
    EXPECT_FALSE(push.started());
    EXPECT_EQ(inboxIds(anna()), QStringList{"m1"}) << "the inbox is not watched";
    EXPECT_FALSE(preferences.contains(QStringLiteral("desktop_push_begruesst")));
    notifications.accept = true;
    runTask(push.start());
    EXPECT_TRUE(push.started());
    ASSERT_TRUE(waitUntil([&] { return inboxIds(anna()).isEmpty(); }));
}

TEST_F(DesktopPushTest, without_a_session_or_when_disabled_nothing_starts)
{
    sessions.set(std::nullopt);
    runTask(push.start());
    EXPECT_FALSE(push.started());
    sessions.set(anna());
    push.setEnabled(false);
    runTask(push.start());
    EXPECT_FALSE(push.started());
    EXPECT_EQ(notifications.initialised, 0);
}

TEST(PushTokenRepositoryTest, a_token_with_a_slash_or_blank_is_neither_written_nor_deleted)
{
    MemoryStore store;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::user})};
    PushTokenRepository tokens(store, sessions);
    runTask(tokens.save(QStringLiteral("a/b"), QStringLiteral("windows")));
    runTask(tokens.save(QStringLiteral("   "), QStringLiteral("windows")));
    runTask(tokens.save(QStringLiteral(" desktop-1 "), QStringLiteral("windows")));
    runTask(tokens.remove(QStringLiteral("desktop-1/..")));
    const QList<VeylDocument> stored =
        runTask(store.fetch(VeylQuery::of(collections::pushTokens, *sessions.sessionOrNull())));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].id(), "desktop-1");
}

struct IdentifierCase {
    const char* name;
    QString applicationName;
    QString identifier;
};

const IdentifierCase kIdentifierCases[] = {
    {"plain_name", "Kastelor", "Morvane.Kastelor"},
    {"blanks_and_umlauts_removed", "ZQK Veyl Ä-1", "Morvane.ZQKVeyl1"},
    {"punctuation_only", "!?.-", "Morvane.ZQKVeyl"},
};

class ToastIdentifierTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(ToastIdentifierTest, keeps_letters_and_digits)
{
    EXPECT_EQ(SystemToaster::identifierFor(GetParam().applicationName), GetParam().identifier);
}

INSTANTIATE_TEST_SUITE_P(cases, ToastIdentifierTest, ::testing::ValuesIn(kIdentifierCases), testing::RowName());

TEST(SystemToasterTest, guid_of_abc)
{
    EXPECT_EQ(SystemToaster::guidFor(QStringLiteral("abc")), "eee2c319-0966-41ec-f5d9-04190cdc4989");
}

} // namespace
} // namespace veyl
