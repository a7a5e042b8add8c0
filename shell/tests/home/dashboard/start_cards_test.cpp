#include "home/start_cards/start_cards.h"

#include "dashboard_test_support.h"
#include "start_card_fakes.h"

#include "errors/errors.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::start_cards {
namespace {

using start_cards::readers::HomeReaders;
using start_cards::readers::RosterDay;
using start_cards::readers::RosterDays;
using start_cards::readers::RosterShift;
using start_cards::readers::SavedWagonList;
using testing::FakeChats;
using testing::FakeRoster;
using testing::FakeVehicles;
using testing::FakeWagonLists;
using Sources = testing::FakeSources;

StartCardClock fixedClock(DateTime now)
{
    return [now] { return now; };
}

RosterShift shift(QDate day, int startHour, int endHour, const char* place)
{
    RosterShift s;
    s.scheduleStartTime = DateTime::local(day.year(), day.month(), day.day(), startHour);
    s.scheduleEndTime = DateTime::local(day.year(), day.month(), day.day(), endHour);
    s.locationName = QString::fromUtf8(place);
    return s;
}

QStringList labelsOf(const StartCardView& view, const char* name)
{
    QStringList texts;
    if (StartKarte* card = view.card())
        for (QLabel* label : card->findChildren<QLabel*>(QString::fromLatin1(name)))
            texts.append(label->text());
    return texts;
}

// A window for the cards, as the start page would give them.
struct Host {
    Host() : widget(std::make_unique<QWidget>())
    {
        widget->resize(600, 300);
        widget->show();
    }
    QWidget* get() const { return widget.get(); }
    std::unique_ptr<QWidget> widget;
};

TEST(StartCardsTest, my_duty_shows_today_and_the_next_duty)
{
    // Fixed at 01:30 in the night the clocks go forward: today is still the 31st.
    const DateTime now = DateTime::local(2024, 3, 31, 1, 30);
    const QDate today(2024, 3, 31);
    Sources sources;
    sources.roster->days.insert(today, RosterDay{roster::RosterDayStatus::none, {shift(today, 6, 14, "Seelze")}});
    sources.roster->days.insert(today.addDays(3),
                                RosterDay{roster::RosterDayStatus::none, {shift(today.addDays(3), 22, 6, "")}});
    Host host;
    auto* card = new MeinDienstKarte(sources.readers(), fixedClock(now), host.get());
    ASSERT_TRUE(testing::waitUntil([&] { return card->isLoaded(); }));
    ASSERT_EQ(sources.roster->calls.size(), 1);
    EXPECT_EQ(sources.roster->calls.first(), std::make_pair(today, today.addDays(22)));
    ASSERT_TRUE(card->hasContent());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->card()->title(), QStringLiteral("Mein Dienst"));
    EXPECT_EQ(labelsOf(*card, "startCardLineLabel"), QStringList({"Heute", "Nächster Dienst"}));
    EXPECT_EQ(labelsOf(*card, "startCardLineValue"),
              QStringList({"06:00–14:00 · Seelze", "Mi, 03.04. · 22:00–06:00"}));
}

