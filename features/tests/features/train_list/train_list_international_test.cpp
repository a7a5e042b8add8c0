// A train list mapped onto the international brake sheet: the field values,
// the section's columns and percentages, the vehicle rows and totals, the
// texts in the sheet's language and the file name.
#include "features/train_list/train_list_international.h"

#include "font/veyl_doc_fonts.h"
#include "rail/line_category.h"
#include "rail/train.h"
#include "rail/train_calculator.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <gtest/gtest.h>

namespace veyl::docs {
// The sheet compares braked weights by tonnes and cut-off mark.
inline bool operator==(const TsiBrakedWeight& a, const TsiBrakedWeight& b)
{
    return a.tonnes == b.tonnes && a.cutOff == b.cutOff;
}
} // namespace veyl::docs

using namespace veyl;
using namespace veyl::train_list;
using docs::TsiBrakedWeight;

namespace tsi_sheet_mapping_test {

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

const char* const kSheetNumbers[] = {"31 80 6652 007", "33 80 4955 102", "37 80 4721 005", "31 80 4350 123"};

// A wagon whose braked weight follows its mass up to 100 t.
rail::Wagon wagonOf(int index, double tare)
{
    rail::Wagon wagon{*rail::WagonNumber::tryParse(q(kSheetNumbers[index]))};
    wagon.axles = 4;
    wagon.lengthOverBuffers = 15.5;
    wagon.tare = tare;
    wagon.controlValves = 1;
    wagon.brakeBlock = q("K");
    wagon.brakeData.automaticLoadBraking = true;
    wagon.brakeData.brakedWeightLoaded = 100;
    return wagon;
}

rail::TrainPosition positionOf(int index, double tare, double load)
{
    rail::TrainPosition position{wagonOf(index, tare)};
    position.loadTonnes = load;
    return position;
}

// A calculation made by hand: the mapping takes the figures as they come.
rail::TrainCalculation calculationOf(double weight, double length, std::vector<std::optional<double>> braked,
                                     std::vector<rail::VehicleBrakePosition> positions = {})
{
    rail::TrainCalculation c;
    c.totalWeight = weight;
    c.totalLength = length;
    c.brakedWeights = std::move(braked);
    c.positions = positions.empty()
                      ? std::vector<rail::VehicleBrakePosition>(c.brakedWeights.size(), rail::VehicleBrakePosition::p)
                      : std::move(positions);
    for (const auto& b : c.brakedWeights)
        c.brakedWeight += b.value_or(0);
    return c;
}

rail::TrainListHeader header47110()
{
    rail::TrainListHeader header;
    header.trainNumber = q(" 47110 ");
    header.date = DateTime::local(2025, 3, 5);
    header.departure = q("Maschen Rbf");
    header.destination = q("Basel Bad Rbf");
    return header;
}

docs::TsiBrakeSheetData dataOf(const rail::TrainCalculation& calculation, const std::vector<rail::TrainPosition>& positions,
                               const TrainListInternationalDetails& details = {},
                               const rail::Locomotive& locomotive = {},
                               const std::vector<rail::Locomotive>& locomotives = {})
{
    return TrainListInternational::data(calculation, details, header47110(), locomotive, locomotives,
                                        QDateTime(QDate(2025, 3, 5), QTime(14, 5, 30)), positions);
}

rail::Locomotive lok185()
{
    rail::Locomotive lok;
    lok.number = rail::WagonNumber::tryParse(q("91 80 6185 123"));
    lok.tare = 84;
    lok.brakedG = 68;
    lok.brakedP = 90;
    lok.axles = 4;
    lok.lengthOverBuffers = 18.9;
    lok.brakeBlock = q("L");
    lok.handbrakeForce = 98.0665;
    return lok;
}

// The three wagons of 40.6, 30.2 and 29.9 t braked weight in 150 t.
struct DreiWagen {
    std::vector<rail::TrainPosition> positions = {positionOf(0, 20, 30), positionOf(1, 22, 28), positionOf(2, 24, 26)};
    rail::TrainCalculation calculation = calculationOf(150, 46.5, {40.6, 30.2, 29.9});
};

// ---- texts and file name ----------------------------------------------------------------

TEST(TrainListInternationalTexts, the_sixty_six_texts_come_in_order_from_the_sheets_catalogue)
{
    const docs::TsiBrakeSheetTexts t = TrainListInternational::texts(veylGermanTexts());
    const QStringList inOrder = {
        t.brakeSheetTitle, t.wagonListTitle, t.wagonListSubtitle, t.page(2, 3), t.sheetOf(1, 2), t.etcs,
        t.trainParameters, t.total, t.continuedOnNextPage, t.columnWorkingTractionUnits, t.columnWagonsAndNonWorking,
        t.columnTrain, t.workingTractionUnitsTitle, t.issuingRailwayUndertaking, t.trainNumber, t.departureDate,
        t.validFromStation, t.validToStation, t.countryCode, t.trainCategory, t.maximumSpeed, t.remarksDuringRun,
        t.trainSpecifics, t.dangerousGoodsInTrain, t.exceptionalConsignmentInTrain, t.additionalDocuments,
        t.wasteTransports, t.requiredLineCategory, t.brakePosition, t.firstWagonNumber, t.lastWagonNumber,
        t.vehicleCount, t.lengthMetres, t.parkingBrakeForceTotal, t.brakedWeightAfterDeductions,
        t.totalWeightTonnes, t.availableBrakePercentage, t.requiredBrakePercentage, t.missingBrakePercentage,
        t.castIronShare, t.position, t.locomotiveNumber, t.series, t.axleCount, t.lengthOverBuffers,
        t.totalWeightKilograms, t.brakeBlockKind, t.brakedWeightTonnes, t.parkingBrakeForceLocomotive, t.remarks,
        t.vehicleNumber, t.loadWeightKilograms, t.parkingBrakeForceVehicle, t.rid, t.hazardNumber, t.unNumber,
        t.dangerLabel, t.exceptionalConsignment, t.destinationStation, t.creationDate, t.creationTime, t.createdBy,
        t.verificationDate, t.verificationTime, t.verifiedBy, t.note};
    const QStringList erwartet = {
        q("Internationaler Bremszettel für Güterzüge"),
        q("Internationale Wagenliste für Güterzüge"),
        q("(Wagen und nicht arbeitende Triebfahrzeuge)"),
        q("Seite 2 / 3"),
        q("Blatt 1 von 2"),
        q("ETCS"),
        q("Zugparameter"),
        q("SUMME"),
        q("Die Liste wird auf der nächsten Seite fortgesetzt"),
        q("Arbeitende Triebfahrzeuge"),
        q("Wagen und nicht arbeitende Triebfahrzeuge"),
        q("Gesamt"),
        q("Arbeitende Triebfahrzeuge im Zug"),
        q("Aussteller-EVU"),
        q("Zugnummer"),
        q("Abfahrtsdatum"),
        q("Gültig ab Bahnhof"),
        q("Gültig bis Bahnhof"),
        q("Ländercode"),
        q("Zugkategorie"),
        q("vmax, km/h"),
        q("Bemerkungen während der Fahrt"),
        q("Besonderheiten des Zuges"),
        q("Gefahrgut im Zug"),
        q("Außergewöhnliche Sendung im Zug"),
        q("Zusätzliche Dokumente über Einschränkungen hinzugefügt"),
        q("Abfalltransporte im Zug"),
        q("Erforderliche Streckenklasse"),
        q("Bremsstellung"),
        q("# des ersten Wagens"),
        q("# des letzten Wagens"),
        q("Anzahl der Fahrzeuge"),
        q("Länge, m"),
        q("Anrechenbare Festhaltekraft der Feststellbremsen, in"),
        q("Bremsgewicht nach Abzügen, t"),
        q("Gesamtgewicht, t"),
        q("Vorhandene Bremshundertstel:"),
        q("Erforderliche Bremshundertstel:"),
        q("Fehlende Bremshundertstel:"),
        q("Anteil des durch Graugußsohlen gebremsten Bremsgewichts:"),
        q("—"),
        q("—"),
        q("Baureihe"),
        q("Anzahl Radsätze"),
        q("Länge über Puffer, m"),
        q("Gesamtgewicht, kg"),
        q("Bremssohlenart"),
        q("Bremsgewicht, t"),
        q("Festhaltekraft der Feststellbremsen,"),
        q("Bemerkungen"),
        q("Fahrzeugnummer"),
        q("Ladungsgewicht, kg"),
        q("Festhaltekraft der Feststellbremse,"),
        q("RID"),
        q("Nr. zur Kz. der Gefahr"),
        q("—"),
        q("Gefahrzettel"),
        q("Außergewöhnliche Sendung"),
        q("Zielbahnhof"),
        q("Erstellungsdatum"),
        q("Erstellungszeit"),
        q("Erstellt von"),
        q("Überprüfungsdatum"),
        q("Überprüfungszeit"),
        q("Überprüft von"),
        q("Anmerkung"),
    };
    ASSERT_EQ(inOrder.size(), 66);
    for (int i = 0; i < 66; ++i)
        EXPECT_EQ(inOrder[i], erwartet[i]) << "text " << i + 1;
}

TEST(TrainListInternationalTexts, the_sheet_speaks_the_language_it_was_asked_for)
{
    const docs::TsiBrakeSheetTexts english = TrainListInternational::texts(*lookupVeylLocalizations(q("en")));
    EXPECT_EQ(english.brakeSheetTitle, lookupVeylLocalizations(q("en"))->tsiBrakeSheetTitle());
    EXPECT_NE(english.brakeSheetTitle, veylGermanTexts().tsiBrakeSheetTitle());
    EXPECT_EQ(english.page(1, 4), lookupVeylLocalizations(q("en"))->tsiPage(1, 4));
}

TEST(TrainListInternationalTexts, file_names_from_number_date_and_language)
{
    struct Fall {
        const char* name;
        std::optional<QString> number;
        std::optional<DateTime> date;
        const char* language;
        const char* expected;
    };
    const Fall faelle[] = {
        {"full", q(" 47110 "), DateTime::local(2025, 3, 5), "de", "Bremszettel_47110_20250305_DE"},
        {"nothing", std::nullopt, std::nullopt, "de", "Bremszettel_DE"},
        {"blank number", q("   "), std::nullopt, "fr", "Bremszettel_FR"},
        {"reserved signs", q("47/11:0"), std::nullopt, "en", "Bremszettel_47_11_0_EN"},
        {"control and dots", q("..\\4\t7"), DateTime::local(2025, 12, 1), "pl", "Bremszettel____4_7_20251201_PL"},
    };
    for (const Fall& f : faelle) {
        rail::TrainListHeader header;
        header.trainNumber = f.number;
        header.date = f.date;
        EXPECT_EQ(TrainListInternational::fileNameFor(header, q(f.language)), q(f.expected)) << f.name;
    }
}

TEST(TrainListInternationalTexts, un_numbers_are_read_from_the_remark)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"UN 1203 Benzin", "1203"}, {"un1203", "1203"},    {"Kesselwagen UN  1965 Gas", "1965"},
        {"UN 12", ""},              {"Bremse aus!", ""},   {"", ""},
    };
    for (const auto& [remark, expected] : faelle)
        EXPECT_EQ(TrainListInternational::unNumberOf(q(remark)), q(expected)) << remark;
}

