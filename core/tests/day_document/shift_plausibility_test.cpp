#include "day_document/day_data.h"
#include "day_document/shift_plausibility.h"

#include "day_document_test_support.h"

#include <gtest/gtest.h>

namespace veyl::day_document {
namespace {

using namespace test;
using std::chrono::minutes;

QStringList codes(const std::vector<Befund>& befunde)
{
    QStringList out;
    for (const Befund& b : befunde)
        out.append(b.code);
    return out;
}

SchichtAngaben ist(const DateTime& von, const DateTime& bis)
{
    SchichtAngaben a;
    a.istBeginn = von;
    a.istEnde = bis;
    a.auftraggeber = QStringLiteral("DB");
    return a;
}

TEST(PlausibilitaetTest, nothing_to_check_without_times_and_runs)
{
    SchichtAngaben a;
    a.pausen = {{at(2024, 5, 2, 10), std::nullopt}};
    a.reisen = {{at(2024, 5, 2, 5), std::nullopt}};
    EXPECT_TRUE(Plausibilitaet::pruefe(a).empty());
}

TEST(PlausibilitaetTest, durations)
{
    EXPECT_TRUE(Plausibilitaet::pruefe(ist(at(2024, 5, 2, 22), at(2024, 5, 2, 6))).empty()) << "night of 8 hours";
    EXPECT_TRUE(Plausibilitaet::pruefe(ist(at(2024, 5, 2, 6), at(2024, 5, 2, 22))).empty()) << "exactly 16 hours";

    const auto over24 = Plausibilitaet::pruefe(ist(at(2024, 5, 2, 6), at(2024, 5, 3, 6, 1)));
    ASSERT_EQ(over24.size(), 1u);
    EXPECT_EQ(over24[0].code, QStringLiteral("dauer_ueber_24_ist"));
    EXPECT_EQ(over24[0].dringlichkeit, Dringlichkeit::warnung);
    EXPECT_EQ(over24[0].text, QStringLiteral("Ist-Zeit ergibt 24,02 Stunden - mehr als einen ganzen Tag."));
    EXPECT_EQ(over24[0].erklaerung, QStringLiteral("Meist steht beim Ende das falsche Datum. Ist die Schicht "
                                                   "wirklich so lang gelaufen, koennen Sie den Hinweis bestaetigen."));

    const auto exactly24 = Plausibilitaet::pruefe(ist(at(2024, 5, 2, 6), at(2024, 5, 3, 6)));
    ASSERT_EQ(exactly24.size(), 1u);
    EXPECT_EQ(exactly24[0].code, QStringLiteral("dauer_ueber_16_ist"));
    EXPECT_EQ(exactly24[0].dringlichkeit, Dringlichkeit::hinweis);
    EXPECT_EQ(exactly24[0].text, QStringLiteral("Ist-Zeit ergibt 24,00 Stunden."));
    EXPECT_EQ(exactly24[0].erklaerung, QStringLiteral("Bitte kurz gegenpruefen - lange Schichten kommen vor, ein "
                                                      "vertauschtes Datum aber auch."));

    SchichtAngaben both = ist(at(2024, 5, 2, 6), at(2024, 5, 3, 7));
    both.planBeginn = at(2024, 5, 2, 6);
    both.planEnde = at(2024, 5, 2, 22, 30);
    const auto two = Plausibilitaet::pruefe(both);
    EXPECT_EQ(codes(two), (QStringList{"dauer_ueber_24_ist", "dauer_ueber_16_plan"}));
    EXPECT_EQ(two[1].text, QStringLiteral("Plan-Zeit ergibt 16,50 Stunden."));

    SchichtAngaben planOnly;
    planOnly.planBeginn = at(2024, 5, 2, 6);
    planOnly.planEnde = at(2024, 5, 3, 7);
    const auto plan24 = Plausibilitaet::pruefe(planOnly);
    EXPECT_EQ(codes(plan24), (QStringList{"dauer_ueber_24_plan", "nur_planzeiten"}));
    EXPECT_EQ(plan24[0].text, QStringLiteral("Plan-Zeit ergibt 25,00 Stunden - mehr als einen ganzen Tag."));
    planOnly.planEnde = at(2024, 5, 1, 5, 30);
    EXPECT_EQ(codes(Plausibilitaet::pruefe(planOnly)), QStringList{"nur_planzeiten"})
        << "an end more than a day before the begin gives no duration finding";
}

TEST(PlausibilitaetTest, train_runs_and_planned_times)
{
    SchichtAngaben planned;
    planned.planBeginn = at(2024, 5, 2, 6);
    planned.planEnde = at(2024, 5, 2, 14);
    planned.zugfahrten = 2;
    const auto onlyPlan = Plausibilitaet::pruefe(planned);
    ASSERT_EQ(codes(onlyPlan), QStringList{"nur_planzeiten"});
    EXPECT_EQ(onlyPlan[0].dringlichkeit, Dringlichkeit::hinweis);
    EXPECT_EQ(onlyPlan[0].text, QStringLiteral("Es stehen nur die geplanten Zeiten, keine tatsaechlichen."));
    EXPECT_EQ(onlyPlan[0].erklaerung, QStringLiteral("Gerechnet wird ersatzweise mit dem Plan. Wenn die Schicht so "
                                                     "gelaufen ist, ist das in Ordnung - sonst bitte die Ist-Zeiten "
                                                     "eintragen."));

    SchichtAngaben runOnly;
    runOnly.zugfahrten = 1;
    runOnly.istBeginn = at(2024, 5, 2, 6);
    const auto noTimes = Plausibilitaet::pruefe(runOnly);
    ASSERT_EQ(codes(noTimes), QStringList{"zugfahrt_ohne_zeiten"});
    EXPECT_EQ(noTimes[0].text, QStringLiteral("An dieser Schicht haengen 1 Zugfahrten, aber es sind keine Zeiten "
                                              "erfasst."));
    EXPECT_EQ(noTimes[0].erklaerung, QStringLiteral("Ohne Zeiten geht die Leistung in keine Abrechnung ein. Zeiten "
                                                    "nachtragen - oder die Schicht loeschen, wenn sie versehentlich "
                                                    "angelegt wurde."));
}

TEST(PlausibilitaetTest, customer)
{
    SchichtAngaben none = ist(at(2024, 5, 2, 6), at(2024, 5, 2, 14));
    none.auftraggeber.reset();
    const auto missing = Plausibilitaet::pruefe(none);
    ASSERT_EQ(codes(missing), QStringList{"kein_auftraggeber"});
    EXPECT_EQ(missing[0].text, QStringLiteral("Zu dieser Schicht ist kein Auftraggeber erfasst."));
    EXPECT_EQ(missing[0].erklaerung, QStringLiteral("Ohne Auftraggeber laesst sich die Leistung niemandem "
                                                    "berechnen. Sie taucht in keiner Rechnung auf."));

    ShiftSpecificData shift{.clientName = "   ", .startTime = at(2024, 5, 2, 6), .endTime = at(2024, 5, 2, 14)};
    EXPECT_EQ(codes(Plausibilitaet::pruefe(plausibilitaetsAngaben(shift))), QStringList{"kein_auftraggeber"});
    shift.trainRuns = {{.evuCustomer = QStringLiteral(" ")}, {.evuCustomer = QStringLiteral(" RheinCargo ")}};
    const SchichtAngaben a = plausibilitaetsAngaben(shift);
    EXPECT_EQ(a.auftraggeber, QStringLiteral("RheinCargo"));
    EXPECT_EQ(a.zugfahrten, 2);
    EXPECT_TRUE(Plausibilitaet::pruefe(a).empty());
    shift.trainRuns.clear();
    shift.evuCustomer = QStringLiteral(" ");
    shift.clientName.setText(QStringLiteral(" DB "));
    EXPECT_EQ(plausibilitaetsAngaben(shift).auftraggeber, QStringLiteral("DB"));
}

TEST(PlausibilitaetTest, pauses)
{
    SchichtAngaben a = ist(at(2024, 5, 2, 6), at(2024, 5, 2, 14));
    a.pausen = {{at(2024, 5, 2, 6), at(2024, 5, 2, 11)},
                {at(2024, 5, 2, 9), at(2024, 5, 2, 14)},
                {at(2024, 5, 2, 12), at(2024, 5, 2, 11)},
                {std::nullopt, at(2024, 5, 2, 11)},
                {at(2024, 5, 2, 13), std::nullopt}};
    const auto found = Plausibilitaet::pruefe(a);
    EXPECT_EQ(codes(found), (QStringList{"pause_endet_vor_beginn", "pause_ohne_ende", "pause_laenger_als_schicht"}));
    EXPECT_EQ(found[0].text, QStringLiteral("Eine Pause endet vor ihrem Beginn."));
    EXPECT_EQ(found[0].erklaerung, QStringLiteral("Vermutlich sind Beginn und Ende vertauscht."));
    EXPECT_EQ(found[1].text, QStringLiteral("Eine Pause hat einen Beginn, aber kein Ende."));
    EXPECT_EQ(found[1].erklaerung, QStringLiteral("Ohne Ende laesst sie sich nicht rechnen und wird ignoriert."));
    EXPECT_EQ(found[2].text, QStringLiteral("Die Pausen (10,00 Stunden) dauern laenger als die Schicht selbst "
                                            "(8,00 Stunden)."));
    EXPECT_EQ(found[2].erklaerung, QStringLiteral("Meist steht bei einer Pause das falsche Datum - besonders bei "
                                                  "Nachtschichten nach Mitternacht."));
}

TEST(PlausibilitaetTest, pause_entries_replace_pause_times)
{
    ShiftSpecificData shift{.clientName = "DB",
                            .startTime = at(2024, 5, 2, 6),
                            .endTime = at(2024, 5, 2, 14),
                            .pauseTimes = {at(2024, 5, 2, 9), at(2024, 5, 2, 9, 30), at(2024, 5, 2, 12)}};
    EXPECT_EQ(codes(Plausibilitaet::pruefe(plausibilitaetsAngaben(shift))), QStringList{"pause_ohne_ende"})
        << "the third time is a pause without end";
    shift.pauseEntries = {{.startTime = at(2024, 5, 2, 10), .endTime = at(2024, 5, 2, 10, 30)}};
    EXPECT_TRUE(Plausibilitaet::pruefe(plausibilitaetsAngaben(shift)).empty());
}

TEST(PlausibilitaetTest, travel)
{
    ShiftSpecificData shift{.clientName = "DB", .startTime = at(2024, 5, 2, 6), .endTime = at(2024, 5, 2, 14)};
    shift.travelBefore = TravelData{.startTime = at(2024, 5, 1, 18), .endTime = at(2024, 5, 2, 6)};
    EXPECT_TRUE(Plausibilitaet::pruefe(plausibilitaetsAngaben(shift)).empty()) << "exactly 12 hours";
    shift.travelBefore = TravelData{.startTime = at(2024, 5, 1, 18), .endTime = at(2024, 5, 2, 6, 1)};
    shift.travelAfter = TravelData{.startTime = at(2024, 5, 2, 15)};
    const auto found = Plausibilitaet::pruefe(plausibilitaetsAngaben(shift));
    ASSERT_EQ(codes(found), (QStringList{"reise_ueber_12", "reise_ohne_ende"}));
    EXPECT_EQ(found[0].dringlichkeit, Dringlichkeit::hinweis);
    EXPECT_EQ(found[0].text, QStringLiteral("Eine An- oder Abreise dauert 12,02 Stunden."));
    EXPECT_EQ(found[0].erklaerung, QStringLiteral("Bitte gegenpruefen - meist fehlt beim Ende der Tagwechsel."));
    EXPECT_EQ(found[1].text, QStringLiteral("Eine An- oder Abreise hat kein Ende."));
    EXPECT_EQ(found[1].erklaerung, QStringLiteral("Ohne Ende wird sie weder verguetet noch berechnet."));
}

TEST(PlausibilitaetTest, confirmed_code_hides_every_finding_of_its_kind)
{
    SchichtAngaben a = ist(at(2024, 5, 2, 6), at(2024, 5, 2, 14));
    a.pausen = {{at(2024, 5, 2, 9), std::nullopt}, {at(2024, 5, 2, 12), std::nullopt}};
    EXPECT_EQ(codes(Plausibilitaet::pruefe(a)), (QStringList{"pause_ohne_ende", "pause_ohne_ende"}));
    EXPECT_TRUE(Plausibilitaet::offen(a, {"pause_ohne_ende"}).empty());
    EXPECT_EQ(Plausibilitaet::offen(a, {"andere"}).size(), 2u);
}

TEST(PlausibilitaetTest, open_findings_of_a_day_shift_by_shift)
{
    std::vector<ShiftSpecificData> shifts;
    shifts.push_back(ShiftSpecificData{.startTime = at(2024, 5, 2, 6), .endTime = at(2024, 5, 2, 14),
                                       .bestaetigteHinweise = {"kein_auftraggeber"}});
    shifts.push_back(ShiftSpecificData{.scheduleStartTime = at(2024, 5, 2, 18), .scheduleEndTime = at(2024, 5, 2, 22)});
    shifts.push_back(ShiftSpecificData{.startTime = at(2024, 5, 2, 6), .endTime = at(2024, 5, 2, 14)});
    DayData day({.initialShifts = std::move(shifts)});
    EXPECT_EQ(codes(offeneBefundeDesTages(day)), (QStringList{"nur_planzeiten", "kein_auftraggeber"}));
    day.disposeControllers();
}

} // namespace
} // namespace veyl::day_document