TEST(StartCardsTest, cards_show_nothing_while_empty_failed_or_signed_out)
{
    const DateTime now = DateTime::local(2026, 1, 15, 9, 0);
    struct Case {
        const char* name;
        bool signedIn;
        bool fail;
        bool withDays;
    };
    const Case cases[] = {
        {"signed_out", false, false, true},
        {"failed_load", true, true, true},
        {"no_days", true, false, false},
    };
    for (const Case& c : cases) {
        Sources sources;
        sources.signedIn = c.signedIn;
        sources.roster->fail = c.fail;
        if (c.withDays)
            sources.roster->days.insert(QDate(2026, 1, 15), RosterDay{roster::RosterDayStatus::none,
                                                                      {shift(QDate(2026, 1, 15), 6, 14, "Hof")}});
        Host host;
        auto* duty = new MeinDienstKarte(sources.readers(), fixedClock(now), host.get());
        auto* month = new MeinMonatKarte(sources.readers(), fixedClock(now), host.get());
        auto* chat = new ChatKarte(sources.readers(), fixedClock(now), host.get());
        auto* lists = new WagenlistenKarte(sources.readers(), host.get());
        auto* vehicle = new MeinFahrzeugKarte(sources.readers(), host.get());
        ASSERT_TRUE(testing::waitUntil([&] { return duty->isLoaded() && month->isLoaded(); })) << c.name;
        // Streams: an empty update, or an error, leaves the live cards empty.
        if (c.fail) {
            sources.chats->controller.addError(std::make_exception_ptr(StateError(QStringLiteral("weg"))));
            sources.wagonLists->controller.addError(std::make_exception_ptr(StateError(QStringLiteral("weg"))));
            sources.vehicles->controller.addError(std::make_exception_ptr(StateError(QStringLiteral("weg"))));
        } else {
            sources.chats->controller.add({});
            sources.wagonLists->controller.add({});
            sources.vehicles->controller.add({});
        }
        testing::DashboardHarness::settle();
        for (StartCardView* card : QList<StartCardView*>{duty, month, chat, lists, vehicle}) {
            EXPECT_FALSE(card->hasContent()) << c.name << " " << card->objectName().toStdString();
            EXPECT_FALSE(card->isVisible()) << c.name << " " << card->objectName().toStdString();
        }
        if (!c.signedIn) {
            EXPECT_TRUE(sources.roster->calls.isEmpty());
            EXPECT_FALSE(sources.chats->controller.hasListener());
        }
    }
}

TEST(StartCardsTest, my_month_shows_days_and_hours)
{
    const DateTime now = DateTime::local(2026, 1, 15, 9, 0);
    Sources sources;
    sources.roster->days.insert(QDate(2026, 1, 5),
                                RosterDay{roster::RosterDayStatus::none, {shift(QDate(2026, 1, 5), 6, 13, "")}});
    RosterShift half = shift(QDate(2026, 1, 20), 6, 6, "");
    half.scheduleEndTime = DateTime::local(2026, 1, 20, 6, 30);
    sources.roster->days.insert(QDate(2026, 1, 20), RosterDay{roster::RosterDayStatus::none, {half}});
    Host host;
    auto* card = new MeinMonatKarte(sources.readers(), fixedClock(now), host.get());
    ASSERT_TRUE(testing::waitUntil([&] { return card->isLoaded(); }));
    EXPECT_EQ(sources.roster->calls.first(), std::make_pair(QDate(2026, 1, 1), QDate(2026, 2, 1)));
    ASSERT_TRUE(card->hasContent());
    EXPECT_EQ(card->card()->title(), QStringLiteral("Mein Monat · Januar"));
    EXPECT_EQ(labelsOf(*card, "startCardLineValue"), QStringList({"2 geplant, 1 erledigt", "7,5 h laut Dienstplan"}));
}

TEST(StartCardsTest, chat_follows_the_live_list)
{
    const DateTime now = DateTime::local(2026, 1, 7, 10, 0);
    Sources sources;
    Host host;
    auto* card = new ChatKarte(sources.readers(), fixedClock(now), host.get());
    EXPECT_FALSE(card->hasContent());
    sources.chats->controller.add(
        {VeylRecord{QStringLiteral("c1"),
                    {{QStringLiteral("participantNames"), VeylMap{{QStringLiteral("u2"), "Anna"}}},
                     {QStringLiteral("lastMessageTime"), DateTime::local(2026, 1, 6, 23, 59)},
                     {QStringLiteral("lastSenderId"), "u2"}}}});
    ASSERT_TRUE(card->hasContent());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(labelsOf(*card, "startCardLineLabel"), QStringList({"gestern"}));
    EXPECT_EQ(labelsOf(*card, "startCardLineValue"), QStringList({"Anna · neue Nachricht"}));
    sources.chats->controller.add({});
    EXPECT_FALSE(card->hasContent());
    EXPECT_FALSE(card->isVisible());
}

