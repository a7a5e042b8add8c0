#include "sheet/excel/nxb_workbook.h"
#include "xlsx_read_back.h"

#include "rail/train.h"
#include "rail/train_calculator.h"

#include <gtest/gtest.h>

namespace veyl::docs {
namespace nxb_test {
namespace {

rail::TrainPosition nxbWagon(const char* number, double length, double tare, double load, const char* block = "K",
                             std::optional<QString> rid = std::nullopt)
{
    rail::TrainPosition p{rail::Wagon{*rail::WagonNumber::tryParseUnchecked(QString::fromLatin1(number))}};
    p.wagon.wagonClass = QStringLiteral("Sgns");
    p.wagon.axles = 4;
    p.wagon.lengthOverBuffers = length;
    p.wagon.tare = tare;
    p.wagon.brakeBlock = QString::fromLatin1(block);
    p.wagon.handbrakeForce = 20;
    p.wagon.brakeData.automaticLoadBraking = true;
    p.wagon.brakeData.brakedWeightLoaded = 58;
    p.loadTonnes = load;
    p.otherRid = rid;
    return p;
}

NxbHeader nxbHeader()
{
    NxbHeader h;
    h.trainNumber = QStringLiteral("47110");
    h.date = QStringLiteral("17.12.2026");
    h.departure = QStringLiteral("Maschen");
    h.destination = QStringLiteral("Padborg");
    h.departureShort = QStringLiteral("AMA");
    h.destinationShort = QStringLiteral("XDPA");
    h.preparedBy = QStringLiteral("Jan Kaste");
    h.trainDriver = QStringLiteral("Anna Berg");
    return h;
}

NxbWorkbookResult buildNxb(const std::vector<rail::TrainPosition>& positions, rail::TimetableBrakePosition position,
                           NxbPreparationProtocol protocol = {})
{
    const auto calculation = rail::TrainCalculator::ofPositions(positions, position);
    return NxbWorkbook::build(calculation, nxbHeader(), positions, protocol, false, false, position);
}

QString textAt(const testing::ReadSheet& sheet, const char* cell)
{
    const auto* c = sheet.cell(QString::fromLatin1(cell));
    return c ? c->text : QString();
}

// Styled cells exist without a value.
bool blank(const testing::ReadSheet& sheet, const char* cell)
{
    const auto* c = sheet.cell(QString::fromLatin1(cell));
    return !c || c->kind == testing::ReadCell::Kind::blank;
}

double numberAt(const testing::ReadSheet& sheet, const char* cell)
{
    const auto* c = sheet.cell(QString::fromLatin1(cell));
    return c ? c->number : -1;
}

TEST(NxbTotalsTest, deductions_by_rounded_length)
{
    const struct {
        const char* name;
        double length;
        double p5, p10;
    } cases[] = {
        {"500_m_none", 500.00, 0, 0},
        {"500_01_m_five", 500.01, 50, 0},
        {"601_m_still_five", 601.00, 50, 0},
        // The form left 601.01 to 601.09 m without a deduction.
        {"601_05_m_ten_regression", 601.05, 0, 100},
        {"601_1_m_ten", 601.10, 0, 100},
        {"700_m_ten", 700.00, 0, 100},
        {"750_m_rulebook_19", 750.00, 0, 1000 * (1 - 0.81)},
    };
    for (const auto& c : cases) {
        NxbTotals totals;
        totals.lengthSum = c.length;
        totals.brakedPSum = 1000;
        EXPECT_NEAR(totals.deductionP5(), c.p5, 1e-9) << c.name;
        EXPECT_NEAR(totals.deductionP10(), c.p10, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(totals.deductionG25(), 0) << c.name;
    }
    NxbTotals mixed;
    mixed.brakedPSum = 100;
    mixed.brakedGSum = 400;
    EXPECT_DOUBLE_EQ(mixed.deductionG25(), 100);
    mixed.brakedGSum = 1600;
    EXPECT_DOUBLE_EQ(mixed.deductionG25(), 0);
    NxbTotals longG;
    longG.lengthSum = 720;
    longG.brakedGSum = 1000;
    EXPECT_NEAR(longG.deductionG25(), 50, 1e-9);
    EXPECT_EQ(longG.labelG25(), QStringLiteral("G -5%"));
    NxbTotals weights;
    weights.tareSum = 40.2;
    weights.loadSum = 30.3;
    EXPECT_DOUBLE_EQ(weights.totalWeightTonnes(), 41 + 31);
    EXPECT_FALSE(weights.deviationFromRulebook(0.05));
}

TEST(NxbWorkbookTest, wagon_rows_sums_and_footer)
{
    std::vector<rail::TrainPosition> positions{nxbWagon("21814796001", 12.345, 20.1, 0, "ll"),
                                               nxbWagon("31806651123", 14.005, 21, 10.2, "D", QStringLiteral("Bremse aus!")),
                                               nxbWagon("31806651124", 14, 22, 20.1, "F", QStringLiteral("UN 1202"))};
    positions[1].departureCode = QStringLiteral("AHAR");
    const NxbWorkbookResult result = buildNxb(positions, rail::TimetableBrakePosition::p);
    EXPECT_EQ(result.notEntered, 0);
    const testing::ReadWorkbook book = testing::readBack(result.bytes);
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Wagenliste"));
    EXPECT_EQ(book.sheets[1].name, QStringLiteral("WU-Protokoll"));
    const testing::ReadSheet& list = book.sheets[0];
    EXPECT_EQ(textAt(list, "D7"), QStringLiteral("21"));
    EXPECT_EQ(textAt(list, "F7"), QStringLiteral("4796"));
    EXPECT_EQ(textAt(list, "G7"), QStringLiteral("001"));
    EXPECT_EQ(list.cell(QStringLiteral("H7"))->kind, testing::ReadCell::Kind::text);
    EXPECT_EQ(numberAt(list, "J7"), 4); // empty wagon: axles under "leer"
    EXPECT_TRUE(blank(list, "N7"));
    EXPECT_EQ(numberAt(list, "O7"), 20.1);
    EXPECT_EQ(textAt(list, "T7"), QStringLiteral("LL"));
    EXPECT_EQ(textAt(list, "V8"), QStringLiteral("x"));
    EXPECT_EQ(textAt(list, "T9"), QString()); // "F": no composite block
    EXPECT_EQ(textAt(list, "R7"), QStringLiteral("AMA"));
    EXPECT_EQ(textAt(list, "R8"), QStringLiteral("AHAR"));
    EXPECT_EQ(textAt(list, "W8"), QString()); // "Bremse aus!" is no dangerous good
    EXPECT_EQ(textAt(list, "X8"), QStringLiteral("Bremse aus!"));
    EXPECT_EQ(textAt(list, "W9"), QStringLiteral("x"));
    EXPECT_TRUE(blank(list, "P7")); // a P train: braked weights in Q
    EXPECT_GT(numberAt(list, "Q7"), 0);
    EXPECT_DOUBLE_EQ(numberAt(list, "L62"), 40.36); // 12.35 + 14.005 = 26.355 -> 26.36, + 14
    EXPECT_DOUBLE_EQ(numberAt(list, "N62"), 31);    // ceiling of 30.3
    EXPECT_DOUBLE_EQ(numberAt(list, "O62"), 64 + 31);
    EXPECT_DOUBLE_EQ(numberAt(list, "K65"), 1);
    EXPECT_DOUBLE_EQ(numberAt(list, "K66"), 1);
    EXPECT_EQ(numberAt(list, "C61"), 55);
    EXPECT_EQ(textAt(list, "R66"), QStringLiteral("Anna Berg"));
    EXPECT_FALSE(list.merges.contains(QStringLiteral("T67:W67")));
    EXPECT_EQ(numberAt(list, "W66"), 4);
    EXPECT_EQ(list.frozenAt, QStringLiteral("A7"));
    EXPECT_EQ(list.pictures, 1);
    EXPECT_EQ(book.formatOf(QStringLiteral("Wagenliste"), QStringLiteral("C5")).styleName, QStringLiteral("nxbKopf"));
}

TEST(NxbWorkbookTest, sixty_positions_and_the_protocol)
{
    std::vector<rail::TrainPosition> positions;
    for (int i = 0; i < 60; ++i)
        positions.push_back(nxbWagon("31806651123", 15, 20, 0, "K"));
    positions[57].unNumber = QStringLiteral("1202"); // beyond the form, still counted
    positions[0].otherRid = QStringLiteral("Bremse aus! Schad K+R1");
    positions[0].damageCodes = QStringLiteral("K+R1");
    NxbPreparationProtocol protocol;
    protocol.brakeTest = NxbBrakeTest::full;
    protocol.locomotiveNumber = QStringLiteral("   ");
    protocol.role = NxbStaffRole::wagonExaminer;
    const NxbWorkbookResult result = buildNxb(positions, rail::TimetableBrakePosition::g, protocol);
    EXPECT_EQ(result.notEntered, 5);
    const testing::ReadWorkbook book = testing::readBack(result.bytes);
    const testing::ReadSheet& wu = book.sheet(QStringLiteral("WU-Protokoll"));
    EXPECT_EQ(textAt(wu, "E19"), QStringLiteral("\u2612 volle Bremsprobe (Bremse in Ordnung)"));
    EXPECT_EQ(textAt(wu, "E22"), QStringLiteral("\u2612 Rangierlok / Bremsprobeanlage"));
    EXPECT_EQ(textAt(wu, "E23"), QStringLiteral("\u2610 Zuglok Tfz-Nr.:"));
    EXPECT_EQ(textAt(wu, "F23"), QStringLiteral("   "));
    EXPECT_EQ(textAt(wu, "I33"), QStringLiteral("\u2612 Wgp"));
    EXPECT_EQ(textAt(wu, "F33"), QStringLiteral("\u2610 Prüfer Stufe 3"));
    EXPECT_EQ(textAt(wu, "D38"), QStringLiteral("außergewöhnliche Transporte?        \u2610 ja        \u2612 nein"));
    EXPECT_EQ(textAt(wu, "F40"), QStringLiteral("\u2612 ja        \u2610 nein"));
    EXPECT_EQ(numberAt(wu, "H37"), 1);
    EXPECT_EQ(textAt(wu, "N10"), QString());
    EXPECT_EQ(textAt(wu, "O10"), QStringLiteral("Bremse aus! Schad K+R1; K+R1"));
    EXPECT_EQ(numberAt(wu, "K64"), 55);
    EXPECT_EQ(textAt(wu, "F26"), QStringLiteral("G"));
    EXPECT_TRUE(textAt(wu, "C41").startsWith(QStringLiteral("Hinweise:\n\nWird Gefahrgut")));
    const testing::ReadSheet& list = book.sheet(QStringLiteral("Wagenliste"));
    EXPECT_TRUE(blank(list, "Q7")); // a G train: braked weights in P
    EXPECT_DOUBLE_EQ(numberAt(list, "Q62"), 0);
    EXPECT_DOUBLE_EQ(numberAt(list, "Q65"), 0);
}

TEST(NxbWorkbookTest, the_wizards_choices_map_by_position)
{
    NxbWuProtokoll choices;
    choices.stufe = NxbWuStufe::stufe4;
    choices.bremsprobe = NxbBremsprobe::vereinfacht;
    choices.funktion = NxbWuFunktion::bb;
    choices.wagenEingeschraenkt = true;
    const NxbPreparationProtocol protocol = choices.toPreparationProtocol(QStringLiteral("12"));
    EXPECT_EQ(protocol.level, NxbPreparationLevel::level4);
    EXPECT_EQ(protocol.brakeTest, NxbBrakeTest::simplified);
    EXPECT_EQ(protocol.role, NxbStaffRole::operationsOfficer);
    EXPECT_FALSE(protocol.preparationRestricted);
    EXPECT_EQ(protocol.track, QStringLiteral("12"));
    EXPECT_EQ(textOf(NxbBrakeTest::full), QStringLiteral("NxbBrakeTest.full"));
}

TEST(NxbWorkbookTest, a_train_beyond_the_form_reports_the_deviation)
{
    // 60 wagons of 58 t braked: the form holds 55 of them.
    std::vector<rail::TrainPosition> positions;
    for (int i = 0; i < 60; ++i)
        positions.push_back(nxbWagon("31806651123", 10, 20, 40, "K"));
    const NxbWorkbookResult result = buildNxb(positions, rail::TimetableBrakePosition::p);
    ASSERT_TRUE(result.deviation);
    EXPECT_LT(result.deviation->workbookTonnes, result.deviation->rulebookTonnes);
}

} // namespace
} // namespace nxb_test
} // namespace veyl::docs
