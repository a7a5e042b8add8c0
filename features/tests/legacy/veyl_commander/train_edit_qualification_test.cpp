#include "legacy/veyl_commander/train_edit_qualification.h"

#include "data/operating_points.h"
#include "staff/train_driver.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::staff;
using namespace veyl::veyl_commander;
using veyl::data_files::OperatingPoint;

namespace train_edit_qualification_test {
namespace {

dispatch::TrainRun runWith(const char* id, QStringList required = {})
{
    dispatch::TrainRun run;
    run.id = QString::fromUtf8(id);
    run.requiredRouteKnowledge = std::move(required);
    return run;
}

const QList<OperatingPoint> kStations{{QStringLiteral("Mannheim Hbf"), QStringLiteral("RM"), std::nullopt, std::nullopt},
                                      {QStringLiteral("Karlsruhe Hbf"), QStringLiteral("RK"), std::nullopt, std::nullopt}};

const DateTime kToday = DateTime::local(2026, 6, 1, 9);

// d1/u1: licence until 5 June, knows series 185 and Mannheim by its long
// name; k1: only in the staff register, medical fitness ran out in May.
EinsatzQualiGrund basis()
{
    TrainDriver driver;
    driver.id = QStringLiteral("d1");
    driver.firebaseUserId = QStringLiteral("u1");
    driver.licenseValidUntil = DateTime::local(2026, 6, 5);
    driver.medicalFitnessUntil = DateTime::local(2030, 1, 1);
    driver.vehicleSeries = {QStringLiteral("185")};
    return EinsatzQualiGrund::aus({driver}, KenntnisPruefung::geprueft,
                                  {{QStringLiteral("u1"), {QStringLiteral("mannheim hbf")}},
                                   {QStringLiteral("k1"), {}}},
                                  {{QStringLiteral("k1"), DateTime::local(2026, 5, 1)}});
}

EditorQualiEingabe form()
{
    EditorQualiEingabe eingabe;
    eingabe.fahrerId = QStringLiteral("d1");
    eingabe.kastelorId = QStringLiteral("k1");
    eingabe.startStation = QStringLiteral(" rm ");
    eingabe.endStation = QStringLiteral("RK");
    eingabe.abfahrt = DateTime::local(2026, 6, 10, 8);
    eingabe.ankunft = DateTime::local(2026, 6, 10, 12);
    eingabe.baureihe = QStringLiteral("189");
    return eingabe;
}

QStringList described(const QList<QualiHinweis>& hints)
{
    QStringList out;
    for (const QualiHinweis& h : hints)
        out.append(day_document::name(h.rolle) + u':' + staff::name(h.hint.kind) + u':' + h.hint.subject.value_or(QString()));
    return out;
}

TEST(VorbelegungTest, stored_run_before_template)
{
    EXPECT_EQ(vorbelegung(runWith("stored"), runWith("template"))->id, QStringLiteral("stored"));
    EXPECT_EQ(vorbelegung(std::nullopt, runWith("template"))->id, QStringLiteral("template"));
    EXPECT_FALSE(vorbelegung(std::nullopt, std::nullopt));
}

TEST(EditorQualiCheckTest, driver_first_then_kastelor)
{
    const QStringList hints = described(qualiHinweise(basis(), form(), kStations, kToday));
    // The lower-case start code finds Mannheim's long name, which the driver
    // knows; Karlsruhe he does not.
    EXPECT_EQ(hints, (QStringList{QStringLiteral("lokfuehrer:deadlineExpiresBeforeDay:"),
                                  QStringLiteral("lokfuehrer:vehicleSeriesMissing:189"),
                                  QStringLiteral("lokfuehrer:locationKnowledgeMissing:RK"),
                                  QStringLiteral("kastelor:deadlineExpired:")}));
}

TEST(EditorQualiCheckTest, the_starting_runs_own_locations_replace_the_stations)
{
    EditorQualiEingabe eingabe = form();
    eingabe.kastelorId.reset();
    eingabe.baureihe.reset();
    eingabe.vorbelegung = runWith("stored", {QStringLiteral("Mannheim Hbf"), QStringLiteral("Basel")});
    EXPECT_EQ(described(qualiHinweise(basis(), eingabe, kStations, kToday)),
              (QStringList{QStringLiteral("lokfuehrer:deadlineExpiresBeforeDay:"),
                           QStringLiteral("lokfuehrer:locationKnowledgeMissing:Basel")}));
}

TEST(EditorQualiCheckTest, a_night_run_ending_on_the_licence_day)
{
    EditorQualiEingabe eingabe = form();
    eingabe.kastelorId.reset();
    eingabe.baureihe.reset();
    eingabe.endStation = QStringLiteral("RM");
    eingabe.abfahrt = DateTime::local(2026, 6, 4, 22);
    eingabe.ankunft = DateTime::local(2026, 6, 5, 6);
    EXPECT_EQ(described(qualiHinweise(basis(), eingabe, kStations, kToday)),
              QStringList{QStringLiteral("lokfuehrer:deadlineDueSoon:")});
    eingabe.ankunft = DateTime::local(2026, 6, 6, 6);
    EXPECT_EQ(described(qualiHinweise(basis(), eingabe, kStations, kToday)),
              QStringList{QStringLiteral("lokfuehrer:deadlineExpiresDuringAssignment:")});
}

TEST(EditorQualiCheckTest, nobody_selected_or_basis_not_loaded)
{
    EditorQualiEingabe eingabe = form();
    EXPECT_TRUE(qualiHinweise(EinsatzQualiGrund(), eingabe, kStations, kToday).isEmpty());
    eingabe.fahrerId = QStringLiteral(" ");
    eingabe.kastelorId.reset();
    EXPECT_TRUE(qualiHinweise(basis(), eingabe, kStations, kToday).isEmpty());
}

TEST(EditorQualiCheckTest, state_reports_changed_hints_only)
{
    EditorQualifikation state;
    EXPECT_FALSE(state.pruefen(form(), kStations, kToday));
    state.setzeGrund(basis());
    EXPECT_TRUE(state.pruefen(form(), kStations, kToday));
    EXPECT_EQ(state.hinweise().size(), 4);
    EXPECT_FALSE(state.pruefen(form(), kStations, kToday));
    EditorQualiEingabe known = form();
    known.baureihe = QStringLiteral(" 185 ");
    EXPECT_TRUE(state.pruefen(known, kStations, kToday));
    EXPECT_EQ(state.hinweise().size(), 3);
}

} // namespace
} // namespace train_edit_qualification_test