TEST(StartCardsTest, saved_wagon_lists_and_my_vehicle)
{
    Sources sources;
    Host host;
    auto* lists = new WagenlistenKarte(sources.readers(), host.get());
    EXPECT_EQ(sources.wagonLists->received, false);
    EXPECT_EQ(sources.wagonLists->limit, 3);
    sources.wagonLists->controller.add({SavedWagonList{QStringLiteral("l1"), std::nullopt, {}, 12}});
    ASSERT_TRUE(lists->hasContent());
    EXPECT_EQ(lists->card()->title(), QStringLiteral("Gespeicherte Wagenlisten"));
    EXPECT_EQ(labelsOf(*lists, "startCardLineValue"), QStringList({"12 Wagen"}));

    auto* vehicle = new MeinFahrzeugKarte(sources.readers(), host.get());
    sources.vehicles->controller.add({VeylRecord{QStringLiteral("v1"),
                                                 {{QStringLiteral("make"), "VW"},
                                                  {QStringLiteral("model"), "Caddy"},
                                                  {QStringLiteral("licensePlate"), "N-KA 123"},
                                                  {QStringLiteral("currentMileage"), 123456}}}});
    ASSERT_TRUE(vehicle->hasContent());
    EXPECT_EQ(labelsOf(*vehicle, "startCardLineValue"), QStringList({"VW Caddy", "N-KA 123", "123.456 km"}));
}

TEST(StartCardsTest, a_tap_opens_the_card_destination_through_the_shell_scope)
{
    Sources sources;
    auto host = std::make_unique<QWidget>();
    QStringList selected;
    VeylShellScope::Data data;
    data.select = [&selected](const QString& id) { selected.append(id); };
    data.spec = testing::testSpec();
    VeylShellScope::attach(host.get(), data);
    auto* card = new MeinFahrzeugKarte(sources.readers(), host.get());
    host->resize(500, 200);
    host->show();
    sources.vehicles->controller.add({VeylRecord{QStringLiteral("v1"), {{QStringLiteral("make"), "VW"}}}});
    ASSERT_TRUE(card->hasContent());
    card->card()->resize(400, 120);
    QTest::mouseClick(card->card(), Qt::LeftButton, {}, QPoint(20, 20));
    testing::DashboardHarness::settle();
    EXPECT_EQ(selected, QStringList({"myVehicle"}));
    QTest::keyClick(card->card(), Qt::Key_Return);
    testing::DashboardHarness::settle();
    EXPECT_EQ(selected, QStringList({"myVehicle", "myVehicle"}));

    // Outside a scope a tap only reports.
    auto* lone = new StartKarte(QStringLiteral("list_alt"), QStringLiteral("Frei"), QStringLiteral("roster"));
    std::unique_ptr<StartKarte> owner(lone);
    QStringList reported;
    QObject::connect(lone, &StartKarte::activated, [&reported](const QString& id) { reported.append(id); });
    lone->activate();
    EXPECT_EQ(reported, QStringList({"roster"}));
}

TEST(StartCardsTest, builders_read_the_readers_provided_above_their_parent)
{
    Sources sources;
    QWidget homePage;
    auto* content = new QWidget(&homePage);
    QWidget elsewhere;

    // Outside the provider (or without a parent) a card reads nothing.
    std::unique_ptr<QWidget> orphan(chatStartKarte(nullptr));
    EXPECT_FALSE(static_cast<StartCardView*>(orphan.get())->hasContent());
    chatStartKarte(&elsewhere);
    EXPECT_FALSE(sources.chats->controller.hasListener());

    provideStartCardReaders(&homePage, sources.readers());
    chatStartKarte(content);
    EXPECT_TRUE(sources.chats->controller.hasListener());
    std::unique_ptr<QWidget> vehicle(meinFahrzeugStartKarte(content));
    EXPECT_TRUE(sources.vehicles->controller.hasListener());
    vehicle.reset();
    EXPECT_FALSE(sources.vehicles->controller.hasListener());
}

} // namespace
} // namespace veyl::start_cards
