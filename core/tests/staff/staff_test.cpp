#include "staff/assignment_findings.h"
#include "staff/colleague.h"
#include "staff/employee.h"
#include "staff/local_knowledge.h"
#include "staff/staff_deadlines.h"
#include "staff/supervision_records.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace veyl;
using namespace veyl::staff;
using namespace std::chrono_literals;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

DateTime day(int y, int m, int d, int h = 0, int mi = 0)
{
    return DateTime::local(y, m, d, h, mi);
}

} // namespace

TEST(StaffDeadlinesTest, same_day_deadlines_follow_the_kind_order)
{
    const auto deadlines = StaffDeadlines::collect(
        day(2024, 6, 1, 15, 30),
        {.trainDriverLicenseUntil = day(2024, 6, 1, 8),
         .trainDriverMedical = day(2023, 1, 1),
         .nextSupervision = day(2024, 6, 1, 23, 59),
         .documents = {{QStringLiteral("  Ausweis "), day(2024, 6, 1)}, {QStringLiteral("Erste Hilfe"), day(2024, 5, 2)}}});
    ASSERT_EQ(deadlines.size(), 5u);
    EXPECT_EQ(deadlines[0].kind, StaffDeadlineKind::document);
    EXPECT_EQ(deadlines[0].label, QStringLiteral("Erste Hilfe"));
    EXPECT_EQ(deadlines[1].kind, StaffDeadlineKind::trainDriverLicense);
    // The personnel file's medical date wins over the train-driver record's.
    EXPECT_EQ(deadlines[2].kind, StaffDeadlineKind::medicalFitness);
    EXPECT_EQ(deadlines[2].due, day(2024, 6, 1));
    EXPECT_EQ(deadlines[3].kind, StaffDeadlineKind::supervision);
    EXPECT_EQ(deadlines[4].kind, StaffDeadlineKind::document);
    EXPECT_EQ(deadlines[4].label, QStringLiteral("Ausweis"));
}

TEST(StaffDeadlinesTest, record_medical_date_and_blank_document_names)
{
    const auto deadlines = StaffDeadlines::collect(
        std::nullopt, {.trainDriverMedical = day(2024, 3, 1), .documents = {{QStringLiteral("   "), day(2024, 4, 1)}}});
    ASSERT_EQ(deadlines.size(), 2u);
    EXPECT_EQ(deadlines[0].kind, StaffDeadlineKind::medicalFitness);
    EXPECT_EQ(deadlines[1].label, std::nullopt);
    EXPECT_TRUE(StaffDeadlines::collect(std::nullopt).empty());
}

namespace {

struct StateCase {
    const char* name;
    int dueMonth, dueDay;
    int warnDays;
    StaffDeadlineState expected;
};

constexpr StateCase kStateCases[] = {
    {"due_yesterday_is_expired", 6, 14, 30, StaffDeadlineState::expired},
    {"due_today_is_due_soon", 6, 15, 30, StaffDeadlineState::dueSoon},
    {"twenty_nine_days_left_is_due_soon", 7, 14, 30, StaffDeadlineState::dueSoon},
    {"thirty_days_left_is_valid", 7, 15, 30, StaffDeadlineState::valid},
    {"shorter_warning_period", 6, 25, 7, StaffDeadlineState::valid},
};

class DeadlineStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(DeadlineStateTest, state_on_the_day)
{
    const StateCase& c = GetParam();
    const StaffDeadline deadline{StaffDeadlineKind::supervision, day(2024, c.dueMonth, c.dueDay), std::nullopt};
    EXPECT_EQ(StaffDeadlines::stateOn(deadline, day(2024, 6, 15, 23, 30), c.warnDays), c.expected);
}

INSTANTIATE_TEST_SUITE_P(states, DeadlineStateTest, ::testing::ValuesIn(kStateCases), veyl::testing::RowName());

} // namespace