// ---- section figures --------------------------------------------------------------------

TEST(TrainListInternationalData, column_b_and_the_percentages_of_three_wagons_without_locomotive)
{
    const DreiWagen zug;
    struct Fall {
        const char* required;
        const char* missing;
    };
    const Fall faelle[] = {{"70", "3"}, {"65", ""}, {"67", ""}, {" 70 ", "3"}, {"55,5", ""}, {"", ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.required);
        TrainListInternationalDetails details;
        details.requiredBrakePercentage = q(f.required);
        const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions, details);
        ASSERT_EQ(d.sections.size(), 2u);
        const docs::TsiSection& s = d.sections[0];
        EXPECT_EQ(s.wagonsAndNonWorking.vehicleCount, q("3"));
        EXPECT_EQ(s.wagonsAndNonWorking.brakedWeightAfterDeductions, q("100"));
        EXPECT_EQ(s.wagonsAndNonWorking.totalWeightTonnes, q("150"));
        EXPECT_EQ(s.wagonsAndNonWorking.lengthMetres, q("47"));
        EXPECT_EQ(s.workingTractionUnits.vehicleCount, QString());
        EXPECT_EQ(s.workingTractionUnits.brakedWeightAfterDeductions, QString());
        EXPECT_EQ(s.train.vehicleCount, q("3"));
        EXPECT_EQ(s.availableBrakePercentage, q("67"));
        EXPECT_EQ(s.requiredBrakePercentage, q(f.required)) << "printed as typed";
        EXPECT_EQ(s.missingBrakePercentage, q(f.missing));
        EXPECT_EQ(s.castIronShare, q("0 %"));
        EXPECT_EQ(s.firstWagonNumber, q("31 80 6652 007-9"));
        EXPECT_EQ(s.lastWagonNumber, q("37 80 4721 005-9"));
        EXPECT_EQ(s.validFromStation, q("Maschen Rbf"));
        const docs::TsiSection& leer = d.sections[1];
        EXPECT_TRUE(leer.validFromStation.isEmpty() && leer.availableBrakePercentage.isEmpty() &&
                    leer.wagonsAndNonWorking.vehicleCount.isEmpty());
    }
}

