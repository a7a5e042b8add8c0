#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"
#include "staff/train_driver.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch;
using namespace veyl::staff;

namespace conflict_engine_test {
namespace {

using veyl::testing::PrintTo;

TrainDriver driverRecord(QString id, QString userId, std::optional<DateTime> licenseUntil = std::nullopt,
                         std::optional<DateTime> medicalUntil = std::nullopt, QStringList series = {},
                         QStringList traction = {})
{
    TrainDriver driver;
    driver.id = std::move(id);
    driver.firebaseUserId = std::move(userId);
    driver.licenseValidUntil = licenseUntil;
    driver.medicalFitnessUntil = medicalUntil;
    driver.vehicleSeries = std::move(series);
    driver.tractionTypes = std::move(traction);
    return driver;
}

DateTime at(int d, int h, int mi = 0)
{
    return DateTime::local(2026, 6, d, h, mi);
}

TrainRun run(const char* id, DateTime departure, DateTime arrival, std::optional<QString> driver = std::nullopt,
             std::optional<QString> loco = std::nullopt)
{
    TrainRun r;
    r.id = QString::fromUtf8(id);
    r.tenantId = QStringLiteral("t1");
    r.trainNumber = QStringLiteral("Z") + r.id;
    r.scheduledDeparture = departure;
    r.scheduledArrival = arrival;
    r.driverId = std::move(driver);
    r.locoId = std::move(loco);
    return r;
}

ConflictCheck plainCheck()
{
    ConflictCheck check;
    check.heute = at(1, 8);
    return check;
}

QStringList typesOf(const std::vector<ConflictRecord>& records)
{
    QStringList types;
    for (const ConflictRecord& r : records)
        types.append(r.type);
    return types;
}

struct GapCase {
    const char* name;
    int secondHour, secondMinute;
    const char* expectedType;
    int gap;
};

constexpr GapCase kGapCases[] = {
    {"ten_minutes", 10, 10, "transition_time_short", 10},
    {"zero_minutes", 10, 0, "transition_time_short", 0},
    {"fourteen_minutes", 10, 14, "transition_time_short", 14},
    {"fifteen_minutes", 10, 15, nullptr, 0},
    {"overlap_by_a_minute", 9, 59, "double_booking_driver", 0},
};

class DriverGapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(DriverGapTest, transition_or_double_booking)
{
    const GapCase& c = GetParam();
    // Listed in reverse order: the group is sorted by departure.
    const std::vector<TrainRun> runs{run("b", at(2, c.secondHour, c.secondMinute), at(2, 12), QStringLiteral("u1")),
                                     run("a", at(2, 8), at(2, 10), QStringLiteral("u1"))};
    const std::vector<ConflictRecord> records = ConflictEngine::checkConflicts(runs, {}, plainCheck());
    if (!c.expectedType) {
        EXPECT_TRUE(records.empty());
        return;
    }
    ASSERT_EQ(records.size(), 1u);
    const ConflictRecord& r = records[0];
    EXPECT_EQ(r.type, QString::fromLatin1(c.expectedType));
    if (r.type == QLatin1String(ConflictType::transitionTimeShort)) {
        EXPECT_EQ(r.trainRunId, QStringLiteral("b"));
        EXPECT_EQ(r.id, QStringLiteral("transition_driver_a_b"));
        EXPECT_EQ(r.severity, ConflictSeverity::warning);
        EXPECT_EQ(r.metadata.value(u"gap").toInt(), c.gap);
        EXPECT_EQ(r.message, QStringLiteral("Zu kurze Übergangszeit (%1 Min.) nach Zug Za!").arg(c.gap));
    } else {
        EXPECT_EQ(r.trainRunId, QStringLiteral("a"));
        EXPECT_EQ(r.id, QStringLiteral("db_driver_a_b"));
        EXPECT_EQ(r.message, QStringLiteral("Lokführer ist zeitgleich auf Zug Zb geplant!"));
        EXPECT_EQ(r.metadata.value(u"driverId"), VeylValue(QStringLiteral("u1")));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, DriverGapTest, ::testing::ValuesIn(kGapCases), veyl::testing::RowName());

TEST(ConflictEngineTest, driver_ids_compare_exactly_and_every_pair_counts)
{
    EXPECT_TRUE(ConflictEngine::checkConflicts({run("a", at(2, 8), at(2, 10), QStringLiteral("driver-file")),
                                                run("b", at(2, 9), at(2, 11), QStringLiteral("account"))},
                                               {}, plainCheck())
                    .empty());
    // a ends 10:00, c starts 10:05 with b (10:00–10:02) in between: both
    // pairs a–c and b–c are short, a–b too.
    const auto records = ConflictEngine::checkConflicts(
        {run("a", at(2, 8), at(2, 10), QStringLiteral("u")), run("b", at(2, 10), at(2, 10, 2), QStringLiteral("u")),
         run("c", at(2, 10, 5), at(2, 11), QStringLiteral("u"))},
        {}, plainCheck());
    EXPECT_EQ(records.size(), 3u);
}

TEST(ConflictEngineTest, loco_double_booking_needs_a_loco_id)
{
    const auto records = ConflictEngine::checkConflicts(
        {run("a", at(2, 8), at(2, 10), std::nullopt, QStringLiteral("185 123")),
         run("b", at(2, 9), at(2, 11), std::nullopt, QStringLiteral("185 123")),
         run("c", at(2, 8), at(2, 10), std::nullopt, QString()), run("d", at(2, 9), at(2, 11))},
        {}, plainCheck());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, QStringLiteral("db_loco_a_b"));
    EXPECT_EQ(records[0].message, QStringLiteral("Lok 185 123 ist zeitgleich auf Zug Zb geplant!"));
}

struct LocoCase {
    const char* name;
    const char* locoId;
    std::optional<const char*> series;
    std::optional<const char*> traction;
};

const LocoCase kLocoCases[] = {
    {"electric_with_blank", "185 123", "185", "Elektrisch"},
    {"electric_four", "401 001", "401", "Elektrisch"},
    {"diesel", "261 100", "261", "Diesel"},
    {"steam", "052 800", "052", "Dampf"},
    {"vehicle_number", "91 80 6185 123-4", "918", std::nullopt},
    {"two_digits", "V 60", std::nullopt, std::nullopt},
};

class LocoClassTest : public ::testing::TestWithParam<LocoCase> {};

TEST_P(LocoClassTest, series_and_traction)
{
    const LocoCase& c = GetParam();
    const auto loco = ConflictEngine::locoClassOf(QString::fromUtf8(c.locoId));
    EXPECT_EQ(loco.series, c.series ? std::optional<QString>(QString::fromUtf8(*c.series)) : std::nullopt);
    EXPECT_EQ(loco.traction, c.traction ? std::optional<QString>(QString::fromUtf8(*c.traction)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(cases, LocoClassTest, ::testing::ValuesIn(kLocoCases), veyl::testing::RowName());

TEST(ConflictEngineTest, series_and_traction_of_the_driver)
{
    TrainDriver driver = driverRecord(QStringLiteral("d1"), QStringLiteral("u1"), std::nullopt, std::nullopt,
                                      {QStringLiteral(" 185 ")}, {QStringLiteral("Diesel")});
    TrainRun known = run("a", at(2, 8), at(2, 10), QStringLiteral("u1"), QStringLiteral("185 123"));
    const auto records = ConflictEngine::checkConflicts({known}, {driver}, plainCheck());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, QStringLiteral("missing_traction_quali"));
    EXPECT_EQ(records[0].message, QStringLiteral("Lokführer hat keine Berechtigung für Elektrisch-Traktion!"));

    TrainRun other = run("b", at(3, 8), at(3, 10), QStringLiteral("d1"), QStringLiteral("261 100"));
    const auto missing = ConflictEngine::checkConflicts({other}, {driver}, plainCheck());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].id, QStringLiteral("quali_loco_b"));
    EXPECT_EQ(missing[0].message, QStringLiteral("Lokführer hat keine Baureihenkenntnis für 261!"));

    // A driver the list does not know, or a record without id: no test.
    driver.id.clear();
    EXPECT_TRUE(ConflictEngine::checkConflicts({other}, {driver}, plainCheck()).empty());
}

struct BrakeCase {
    const char* name;
    std::optional<double> gross, brake;
    bool record;
    const char* ratio;
};

const BrakeCase kBrakeCases[] = {
    {"exactly_65", 1000, 650, false, ""},
    {"just_below", 1000, 649, true, "64.9"},
    {"no_gross_weight", std::nullopt, 100, false, ""},
    {"zero_gross_weight", 0, 100, false, ""},
    {"no_brake_weight", 1000, std::nullopt, false, ""},
};

class BrakeTest : public ::testing::TestWithParam<BrakeCase> {};

TEST_P(BrakeTest, ratio_of_brake_to_gross_weight)
{
    const BrakeCase& c = GetParam();
    TrainRun r = run("a", at(2, 8), at(2, 10));
    r.grossWeightT = c.gross;
    r.brakeWeightT = c.brake;
    const auto records = ConflictEngine::checkConflicts({r}, {}, plainCheck());
    ASSERT_EQ(records.size(), c.record ? 1u : 0u);
    if (c.record) {
        EXPECT_EQ(records[0].message,
                  QStringLiteral("Bremshundertstel (%1%) zu gering (Soll ≥ 65%)!").arg(QString::fromLatin1(c.ratio)));
        EXPECT_EQ(records[0].severity, ConflictSeverity::error);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, BrakeTest, ::testing::ValuesIn(kBrakeCases), veyl::testing::RowName());

TEST(ConflictEngineTest, cancelled_run_is_tested_but_not_qualified)
{
    const EinsatzQualiGrund grund = EinsatzQualiGrund::aus(
        {driverRecord(QStringLiteral("d1"), QStringLiteral("u1"), DateTime::local(2026, 5, 1))});
    ConflictCheck check = plainCheck();
    check.qualifikation = &grund;
    check.qualiMessage = [](const AssignmentHint& hint, EinsatzRolle, const DateTime&) { return staff::name(hint.kind); };

    TrainRun cancelled = run("a", at(2, 8), at(2, 10), QStringLiteral("u1"), QStringLiteral("185 1"));
    cancelled.status = TrainRunStatus::cancelled;
    cancelled.grossWeightT = 1000;
    cancelled.brakeWeightT = 100;
    TrainRun second = run("b", at(2, 9), at(2, 11), QStringLiteral("u1"), QStringLiteral("185 1"));
    TrainRun backwards = run("c", at(3, 10), at(3, 8));
    const auto records = ConflictEngine::checkConflicts({cancelled, second, backwards}, {}, check);
    EXPECT_EQ(typesOf(records), (QStringList{"double_booking_driver", "double_booking_loco", "insufficient_brake_power",
                                             "time_logic_error", "qualification_deadline"}));
    const ConflictRecord& quali = records.back();
    EXPECT_EQ(quali.trainRunId, QStringLiteral("b"));
    EXPECT_EQ(quali.id, QStringLiteral("quali_lokfuehrer_deadlineExpired_trainDriverLicense_b"));
    EXPECT_EQ(quali.severity, ConflictSeverity::error);
    EXPECT_EQ(quali.message, QStringLiteral("deadlineExpired"));
    EXPECT_EQ(quali.metadata.value(u"day"), VeylValue(QStringLiteral("2026-06-02T00:00:00.000")));

    const auto rebuilt = qualiAusKonflikt(quali);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->rolle, EinsatzRolle::lokfuehrer);
    EXPECT_EQ(rebuilt->hint.kind, AssignmentHintKind::deadlineExpired);
    EXPECT_EQ(rebuilt->hint.deadline->due, DateTime::local(2026, 5, 1));
    EXPECT_EQ(rebuilt->day, DateTime::local(2026, 6, 2));

    // Without a basis no qualification records.
    check.qualifikation = nullptr;
    EXPECT_EQ(ConflictEngine::checkConflicts({second}, {}, check).size(), 0u);
}

TEST(ConflictEngineTest, route_knowledge_of_the_driver_only)
{
    const EinsatzQualiGrund grund = EinsatzQualiGrund::aus(
        {driverRecord(QStringLiteral("d1"), QStringLiteral("u1"))},
        KenntnisPruefung::geprueft, {{QStringLiteral("u1"), {QStringLiteral("mannheim hbf")}}});
    ConflictCheck check = plainCheck();
    check.qualifikation = &grund;
    check.langname = [](const QString& code) -> std::optional<QString> {
        return code == QStringLiteral("MH") ? std::optional<QString>(QStringLiteral("Mannheim Hbf")) : std::nullopt;
    };
    TrainRun r = run("a", at(2, 8), at(2, 10), QStringLiteral("u1"));
    r.startStation = QStringLiteral("MH");
    r.endStation = QStringLiteral("KA");
    r.kastelorId = QStringLiteral("u1");
    const auto records = ConflictEngine::checkConflicts({r}, {}, check);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, QStringLiteral("missing_route_knowledge"));
    EXPECT_EQ(records[0].id, QStringLiteral("quali_lokfuehrer_locationKnowledgeMissing_KA_a"));
    EXPECT_EQ(records[0].severity, ConflictSeverity::warning);
    EXPECT_EQ(qualiAusKonflikt(records[0])->hint.subject, QStringLiteral("KA"));
}

TEST(ConflictTextTest, titles_and_unreadable_metadata)
{
    EXPECT_EQ(konfliktArt(QStringLiteral("double_booking_loco")), QStringLiteral("Lok doppelt"));
    EXPECT_EQ(konfliktArt(QStringLiteral("time_logic_error")), QStringLiteral("Zeiten unstimmig"));
    EXPECT_EQ(konfliktArt(QStringLiteral("something_else")), QStringLiteral("Konflikt"));

    ConflictRecord record;
    record.type = QStringLiteral("qualification_deadline");
    record.metadata = VeylMap{{QStringLiteral("hint"), QStringLiteral("deadlineExpired")},
                              {QStringLiteral("role"), QStringLiteral("kastelor")},
                              {QStringLiteral("day"), QStringLiteral("2026-06-02T00:00:00.000")}};
    EXPECT_FALSE(qualiAusKonflikt(record)) << "a deadline hint without its deadline";
    record.type = QStringLiteral("time_logic_error");
    EXPECT_FALSE(qualiAusKonflikt(record));

    const VeylMap json = ConflictRecord{QStringLiteral("x"), QStringLiteral("t"), QStringLiteral("r"), QStringLiteral("1"),
                                        ConflictSeverity::info, QStringLiteral("time_logic_error"), QStringLiteral("m"),
                                        at(2, 8), {}}
                             .toJson();
    EXPECT_EQ(json.keys(), (QStringList{"tenantId", "trainRunId", "trainNumber", "severity", "type", "message",
                                        "createdAt", "metadata"}));
    EXPECT_EQ(json.value(u"severity"), VeylValue(QStringLiteral("info")));
}

} // namespace
} // namespace conflict_engine_test
