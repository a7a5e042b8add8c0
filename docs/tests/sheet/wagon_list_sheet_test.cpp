#include "sheet/wagon_list_sheet.h"

#include "../page/pdf_read_back.h"

#include "errors/errors.h"
#include "rail/train.h"
#include "rail/train_calculator.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace veyl::docs {
namespace {

WagonListSheetTexts germanTexts()
{
    WagonListSheetTexts t;
    t.sheetWagonList = QStringLiteral("Wagenliste Güterverkehr");
    t.sheetPageOf = [](int page, int count) { return QStringLiteral("Seite %1 von %2").arg(page).arg(count); };
    t.dateLabel = QStringLiteral("Datum");
    t.sheetPreparedBy = QStringLiteral("Erstellt durch");
    t.trainManager = QStringLiteral("Zugführer");
    t.timetableBrakePosition = QStringLiteral("Bremsstellung nach Fahrplan");
    t.trainNumber = QStringLiteral("Zugnummer");
    t.departureStation = QStringLiteral("Abgangsbetriebsstelle");
    t.destinationStation = QStringLiteral("Bestimmungsbahnhof");
    t.sheetSequence = QStringLiteral("Lfd.");
    t.sheetWagonNumber = QStringLiteral("Wagennummer\n1-2 3-4 6-7 8-11 12");
    t.wagonClass = QStringLiteral("Gattung");
    t.axles = QStringLiteral("Achsen");
    t.sheetAxlesEmpty = QStringLiteral("leer");
    t.sheetAxlesLoaded = QStringLiteral("bel.");
    t.lengthOverBuffers = QStringLiteral("Länge über Puffer");
    t.sheetGroupWeight = QStringLiteral("Gewicht [t]");
    t.sheetLoad = QStringLiteral("Ladung");
    t.sheetTotal = QStringLiteral("Gesamt");
    t.sheetGroupBrakedWeight = QStringLiteral("Bremsgewicht [t]");
    t.sheetGroupStation = QStringLiteral("Bahnhof");
    t.sheetStationFrom = QStringLiteral("Versand");
    t.sheetStationTo = QStringLiteral("Bestimmung");
    t.sheetOtherRid = QStringLiteral("Sonstiges/RID");
    t.sheetDamageCodes = QStringLiteral("Schadcodes");
    t.sheetBrakeBlock = QStringLiteral("Sohle");
    t.sheetHandbrake = QStringLiteral("Fstb.");
    t.sheetSumRaw = QStringLiteral("Gesamt (roh)");
    t.sheetSumAxles = QStringLiteral("Summe Achsen");
    t.sheetDeduction = [](const QString& percent) { return QStringLiteral("\u2212%1 %").arg(percent); };
    t.sheetAfterDeduction = QStringLiteral("Nach Abzug");
    t.sheetTotalBrakedWeight = QStringLiteral("Gesamtbremsgewicht (Mbr)");
    t.trainLength = QStringLiteral("Wagenzuglänge");
    t.sheetAxleCount = QStringLiteral("Anzahl der Achsen");
    t.remarkLabel = QStringLiteral("Bemerkung");
    t.sheetDangerousGoods = QStringLiteral("Gefahrgut vorhanden");
    t.sheetYes = QStringLiteral("Ja");
    t.sheetIncomplete = [](int count) {
        return count == 1 ? QStringLiteral("Ein Fahrzeug ist nicht vollständig erfasst — die Zahlen unten sind NICHT belastbar.")
                          : QStringLiteral("%1 Fahrzeuge sind nicht vollständig erfasst — die Zahlen unten sind NICHT belastbar.").arg(count);
    };
    return t;
}

WagonListSheetHeader headerOf()
{
    WagonListSheetHeader h;
    h.date = QStringLiteral("17.12.2026");
    h.trainNumber = QStringLiteral("47110");
    h.departure = QStringLiteral("Hamburg-Waltershof");
    h.destination = QStringLiteral("Maschen Rbf");
    h.departureCode = QStringLiteral("AHWH");
    h.destinationCode = QStringLiteral("AMA");
    h.trainManager = QStringLiteral("Anna Berg");
    h.preparedBy = QStringLiteral("Jan Kaste");
    h.brakePosition = QStringLiteral("P");
    h.remark = QStringLiteral("Probe");
    h.printedAt = QStringLiteral("17.12.2026 08:00");
    return h;
}

rail::TrainPosition wagon(int i, double load, const char* cls = "sgns")
{
    rail::TrainPosition p{rail::Wagon{*rail::WagonNumber::tryParseUnchecked(QStringLiteral("3180665%1").arg(1000 + i))}};
    p.wagon.wagonClass = QString::fromLatin1(cls);
    p.wagon.axles = 4;
    p.wagon.lengthOverBuffers = 19.74;
    p.wagon.tare = 20.3;
    p.wagon.brakeBlock = QStringLiteral("K");
    p.wagon.handbrake = i % 2 ? QStringLiteral(" Keine ") : QStringLiteral("Spindel");
    p.wagon.brakeData.automaticLoadBraking = true;
    p.wagon.brakeData.brakedWeightLoaded = 58;
    p.loadTonnes = load;
    if (i == 2)
        p.destinationCode = QStringLiteral("AHAR");
    if (i == 3)
        p.otherRid = QStringLiteral("UN 1202 Diesel");
    return p;
}

QString flat(const QString& text)
{
    return text.simplified();
}

TEST(WagonListSheetRules, columns_fill_the_usable_width)
{
    EXPECT_NEAR(WagonListSheet::columnWidths(VeylDocMetrics::portrait())[1], 84.29, 0.01);
    EXPECT_NEAR(WagonListSheet::columnWidths(VeylDocMetrics::landscape())[1], 121.07, 0.005);
    double sum = 0;
    for (double w : WagonListSheet::columnWidths(VeylDocMetrics::landscape()))
        sum += w;
    EXPECT_NEAR(sum, 811.8898, 1e-9);
}

TEST(WagonListSheetRules, deduction_percentages)
{
    EXPECT_EQ(WagonListSheet::deductionPercent(0.75), QStringLiteral("25"));
    EXPECT_EQ(WagonListSheet::deductionPercent(0.7124999999999999), QStringLiteral("29"));
    EXPECT_EQ(WagonListSheet::deductionPercent(1), QString());
    const struct {
        rail::TimetableBrakePosition train;
        double length;
        const char* p;
        const char* g;
    } cases[] = {{rail::TimetableBrakePosition::p, 650, "10", "25"},
                 {rail::TimetableBrakePosition::g, 800, "", "5"},
                 {rail::TimetableBrakePosition::p, 500, "", "25"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WagonListSheet::deductionPercent(
                      rail::BrakeDeduction::factor(c.train, rail::VehicleBrakePosition::p, c.length)),
                  QString::fromLatin1(c.p));
        EXPECT_EQ(WagonListSheet::deductionPercent(
                      rail::BrakeDeduction::factor(c.train, rail::VehicleBrakePosition::g, c.length)),
                  QString::fromLatin1(c.g));
    }
    EXPECT_TRUE(WagonListSheet::dangerousGoodsFor(std::nullopt, {wagon(3, 10)}));
    EXPECT_FALSE(WagonListSheet::dangerousGoodsFor(std::nullopt, {wagon(1, 10)}));
}

TEST(WagonListSheetPdf, an_empty_train_prints_head_sums_and_footer)
{
    const auto calculation = rail::TrainCalculator::ofPositions({}, rail::TimetableBrakePosition::p);
    const QByteArray pdf = WagonListSheet::build(calculation, VeylDocFonts::set(), headerOf(), {}, {}, {},
                                                 germanTexts(), rail::TimetableBrakePosition::p);
    const QString text = flat(testing::pdfText(pdf));
    EXPECT_EQ(testing::pdfPageCount(pdf), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Gesamt (roh) 0 0 0,0 0 0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\u221225 %")));
    EXPECT_TRUE(text.contains(QStringLiteral("Wagenzuglänge: 0,0 m")));
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl der Achsen: 0")));
    EXPECT_FALSE(text.contains(QStringLiteral("Gefahrgut")));
    testing::renderScreens(pdf, QStringLiteral("wagon_list_empty"));
}

QByteArray logoBytes()
{
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(QColor(200, 210, 220));
    QPainter painter(&image);
    painter.fillRect(20, 20, 260, 60, QColor(40, 80, 140));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(WagonListSheetPdf, a_long_train_runs_over_pages_with_its_checklist_appended)
{
    std::vector<rail::TrainPosition> positions;
    for (int i = 0; i < 40; ++i)
        positions.push_back(wagon(i, i % 3 == 0 ? 0 : 32.45));
    positions[5].wagon.brakeData = {}; // no braked weight: the notice
    const auto calculation = rail::TrainCalculator::ofPositions(positions, rail::TimetableBrakePosition::p);
    WagonListSheetOptions options;
    options = options.copyWith(std::nullopt, true);
    const VeylDocIssuer issuer{std::make_shared<const QByteArray>(logoBytes()), QStringLiteral("Nord GmbH"),
                               QStringLiteral("Hafenstr. 1  ·  20457 Hamburg")};
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const PdfFixedPage checklist{PdfPageFormat::a4(false, 30), [fonts](QPainter& painter, const PdfPageContext&) {
                                     PdfText::drawFitted(painter, QRectF(0, 0, 400, 20),
                                                         QStringLiteral("Checkliste Zugvorbereitung"),
                                                         fonts.body->at(14), PdfAlign::left, PdfVAlign::top);
                                 }};
    const QByteArray pdf = WagonListSheet::build(calculation, fonts, headerOf(), issuer, options, positions,
                                                 germanTexts(), rail::TimetableBrakePosition::p, {checklist});
    const int pages = testing::pdfPageCount(pdf);
    ASSERT_GE(pages, 3);
    const QStringList text = testing::pdfText(pdf).split(u'\f');
    const QString all = flat(text.join(u' '));
    EXPECT_TRUE(all.contains(QStringLiteral("Ein Fahrzeug ist nicht vollständig erfasst")));
    EXPECT_TRUE(all.contains(QStringLiteral("Gefahrgut vorhanden: Ja")));
    EXPECT_TRUE(all.contains(QStringLiteral("31 80 6651 000-")));
    EXPECT_TRUE(all.contains(QStringLiteral("Sgns")));
    EXPECT_TRUE(all.contains(QStringLiteral("AHAR")));
    EXPECT_FALSE(all.contains(QStringLiteral("Keine")));
    EXPECT_TRUE(all.contains(QStringLiteral(" 32 ")));   // load rounded to whole tonnes
    EXPECT_TRUE(all.contains(QStringLiteral("52,8")));   // total weight with one decimal
    EXPECT_TRUE(all.contains(QStringLiteral("\u221219 %"))); // 789.6 m in P
    EXPECT_TRUE(flat(text[0]).contains(QStringLiteral("Seite 1 von %1").arg(pages)));
    EXPECT_TRUE(flat(text[pages - 1]).contains(QStringLiteral("Checkliste Zugvorbereitung")));
    EXPECT_FALSE(flat(text[pages - 1]).contains(QStringLiteral("Seite")));
    EXPECT_TRUE(flat(text[0]).contains(QStringLiteral("Nord GmbH \u00B7 Hafenstr. 1")));
    // The logo stands once in the head box, never in the page header.
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
    const QString difference = testing::goldenDifference(testing::pdfText(pdf), QStringLiteral("pdf/wagon_list_40"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    testing::renderScreens(pdf, QStringLiteral("wagon_list_40"));
}

TEST(WagonListSheetPdf, further_legs_stand_in_the_head_box_and_the_subtitle_skips_empty_parts)
{
    WagonListSheetHeader header = headerOf();
    header.sections = {{QStringLiteral("47112"), QStringLiteral("Maschen"), QStringLiteral("Padborg"),
                        QStringLiteral("Ole Dahl")},
                       {}};
    header.trainNumber.clear();
    const auto calculation = rail::TrainCalculator::ofPositions({}, rail::TimetableBrakePosition::g);
    const QByteArray pdf = WagonListSheet::build(calculation, VeylDocFonts::set(), header, {}, {}, {}, germanTexts(),
                                                 rail::TimetableBrakePosition::g);
    const QString text = flat(testing::pdfText(pdf, false));
    EXPECT_TRUE(text.contains(QStringLiteral("Zugnummer: 47112")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maschen -")) && text.contains(QStringLiteral("Padborg")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zugführer: Ole Dahl")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zugnummer \u00B7")));
    EXPECT_FALSE(text.contains(QStringLiteral("\u2212"))); // a G train up to 700 m loses nothing
}

TEST(WagonListSheetPdf, a_calculation_without_a_position_per_wagon_is_refused)
{
    const auto calculation = rail::TrainCalculator::ofPositions({}, rail::TimetableBrakePosition::p);
    EXPECT_THROW(WagonListSheet::build(calculation, VeylDocFonts::set(), headerOf(), {}, {}, {wagon(1, 0)},
                                       germanTexts(), rail::TimetableBrakePosition::p),
                 ArgumentError);
}

} // namespace
} // namespace veyl::docs