TEST(TrainListInternationalData, the_sheet_fields_take_details_first_and_the_train_list_second)
{
    const DreiWagen zug;
    TrainListInternationalDetails details;
    details.issuingRu = q("Muster Rail");
    details.validFrom = q("  ");
    details.validTo = q(" Muttenz ");
    details.countryCodes = {q("DE"), q("CH")};
    details.trainCategories = {q("Gz"), q("TEC")};
    details.vmaxPerCountry = {q("100"), q("80")};
    details.requiredLineCategory = q(" d4 ");
    details.brakePosition = docs::TsiTrainBrakePosition::gPlusP;
    details.createdBy = q("Anna");
    details.verifiedBy = q("Uwe");
    details.verificationDate = q("06.03.2025");
    details.verificationTime = q("07:00");
    details.note = q("ok");
    const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions, details);
    EXPECT_EQ(d.issuingRailwayUndertaking, q("Muster Rail"));
    EXPECT_EQ(d.trainNumber, q(" 47110 "));
    EXPECT_EQ(d.departureDate, q("05.03.2025"));
    EXPECT_EQ(d.validFromStation, q("Maschen Rbf"));
    EXPECT_EQ(d.validToStation, q("Muttenz"));
    EXPECT_EQ(d.countryCodes, details.countryCodes);
    EXPECT_EQ(d.maximumSpeeds, details.vmaxPerCountry);
    EXPECT_EQ(d.requiredLineCategory, q("d4"));
    EXPECT_EQ(d.brakePosition, docs::TsiTrainBrakePosition::gPlusP);
    EXPECT_FALSE(d.hasDangerousGoods);
    for (const docs::TsiSignatureBlock& block : {d.brakeSheetSignature, d.wagonListSignature}) {
        EXPECT_EQ(block.creationDate, q("05.03.2025"));
        EXPECT_EQ(block.creationTime, q("14:05"));
        EXPECT_EQ(block.createdBy, q("Anna"));
        EXPECT_EQ(block.verifiedBy, q("Uwe"));
        EXPECT_EQ(block.verificationDate, q("06.03.2025"));
        EXPECT_EQ(block.verificationTime, q("07:00"));
        EXPECT_EQ(block.note, q("ok"));
    }
}

