// Finding a swapped shift in a raw roster day, its label, its linked runs,
// and the day after shifts were taken out and added.
#include "swap/shift_swap_roster.h"

#include <gtest/gtest.h>

namespace veyl::swap::shift_swap_roster_test {
namespace {

using dispatch::TrainRun;

const QString kDayKey = QStringLiteral("20260310");
const DateTime kDay = DateTime::local(2026, 3, 10);

DateTime at(int hour, int minute = 0) { return DateTime::local(2026, 3, 10, hour, minute); }

VeylMap planned(const DateTime& start, const DateTime& end, const QString& client = QStringLiteral("DB Cargo"))
{
    return VeylMap{{"clientName", client},
                   {"scheduleStartTime", start.toIso8601String()},
                   {"scheduleEndTime", end.toIso8601String()}};
}

VeylMap dayOf(std::initializer_list<VeylMap> shifts)
{
    VeylList list;
    for (const VeylMap& shift : shifts)
        list.emplace_back(shift);
    return VeylMap{{"shifts", list}};
}

TrainRun run(const char* id, const char* number, const DateTime& departure, const char* driver,
             const char* kastelor = nullptr)
{
    TrainRun r;
    r.id = QString::fromLatin1(id);
    r.trainNumber = QString::fromLatin1(number);
    r.scheduledDeparture = departure;
    r.scheduledArrival = departure.add(std::chrono::hours(2));
    if (driver)
        r.driverId = QString::fromLatin1(driver);
    if (kastelor)
        r.kastelorId = QString::fromLatin1(kastelor);
    return r;
}

TEST(ShiftDocumentLabelTest, time_and_client_cut_to_eighty_code_points)
{
    const QString seventyTwo(72, u'x');
    // "06:00 · " is eight code points; the name fills the rest.
    EXPECT_EQ(ShiftDocumentLabel::of(seventyTwo, at(6)), QStringLiteral("06:00 \u00b7 ") + seventyTwo);
    // One more: the 81st code point goes, and the blank before it too.
    const QString seventyOneThenBlank = QString(71, u'x') + QStringLiteral(" y");
    EXPECT_EQ(ShiftDocumentLabel::of(seventyOneThenBlank, at(6)), QStringLiteral("06:00 \u00b7 ") + QString(71, u'x'));
    // A character outside the basic plane counts once.
    const QString emoji = QString::fromUcs4(U"\U0001F686");
    const std::optional<QString> wide = ShiftDocumentLabel::of(QString(71, u'x') + emoji + u'z', at(6));
    ASSERT_TRUE(wide);
    EXPECT_TRUE(wide->endsWith(emoji));
    EXPECT_EQ(wide->toUcs4().size(), 80);

    EXPECT_EQ(ShiftDocumentLabel::of(std::nullopt, at(6, 5)), QStringLiteral("06:05"));
    EXPECT_EQ(ShiftDocumentLabel::of(QStringLiteral("  RheinCargo "), std::nullopt), QStringLiteral("RheinCargo"));
    EXPECT_EQ(ShiftDocumentLabel::of(QStringLiteral("   "), std::nullopt), std::nullopt);
    EXPECT_EQ(ShiftDocumentLabel::of(std::nullopt, std::nullopt), std::nullopt);
}

TEST(ShiftSwapRosterTest, planned_times_from_timestamps_and_texts)
{
    VeylMap shift{{"scheduleStartTime", at(6)}, {"scheduleEndTime", QStringLiteral("2026-03-10T14:30:00")}};
    EXPECT_EQ(ShiftSwapRoster::planTimes(shift), std::make_pair(std::optional(at(6)), std::optional(at(14, 30))));
    shift.insert(QStringLiteral("scheduleStartTime"), QStringLiteral("sechs Uhr"));
    shift.insert(QStringLiteral("scheduleEndTime"), QString());
    EXPECT_EQ(ShiftSwapRoster::planTimes(shift), std::make_pair(std::optional<DateTime>(), std::optional<DateTime>()));
    EXPECT_EQ(ShiftSwapRoster::label(VeylMap{{"clientName", 5}, {"scheduleStartTime", at(22)}}),
              QStringLiteral("22:00"));
}

TEST(ShiftSwapRosterTest, slot_of_a_shift_and_whether_it_is_still_there)
{
    const VeylMap day = dayOf({planned(at(6), at(14)), planned(at(18), at(23, 45), QStringLiteral("SBB"))});
    const std::optional<ShiftSwapShift> second = ShiftSwapRoster::slotOf(day, kDayKey, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->startMinuteOfDay, 18 * 60);
    EXPECT_EQ(second->endMinuteOfDay, 23 * 60 + 45);
    EXPECT_EQ(second->label, QStringLiteral("18:00 \u00b7 SBB"));
    EXPECT_EQ(ShiftSwapRoster::labels(day),
              (QList<std::optional<QString>>{QStringLiteral("06:00 \u00b7 DB Cargo"), QStringLiteral("18:00 \u00b7 SBB")}));

    EXPECT_FALSE(ShiftSwapRoster::slotOf(day, kDayKey, 2));
    EXPECT_FALSE(ShiftSwapRoster::slotOf(day, kDayKey, -1));
    EXPECT_FALSE(ShiftSwapRoster::slotOf(day, QStringLiteral("20260230"), 0));

    // The label may change, the times may not.
    EXPECT_TRUE(ShiftSwapRoster::stillThere(dayOf({planned(at(6), at(14), QStringLiteral("Andere"))}),
                                            *ShiftSwapRoster::slotOf(day, kDayKey, 0)));
    EXPECT_FALSE(ShiftSwapRoster::stillThere(dayOf({planned(at(6), at(15))}),
                                             *ShiftSwapRoster::slotOf(day, kDayKey, 0)));
    VeylMap unparsable = planned(at(6), at(14));
    unparsable.insert(QStringLiteral("scheduleStartTime"), QStringLiteral("2026-03-10T6 Uhr"));
    EXPECT_FALSE(ShiftSwapRoster::slotOf(dayOf({unparsable}), kDayKey, 0));
    EXPECT_FALSE(ShiftSwapRoster::stillThere(dayOf({unparsable}), *ShiftSwapRoster::slotOf(day, kDayKey, 0)));
}

TEST(ShiftSwapRosterTest, recorded_runs_alone_are_no_actual_data)
{
    VeylMap shift = planned(at(6), at(14));
    shift.insert(QStringLiteral("trainRuns"), VeylList{VeylMap{{"trainNumber", " 47110 "}}, VeylValue(3), VeylMap{}});
    EXPECT_FALSE(ShiftSwapRoster::hasActuals(shift, kDay));
    EXPECT_EQ(ShiftSwapRoster::trainNumbers(shift), QSet<QString>{QStringLiteral("47110")});
    shift.insert(QStringLiteral("startTime"), at(6, 10).toIso8601String());
    EXPECT_TRUE(ShiftSwapRoster::hasActuals(shift, kDay));
    EXPECT_TRUE(ShiftSwapRoster::trainNumbers(VeylMap{{"trainRuns", "47110"}}).isEmpty());
}

TEST(ShiftSwapRosterTest, runs_linked_by_time_or_by_train_number)
{
    VeylMap shift = planned(at(6), at(14));
    const QSet<QString> person{QStringLiteral("u1"), QStringLiteral("tf1")};
    const QList<TrainRun> runs{
        run("atStart", "1", at(6), "tf1"),
        run("atEnd", "2", at(14), "u1"),
        run("asKastelor", "3", at(9), "other", " u1 "),
        run("foreign", "4", at(9), "other", "other2"),
        run("otherDay", "5", DateTime::local(2026, 3, 11, 9), "u1"),
    };
    const auto ids = [](const QList<LinkedRun>& linked) {
        QStringList result;
        for (const LinkedRun& l : linked)
            result.append(l.run.id + (l.asDriver ? QStringLiteral(":driver") : QStringLiteral(":kastelor")));
        return result;
    };
    EXPECT_EQ(ids(ShiftSwapRoster::linkedRuns(shift, kDay, runs, person)),
              (QStringList{QStringLiteral("atStart:driver"), QStringLiteral("asKastelor:kastelor")}));

    shift.insert(QStringLiteral("trainRuns"), VeylList{VeylMap{{"trainNumber", "2"}}});
    EXPECT_EQ(ids(ShiftSwapRoster::linkedRuns(shift, kDay, runs, person)),
              (QStringList{QStringLiteral("atStart:driver"), QStringLiteral("atEnd:driver"),
                           QStringLiteral("asKastelor:kastelor")}));

    // Without planned times only the named runs belong.
    VeylMap unplanned{{"trainRuns", VeylList{VeylMap{{"trainNumber", "2"}}}}};
    EXPECT_EQ(ids(ShiftSwapRoster::linkedRuns(unplanned, kDay, runs, person)),
              QStringList{QStringLiteral("atEnd:driver")});
}

TEST(ShiftSwapRosterTest, the_day_after_shifts_were_taken_out_and_added)
{
    const VeylMap incoming = planned(at(18), at(22), QStringLiteral("Neu"));
    struct Case {
        const char* name;
        std::optional<VeylMap> day;
        QList<int> remove;
        QList<int> expectedIndexes;
        QStringList expectedClients;
    };
    VeylMap placeholderWithRuns{{"trainRuns", VeylList{VeylMap{{"trainNumber", "9"}}}}};
    const Case cases[] = {
        {"no_day", std::nullopt, {}, {0}, {QStringLiteral("Neu")}},
        {"only_a_placeholder", dayOf({VeylMap{{"clientName", " "}, {"isCancelled", false}}}), {}, {0},
         {QStringLiteral("Neu")}},
        {"one_real_shift", dayOf({planned(at(6), at(14))}), {}, {1},
         {QStringLiteral("DB Cargo"), QStringLiteral("Neu")}},
        {"a_placeholder_with_recorded_runs_stays", dayOf({placeholderWithRuns}), {}, {1},
         {QString(), QStringLiteral("Neu")}},
        {"the_removed_one_makes_room", dayOf({planned(at(6), at(14)), planned(at(15), at(17), QStringLiteral("B"))}),
         {0}, {1}, {QStringLiteral("B"), QStringLiteral("Neu")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RosterAfter after = ShiftSwapRoster::after(c.day, at(12), {incoming}, c.remove);
        EXPECT_EQ(after.addedIndexes, c.expectedIndexes);
        QStringList clients;
        for (const VeylValue& shift : after.fields.value(u"shifts").toList())
            clients.append(shift.toMap().value(u"clientName").isText()
                               ? shift.toMap().value(u"clientName").toText()
                               : QString());
        EXPECT_EQ(clients, c.expectedClients);
    }

    // Removing without adding keeps even placeholders.
    const RosterAfter removed =
        ShiftSwapRoster::after(dayOf({VeylMap{}, planned(at(6), at(14))}), kDay, {}, {1});
    EXPECT_TRUE(removed.addedIndexes.isEmpty());
    EXPECT_EQ(removed.fields.value(u"shifts").toList().size(), 1u);
}

} // namespace
} // namespace veyl::swap::shift_swap_roster_test
