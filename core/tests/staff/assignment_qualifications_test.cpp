#include "staff/assignment_qualifications.h"
#include "staff/train_driver.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::staff;
using namespace veyl::staff::AssignmentQualifications;

namespace qualification_check_test {
namespace {

using veyl::testing::PrintTo;

DateTime day(int y, int m, int d, int h = 0, int mi = 0)
{
    return DateTime::local(y, m, d, h, mi);
}

QSet<QString> set(std::initializer_list<const char*> texts)
{
    QSet<QString> result;
    for (const char* text : texts)
        result.insert(QString::fromUtf8(text));
    return result;
}

StaffDeadline licence(int y, int m, int d)
{
    return {StaffDeadlineKind::trainDriverLicense, day(y, m, d), std::nullopt};
}

// ---- one deadline on an assignment --------------------------------------

struct HintCase {
    const char* name;
    int dueMonth, dueDay;
    // The assignment starts on 10 June 2026 at the given hour, seen on 1 June.
    int todayDay;
    bool nightRun;
    std::optional<AssignmentHintKind> expected;
};

constexpr HintCase kHintCases[] = {
    {"ended_before_today", 5, 31, 1, false, AssignmentHintKind::deadlineExpired},
    {"ends_between_today_and_the_day", 6, 5, 1, false, AssignmentHintKind::deadlineExpiresBeforeDay},
    {"ends_on_the_day_of_a_day_run", 6, 10, 1, false, AssignmentHintKind::deadlineDueSoon},
    {"ends_on_the_departure_day_of_a_night_run", 6, 10, 1, true,
     AssignmentHintKind::deadlineExpiresDuringAssignment},
    {"due_in_29_days", 7, 9, 1, false, AssignmentHintKind::deadlineDueSoon},
    {"due_in_30_days", 7, 10, 1, false, std::nullopt},
    {"valid_through_a_night_run", 7, 30, 1, true, std::nullopt},
};

class DeadlineHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(DeadlineHintTest, first_rule_that_applies)
{
    const HintCase& c = GetParam();
    const DateTime start = c.nightRun ? day(2026, 6, 10, 22) : day(2026, 6, 10, 8);
    const DateTime end = c.nightRun ? day(2026, 6, 11, 6) : day(2026, 6, 10, 16);
    const auto kind = deadlineHintKind(licence(2026, c.dueMonth, c.dueDay), start, day(2026, 6, c.todayDay, 9),
                                       lastDayOf(start, end));
    EXPECT_EQ(kind, c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, DeadlineHintTest, ::testing::ValuesIn(kHintCases), veyl::testing::RowName());

TEST(AssignmentLastDayTest, a_run_ending_at_midnight_ends_on_its_start_day)
{
    EXPECT_EQ(lastDayOf(day(2026, 6, 10, 22), day(2026, 6, 11, 6)), day(2026, 6, 11));
    EXPECT_EQ(lastDayOf(day(2026, 6, 10, 16), day(2026, 6, 11)), day(2026, 6, 10));
    EXPECT_EQ(lastDayOf(day(2026, 6, 10, 16), day(2026, 6, 10, 9)), day(2026, 6, 10));
    EXPECT_EQ(lastDayOf(day(2026, 6, 10, 16), day(2026, 6, 10, 16)), day(2026, 6, 10));
}

// ---- vehicle series -------------------------------------------------------

struct SeriesCase {
    const char* name;
    const char* requested;
    bool knows;
};

constexpr SeriesCase kSeriesCases[] = {
    {"blanks_around_the_request", "  185 ", true},
    {"a_prefix_does_not_match", "85", false},
    {"a_suffix_does_not_match", "185.2", false},
    {"case_counts", "br 185", false},
    {"known_entry_with_blanks", "BR 185", true},
};

class VehicleSeriesTest : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(VehicleSeriesTest, exact_after_trimming)
{
    const SeriesCase& c = GetParam();
    EXPECT_EQ(knowsVehicleSeries(set({"185", " BR 185 "}), QString::fromUtf8(c.requested)), c.knows);
}

INSTANTIATE_TEST_SUITE_P(cases, VehicleSeriesTest, ::testing::ValuesIn(kSeriesCases), veyl::testing::RowName());

TEST(AssignmentCheckTest, series_hints)
{
    AssignmentCheckInput input;
    input.day = day(2026, 6, 10);
    input.today = day(2026, 6, 1);
    input.knownSeries = set({"185"});

    input.series = QStringLiteral(" 187 ");
    const QList<AssignmentHint> hints = check(input);
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(hints[0].kind, AssignmentHintKind::vehicleSeriesMissing);
    EXPECT_EQ(hints[0].subject, QStringLiteral("187"));

    input.series = QStringLiteral("   ");
    EXPECT_TRUE(check(input).isEmpty());
    input.series = std::nullopt;
    EXPECT_TRUE(check(input).isEmpty());

    // Without train-driver record there is nothing to test.
    input.series = QStringLiteral("187");
    input.knownSeries.reset();
    EXPECT_TRUE(check(input).isEmpty());
}

// ---- locations ------------------------------------------------------------

struct LocationCase {
    const char* name;
    const char* required;
    const char* alias;
    const char* known;
    bool knows;
};

constexpr LocationCase kLocationCases[] = {
    {"short_code_exact", "MH", "", "mh", true},
    {"short_code_not_inside_a_long_name", "MH", "", "mhausen nord", false},
    {"long_name_contains_the_known_name", "Mannheim Rbf", "", "mannheim", true},
    {"known_name_contains_the_long_name", "Mannheim", "", "mannheim rbf", true},
    {"three_letter_known_key_only_exact", "Rheinau", "", "rhe", false},
    {"alias_decides", "RM", "Mannheim Rangierbahnhof", "mannheim rangierbahnhof", true},
    {"alias_contained", "RM", "Mannheim Rangierbahnhof Süd", "rangierbahnhof", true},
    {"unknown", "Basel", "", "mannheim", false},
};

class LocationKnowledgeTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationKnowledgeTest, match_rules)
{
    const LocationCase& c = GetParam();
    RequiredLocation location{QString::fromUtf8(c.required), {}};
    if (*c.alias)
        location.aliases.append(QString::fromUtf8(c.alias));
    EXPECT_EQ(knowsLocation(set({c.known}), location), c.knows);
}

INSTANTIATE_TEST_SUITE_P(cases, LocationKnowledgeTest, ::testing::ValuesIn(kLocationCases),
                         veyl::testing::RowName());

TEST(AssignmentCheckTest, one_hint_per_location_key_and_only_when_tested)
{
    AssignmentCheckInput input;
    input.day = day(2026, 6, 10);
    input.today = day(2026, 6, 1);
    input.requiredLocations = {RequiredLocation{QStringLiteral(" Mannheim  Rbf "), {}},
                               RequiredLocation{QStringLiteral("mannheim rbf"), {}},
                               RequiredLocation{QStringLiteral("   "), {}}};

    EXPECT_TRUE(check(input).isEmpty()) << "local knowledge not tested";

    input.knownLocations = QSet<QString>();
    const QList<AssignmentHint> hints = check(input);
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(hints[0].kind, AssignmentHintKind::locationKnowledgeMissing);
    EXPECT_EQ(hints[0].subject, QStringLiteral("Mannheim  Rbf"));
}

TEST(AssignmentCheckTest, groups_in_order_deadlines_series_locations)
{
    AssignmentCheckInput input;
    input.day = day(2026, 6, 10);
    input.today = day(2026, 6, 1);
    input.deadlines = {licence(2026, 6, 5),
                       {StaffDeadlineKind::supervision, day(2026, 5, 1), std::nullopt},
                       {StaffDeadlineKind::medicalFitness, day(2026, 6, 20), std::nullopt}};
    input.relevantKinds = {StaffDeadlineKind::trainDriverLicense, StaffDeadlineKind::medicalFitness};
    input.knownSeries = set({"185"});
    input.series = QStringLiteral("189");
    input.knownLocations = set({"mh"});
    input.requiredLocations = {RequiredLocation{QStringLiteral("KA"), {}}};

    const QList<AssignmentHint> hints = check(input);
    ASSERT_EQ(hints.size(), 4);
    EXPECT_EQ(hints[0].kind, AssignmentHintKind::deadlineExpiresBeforeDay);
    EXPECT_EQ(hints[1].kind, AssignmentHintKind::deadlineDueSoon);
    EXPECT_EQ(hints[1].deadline->kind, StaffDeadlineKind::medicalFitness);
    EXPECT_EQ(hints[2].kind, AssignmentHintKind::vehicleSeriesMissing);
    EXPECT_EQ(hints[3].kind, AssignmentHintKind::locationKnowledgeMissing);
}

TEST(RunLocationsTest, own_list_else_start_and_end_each_once)
{
    const auto longNames = [](const QString& code) -> std::optional<QString> {
        if (code == QStringLiteral("MH"))
            return QStringLiteral("  Mannheim Hbf ");
        if (code == QStringLiteral("KA"))
            return QStringLiteral("   ");
        return std::nullopt;
    };

    const QList<RequiredLocation> fromStations = locationsOfRun(QStringLiteral(" MH "), longNames, {}, QStringLiteral("KA"));
    ASSERT_EQ(fromStations.size(), 2);
    EXPECT_EQ(fromStations[0].name, QStringLiteral("MH"));
    EXPECT_EQ(fromStations[0].aliases, QStringList{QStringLiteral("Mannheim Hbf")});
    EXPECT_EQ(fromStations[0].keys(), (QStringList{QStringLiteral("mh"), QStringLiteral("mannheim hbf")}));
    EXPECT_TRUE(fromStations[1].aliases.isEmpty());

    EXPECT_EQ(locationsOfRun(QStringLiteral("MH"), {}, {}, QStringLiteral(" mh")).size(), 1);

    const QList<RequiredLocation> ownList =
        locationsOfRun(QStringLiteral("MH"), longNames,
                       {QStringLiteral(" Basel "), QStringLiteral(""), QStringLiteral("basel"), QStringLiteral("Weil")},
                       QStringLiteral("KA"));
    ASSERT_EQ(ownList.size(), 2);
    EXPECT_EQ(ownList[0].name, QStringLiteral("Basel"));
    EXPECT_EQ(ownList[1].name, QStringLiteral("Weil"));
}

// ---- the basis of all candidates ------------------------------------------

TrainDriver driver(const char* id, const char* userId, std::optional<DateTime> licenseUntil,
                   std::optional<DateTime> medicalUntil, QSet<QString> series = {})
{
    TrainDriver record;
    record.id = QString::fromUtf8(id);
    record.firebaseUserId = QString::fromUtf8(userId);
    record.licenseValidUntil = licenseUntil;
    record.medicalFitnessUntil = medicalUntil;
    record.vehicleSeries = QStringList(series.cbegin(), series.cend());
    return record;
}

TEST(EinsatzQualiGrundTest, the_empty_basis_gives_no_hints)
{
    const EinsatzQualiGrund empty;
    EXPECT_TRUE(empty.personen().isEmpty());
    EXPECT_EQ(empty.kenntnisse(), KenntnisPruefung::aus);
    EXPECT_TRUE(empty.hinweise(day(2026, 6, 1), QStringLiteral("x"), EinsatzRolle::lokfuehrer, day(2026, 6, 2)).isEmpty());
}

TEST(EinsatzQualiGrundTest, register_medical_date_wins_and_register_only_persons)
{
    const EinsatzQualiGrund grund = EinsatzQualiGrund::aus(
        {driver("d1", " u1 ", day(2026, 6, 5), day(2030, 1, 1), set({"185"}))}, KenntnisPruefung::aus, {},
        {{QStringLiteral("u1"), day(2026, 6, 12)}, {QStringLiteral("k1"), day(2026, 6, 4)}, {QStringLiteral(" "), day(2020, 1, 1)}});

    const auto byId = grund.person(QStringLiteral(" d1 "));
    ASSERT_TRUE(byId);
    EXPECT_EQ(grund.person(QStringLiteral("u1")), byId);
    ASSERT_EQ(byId->fristen.size(), 2u);
    EXPECT_EQ(byId->fristen[1].due, day(2026, 6, 12));
    EXPECT_FALSE(grund.person(QStringLiteral("")));
    EXPECT_FALSE(grund.person(std::nullopt));

    // A wagon inspector found only in the staff register: medical hints in
    // both roles, never a licence or series hint.
    for (const EinsatzRolle rolle : {EinsatzRolle::lokfuehrer, EinsatzRolle::kastelor}) {
        const QList<AssignmentHint> hints =
            grund.hinweise(day(2026, 6, 1), QStringLiteral("k1"), rolle, day(2026, 6, 10), QStringLiteral("189"));
        ASSERT_EQ(hints.size(), 1);
        EXPECT_EQ(hints[0].kind, AssignmentHintKind::deadlineExpiresBeforeDay);
        EXPECT_EQ(hints[0].deadline->kind, StaffDeadlineKind::medicalFitness);
    }

    // The wagon inspector role drops the licence and the series.
    const QList<AssignmentHint> asKastelor = grund.hinweise(day(2026, 6, 1), QStringLiteral("d1"), EinsatzRolle::kastelor,
                                                            day(2026, 6, 10), QStringLiteral("189"));
    ASSERT_EQ(asKastelor.size(), 1);
    EXPECT_EQ(asKastelor[0].kind, AssignmentHintKind::deadlineDueSoon);
    const QList<AssignmentHint> asDriver = grund.hinweise(day(2026, 6, 1), QStringLiteral("d1"), EinsatzRolle::lokfuehrer,
                                                          day(2026, 6, 10), QStringLiteral("189"));
    ASSERT_EQ(asDriver.size(), 3);
    EXPECT_EQ(asDriver[0].kind, AssignmentHintKind::deadlineExpiresBeforeDay);
    EXPECT_EQ(asDriver[2].kind, AssignmentHintKind::vehicleSeriesMissing);
}

TEST(EinsatzQualiGrundTest, key_precedence)
{
    // A record id takes its key, even from an entry stored under an app user
    // id; an app user id never displaces an entry; the later of two records
    // with one id wins.
    const EinsatzQualiGrund grund = EinsatzQualiGrund::aus({
        driver("a", "shared", day(2026, 1, 1), std::nullopt),
        driver("shared", "", day(2026, 2, 2), std::nullopt),
        driver("b", "a", day(2026, 3, 3), std::nullopt),
        driver("b", "", day(2026, 4, 4), std::nullopt),
    });
    EXPECT_EQ(grund.person(QStringLiteral("shared"))->fristen[0].due, day(2026, 2, 2));
    EXPECT_EQ(grund.person(QStringLiteral("a"))->fristen[0].due, day(2026, 1, 1));
    EXPECT_EQ(grund.person(QStringLiteral("b"))->fristen[0].due, day(2026, 4, 4));
    EXPECT_EQ(grund.personen().size(), 3);
}

TEST(EinsatzQualiGrundTest, locations_only_when_checked)
{
    const QMap<QString, QSet<QString>> orte{{QStringLiteral("u1"), set({"mannheim"})},
                                            {QStringLiteral("k2"), set({"basel"})}};
    const QList<RequiredLocation> run{RequiredLocation{QStringLiteral("Mannheim Rbf"), {}},
                                      RequiredLocation{QStringLiteral("Basel"), {}}};
    const QList<TrainDriver> drivers{driver("d1", "u1", std::nullopt, std::nullopt)};

    for (const KenntnisPruefung off : {KenntnisPruefung::aus, KenntnisPruefung::keinLeserecht}) {
        const EinsatzQualiGrund grund = EinsatzQualiGrund::aus(drivers, off, orte);
        EXPECT_TRUE(grund.hinweise(day(2026, 6, 1), QStringLiteral("d1"), EinsatzRolle::lokfuehrer, day(2026, 6, 2),
                                   std::nullopt, std::nullopt, run)
                        .isEmpty());
        EXPECT_FALSE(grund.person(QStringLiteral("k2")));
    }

    const EinsatzQualiGrund checked = EinsatzQualiGrund::aus(drivers, KenntnisPruefung::geprueft, orte);
    const QList<AssignmentHint> hints = checked.hinweise(day(2026, 6, 1), QStringLiteral("d1"), EinsatzRolle::lokfuehrer,
                                                         day(2026, 6, 2), std::nullopt, std::nullopt, run);
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(hints[0].subject, QStringLiteral("Basel"));
    ASSERT_TRUE(checked.person(QStringLiteral("k2")));
    EXPECT_TRUE(checked.person(QStringLiteral("k2"))->fristen.empty());
    EXPECT_FALSE(checked.person(QStringLiteral("k2"))->baureihen);
}

} // namespace
} // namespace qualification_check_test

namespace person_identifiers_test {

using namespace veyl;
using namespace veyl::staff;

TrainDriver linked(const char* id, const char* account)
{
    TrainDriver driver;
    driver.id = QString::fromUtf8(id);
    driver.firebaseUserId = QString::fromUtf8(account);
    return driver;
}

TEST(PersonIdentifiersTest, account_and_linked_records)
{
    const QList<TrainDriver> drivers{linked("d1", " u1 "), linked("", "u1"), linked("d2", "u1"), linked("d3", "u2"),
                                     linked("d1", "u1"), linked("d4", "")};
    EXPECT_TRUE(personenKennungen(QStringLiteral("   "), drivers).isEmpty());
    EXPECT_EQ(personenKennungen(QStringLiteral(" u1 "), drivers),
              (QList<QString>{QStringLiteral("u1"), QStringLiteral("d1"), QStringLiteral("d2")}));
    EXPECT_EQ(personenKennungen(QStringLiteral("u9"), drivers), QList<QString>{QStringLiteral("u9")});
}

} // namespace person_identifiers_test