TEST(TrainListInternationalData, dangerous_goods_come_from_the_details_or_from_the_positions)
{
    DreiWagen zug;
    zug.positions[1].otherRid = q("UN 1203 Benzin");
    TrainListInternationalDetails details;
    EXPECT_TRUE(dataOf(zug.calculation, zug.positions, details).hasDangerousGoods);
    details.hasDangerousGoods = false;
    EXPECT_FALSE(dataOf(zug.calculation, zug.positions, details).hasDangerousGoods);
    zug.positions[1].otherRid = q("keine");
    details.hasDangerousGoods = true;
    EXPECT_TRUE(dataOf(zug.calculation, zug.positions, details).hasDangerousGoods);
}

TEST(TrainListInternationalData, the_computed_line_category_fills_an_empty_field_14)
{
    DreiWagen zug;
    zug.calculation.loadAnalysis.result = rail::LineCategoryFound{rail::LineCategoryCalculator::categories()[3]};
    EXPECT_EQ(dataOf(zug.calculation, zug.positions).requiredLineCategory,
              rail::LineCategoryCalculator::categories()[3].name);
    zug.calculation.loadAnalysis.result = rail::LineCategoryAboveHighest{};
    EXPECT_EQ(dataOf(zug.calculation, zug.positions).requiredLineCategory, QString());
}

