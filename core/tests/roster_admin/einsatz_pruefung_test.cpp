// The assignment check: what a dispatcher should know before giving one
// person shifts and runs on a day.
#include "roster_admin/einsatz_pruefung.h"

#include <gtest/gtest.h>

#include <chrono>

namespace veyl::roster_admin::einsatz_pruefung_test {
namespace {

using namespace std::chrono_literals;
using dispatch::TrainRun;
using staff::AssignmentBusy;

const DateTime kDay = DateTime::local(2026, 3, 10);

// A wall-clock time, `days` days after the checked day.
DateTime at(int days, int hour, int minute = 0) { return DateTime::local(2026, 3, 10 + days, hour, minute); }

VeylMap shift(const DateTime& start, const DateTime& end)
{
    return EinsatzPruefung::planSchicht(start, end, QStringLiteral("DB Cargo"));
}

VeylMap dayOf(std::initializer_list<VeylMap> shifts, const char* status = "none")
{
    VeylList list;
    for (const VeylMap& s : shifts)
        list.emplace_back(s);
    return VeylMap{{"dayStatus", status}, {"shifts", list}};
}

TrainRun run(const char* id, const char* number, const DateTime& departure, const DateTime& arrival,
             std::optional<QString> series = std::nullopt)
{
    TrainRun r;
    r.id = QString::fromLatin1(id);
    r.trainNumber = QString::fromLatin1(number);
    r.scheduledDeparture = departure;
    r.scheduledArrival = arrival;
    r.status = dispatch::TrainRunStatus::approved;
    r.driverId = QStringLiteral("u1");
    r.locoSeries = std::move(series);
    return r;
}

staff::TrainDriver record()
{
    staff::TrainDriver driver;
    driver.id = QStringLiteral("tf1");
    driver.firebaseUserId = QStringLiteral("u1");
    driver.vehicleSeries = {QStringLiteral("185")};
    return driver;
}

EinsatzFrage question()
{
    EinsatzFrage frage;
    frage.kennungen = {QStringLiteral("u1"), QStringLiteral("tf1")};
    frage.tag = kDay.add(9h);
    frage.gruendeZeigen = true;
    return frage;
}

QStringList texts(const PlanningHints& hints)
{
    QStringList result;
    for (const auto& hint : hints)
        result.append(hint->toString());
    return result;
}

TEST(EinsatzPruefungTest, an_unreadable_roster_is_said_and_qualification_still_checked)
{
    EinsatzFrage frage = question();
    frage.dienstplanFehler = true;
    frage.tagDokument = dayOf({}, "urlaub");
    frage.akte = record();
    frage.akte->licenseValidUntil = at(-1, 0);
    frage.neueSchichten = {shift(at(0, 6), at(0, 14))};
    const PlanningHints hints = EinsatzPruefung::pruefen(frage);
    EXPECT_EQ(texts(hints), (QStringList{QStringLiteral("AssignmentRosterUnknown"),
                                         QStringLiteral("AssignmentQualification(licence, )")}));
    EXPECT_FALSE(hints.first()->excludes());
}

TEST(EinsatzPruefungTest, absence_reasons_only_for_those_who_may_see_them)
{
    struct Case {
        const char* status;
        bool reasons;
        QStringList expected;
    };
    const Case cases[] = {
        {"urlaub", true, {QStringLiteral("AssignmentAbsent(vacation)")}},
        {"urlaub", false, {QStringLiteral("AssignmentAbsent(unavailable)")}},
        {"krank", true, {QStringLiteral("AssignmentAbsent(sick)")}},
        {"frei", true, {QStringLiteral("AssignmentAbsent(off)")}},
        {"wunschfrei", false, {QStringLiteral("AssignmentAbsent(unavailable)")}},
        {"verfuegbar", true, {}},
        {"none", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EinsatzFrage frage = question();
        frage.tagDokument = dayOf({}, c.status);
        frage.gruendeZeigen = c.reasons;
        const PlanningHints hints = EinsatzPruefung::pruefen(frage);
        EXPECT_EQ(texts(hints), c.expected);
        if (!hints.isEmpty()) {
            EXPECT_TRUE(hints.first()->excludes());
        }
    }
}

TEST(EinsatzPruefungTest, only_new_rest_violations_count)
{
    // The day before ends at 22:00: a start at 06:00 leaves 8 hours of rest.
    const VeylMap lateShift = dayOf({shift(at(-1, 14), at(-1, 22))});

    EinsatzFrage fresh = question();
    fresh.vortag = lateShift;
    fresh.neueSchichten = {shift(at(0, 6), at(0, 10))};
    const PlanningHints hints = EinsatzPruefung::pruefen(fresh);
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(*hints.first(), staff::AssignmentWorkingTime(staff::AssignmentWorkingTimeKind::restBefore, 8h, 11h));
    EXPECT_FALSE(hints.first()->excludes());

    // Already too short before the change: no note, though the day grows.
    EinsatzFrage already = fresh;
    already.tagDokument = dayOf({shift(at(0, 6), at(0, 9))});
    already.neueSchichten = {shift(at(0, 11), at(0, 13))};
    EXPECT_TRUE(EinsatzPruefung::pruefen(already).isEmpty());

    // Rest towards the next day counts on its own.
    EinsatzFrage late = question();
    late.folgetag = dayOf({shift(at(1, 6), at(1, 14))});
    late.neueSchichten = {shift(at(0, 17), at(0, 23))};
    EXPECT_EQ(texts(EinsatzPruefung::pruefen(late)),
              QStringList{QStringLiteral("AssignmentWorkingTime(restAfter, 420 min, 660 min)")});
}

TEST(EinsatzPruefungTest, a_too_long_day_is_a_note_and_breaks_never_are)
{
    EinsatzFrage frage = question();
    frage.tagDokument = dayOf({shift(at(0, 5), at(0, 11))});
    frage.neueSchichten = {shift(at(0, 12), at(0, 18))};
    EXPECT_EQ(texts(EinsatzPruefung::pruefen(frage)),
              QStringList{QStringLiteral("AssignmentWorkingTime(dailyTooLong, 720 min, 600 min)")});

    // Eight hours without any break give break warnings, never notes.
    EinsatzFrage breaks = question();
    breaks.neueSchichten = {shift(at(0, 6), at(0, 14))};
    EXPECT_TRUE(EinsatzPruefung::pruefen(breaks).isEmpty());
}

TEST(EinsatzPruefungTest, overlaps_give_one_busy_note)
{
    EinsatzFrage frage = question();
    frage.tagDokument = dayOf({shift(at(0, 8), at(0, 12))});
    frage.aktuelleFahrten = {run("r1", "4711", at(0, 9), at(0, 11))};
    frage.neueFahrten = {run("r2", "4712", at(0, 10), at(0, 12)), run("r3", "4713", at(0, 10, 30), at(0, 11, 30))};
    frage.neueSchichten = {shift(at(0, 9), at(0, 13))};
    const PlanningHints hints = EinsatzPruefung::pruefen(frage);
    ASSERT_EQ(hints.size(), 1) << texts(hints).join(u' ').toStdString();
    const auto* busy = dynamic_cast<const AssignmentBusy*>(hints.first().get());
    ASSERT_TRUE(busy);
    EXPECT_TRUE(busy->excludes());
}

TEST(EinsatzPruefungTest, train_operating_companies_give_notes_that_do_not_exclude)
{
    EinsatzFrage frage = question();
    frage.evu = EvuFreigabenStand::bekannt({QStringLiteral("DB Cargo")}, {QStringLiteral("SBB")});
    frage.eigeneFirmen = {QStringLiteral("t1")};
    frage.neueSchichten = {EinsatzPruefung::planSchicht(at(0, 6), at(0, 9), QStringLiteral("SBB")),
                           EinsatzPruefung::planSchicht(at(0, 9), at(0, 12), QStringLiteral("RheinCargo")),
                           EinsatzPruefung::planSchicht(at(0, 12), at(0, 13), QStringLiteral("DB Cargo"))};
    const PlanningHints hints = EinsatzPruefung::pruefen(frage);
    EXPECT_EQ(texts(hints), (QStringList{QStringLiteral("AssignmentEvu(blocked, SBB)"),
                                         QStringLiteral("AssignmentEvu(notApproved, RheinCargo)")}));
    for (const auto& hint : hints)
        EXPECT_FALSE(hint->excludes());

    // A company the person was already planned for without approval is no
    // new note.
    frage.tagDokument = dayOf({EinsatzPruefung::planSchicht(at(0, 14), at(0, 15), QStringLiteral("RheinCargo"))});
    EXPECT_EQ(texts(EinsatzPruefung::pruefen(frage)), QStringList{QStringLiteral("AssignmentEvu(blocked, SBB)")});
}

TEST(EinsatzPruefungTest, qualification_notes_once_per_value_and_validity_by_date)
{
    EinsatzFrage frage = question();
    frage.akte = record();
    frage.neueFahrten = {run("r1", "1", at(0, 6), at(0, 7), QStringLiteral("232")),
                         run("r2", "2", at(0, 8), at(0, 9), QStringLiteral("232")),
                         run("r3", "3", at(0, 10), at(0, 11), QStringLiteral("185"))};
    EXPECT_EQ(texts(EinsatzPruefung::qualifikation(*frage.akte, kDay, frage.neueFahrten)),
              QStringList{QStringLiteral("AssignmentQualification(series, 232)")});

    struct Case {
        const char* name;
        std::optional<DateTime> until;
        bool hint;
    };
    const Case cases[] = {
        {"no_end", std::nullopt, false},
        {"ends_on_the_day", at(0, 0), false},
        {"ends_late_on_the_day", at(0, 23, 59), false},
        {"ended_the_day_before", at(-1, 23, 59), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        staff::TrainDriver driver = record();
        driver.licenseValidUntil = c.until;
        driver.medicalFitnessUntil = c.until;
        const PlanningHints licence = EinsatzPruefung::qualifikation(driver, at(0, 15), {});
        EXPECT_EQ(licence.size(), c.hint ? 1 : 0);
        if (c.hint) {
            EXPECT_EQ(*licence.first(), staff::AssignmentQualification(staff::AssignmentQualificationKind::licence,
                                                                       std::nullopt, c.until));
        }
        EXPECT_EQ(EinsatzPruefung::tauglichkeit(driver, at(0, 15)) != nullptr, c.hint);
    }
}

TEST(EinsatzPruefungTest, traction_notes_keep_the_word_and_its_meaning)
{
    staff::TrainDriver driver = record();
    driver.vehicleSeries = {QStringLiteral("185"), QStringLiteral("232")};
    TrainRun electric = run("r1", "1", at(0, 6), at(0, 7));
    electric.locoId = QStringLiteral("185 001-1");
    const PlanningHints hints = EinsatzPruefung::qualifikation(driver, kDay, {electric, electric});
    ASSERT_EQ(hints.size(), 1);
    const auto* traction = dynamic_cast<const staff::AssignmentQualification*>(hints.first().get());
    ASSERT_TRUE(traction);
    EXPECT_EQ(traction->kind(), staff::AssignmentQualificationKind::traction);
    EXPECT_EQ(traction->value(), QStringLiteral("Elektrisch"));
    EXPECT_EQ(traction->traction(), staff::AssignmentTraction::electric);
    EXPECT_EQ(traction->tier(), staff::AssignmentHintTier::qualification);
}

TEST(EinsatzPruefungTest, without_record_only_a_driver_gets_a_note)
{
    EinsatzFrage kastelor = question();
    kastelor.neueFahrten = {run("r1", "1", at(0, 6), at(0, 7), QStringLiteral("232"))};
    EXPECT_TRUE(EinsatzPruefung::pruefen(kastelor).isEmpty());
    EinsatzFrage driver = kastelor;
    driver.alsLokfuehrer = true;
    EXPECT_EQ(texts(EinsatzPruefung::pruefen(driver)),
              QStringList{QStringLiteral("AssignmentQualification(noDriverRecord, )")});
}

TEST(EinsatzPruefungTest, the_day_with_a_change_and_the_plan_shift)
{
    const VeylMap planShift = shift(at(0, 6), at(0, 14));
    EXPECT_EQ(planShift.value(u"scheduleStartTime"), VeylValue(at(0, 6).toIso8601String()));
    EXPECT_EQ(planShift.value(u"isCancelled"), VeylValue(false));
    EXPECT_EQ(planShift.size(), 15);

    const VeylMap day = dayOf({shift(at(0, 6), at(0, 8)), shift(at(0, 9), at(0, 10))});
    const VeylMap changed = EinsatzPruefung::tagMit(day, {0}, {shift(at(0, 18), at(0, 20))});
    const VeylList shifts = changed.value(u"shifts").toList();
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_EQ(shifts[0].toMap().value(u"scheduleStartTime"), VeylValue(at(0, 9).toIso8601String()));
    EXPECT_EQ(shifts[1].toMap().value(u"scheduleStartTime"), VeylValue(at(0, 18).toIso8601String()));
    EXPECT_EQ(changed.value(u"dayStatus"), VeylValue("none"));
    EXPECT_TRUE(EinsatzPruefung::tagMit(std::nullopt, {}).value(u"shifts").toList().empty());
}

TEST(EinsatzPruefungTest, qualification_notes_compare_by_value_and_name_their_enums)
{
    using staff::AssignmentQualification;
    using staff::AssignmentQualificationKind;
    const AssignmentQualification series(AssignmentQualificationKind::series, QStringLiteral("232"));
    EXPECT_EQ(series, AssignmentQualification(AssignmentQualificationKind::series, QStringLiteral("232")));
    EXPECT_FALSE(series == AssignmentQualification(AssignmentQualificationKind::series, QStringLiteral("185")));
    EXPECT_FALSE(series == staff::AssignmentBusy(QStringLiteral("232")));
    EXPECT_FALSE(AssignmentQualification(AssignmentQualificationKind::traction, QStringLiteral("X"), std::nullopt,
                                         staff::AssignmentTraction::diesel)
                 == AssignmentQualification(AssignmentQualificationKind::traction, QStringLiteral("X")));
    EXPECT_EQ(series.hash(), AssignmentQualification(AssignmentQualificationKind::series, QStringLiteral("232")).hash());
    EXPECT_EQ(staff::toString(staff::AssignmentHintTier::evu), QStringLiteral("AssignmentHintTier.evu"));
    EXPECT_EQ(staff::toString(AssignmentQualificationKind::noDriverRecord),
              QStringLiteral("AssignmentQualificationKind.noDriverRecord"));
    EXPECT_EQ(staff::toString(staff::AssignmentAbsence::wishOff), QStringLiteral("AssignmentAbsence.wishOff"));
}

TEST(HinweisDauerTest, hours_and_minutes)
{
    struct Case {
        Duration duration;
        const char* text;
    };
    const Case cases[] = {
        {-30min, "-0:30 h"}, {11h, "11:00 h"}, {9h + 5min, "9:05 h"}, {59s, "0:00 h"}, {-(2h + 1min + 30s), "-2:01 h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hinweisDauer(c.duration).text(), QString::fromUtf8(c.text));
}

TEST(HinweisDauerTest, a_blank_train_is_no_train)
{
    EXPECT_EQ(hinweisZug(AssignmentBusy(QStringLiteral("   "))), std::nullopt);
    EXPECT_EQ(hinweisZug(AssignmentBusy()), std::nullopt);
    EXPECT_EQ(hinweisZug(AssignmentBusy(QStringLiteral(" 4711 "))), QStringLiteral("4711"));
}

} // namespace
} // namespace veyl::roster_admin::einsatz_pruefung_test
