#include "dispatch/train_run.h"
#include "staff/train_driver.h"
#include "legacy/personal_kern/einsatz_qualifikation.h"
#include "legacy/veyl_commander/konflikt_text.h"

#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::personal_kern;
using namespace veyl::staff;

namespace einsatz_qualifikation_test {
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

struct TextCase {
    const char* name;
    AssignmentHint hint;
    const char* german;
};

const TextCase kTextCases[] = {
    {"expired",
     {AssignmentHintKind::deadlineExpired, StaffDeadline{StaffDeadlineKind::trainDriverLicense, DateTime::local(2026, 3, 31), {}}, {}},
     "Triebfahrzeugführerschein: abgelaufen (gültig bis 31.3.2026)."},
    {"expires_before_day",
     {AssignmentHintKind::deadlineExpiresBeforeDay, StaffDeadline{StaffDeadlineKind::medicalFitness, DateTime::local(2026, 6, 5), {}}, {}},
     "Tauglichkeit: gültig bis 5.6.2026 – am Einsatztag 10.6.2026 nicht mehr."},
    {"due_soon",
     {AssignmentHintKind::deadlineDueSoon, StaffDeadline{StaffDeadlineKind::supervision, DateTime::local(2026, 6, 20), {}}, {}},
     "Überwachung: gültig bis 20.6.2026 – läuft innerhalb von 30 Tagen nach dem Einsatztag ab."},
    {"during_assignment",
     {AssignmentHintKind::deadlineExpiresDuringAssignment, StaffDeadline{StaffDeadlineKind::document, DateTime::local(2026, 6, 10), QStringLiteral("Ausweis")}, {}},
     "Ausweis: gültig bis 10.6.2026 – läuft während des Einsatzes ab (über Mitternacht)."},
    {"series", {AssignmentHintKind::vehicleSeriesMissing, {}, QStringLiteral("185")},
     "Keine Baureihenkenntnis für 185 in der Tf-Akte."},
    {"location", {AssignmentHintKind::locationKnowledgeMissing, {}, QStringLiteral("Mannheim")},
     "Keine Ortskenntnis für Mannheim eingetragen."},
    {"deadline_hint_without_deadline", {AssignmentHintKind::deadlineExpired, {}, {}}, ": abgelaufen (gültig bis )."},
};

class HintTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(HintTextTest, german_texts)
{
    const TextCase& c = GetParam();
    const auto german = lookupVeylLocalizations(QStringLiteral("de"));
    EXPECT_EQ(qualiHinweisText(c.hint, *german, DateTime::local(2026, 6, 10, 22)), QString::fromUtf8(c.german));
}

INSTANTIATE_TEST_SUITE_P(cases, HintTextTest, ::testing::ValuesIn(kTextCases), veyl::testing::RowName());

TEST(QualiRoleTextTest, role_names_and_joined_text)
{
    const auto german = lookupVeylLocalizations(QStringLiteral("de"));
    const AssignmentHint hint{AssignmentHintKind::locationKnowledgeMissing, {}, QStringLiteral("KA")};
    EXPECT_EQ(qualiRollenText(hint, EinsatzRolle::kastelor, DateTime::local(2026, 6, 10), *german),
              QStringLiteral("Kastelor: Keine Ortskenntnis für KA eingetragen."));
    EXPECT_EQ(qualiRolleName(EinsatzRolle::lokfuehrer, *german), QStringLiteral("Lokführer"));
    const auto english = lookupVeylLocalizations(QStringLiteral("en"));
    EXPECT_EQ(qualiDatum(DateTime::local(2026, 3, 31), *english), QStringLiteral("3/31/2026"));
}

TEST(KonfliktTextTest, display_texts_fall_back_to_the_message)
{
    const auto german = lookupVeylLocalizations(QStringLiteral("de"));
    dispatch::ConflictRecord record;
    record.message = QStringLiteral("gespeichert");
    record.type = QStringLiteral("double_booking_loco");
    record.metadata = VeylMap{{QStringLiteral("otherTrainNumber"), QStringLiteral(" 12 ")}};
    EXPECT_EQ(veyl_commander::konfliktText(record, *german), QStringLiteral("gespeichert"));
    record.metadata.insert(QStringLiteral("locoId"), QStringLiteral("185 1"));
    EXPECT_EQ(veyl_commander::konfliktText(record, *german), QStringLiteral("Lok 185 1 ist zeitgleich auf Zug 12 geplant!"));

    record.type = QStringLiteral("insufficient_brake_power");
    record.metadata = VeylMap{{QStringLiteral("ratio"), 64.94}};
    EXPECT_EQ(veyl_commander::konfliktText(record, *german), QStringLiteral("Bremshundertstel (64.9%) zu gering (Soll ≥ 65%)!"));
    record.type = QStringLiteral("transition_time_short");
    EXPECT_EQ(veyl_commander::konfliktText(record, *german), QStringLiteral("gespeichert"));
    record.type = QStringLiteral("time_logic_error");
    EXPECT_EQ(veyl_commander::konfliktText(record, *german), QStringLiteral("Ankunft liegt vor Abfahrt!"));

    EXPECT_EQ(veyl_commander::konfliktArtText(QStringLiteral("qualification_deadline"), *german),
              QStringLiteral("Tauglichkeit/Führerschein"));
    EXPECT_EQ(veyl_commander::konfliktArtText(QStringLiteral("unbekannt"), *german), QStringLiteral("Konflikt"));
}

TEST(KonfliktTextTest, qualification_records_are_read_in_the_readers_language)
{
    const EinsatzQualiGrund grund = EinsatzQualiGrund::aus(
        {driverRecord(QStringLiteral("d1"), QStringLiteral("u1"), DateTime::local(2026, 5, 1))});
    dispatch::TrainRun run;
    run.id = QStringLiteral("r1");
    run.trainNumber = QStringLiteral("4711");
    run.driverId = QStringLiteral("u1");
    run.scheduledDeparture = DateTime::local(2026, 6, 2, 8);
    run.scheduledArrival = DateTime::local(2026, 6, 2, 10);
    dispatch::ConflictCheck check;
    check.qualifikation = &grund;
    check.heute = DateTime::local(2026, 6, 1, 8);
    check.qualiMessage = veyl_commander::germanQualiMessage();
    const auto records = dispatch::ConflictEngine::checkConflicts({run}, {}, check);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, QStringLiteral("Lokführer: Triebfahrzeugführerschein: abgelaufen (gültig bis 1.5.2026)."));
    const auto german = lookupVeylLocalizations(QStringLiteral("de"));
    EXPECT_EQ(veyl_commander::konfliktText(records[0], *german), records[0].message);
}

} // namespace
} // namespace einsatz_qualifikation_test