// ---- locomotives ------------------------------------------------------------------------

TEST(TrainListInternationalData, an_empty_locomotive_does_not_work_and_a_list_replaces_the_single_one)
{
    const DreiWagen zug;
    struct Fall {
        const char* name;
        rail::Locomotive single;
        std::vector<rail::Locomotive> list;
        size_t rows;
    };
    const Fall faelle[] = {
        {"empty single", rail::Locomotive{}, {}, 0},
        {"single", lok185(), {}, 1},
        {"list of empty ones", lok185(), {rail::Locomotive{}, rail::Locomotive{}}, 0},
        {"list with one empty", rail::Locomotive{}, {lok185(), rail::Locomotive{}, lok185()}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions, {}, f.single, f.list);
        EXPECT_EQ(d.locomotives.size(), f.rows);
        const docs::TsiSection& s = d.sections[0];
        EXPECT_EQ(s.workingTractionUnits.vehicleCount, f.rows ? QString::number(f.rows) : QString());
        EXPECT_EQ(s.train.vehicleCount, QString::number(3 + f.rows));
        if (f.rows == 2) {
            EXPECT_EQ(d.locomotives[1].position, q("2"));
        }
    }
}

TEST(TrainListInternationalData, a_locomotive_row_and_its_share_of_the_whole_train)
{
    const DreiWagen zug;
    const rail::Locomotive lok = lok185();
    const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions, {}, lok);
    ASSERT_EQ(d.locomotives.size(), 1u);
    const docs::TsiLocomotiveRow& row = d.locomotives[0];
    EXPECT_EQ(row.position, q("1"));
    EXPECT_EQ(row.number, q("91 80 6185 123-7"));
    EXPECT_EQ(row.series, q("185"));
    EXPECT_EQ(row.axleCount, q("4"));
    EXPECT_EQ(row.lengthOverBuffers, q("18.90"));
    EXPECT_EQ(row.totalWeightKg, q("84000"));
    EXPECT_EQ(row.brakeBlockType, q("L"));
    EXPECT_EQ(row.brakePosition, q("P"));
    const int braked = *lok.brakeSheetBrakedWeight(rail::TimetableBrakePosition::p, 46.5, 150);
    EXPECT_EQ(row.brakeWeightT, QString::number(braked));
    EXPECT_EQ(row.parkingBrakeForce, q("98"));
    const docs::TsiSection& s = d.sections[0];
    EXPECT_EQ(s.workingTractionUnits.lengthMetres, q("19"));
    EXPECT_EQ(s.workingTractionUnits.totalWeightTonnes, q("84"));
    EXPECT_EQ(s.workingTractionUnits.brakedWeightAfterDeductions, QString::number(braked));
    EXPECT_EQ(s.train.totalWeightTonnes, q("234"));
    EXPECT_EQ(s.train.lengthMetres, q("66"));
    EXPECT_EQ(s.train.brakedWeightAfterDeductions, QString::number(int(std::floor(100.7 + braked))));
    EXPECT_EQ(s.availableBrakePercentage, QString::number(int(std::floor((100.7 + braked) / 234 * 100))));
    // Grey cast iron ("L") brakes the locomotive's part.
    EXPECT_EQ(s.castIronShare, QString::number(qRound(braked / (100.7 + braked) * 100)) + q(" %"));
}

TEST(TrainListInternationalData, wagons_all_in_g_make_the_train_and_its_locomotive_run_in_g)
{
    DreiWagen zug;
    zug.calculation.positions.assign(3, rail::VehicleBrakePosition::g);
    const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions, {}, lok185());
    EXPECT_EQ(d.locomotives[0].brakePosition, q("G"));
    EXPECT_EQ(d.locomotives[0].brakeWeightT,
              QString::number(*lok185().brakeSheetBrakedWeight(rail::TimetableBrakePosition::g, 46.5, 150)));
    for (const docs::TsiVehicleRow& row : d.vehicles) {
        EXPECT_TRUE(row.brakeWeightG.tonnes.has_value());
        EXPECT_EQ(row.brakeWeightP, TsiBrakedWeight::empty());
    }
}

// ---- vehicle rows -----------------------------------------------------------------------

