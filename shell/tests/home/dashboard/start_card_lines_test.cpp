#include "home/start_cards/start_card_lines.h"

#include <gtest/gtest.h>

namespace veyl::start_cards {
namespace {

using start_cards::readers::RosterDay;
using start_cards::readers::RosterDays;
using start_cards::readers::RosterShift;
using start_cards::readers::SavedWagonList;
using roster::RosterDayStatus;

RosterShift shift(QDate date, int startHour, int startMinute, int endHour, int endMinute, const char* place = "")
{
    RosterShift s;
    s.scheduleStartTime = DateTime::local(date.year(), date.month(), date.day(), startHour, startMinute);
    s.scheduleEndTime = DateTime::local(date.year(), date.month(), date.day(), endHour, endMinute);
    s.locationName = QString::fromUtf8(place);
    return s;
}

RosterDay duty(QList<RosterShift> shifts, RosterDayStatus status = RosterDayStatus::none)
{
    return RosterDay{status, std::move(shifts)};
}

TEST(StartCardTextsTest, day_without_duty_names_its_status)
{
    struct Case {
        const char* name;
        RosterDayStatus status;
        const char* expected;
    };
    const Case cases[] = {
        {"off", RosterDayStatus::off, "frei"},
        {"vacation", RosterDayStatus::vacation, "Urlaub"},
        {"wish_off", RosterDayStatus::wishOff, "wunschfrei"},
        {"cancelled", RosterDayStatus::cancelled, "Dienst ausgefallen"},
        {"available", RosterDayStatus::available, "verfügbar, nicht verplant"},
        {"sick", RosterDayStatus::sick, "kein Dienst"},
        {"none_without_shift", RosterDayStatus::none, "kein Dienst"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ohneDienst(c.status), QString::fromUtf8(c.expected)) << c.name;
}

TEST(StartCardTextsTest, short_day_and_shift_times)
{
    EXPECT_EQ(tagKurz(QDate(2026, 1, 5)), QStringLiteral("Mo, 05.01."));
    EXPECT_EQ(tagKurz(QDate(2026, 1, 11)), QStringLiteral("So, 11.01."));
    const QDate day(2026, 1, 5);
    RosterShift unplanned;
    unplanned.locationName = QStringLiteral("ignored for times");
    const RosterDay twoShifts = duty({shift(day, 6, 0, 14, 0), unplanned, shift(day, 18, 0, 22, 0)});
    EXPECT_EQ(schichten(twoShifts), QStringLiteral("06:00–14:00 + 18:00–22:00"));
    EXPECT_EQ(uhr(std::nullopt), QString());
}

TEST(StartCardTextsTest, place_prefers_any_location_over_a_client)
{
    const QDate day(2026, 1, 5);
    RosterShift first = shift(day, 6, 0, 14, 0);
    first.clientName = QStringLiteral("Kunde A");
    RosterShift second = shift(day, 18, 0, 22, 0, "  ");
    RosterShift third;
    third.locationName = QStringLiteral("Seelze");
    EXPECT_EQ(wo(duty({first, second, third})), QStringLiteral("Seelze"));
    EXPECT_EQ(wo(duty({first, second})), QStringLiteral("Kunde A"));
    EXPECT_EQ(wo(duty({})), QString());
}

TEST(StartCardTextsTest, shift_minutes)
{
    struct Case {
        const char* name;
        int sh, sm, eh, em;
        qint64 expected;
    };
    const Case cases[] = {
        {"day_shift", 6, 0, 14, 0, 480},
        {"across_midnight", 22, 0, 6, 0, 480},
        {"equal_times_count_a_whole_day", 8, 0, 8, 0, 1440},
        {"one_minute", 8, 0, 8, 1, 1},
    };
    const QDate day(2026, 1, 5);
    for (const Case& c : cases)
        EXPECT_EQ(schichtMinuten(shift(day, c.sh, c.sm, c.eh, c.em)), c.expected) << c.name;
    RosterShift open = shift(day, 6, 0, 14, 0);
    open.scheduleEndTime.reset();
    EXPECT_EQ(schichtMinuten(open), 0);
}

TEST(StartCardTextsTest, hours_and_kilometres_in_german_form)
{
    struct Case {
        const char* name;
        qint64 minutes;
        const char* expected;
    };
    const Case cases[] = {
        {"half_hour", 450, "7,5"},      {"whole", 9600, "160"},       {"zero", 0, "0"},
        {"grouped", 74430, "1.240,5"}, {"rounds_half_up", 3, "0,1"}, {"rounds_down", 2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stundenAusMinuten(c.minutes), QString::fromLatin1(c.expected)) << c.name;
    EXPECT_EQ(kilometer(123456), QStringLiteral("123.456"));
    EXPECT_EQ(kilometer(999.6), QStringLiteral("1.000"));
    EXPECT_EQ(kilometer(12), QStringLiteral("12"));
    EXPECT_EQ(kilometer(1234567), QStringLiteral("1.234.567"));
}

TEST(StartCardTextsTest, when_a_message_came)
{
    const DateTime now = DateTime::local(2026, 1, 7, 10, 0);
    EXPECT_EQ(wann(DateTime::local(2026, 1, 7, 0, 0), now), QStringLiteral("00:00"));
    EXPECT_EQ(wann(DateTime::local(2026, 1, 7, 9, 5), now), QStringLiteral("09:05"));
    EXPECT_EQ(wann(DateTime::local(2026, 1, 6, 23, 59), now), QStringLiteral("gestern"));
    EXPECT_EQ(wann(DateTime::local(2026, 1, 6, 0, 0), now), QStringLiteral("gestern"));
    EXPECT_EQ(wann(DateTime::local(2026, 1, 5, 23, 59), now), QStringLiteral("05.01."));
    // The day after the clocks went forward has a yesterday of 23 hours.
    EXPECT_EQ(wann(DateTime::local(2024, 3, 31, 0, 30), DateTime::local(2024, 4, 1, 9, 0)), QStringLiteral("gestern"));
    EXPECT_EQ(wann(DateTime::local(2024, 3, 30, 23, 30), DateTime::local(2024, 4, 1, 9, 0)), QStringLiteral("30.03."));
}

TEST(MeinDienstLinesTest, today_and_the_next_duty)
{
    const QDate today(2026, 1, 5);
    RosterDays days;
    days.insert(today, duty({shift(today, 6, 0, 14, 0, "Nürnberg Rbf")}));
    days.insert(today.addDays(1), duty({shift(today.addDays(1), 6, 0, 14, 0)}, RosterDayStatus::vacation));
    days.insert(today.addDays(2), duty({}));
    days.insert(today.addDays(3), duty({shift(today.addDays(3), 22, 0, 6, 0, "Seelze")}));
    days.insert(today.addDays(4), duty({shift(today.addDays(4), 6, 0, 14, 0)}));
    EXPECT_EQ(meinDienstZeilen(days, today),
              (QList<Zeile>{{QStringLiteral("Heute"), QStringLiteral("06:00–14:00 · Nürnberg Rbf"), true},
                            {QStringLiteral("Nächster Dienst"), QStringLiteral("Do, 08.01. · 22:00–06:00 · Seelze"),
                             false}}));
}

TEST(MeinDienstLinesTest, what_today_shows_without_duty)
{
    const QDate today(2026, 1, 5);
    RosterDays sick;
    sick.insert(today, duty({shift(today, 6, 0, 14, 0)}, RosterDayStatus::sick));
    EXPECT_EQ(meinDienstZeilen(sick, today),
              (QList<Zeile>{{QStringLiteral("Heute"), QStringLiteral("kein Dienst"), false}}));

    RosterDays vacation;
    vacation.insert(today, duty({shift(today, 6, 0, 14, 0)}, RosterDayStatus::vacation));
    EXPECT_EQ(meinDienstZeilen(vacation, today).first().value, QStringLiteral("Urlaub"));

    RosterDays onlyNext;
    onlyNext.insert(today.addDays(2), duty({shift(today.addDays(2), 6, 0, 14, 0)}));
    EXPECT_EQ(meinDienstZeilen(onlyNext, today),
              (QList<Zeile>{{QStringLiteral("Heute"), QStringLiteral("kein Eintrag im Dienstplan"), false},
                            {QStringLiteral("Nächster Dienst"), QStringLiteral("Mi, 07.01. · 06:00–14:00"), false}}));

    RosterDays nothingAhead;
    nothingAhead.insert(today.addDays(1), duty({}, RosterDayStatus::off));
    EXPECT_TRUE(meinDienstZeilen(nothingAhead, today).isEmpty());
    EXPECT_TRUE(meinDienstZeilen({}, today).isEmpty());
}

TEST(MeinMonatLinesTest, counts_duty_days_done_and_planned_minutes)
{
    const QDate today(2026, 1, 15);
    RosterDays days;
    days.insert(QDate(2026, 1, 2), duty({shift(QDate(2026, 1, 2), 6, 0, 14, 0), shift(QDate(2026, 1, 2), 18, 0, 22, 0)}));
    days.insert(today, duty({shift(today, 22, 0, 6, 0)}));
    days.insert(QDate(2026, 1, 20), duty({shift(QDate(2026, 1, 20), 6, 0, 13, 30)}));
    days.insert(QDate(2026, 1, 21), duty({shift(QDate(2026, 1, 21), 6, 0, 14, 0)}, RosterDayStatus::vacation));
    days.insert(QDate(2026, 1, 22), duty({}));
    const MonatsZahlen zahlen = MonatsZahlen::aus(days, today);
    EXPECT_EQ(zahlen, (MonatsZahlen{3, 2, 480 + 240 + 480 + 450}));
    EXPECT_EQ(meinMonatZeilen(zahlen),
              (QList<Zeile>{{QStringLiteral("Diensttage"), QStringLiteral("3 geplant, 2 erledigt"), true},
                            {QStringLiteral("Stunden"), QStringLiteral("27,5 h laut Dienstplan"), false}}));
    EXPECT_EQ(meinMonatTitel(3), QStringLiteral("Mein Monat · März"));
    EXPECT_TRUE(meinMonatZeilen(MonatsZahlen::aus({{today, duty({}, RosterDayStatus::off)}}, today)).isEmpty());
    EXPECT_EQ(meinMonatZeilen({1, 1, 450}).last().value, QStringLiteral("7,5 h laut Dienstplan"));
    EXPECT_EQ(meinMonatZeilen({20, 0, 9600}).last().value, QStringLiteral("160 h laut Dienstplan"));
}

VeylRecord chat(const char* id, VeylMap data)
{
    return VeylRecord{QString::fromLatin1(id), std::move(data)};
}

TEST(ChatLinesTest, names_times_and_who_wrote_last)
{
    const DateTime now = DateTime::local(2026, 1, 7, 10, 0);
    const QList<VeylRecord> chats{
        chat("group", {{QStringLiteral("isGroup"), true},
                       {QStringLiteral("groupName"), "Schicht Nord"},
                       {QStringLiteral("lastMessageTime"), DateTime::local(2026, 1, 7, 9, 30)},
                       {QStringLiteral("lastSenderId"), "u2"}}),
        chat("direct", {{QStringLiteral("participantNames"),
                         VeylMap{{QStringLiteral("u2"), "Anna"}, {QStringLiteral("me"), "Ich"},
                                 {QStringLiteral("u3"), "Bernd"}}},
                        {QStringLiteral("lastMessageTime"), DateTime::local(2026, 1, 6, 23, 59)},
                        {QStringLiteral("lastSenderId"), "me"}}),
        chat("never_written", {{QStringLiteral("groupName"), "Leer"}}),
        chat("nameless", {{QStringLiteral("participantNames"), VeylMap{{QStringLiteral("me"), "Ich"}}},
                          {QStringLiteral("lastMessageTime"), DateTime::local(2026, 1, 5, 8, 0)}}),
        chat("fourth", {{QStringLiteral("lastMessageTime"), DateTime::local(2026, 1, 4, 8, 0)}}),
    };
    EXPECT_EQ(chatZeilen(chats, QStringLiteral("me"), now),
              (QList<Zeile>{{QStringLiteral("09:30"), QStringLiteral("Schicht Nord · neue Nachricht"), true},
                            {QStringLiteral("gestern"), QStringLiteral("Bernd · du hast geantwortet"), false},
                            {QStringLiteral("05.01."), QStringLiteral("Chat · neue Nachricht"), true}}));
}

TEST(ChatLinesTest, group_without_name_falls_back_to_members_then_chat)
{
    const DateTime now = DateTime::local(2026, 1, 7, 10, 0);
    const QList<VeylRecord> chats{
        chat("a", {{QStringLiteral("isGroup"), true},
                   {QStringLiteral("groupName"), " "},
                   {QStringLiteral("participantNames"), VeylMap{{QStringLiteral("u2"), "Anna"}}},
                   {QStringLiteral("lastMessageTime"), "kaputt"}}),
        chat("b", {{QStringLiteral("isGroup"), false},
                   {QStringLiteral("groupName"), "Alte Gruppe"},
                   {QStringLiteral("lastMessageTime"), DateTime::local(2026, 1, 7, 8, 0)}}),
    };
    const QList<Zeile> lines = chatZeilen(chats, QStringLiteral("me"), now);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], (Zeile{QString(), QStringLiteral("Anna · neue Nachricht"), true}));
    EXPECT_EQ(lines[1].value, QStringLiteral("Alte Gruppe · neue Nachricht"));
}

TEST(WagonListLinesTest, creation_time_train_route_and_wagons)
{
    const QList<SavedWagonList> lists{
        {QStringLiteral("l1"), DateTime::local(2026, 1, 5, 8, 15),
         VeylMap{{QStringLiteral("zugnummer"), " 47110 "}, {QStringLiteral("von"), "Nürnberg Rbf"},
                 {QStringLiteral("nach"), "München Nord"}},
         23},
        {QStringLiteral("l2"), DateTime::utc(2026, 1, 4, 12, 0),
         VeylMap{{QStringLiteral("zugnummer"), ""}, {QStringLiteral("zugNr"), "4711"}, {QStringLiteral("nach"), "Hof"}},
         5},
        {QStringLiteral("l3"), std::nullopt, VeylMap{}, 12},
    };
    EXPECT_EQ(wagenlistenZeilen(lists),
              (QList<Zeile>{
                  {QStringLiteral("05.01. 08:15"), QStringLiteral("47110 · Nürnberg Rbf – München Nord · 23 Wagen"), false},
                  {QStringLiteral("04.01. 13:00"), QStringLiteral("4711 · Hof · 5 Wagen"), false},
                  {QString(), QStringLiteral("12 Wagen"), false}}));
    EXPECT_TRUE(wagenlistenZeilen({}).isEmpty());
}

TEST(VehicleLinesTest, first_vehicle_with_mileage)
{
    const QList<VeylRecord> vehicles{
        {QStringLiteral("v1"),
         {{QStringLiteral("make"), "VW"},
          {QStringLiteral("model"), "Caddy"},
          {QStringLiteral("licensePlate"), "N-KA 123"},
          {QStringLiteral("currentMileage"), 123456}}},
        {QStringLiteral("v2"), {{QStringLiteral("make"), "Opel"}}},
    };
    EXPECT_EQ(fahrzeugZeilen(vehicles),
              (QList<Zeile>{{QStringLiteral("Fahrzeug"), QStringLiteral("VW Caddy"), true},
                            {QStringLiteral("Kennzeichen"), QStringLiteral("N-KA 123"), false},
                            {QStringLiteral("Kilometerstand"), QStringLiteral("123.456 km"), false}}));
    EXPECT_EQ(fahrzeugZeilen({{QStringLiteral("v3"), {{QStringLiteral("model"), "Vito"}}}}).first().value,
              QStringLiteral("Vito"));
    EXPECT_TRUE(fahrzeugZeilen({}).isEmpty());
}

} // namespace
} // namespace veyl::start_cards