TEST(EmployeeTest, names_accounts_and_dates)
{
    Employee e;
    e.id = QStringLiteral("e1");
    e.firstName = QStringLiteral("  Anna ");
    EXPECT_EQ(e.fullName(), QStringLiteral("Anna"));
    e.lastName = QStringLiteral("Berg");
    EXPECT_EQ(e.fullName(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(Employee{}.fullName(), QString());
    EXPECT_FALSE(Employee{}.hasName());

    EXPECT_FALSE(e.hasAccount());
    e.firebaseUserId = QString();
    EXPECT_FALSE(e.hasAccount());
    e.firebaseUserId = QStringLiteral("u1");
    EXPECT_TRUE(e.hasAccount());

    // Without dates a person is fit and never due for supervision.
    EXPECT_TRUE(e.isMedicallyFitOn(day(2030, 1, 1)));
    EXPECT_FALSE(e.isSupervisionDueOn(day(2030, 1, 1)));
    EXPECT_EQ(e.daysUntilMedicalExpiry(day(2030, 1, 1)), std::nullopt);

    e.medicalFitnessUntil = day(2024, 3, 31);
    e.nextSupervisionOverrideDate = day(2024, 3, 31);
    EXPECT_TRUE(e.isMedicallyFitOn(day(2024, 3, 31, 23, 59)));
    EXPECT_FALSE(e.isMedicallyFitOn(day(2024, 4, 1)));
    EXPECT_TRUE(e.isSupervisionDueOn(day(2024, 4, 1)));
    EXPECT_EQ(e.daysUntilMedicalExpiry(day(2024, 3, 1)), 30);
    EXPECT_EQ(e.toString(), QStringLiteral("Employee(Anna Berg, -)"));
}

TEST(EmployeeTest, order_ignores_case_and_identity_is_the_id)
{
    Employee a{.id = QStringLiteral("1"), .firstName = QStringLiteral("Zoe"), .lastName = QStringLiteral("adler")};
    Employee b{.id = QStringLiteral("2"), .firstName = QStringLiteral("anna"), .lastName = QStringLiteral("Adler")};
    Employee c{.id = QStringLiteral("3"), .firstName = QStringLiteral("Carl"), .lastName = QStringLiteral("Bauer")};
    EXPECT_GT(a.compareTo(b), 0);
    EXPECT_LT(b.compareTo(c), 0);
    EXPECT_EQ(a.compareTo(a), 0);
    Employee renamed = a;
    renamed.lastName = QStringLiteral("Other");
    EXPECT_EQ(a, renamed);
}

TEST(ColleagueTest, function_codes_and_text_form)
{
    EXPECT_EQ(parseColleagueFunction(QStringLiteral("wagonInspector")), ColleagueFunction::wagonInspector);
    EXPECT_EQ(parseColleagueFunction(QStringLiteral("WagonInspector")), ColleagueFunction::other);
    EXPECT_EQ(parseColleagueFunction(QStringLiteral("pilot")), ColleagueFunction::other);
    EXPECT_EQ(parseColleagueFunction(std::nullopt), ColleagueFunction::other);
    const Colleague c{QStringLiteral("u1"), QStringLiteral("Anna"), ColleagueFunction::shunter, false};
    EXPECT_EQ(c.toString(), QStringLiteral("Colleague(u1, Anna, shunter, nicht einsetzbar)"));
}

TEST(LocationKeyTest, white_space_and_case_do_not_matter)
{
    const QString messy = QStringLiteral("  Hamburg  Hbf\t");
    const QString clean = QStringLiteral("hamburg hbf");
    EXPECT_EQ(AssignmentQualifications::locationKey(messy), clean);
    EXPECT_EQ(AssignmentQualifications::locationKeys({messy, clean, QStringLiteral("  "), QString()}),
              QSet<QString>{clean});
    EXPECT_EQ(RequiredLocation{messy}, RequiredLocation{clean});
    EXPECT_EQ(qHash(RequiredLocation{messy}), qHash(RequiredLocation{clean}));
}

TEST(LocalKnowledgeTest, label_and_activities)
{
    LocalKnowledge k{.id = QStringLiteral("k"), .locationLongName = QStringLiteral("Hamburg Hbf")};
    EXPECT_EQ(k.locationLabel(), QStringLiteral("Hamburg Hbf"));
    k.locationShortName = QStringLiteral("AH");
    EXPECT_EQ(k.locationLabel(), QStringLiteral("AH · Hamburg Hbf"));
    k.locationShortName = QStringLiteral("Hamburg Hbf");
    EXPECT_EQ(k.locationLabel(), QStringLiteral("Hamburg Hbf"));
    k.locationLongName.clear();
    EXPECT_EQ(k.locationLabel(), QStringLiteral("Hamburg Hbf"));
    k.activities = {QStringLiteral("WU")};
    k.customActivities = {QStringLiteral("Eigenes")};
    EXPECT_EQ(k.allActivities(), (QStringList{QStringLiteral("WU"), QStringLiteral("Eigenes")}));
    EXPECT_TRUE(LocalKnowledgeActivities::isStandard(QStringLiteral("Schlüsseln")));
    EXPECT_FALSE(LocalKnowledgeActivities::isStandard(QStringLiteral("wu")));
    EXPECT_EQ(LocalKnowledgeActivities::standard().size(), 15);
}

TEST(SupervisionRecordsTest, accompanied_run_findings)
{
    AccompaniedRun run;
    run.evaluations[QStringLiteral("journeyChecks")] = {{QStringLiteral("a"), AccompaniedRunEvaluation::notOk},
                                                        {QStringLiteral("b"), AccompaniedRunEvaluation::ok}};
    run.evaluations[QStringLiteral("shuntingChecks")] = {{QStringLiteral("c"), AccompaniedRunEvaluation::notOk}};
    EXPECT_EQ(run.notOkIn(QStringLiteral("journeyChecks")), 1);
    EXPECT_EQ(run.notOkIn(QStringLiteral("equipmentChecks")), 0);
    EXPECT_EQ(run.notOkCount(), 2);
    EXPECT_TRUE(run.hasFindings());

    AccompaniedRun clean;
    EXPECT_FALSE(clean.hasFindings());
    clean.knowledgeGapsOccurred = true;
    EXPECT_TRUE(clean.hasFindings());
}

TEST(SupervisionRecordsTest, minor_deviations_alone_are_no_findings)
{
    KastelorSupervision s;
    s.checkpoints[QStringLiteral("brakeCheckpoints")] = {{QStringLiteral("a"), KastelorCheckpointStatus::minorDeviation},
                                                         {QStringLiteral("b"), KastelorCheckpointStatus::fullyMet}};
    EXPECT_EQ(s.minorCount(), 1);
    EXPECT_EQ(s.findingsCount(), 0);
    EXPECT_FALSE(s.hasFindings());
    s.checkpoints[QStringLiteral("shuntingCheckpoints")] = {{QStringLiteral("c"), KastelorCheckpointStatus::majorDeviation}};
    EXPECT_EQ(s.findingsIn(QStringLiteral("shuntingCheckpoints")), 1);
    EXPECT_EQ(s.findingsIn(QStringLiteral("brakeCheckpoints")), 0);
    EXPECT_TRUE(s.hasFindings());
    KastelorSupervision measures;
    measures.furtherMeasuresRequired = true;
    EXPECT_TRUE(measures.hasFindings());
}

TEST(SupervisionRecordsTest, newest_first_undated_last)
{
    auto run = [](const char* id, std::optional<DateTime> ride, std::optional<DateTime> created) {
        AccompaniedRun r;
        r.id = QString::fromLatin1(id);
        r.rideDate = ride;
        r.createdAt = created;
        return r;
    };
    std::vector<AccompaniedRun> runs = {
        run("a", std::nullopt, std::nullopt),
        run("b", day(2024, 1, 1), std::nullopt),
        run("c", std::nullopt, day(2024, 2, 1)),
        run("d", day(2024, 1, 1), day(2025, 1, 1)),
        run("e", std::nullopt, std::nullopt),
    };
    std::sort(runs.begin(), runs.end(), [](const auto& x, const auto& y) { return x.compareTo(y) < 0; });
    QStringList order;
    for (const auto& r : runs)
        order << r.id;
    // c by its creation date; b and d share a ride date and order by id descending.
    EXPECT_EQ(order.join(u','), QStringLiteral("c,d,b,a,e"));
}

TEST(AssignmentFindingsTest, equality_needs_the_same_class)
{
    const AssignmentBusy busy(QStringLiteral("4711"));
    EXPECT_EQ(busy, AssignmentBusy(QStringLiteral("4711")));
    EXPECT_FALSE(busy == AssignmentBusy());
    EXPECT_EQ(AssignmentRosterUnknown(), AssignmentRosterUnknown());
    EXPECT_FALSE(AssignmentRosterUnknown() == AssignmentBusy());
    EXPECT_EQ(AssignmentAbsent(AssignmentAbsence::sick).toString(), QStringLiteral("AssignmentAbsent(sick)"));
    EXPECT_FALSE(AssignmentAbsent(AssignmentAbsence::sick) == AssignmentAbsent(AssignmentAbsence::off));
    const AssignmentWorkingTime rest(AssignmentWorkingTimeKind::restBefore, 9h, 11h);
    EXPECT_EQ(rest, AssignmentWorkingTime(AssignmentWorkingTimeKind::restBefore, 9h, 11h));
    EXPECT_FALSE(rest == AssignmentWorkingTime(AssignmentWorkingTimeKind::restBefore, 10h, 11h));
    EXPECT_EQ(rest.hash(), AssignmentWorkingTime(AssignmentWorkingTimeKind::restBefore, 9h, 11h).hash());
    EXPECT_FALSE(AssignmentEvu(AssignmentEvuKind::blocked, QStringLiteral("X"))
                 == AssignmentEvu(AssignmentEvuKind::notApproved, QStringLiteral("X")));
}

TEST(AssignmentFindingsTest, tiers_and_exclusion)
{
    std::vector<std::unique_ptr<PlanningHint>> hints;
    hints.push_back(std::make_unique<AssignmentRosterUnknown>());
    hints.push_back(std::make_unique<AssignmentAbsent>(AssignmentAbsence::vacation));
    hints.push_back(std::make_unique<AssignmentBusy>());
    hints.push_back(std::make_unique<AssignmentEvu>(AssignmentEvuKind::blocked, QStringLiteral("X")));
    hints.push_back(std::make_unique<AssignmentWorkingTime>(AssignmentWorkingTimeKind::dailyTooLong, 11h, 10h));
    const AssignmentHintTier tiers[] = {AssignmentHintTier::availability, AssignmentHintTier::availability,
                                        AssignmentHintTier::availability, AssignmentHintTier::evu,
                                        AssignmentHintTier::workingTime};
    const bool excludes[] = {false, true, true, false, false};
    for (std::size_t i = 0; i < hints.size(); ++i) {
        EXPECT_EQ(hints[i]->tier(), tiers[i]) << hints[i]->toString().toStdString();
        EXPECT_EQ(hints[i]->excludes(), excludes[i]) << hints[i]->toString().toStdString();
    }
}

TEST(AssignmentFindingsTest, traction_words_are_exact)
{
    EXPECT_EQ(assignmentTractionOf(QStringLiteral(" Elektrisch ")), AssignmentTraction::electric);
    EXPECT_EQ(assignmentTractionOf(QStringLiteral("Dampf")), AssignmentTraction::steam);
    EXPECT_EQ(assignmentTractionOf(QStringLiteral("diesel")), std::nullopt);
}

TEST(AssignmentFindingsTest, hint_text_form_and_equality)
{
    const StaffDeadline deadline{StaffDeadlineKind::medicalFitness, day(2024, 5, 1), std::nullopt};
    const AssignmentHint expired{AssignmentHintKind::deadlineExpired, deadline, std::nullopt};
    EXPECT_EQ(expired, (AssignmentHint{AssignmentHintKind::deadlineExpired, deadline, std::nullopt}));
    EXPECT_EQ(expired.toString(),
              QStringLiteral("AssignmentHint(deadlineExpired, StaffDeadline(medicalFitness, 2024-05-01 00:00:00.000))"));
    const AssignmentHint series{AssignmentHintKind::vehicleSeriesMissing, std::nullopt, QStringLiteral("185")};
    EXPECT_EQ(series.toString(), QStringLiteral("AssignmentHint(vehicleSeriesMissing, 185)"));
    EXPECT_EQ((AssignmentHint{AssignmentHintKind::locationKnowledgeMissing, std::nullopt, std::nullopt}).toString(),
              QStringLiteral("AssignmentHint(locationKnowledgeMissing, -)"));
    EXPECT_EQ(qHash(series), qHash(AssignmentHint{AssignmentHintKind::vehicleSeriesMissing, std::nullopt,
                                                  QStringLiteral("185")}));
}