TEST(TrainListInternationalData, a_vehicle_row_holds_the_wagon_as_recorded)
{
    DreiWagen zug;
    zug.positions[0].wagon.handbrakeForce = 58.5;
    zug.positions[0].otherRid = q(" UN 1203 Benzin ");
    zug.positions[0].destinationCode = q(" MS ");
    const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions);
    ASSERT_EQ(d.vehicles.size(), 3u);
    const docs::TsiVehicleRow& row = d.vehicles[0];
    EXPECT_EQ(row.position, q("1"));
    EXPECT_EQ(row.vehicleNumber, q("31 80 6652 007-9"));
    EXPECT_EQ(row.axleCount, q("4"));
    EXPECT_EQ(row.lengthOverBuffers, q("15.50"));
    EXPECT_EQ(row.loadWeightKg, q("30000"));
    EXPECT_EQ(row.totalWeightKg, q("50000"));
    EXPECT_EQ(row.brakeBlockType, q("K"));
    EXPECT_EQ(row.brakeWeightP.tonnes, zug.positions[0].rawBrakedWeightTonnes()) << "before deductions";
    EXPECT_EQ(row.brakeWeightG, TsiBrakedWeight::empty());
    EXPECT_EQ(row.parkingBrakeForce, q("59"));
    EXPECT_EQ(row.unNumber, q("1203"));
    EXPECT_EQ(row.remarks, q("UN 1203 Benzin"));
    EXPECT_EQ(row.destinationStation, q("MS"));
    EXPECT_TRUE(row.hazardNumber.isEmpty() && row.dangerLabel.isEmpty() && row.maximumSpeed.isEmpty());
    EXPECT_FALSE(row.exceptionalConsignment);
}

TEST(TrainListInternationalData, a_cut_off_wagon_prints_a_dash_and_adds_nothing_to_the_list_totals)
{
    DreiWagen zug;
    zug.positions[1].isBrakeCutOff = true;
    const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions);
    EXPECT_EQ(d.vehicles[1].brakeWeightP, TsiBrakedWeight::cutOffWeight());
    EXPECT_EQ(d.vehicles[1].brakeWeightP.label(), q("-"));
    const double raw = *zug.positions[0].rawBrakedWeightTonnes() + *zug.positions[2].rawBrakedWeightTonnes();
    EXPECT_EQ(d.totals.brakeWeightP, QString::number(qRound(raw)));
    EXPECT_EQ(d.totals.brakeWeightG, QString());
    // The section keeps the calculation's braked weights after deductions.
    EXPECT_EQ(d.sections[0].wagonsAndNonWorking.brakedWeightAfterDeductions, q("100"));
}

TEST(TrainListInternationalData, totals_of_the_wagon_list)
{
    DreiWagen zug;
    zug.positions[2].wagon.tare.reset();
    zug.positions[2].wagon.axles.reset();
    zug.positions[0].wagon.handbrakeForce = 30;
    zug.positions[1].wagon.handbrakeForce = 28.6;
    zug.calculation.positions = {rail::VehicleBrakePosition::g, rail::VehicleBrakePosition::p,
                                 rail::VehicleBrakePosition::p};
    const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions);
    EXPECT_EQ(d.totals.axleCount, q("8"));
    EXPECT_EQ(d.totals.lengthMetres, q("46.50"));
    EXPECT_EQ(d.totals.loadWeightKg, q("84000"));
    EXPECT_EQ(d.totals.totalWeightKg, q("100000")) << "the wagon without tare counts nothing";
    EXPECT_EQ(d.totals.brakeWeightG, QString::number(qRound(*zug.positions[0].rawBrakedWeightTonnes())));
    EXPECT_EQ(d.totals.brakeWeightP, QString::number(qRound(*zug.positions[1].rawBrakedWeightTonnes())));
    EXPECT_EQ(d.totals.parkingBrakeForce, q("59"));
    EXPECT_EQ(d.vehicles[2].brakeWeightP, TsiBrakedWeight::empty()) << "no tare, no braked weight";
}

TEST(TrainListInternationalData, line_category_per_vehicle_given_or_computed_with_four_axles_by_default)
{
    DreiWagen zug;
    zug.positions[0].wagon.axles.reset();
    const double w = *zug.positions[0].totalWeightTonnes();
    const auto nameOf = [](const rail::LineCategoryResult& r) {
        const auto* found = std::get_if<rail::LineCategoryFound>(&r);
        return found ? found->category.name : QString();
    };
    const docs::TsiBrakeSheetData computed = dataOf(zug.calculation, zug.positions);
    EXPECT_EQ(computed.vehicles[0].requiredLineCategory,
              nameOf(rail::LineCategoryCalculator::fromLoads(w / 4, w / 15.5)));
    EXPECT_FALSE(computed.vehicles[0].requiredLineCategory.isEmpty());

    TrainListInternationalDetails details;
    details.lineCategoryPerVehicle = QStringList{q(" C2 "), QString()};
    const docs::TsiBrakeSheetData given = dataOf(zug.calculation, zug.positions, details);
    EXPECT_EQ(given.vehicles[0].requiredLineCategory, q("C2"));
    EXPECT_EQ(given.vehicles[1].requiredLineCategory, QString()) << "an empty entry is not computed";
    EXPECT_EQ(given.vehicles[2].requiredLineCategory, QString()) << "nor a missing one";
}

TEST(TrainListInternationalData, a_train_without_positions)
{
    const docs::TsiBrakeSheetData d = dataOf(rail::TrainCalculation{}, {}, {}, lok185());
    const docs::TsiSection& s = d.sections[0];
    EXPECT_TRUE(s.firstWagonNumber.isEmpty());
    EXPECT_TRUE(s.lastWagonNumber.isEmpty());
    EXPECT_EQ(s.wagonsAndNonWorking.vehicleCount, q("0"));
    EXPECT_EQ(d.locomotives[0].brakePosition, q("P")) << "derived timetable position P";
    EXPECT_TRUE(d.vehicles.empty());
    EXPECT_TRUE(d.totals.axleCount.isEmpty());
}

// ---- the unit of the parking brake forces -----------------------------------------------

TEST(TrainListInternationalData, forces_recorded_in_kilonewtons_are_converted_for_the_unit_tonnes)
{
    struct Fall {
        const char* name;
        docs::TsiParkingBrakeUnit unit;
        const char* lok;
        const char* wagon;
        const char* columnA;
        const char* columnB;
        const char* whole;
        const char* total;
    };
    // Locomotive 98.0665 kN = 10 t; wagons 58.8399 kN = 6 t and 29.41995 kN = 3 t.
    const Fall faelle[] = {
        {"kN as recorded", docs::TsiParkingBrakeUnit::kilonewton, "98", "59", "98", "88", "186", "88"},
        {"t converted", docs::TsiParkingBrakeUnit::tonnes, "10", "6", "10", "9", "19", "9"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DreiWagen zug;
        zug.positions[0].wagon.handbrakeForce = 58.8399;
        zug.positions[1].wagon.handbrakeForce = 29.41995;
        TrainListInternationalDetails details;
        details.parkingBrakeUnit = f.unit;
        const docs::TsiBrakeSheetData d = dataOf(zug.calculation, zug.positions, details, lok185());
        EXPECT_EQ(d.parkingBrakeUnit, f.unit);
        EXPECT_EQ(d.locomotives[0].parkingBrakeForce, q(f.lok));
        EXPECT_EQ(d.vehicles[0].parkingBrakeForce, q(f.wagon));
        EXPECT_EQ(d.sections[0].workingTractionUnits.parkingBrakeForce, q(f.columnA));
        EXPECT_EQ(d.sections[0].wagonsAndNonWorking.parkingBrakeForce, q(f.columnB));
        EXPECT_EQ(d.sections[0].train.parkingBrakeForce, q(f.whole));
        EXPECT_EQ(d.totals.parkingBrakeForce, q(f.total));
    }
}

// ---- the document -----------------------------------------------------------------------

TEST(TrainListInternationalData, build_writes_the_sheet_in_its_language)
{
    const DreiWagen zug;
    const QByteArray pdf = TrainListInternational::build(zug.calculation, {}, docs::VeylDocFonts::set(), header47110(),
                                                         lok185(), QDateTime(QDate(2025, 3, 5), QTime(14, 5)),
                                                         zug.positions, *lookupVeylLocalizations(q("nl")));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
}

} // namespace tsi_sheet_mapping_test
