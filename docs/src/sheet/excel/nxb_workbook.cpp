#include "nxb_workbook.h"

#include "xlsx_workbook.h"
#include "xlsx_writer.h"

#include "asset/doc_assets.h"
#include "errors/errors.h"
#include "rail/train.h"
#include "rail/train_calculator.h"

#include <cmath>

namespace veyl::docs {

namespace {

// --- Styles -------------------------------------------------------------------------

struct StyleSpec {
    const char* name;
    double size;
    bool bold = false;
    XlsxHAlign h = XlsxHAlign::general;
    std::optional<XlsxVAlign> v;
    bool wrap = false;
    bool border = false;
    QString format;
    const char* fill = nullptr;
    const char* font = nullptr;
};

void make(XlsxWorkbook& book, const StyleSpec& spec)
{
    XlsxFormat& f = book.addNamedStyle(QLatin1String(spec.name));
    f.fontName = QStringLiteral("Arial");
    f.fontSize = spec.size;
    f.bold = spec.bold;
    f.horizontal = spec.h;
    if (spec.v)
        f.vertical = *spec.v;
    f.wrap = spec.wrap;
    f.numberFormat = spec.format;
    if (spec.fill)
        f.fillColor = QLatin1String(spec.fill);
    if (spec.font)
        f.fontColor = QLatin1String(spec.font);
    if (spec.border) {
        const XlsxEdge edge{XlsxLine::thin, QStringLiteral("#787878")};
        f.left = f.right = f.top = f.bottom = edge;
    }
}

void makeWagonListStyles(XlsxWorkbook& book, bool roundLoad, bool roundTotal)
{
    using H = XlsxHAlign;
    const auto C = XlsxVAlign::center;
    const QString whole = QStringLiteral("0");
    const QString one = QStringLiteral("0.0");
    const StyleSpec styles[] = {
        {"nxbTitel", 26, true},
        {"nxbFirma", 11, false, H::general, XlsxVAlign::bottom},
        {"nxbLabel", 11},
        {"nxbKopfWert", 12, true, H::center},
        {"nxbKopf", 8, false, H::center, C, true, true, {}, "#0057A3", "#FFFFFF"},
        {"nxbZelle", 9, false, H::center, {}, false, true},
        {"nxbZahl0", 9, false, H::center, {}, false, true, whole},
        {"nxbZahl1", 9, false, H::center, {}, false, true, one},
        {"nxbLadung", 9, false, H::center, {}, false, true, roundLoad ? whole : one},
        {"nxbGesamt", 9, false, H::center, {}, false, true, roundTotal ? whole : one},
        {"nxbBemerkung", 8, false, H::left, C, true, true, {}, nullptr, "#FF0000"},
        {"nxbSumme", 9, true, H::center, {}, false, true, whole},
        {"nxbSumme1", 9, true, H::center, {}, false, true, one},
        {"nxbFuss", 10},
        {"nxbFussFett", 10, true},
        {"nxbFussWert", 11, true, H::right, {}, false, false, whole},
        {"nxbFussWert1", 11, true, H::right, {}, false, false, one},
        {"nxbRot", 10, true, H::general, {}, false, false, {}, nullptr, "#FF0000"},
        {"nxbRotWert", 11, true, H::right, {}, false, false, whole, nullptr, "#FF0000"},
        {"nxbKasten", 9, false, H::center, {}, false, true},
    };
    for (const StyleSpec& style : styles)
        make(book, style);
}

void makeProtocolStyles(XlsxWorkbook& book)
{
    using H = XlsxHAlign;
    const auto C = XlsxVAlign::center;
    const StyleSpec styles[] = {
        {"wuTitel", 13, true},
        {"wuFett", 10, true},
        {"wuKlein", 7},
        {"wuEingabe", 10, true, H::center, {}, false, false, {}, "#FDE9D9"},
        {"wuHinweise", 7, false, H::general, XlsxVAlign::top, true},
        {"wuKopf", 8, false, H::center, C, true, true},
        {"wuZelle", 9, false, H::center, {}, false, true},
        {"wuZelleLinks", 8, false, H::left, {}, false, true},
    };
    for (const StyleSpec& style : styles)
        make(book, style);
}

// --- Cell writers -----------------------------------------------------------------------

// A range is merged; the text goes into its first cell when not empty; the
// style is set on the first cell only.
void text(XlsxSheet& sheet, const QString& reference, const QString& value, const char* style = nullptr)
{
    const QString first = reference.section(u':', 0, 0);
    if (reference.contains(u':'))
        sheet.merge(reference);
    if (!value.isEmpty())
        sheet.writeText(first, value);
    if (style)
        sheet.applyStyle(first, QLatin1String(style));
}

QString at(int column, int row) // 1-based column
{
    return xlsxColumnLetters(column - 1) + QString::number(row);
}

void zelle(XlsxSheet& sheet, int row, int column, const std::optional<QString>& value)
{
    const QString trimmed = value.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        sheet.writeText(at(column, row), trimmed);
}

QString oder(const std::optional<QString>& value, const QString& fallback)
{
    const QString trimmed = value.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

void stil(XlsxSheet& sheet, int row, int firstColumn, int lastColumn, const char* style)
{
    sheet.applyStyle(at(firstColumn, row) + u':' + at(lastColumn, row), QLatin1String(style));
}

// Row heights of the form are given in pixels (0.75 pt each).
void heightPx(XlsxSheet& sheet, int row, double pixels)
{
    sheet.setRowHeight(row, pixels * 0.75);
}

QString remarks(const rail::TrainPosition& position)
{
    QStringList parts;
    const QString rid = position.otherRid.value_or(QString()).trimmed();
    const QString codes = position.damageCodes.value_or(QString()).trimmed();
    if (!rid.isEmpty())
        parts << rid;
    if (!codes.isEmpty())
        parts << codes;
    return parts.join(QStringLiteral("; "));
}

// Digit 12 of a wagon number as decimal text; the number must hold 12 digits.
QString checkDigit(const QString& digits)
{
    if (digits.size() < 12)
        throw ArgumentError(QStringLiteral("Wagennummer mit weniger als 12 Ziffern: %1").arg(digits),
                            QStringLiteral("wagonNumber"), digits);
    return QString::number(digits.at(11).unicode() - u'0');
}

// --- "Wagenliste" -------------------------------------------------------------------------

void wagonRow(XlsxSheet& sheet, int r, const rail::TrainPosition& position, const NxbHeader& header,
              rail::TimetableBrakePosition brakePosition, NxbTotals& totals)
{
    const rail::Wagon& wagon = position.wagon;
    const QString& digits = wagon.number.digits();
    const QString twelfth = checkDigit(digits);
    zelle(sheet, r, 4, wagon.number.exchangeCode());
    zelle(sheet, r, 5, wagon.number.countryCode());
    zelle(sheet, r, 6, wagon.number.typeCode());
    zelle(sheet, r, 7, digits.mid(8, 3));
    zelle(sheet, r, 8, twelfth);
    zelle(sheet, r, 9, wagon.wagonClass);
    zelle(sheet, r, 18, oder(position.departureCode, header.departureShort));
    zelle(sheet, r, 19, oder(position.destinationCode, header.destinationShort));
    const bool loaded = position.loadTonnes > 0;
    if (wagon.axles && *wagon.axles > 0) {
        sheet.writeNumber(at(loaded ? 11 : 10, r), *wagon.axles);
        (loaded ? totals.loadedAxles : totals.emptyAxles) += *wagon.axles;
    }
    if (wagon.lengthOverBuffers && *wagon.lengthOverBuffers > 0) {
        sheet.writeNumber(at(12, r), *wagon.lengthOverBuffers);
        totals.lengthSum = NxbTotals::round2(totals.lengthSum) + *wagon.lengthOverBuffers;
    }
    if (wagon.tare && *wagon.tare > 0) {
        sheet.writeNumber(at(13, r), *wagon.tare);
        totals.tareSum += *wagon.tare;
    }
    if (position.loadTonnes > 0) {
        sheet.writeNumber(at(14, r), position.loadTonnes);
        totals.loadSum += position.loadTonnes;
    }
    if (const auto total = position.totalWeightTonnes(); wagon.tare && total && *total > 0)
        sheet.writeNumber(at(15, r), *total);
    if (const auto braked = position.rawBrakedWeightTonnes(); braked && *braked > 0) {
        const bool inG = brakePosition == rail::TimetableBrakePosition::g;
        sheet.writeNumber(at(inG ? 16 : 17, r), *braked);
        double& sum = inG ? totals.brakedGSum : totals.brakedPSum;
        sum = NxbTotals::round2(sum) + *braked;
        ++totals.brakeCount;
    }
    const auto block = rail::BrakeBlock::parse(wagon.brakeBlock.value_or(QString()));
    if (block == rail::BrakeBlockKind::compositeLl || block == rail::BrakeBlockKind::compositeK) {
        sheet.writeText(at(20, r), block == rail::BrakeBlockKind::compositeLl ? QStringLiteral("LL") : QStringLiteral("x"));
        ++totals.compositeBlockCount;
    }
    if (block == rail::BrakeBlockKind::disc) {
        sheet.writeText(at(22, r), QStringLiteral("x"));
        ++totals.discBrakeCount;
    }
    if (wagon.handbrakeForce && *wagon.handbrakeForce > 0) {
        sheet.writeNumber(at(21, r), *wagon.handbrakeForce);
        ++totals.handbrakeCount;
        totals.handbrakeForceSum = NxbTotals::round2(totals.handbrakeForceSum) + *wagon.handbrakeForce;
    }
    zelle(sheet, r, 24, remarks(position));
    if (rail::mentionsDangerousGoods(position.otherRid, rail::DangerousGoodsRule::legacyText))
        sheet.writeText(at(23, r), QStringLiteral("x"));
}

NxbTotals fillWagonList(XlsxSheet& sheet, const NxbHeader& header, const std::vector<rail::TrainPosition>& positions,
                        rail::TimetableBrakePosition brakePosition)
{
    NxbLayout::applyColumnWidths(sheet, {{1, 2.0},  {2, 2.0},  {3, 3.43}, {4, 4.0},  {5, 4.0},  {6, 5.0},
                                         {7, 4.43}, {8, 2.57}, {9, 6.57}, {10, 3.43}, {11, 3.43}, {12, 6.14},
                                         {13, 6.57}, {14, 6.86}, {15, 7.43}, {16, 4.43}, {17, 3.57}, {18, 5.0},
                                         {19, 5.0}, {20, 3.57}, {21, 4.0}, {22, 3.0}, {23, 3.5}, {24, 25.43}});
    // Head.
    heightPx(sheet, 2, 41);
    heightPx(sheet, 3, 21);
    heightPx(sheet, 4, 21);
    text(sheet, QStringLiteral("C2:H2"), QStringLiteral("Wagenliste"), "nxbTitel");
    text(sheet, QStringLiteral("I2:S2"), QStringLiteral("Quendris GmbH (nxb)"), "nxbFirma");
    text(sheet, QStringLiteral("C3:D3"), QStringLiteral("Zug:"), "nxbLabel");
    text(sheet, QStringLiteral("E3:K3"), header.trainNumber, "nxbKopfWert");
    text(sheet, QStringLiteral("L3"), QStringLiteral("am:"), "nxbLabel");
    text(sheet, QStringLiteral("M3:Q3"), header.date, "nxbKopfWert");
    text(sheet, QStringLiteral("C4:D4"), QStringLiteral("von:"), "nxbLabel");
    text(sheet, QStringLiteral("E4:K4"), header.departure, "nxbKopfWert");
    text(sheet, QStringLiteral("L4"), QStringLiteral("nach:"), "nxbLabel");
    text(sheet, QStringLiteral("M4:Q4"), header.destination, "nxbKopfWert");
    // Table head.
    heightPx(sheet, 5, 32);
    heightPx(sheet, 6, 28);
    sheet.applyStyle(QStringLiteral("C5:X6"), QStringLiteral("nxbKopf"));
    const std::pair<const char*, const char*> heads[] = {
        {"C5", "Lfd. Nr:"}, {"D5:H5", "Wagennummer"}, {"I5", "Wagen-\ngattung"}, {"J5:K5", "Achsen"},
        {"L5", "LüP"}, {"M5", "Gewicht\nWagen"}, {"N5", "Gewicht\nLadung"}, {"O5", "Gesamt-\ngewicht"},
        {"P5:Q5", "Brems-\ngewicht"}, {"R5", "Bahnhof"}, {"U5", "Fhk. Hbr"}, {"X5", "Bemerkung"},
        {"D6", "1+2"}, {"E6", "3+4"}, {"F6", "5 - 8"}, {"G6", "9 -11"}, {"H6", "12"}, {"J6", "leer"},
        {"K6", "bel"}, {"L6", "in m"}, {"M6", "in t"}, {"N6", "in t"}, {"O6", "in t"}, {"P6", "G"},
        {"Q6", "P"}, {"R6", "von"}, {"S6", "nach"}, {"T6", "(K)"}, {"U6", "kN"}, {"V6", "D"}, {"W6", "RID"}};
    for (const auto& [reference, label] : heads)
        text(sheet, QString::fromLatin1(reference), QString::fromUtf8(label));
    // Wagon rows.
    NxbTotals totals;
    for (int i = 0; i < NxbWorkbook::kRows; ++i) {
        const int r = i + 7;
        heightPx(sheet, r, 17);
        stil(sheet, r, 3, 24, "nxbZelle");
        stil(sheet, r, 12, 13, "nxbZahl1");
        stil(sheet, r, 14, 14, "nxbLadung");
        stil(sheet, r, 15, 15, "nxbGesamt");
        stil(sheet, r, 16, 17, "nxbZahl0");
        stil(sheet, r, 21, 21, "nxbZahl0");
        stil(sheet, r, 24, 24, "nxbBemerkung");
        sheet.writeNumber(at(3, r), i + 1);
        if (i < int(positions.size()))
            wagonRow(sheet, r, positions[i], header, brakePosition, totals);
    }
    totals.notEntered = std::max(0, int(positions.size()) - NxbWorkbook::kRows);
    // Sum row.
    stil(sheet, 62, 3, 24, "nxbSumme");
    sheet.writeNumber(QStringLiteral("J62"), totals.emptyAxles);
    sheet.writeNumber(QStringLiteral("K62"), totals.loadedAxles);
    sheet.writeNumber(QStringLiteral("L62"), NxbTotals::round2(totals.lengthSum));
    sheet.applyStyle(QStringLiteral("L62"), QStringLiteral("nxbSumme1"));
    sheet.writeNumber(QStringLiteral("M62"), std::ceil(totals.tareSum));
    sheet.writeNumber(QStringLiteral("N62"), std::ceil(totals.loadSum));
    sheet.writeNumber(QStringLiteral("O62"), std::ceil(totals.tareSum) + std::ceil(totals.loadSum));
    sheet.writeNumber(QStringLiteral("P62"), totals.brakedG());
    sheet.writeNumber(QStringLiteral("Q62"), totals.brakedP());
    // Footer block.
    for (int r = 63; r <= 70; ++r)
        heightPx(sheet, r, 19);
    auto footerLine = [&](int r, const char* label, double value, const char* unit, bool oneDecimal = false) {
        text(sheet, QStringLiteral("C%1:H%1").arg(r), QString::fromUtf8(label), "nxbFuss");
        sheet.merge(QStringLiteral("K%1:L%1").arg(r));
        sheet.writeNumber(QStringLiteral("K%1").arg(r), value);
        sheet.applyStyle(QStringLiteral("K%1").arg(r), oneDecimal ? QStringLiteral("nxbFussWert1") : QStringLiteral("nxbFussWert"));
        if (*unit)
            text(sheet, QStringLiteral("M%1").arg(r), QString::fromLatin1(unit), "nxbFuss");
    };
    footerLine(63, "Anzahl der Achsen:", totals.emptyAxles + totals.loadedAxles, "");
    footerLine(64, "Anzahl der Bremsen :", totals.brakeCount, "");
    footerLine(65, "Anz. Der Wagen mit VBKS:", totals.compositeBlockCount, "");
    footerLine(66, "Anz. der Bremsen mit D :", totals.discBrakeCount, "");
    footerLine(67, "Länge über Puffer :", totals.lengthMetres(), "m", true);
    footerLine(68, "Bremsgewicht  des Wagenzuges:", totals.trainBrakedWeightTonnes(), "t");
    footerLine(69, "Gesamtgewicht :", totals.totalWeightTonnes(), "t");
    text(sheet, QStringLiteral("C70:F70"), QStringLiteral("Anzahl Hbr.:"), "nxbFuss");
    sheet.writeNumber(QStringLiteral("G70"), totals.handbrakeCount);
    sheet.applyStyle(QStringLiteral("G70"), QStringLiteral("nxbFussWert"));
    text(sheet, QStringLiteral("I70:K70"), QStringLiteral("Festhaltekraft:"), "nxbFuss");
    sheet.writeNumber(QStringLiteral("L70"), totals.handbrakeForceKilonewton());
    sheet.applyStyle(QStringLiteral("L70"), QStringLiteral("nxbFussWert"));
    text(sheet, QStringLiteral("M70"), QStringLiteral("kN"), "nxbFuss");
    text(sheet, QStringLiteral("O63"), totals.labelG25(), "nxbRot");
    sheet.writeNumber(QStringLiteral("P63"), totals.deductionG25());
    sheet.applyStyle(QStringLiteral("P63"), QStringLiteral("nxbRotWert"));
    text(sheet, QStringLiteral("O64"), totals.labelP10(), "nxbFussFett");
    sheet.writeNumber(QStringLiteral("Q64"), totals.deductionP10());
    sheet.applyStyle(QStringLiteral("Q64"), QStringLiteral("nxbFussWert"));
    text(sheet, QStringLiteral("O65"), QStringLiteral("P -5%"), "nxbFussFett");
    sheet.writeNumber(QStringLiteral("Q65"), totals.deductionP5());
    sheet.applyStyle(QStringLiteral("Q65"), QStringLiteral("nxbFussWert"));
    text(sheet, QStringLiteral("R65"), QStringLiteral("TF"), "nxbFussFett");
    text(sheet, QStringLiteral("S65"), QStringLiteral("KAST"), "nxbFussFett");
    text(sheet, QStringLiteral("T65"), QStringLiteral("WGP"), "nxbFussFett");
    text(sheet, QStringLiteral("R66"), header.trainDriver, "nxbKasten");
    text(sheet, QStringLiteral("S66"), header.wagonInspector, "nxbKasten");
    for (int k = 0; k < 4; ++k) {
        sheet.writeNumber(at(20 + k, 66), k + 1);
        sheet.applyStyle(at(20 + k, 66), QStringLiteral("nxbKasten"));
    }
    if (!header.wagonExaminer.isEmpty())
        text(sheet, QStringLiteral("T67:W67"), header.wagonExaminer, "nxbKasten");
    text(sheet, QStringLiteral("O67:Q67"), QStringLiteral("Erstellt durch:"), "nxbFussFett");
    text(sheet, QStringLiteral("U68:W68"), QStringLiteral("Name:"), "nxbFuss");
    text(sheet, QStringLiteral("X68"), header.preparedBy, "nxbFussFett");
    // Page set-up.
    sheet.freezePanes(7, 1);
    sheet.setPrintArea(QStringLiteral("C2:X70"));
    XlsxPageSetup setup;
    setup.fitWidth = setup.fitHeight = 1;
    setup.centerHorizontally = true;
    sheet.setPageSetup(setup);
    return totals;
}

// --- "WU-Protokoll" -----------------------------------------------------------------------

const QString kNotes = QStringLiteral(
    "Hinweise:\n"
    "\n"
    "Wird Gefahrgut befördert, ist\n"
    "   -   in Abschnitt g) die Spalte \u201EGefahrgut\" beim betreffenden Wagen anzukreuzen und\n"
    "   -   in Abschnitt g) in der Spalte \u201EBemerkungen\" die Nummern der vorgefundenen Gefahrzettel, UN-Nr. und/oder "
    "\u201ELQ\" anzugeben.\n"
    "\n"
    "In Abschnitt g) sind in der Spalte \u201EBemerkungen\" die Angaben analog zu Spalte 10 der Wagenliste (NXB.4311A01) "
    "anzugeben, und zusätzlich\n"
    "   -   ob es sich um einen Schadwagen handelt (Schadcode angeben),\n"
    "   -   ob Kleinreparaturen durchgeführt wurden,\n"
    "   -   ob Bremsen ausgeschaltet wurden,\n"
    "   -   bei KV-Zügen die Anzahl verladener ILE je Wagen,\n"
    "   -   \u201EF+B\" als Abkürzung für \u201EFisch und Baum\" und Hinweis auf an Wagen oder Ladeeinheiten angebrachte "
    "Kennzeichen für umweltgefährdende Stoffe.");

void fillProtocol(XlsxSheet& sheet, const QString& brakePositionText, const QString& date, const QString& place,
                  const std::vector<rail::TrainPosition>& positions, const QString& preparedBy,
                  const NxbPreparationProtocol& protocol, const QString& trainNumber)
{
    const auto mark = NxbWorkbook::mark;
    NxbLayout::applyColumnWidths(sheet, {{3, 2.86}, {4, 6.86}, {5, 13.57}, {6, 7.57}, {7, 6.0}, {8, 8.14},
                                         {9, 10.0}, {10, 3.57}, {11, 5.0}, {12, 8.0}, {13, 6.0}, {14, 3.57},
                                         {15, 40.86}});
    // a)
    heightPx(sheet, 4, 29);
    text(sheet, QStringLiteral("D2"), QStringLiteral("Quendris GmbH"), "wuFett");
    text(sheet, QStringLiteral("C4:O4"), QStringLiteral("Protokoll der betrieblich-technischen Zugvorbereitung für Güterzüge"),
         "wuTitel");
    text(sheet, QStringLiteral("C6"), QStringLiteral("a)"), "wuFett");
    text(sheet, QStringLiteral("D6"), QStringLiteral("Zugvorbereitung in"), "wuFett");
    text(sheet, QStringLiteral("F6:I6"), place, "wuEingabe");
    text(sheet, QStringLiteral("F7:I7"), QStringLiteral("(Betriebsstelle)"), "wuKlein");
    text(sheet, QStringLiteral("D8"), QStringLiteral("an Zug"));
    text(sheet, QStringLiteral("E8"), trainNumber, "wuEingabe");
    text(sheet, QStringLiteral("F8:G8"), QStringLiteral("in Gleis"));
    text(sheet, QStringLiteral("H8"), protocol.track, "wuEingabe");
    text(sheet, QStringLiteral("E9"), QStringLiteral("(Zug-Nr.)"), "wuKlein");
    text(sheet, QStringLiteral("H9"), QStringLiteral("(Gleis Nr.)"), "wuKlein");
    // b)
    text(sheet, QStringLiteral("C11"), QStringLiteral("b)"), "wuFett");
    text(sheet, QStringLiteral("D11"), QStringLiteral("wagentechnische Zugvorbereitung"), "wuFett");
    text(sheet, QStringLiteral("H11"), QStringLiteral("gemäß VDV 758"), "wuKlein");
    text(sheet, QStringLiteral("E12"), mark(protocol.level == NxbPreparationLevel::level3, QStringLiteral("Stufe 3")));
    text(sheet, QStringLiteral("H12"), mark(protocol.level == NxbPreparationLevel::level3n, QStringLiteral("Stufe 3N (WP)")));
    text(sheet, QStringLiteral("E13"), mark(protocol.level == NxbPreparationLevel::level4, QStringLiteral("Stufe 4")));
    text(sheet, QStringLiteral("C14"), QStringLiteral("wurde um"));
    text(sheet, QStringLiteral("E14"), protocol.preparedAt, "wuEingabe");
    text(sheet, QStringLiteral("F14"), QStringLiteral("Uhr durchgeführt."));
    text(sheet, QStringLiteral("C15"), QStringLiteral("Einschränkungen:"));
    text(sheet, QStringLiteral("F15"), mark(!protocol.preparationRestricted, QStringLiteral("nein")));
    text(sheet, QStringLiteral("H15"), mark(protocol.preparationRestricted, QStringLiteral("ja (siehe Bemerkungen)")));
    // c)
    const bool trainLocomotive = !protocol.locomotiveNumber.trimmed().isEmpty();
    text(sheet, QStringLiteral("C17"), QStringLiteral("c)"), "wuFett");
    text(sheet, QStringLiteral("D17"), QStringLiteral("bremstechnische Zugvorbereitung  gemäß VDV 757"), "wuFett");
    text(sheet, QStringLiteral("E18"), mark(protocol.brakeTest == NxbBrakeTest::none, QStringLiteral("keine")));
    text(sheet, QStringLiteral("E19"),
         mark(protocol.brakeTest == NxbBrakeTest::full, QStringLiteral("volle Bremsprobe (Bremse in Ordnung)")));
    text(sheet, QStringLiteral("E20"), mark(protocol.brakeTest == NxbBrakeTest::simplified,
                                            QStringLiteral("vereinfachte Bremsprobe (Bremse in Ordnung)")));
    text(sheet, QStringLiteral("C21"), QStringLiteral("wurde um"));
    text(sheet, QStringLiteral("E21"), protocol.brakeTestAt, "wuEingabe");
    text(sheet, QStringLiteral("F21"), QStringLiteral("Uhr unter Verwendung von"));
    text(sheet, QStringLiteral("E22"), mark(!trainLocomotive, QStringLiteral("Rangierlok / Bremsprobeanlage")));
    text(sheet, QStringLiteral("E23"), mark(trainLocomotive, QStringLiteral("Zuglok Tfz-Nr.:")));
    text(sheet, QStringLiteral("F23:G23"), protocol.locomotiveNumber, "wuEingabe");
    text(sheet, QStringLiteral("H24"), QStringLiteral("durchgeführt"));
    text(sheet, QStringLiteral("C25"), QStringLiteral("Einschränkungen:"));
    text(sheet, QStringLiteral("F25"), mark(!protocol.brakeTestRestricted, QStringLiteral("nein")));
    text(sheet, QStringLiteral("H25"), mark(protocol.brakeTestRestricted, QStringLiteral("ja (siehe Bemerkungen)")));
    text(sheet, QStringLiteral("C26"), QStringLiteral("Bremsstellung des Zuges:"));
    text(sheet, QStringLiteral("F26:G26"), brakePositionText, "wuEingabe");
    // d)
    text(sheet, QStringLiteral("C28"), QStringLiteral("d)"), "wuFett");
    text(sheet, QStringLiteral("D28"), QStringLiteral("Zugvorbereitung im dokumentierten Umfang durchgeführt."), "wuFett");
    text(sheet, QStringLiteral("D29"), QStringLiteral("am"));
    text(sheet, QStringLiteral("E29"), date, "wuEingabe");
    text(sheet, QStringLiteral("F29"), QStringLiteral("um"));
    text(sheet, QStringLiteral("G29:H29"), protocol.brakeTestAt, "wuEingabe");
    text(sheet, QStringLiteral("E30"), QStringLiteral("(Datum)"), "wuKlein");
    text(sheet, QStringLiteral("G30:H30"), QStringLiteral("(Uhrzeit)"), "wuKlein");
    text(sheet, QStringLiteral("D31"), QStringLiteral("durch"));
    text(sheet, QStringLiteral("E31:H31"), preparedBy, "wuEingabe");
    text(sheet, QStringLiteral("E32:H32"), QStringLiteral("Vorname und Name des Mitarbeiters in BLOCKSCHRIFT, Firma"),
         "wuKlein");
    text(sheet, QStringLiteral("D33"), QStringLiteral("Funktion"));
    text(sheet, QStringLiteral("F33"), mark(protocol.role == NxbStaffRole::examiner3, QStringLiteral("Prüfer Stufe 3")));
    text(sheet, QStringLiteral("I33"), mark(protocol.role == NxbStaffRole::wagonExaminer, QStringLiteral("Wgp")));
    text(sheet, QStringLiteral("F34"), mark(protocol.role == NxbStaffRole::examiner4, QStringLiteral("Prüfer Stufe 4")));
    text(sheet, QStringLiteral("I34"), mark(protocol.role == NxbStaffRole::operationsOfficer, QStringLiteral("BB")));
    // e), f), i) and the notes.
    int dangerous = 0;
    for (const rail::TrainPosition& position : positions)
        dangerous += position.carriesDangerousGoodsBy(rail::DangerousGoodsRule::legacyText) ? 1 : 0;
    const QString eight = QString(8, u' ');
    text(sheet, QStringLiteral("C36"), QStringLiteral("im Zug befinden sich"), "wuFett");
    text(sheet, QStringLiteral("C37"), QStringLiteral("e)"), "wuFett");
    text(sheet, QStringLiteral("D37"), QStringLiteral("Wagen mit gefährlichen Gütern?"));
    sheet.writeNumber(QStringLiteral("H37"), dangerous);
    sheet.applyStyle(QStringLiteral("H37"), QStringLiteral("wuEingabe"));
    text(sheet, QStringLiteral("C38"), QStringLiteral("f)"), "wuFett");
    text(sheet, QStringLiteral("D38:I38"),
         QStringLiteral("außergewöhnliche Transporte?") + eight + mark(protocol.exceptionalTransports, QStringLiteral("ja")) +
             eight + mark(!protocol.exceptionalTransports, QStringLiteral("nein")));
    text(sheet, QStringLiteral("C39"), QStringLiteral("i)"), "wuFett");
    text(sheet, QStringLiteral("D39"), QStringLiteral("Zugschlusssignale ordnungs-"));
    text(sheet, QStringLiteral("D40"), QStringLiteral("gemäß angebracht?"));
    text(sheet, QStringLiteral("F40:I40"), mark(protocol.tailSignals, QStringLiteral("ja")) + eight +
                                                mark(!protocol.tailSignals, QStringLiteral("nein")));
    text(sheet, QStringLiteral("C41:I65"), kNotes, "wuHinweise");
    // g)
    text(sheet, QStringLiteral("K6"), QStringLiteral("g)  Wagenreihung / Besonderheiten im Zug"), "wuFett");
    sheet.applyStyle(QStringLiteral("K7:O9"), QStringLiteral("wuKopf"));
    text(sheet, QStringLiteral("K7:K9"), QStringLiteral("lfd. Nr."));
    text(sheet, QStringLiteral("L7:M8"), QStringLiteral("Wagennummer Ziffer 9-12"));
    text(sheet, QStringLiteral("N7:N9"), QStringLiteral("Gefahr-\ngut"));
    text(sheet, QStringLiteral("O7:O9"), QStringLiteral("Bemerkungen"));
    text(sheet, QStringLiteral("L9"), QStringLiteral("9-11"));
    text(sheet, QStringLiteral("M9"), QStringLiteral("12"));
    for (int i = 0; i < NxbWorkbook::kRows; ++i) {
        const int r = i + 10;
        sheet.applyStyle(QStringLiteral("K%1:O%1").arg(r), QStringLiteral("wuZelle"));
        sheet.writeNumber(QStringLiteral("K%1").arg(r), i + 1);
        if (i >= int(positions.size()))
            continue;
        const rail::TrainPosition& position = positions[i];
        const QString& digits = position.wagon.number.digits();
        const QString twelfth = checkDigit(digits);
        sheet.writeText(QStringLiteral("L%1").arg(r), digits.mid(8, 3));
        sheet.writeText(QStringLiteral("M%1").arg(r), twelfth);
        if (rail::mentionsDangerousGoods(position.otherRid, rail::DangerousGoodsRule::legacyText))
            sheet.writeText(QStringLiteral("N%1").arg(r), QStringLiteral("x"));
        const QString remark = remarks(position);
        if (!remark.isEmpty()) {
            sheet.writeText(QStringLiteral("O%1").arg(r), remark);
            sheet.applyStyle(QStringLiteral("O%1").arg(r), QStringLiteral("wuZelleLinks"));
        }
    }
    // h)
    heightPx(sheet, 66, 30);
    text(sheet, QStringLiteral("C66"), QStringLiteral("h)"), "wuFett");
    text(sheet, QStringLiteral("D66"), QStringLiteral("Für die Richtigkeit der Angaben:"), "wuFett");
    text(sheet, QStringLiteral("N66:O66"), preparedBy, "wuEingabe");
    text(sheet, QStringLiteral("N67:O67"), QStringLiteral("(Unterschrift)"), "wuKlein");
    text(sheet, QStringLiteral("C69:O69"),
         QStringLiteral("Original: Im Zettelkasten des ersten Wagens des vorbereiteten Zuges hinterlegen"), "wuKlein");
    text(sheet, QStringLiteral("D70"),
         QStringLiteral("Durchschrift: Zeitnah nach Zugvorbereitung an zuständige Leitstelle/ Disposition faxen/senden, "
                        "anschließend Verbleib beim ausfertigenden Mitarbeiter"),
         "wuKlein");
    text(sheet, QStringLiteral("D72"),
         QStringLiteral("NXB.4321V01 Protokoll betrieblich-technischen Zugvorbereitung für Güterzüge A4."), "wuKlein");
    text(sheet, QStringLiteral("O72"), QStringLiteral("Stand September 2022"), "wuKlein");
    sheet.setPrintArea(QStringLiteral("C1:O72"));
    XlsxPageSetup setup;
    setup.fitWidth = setup.fitHeight = 1;
    sheet.setPageSetup(setup);
}

template <typename E>
QString enumText(const char* type, E value, std::initializer_list<const char*> names)
{
    return QLatin1String(type) + u'.' + QLatin1String(names.begin()[int(value)]);
}

} // namespace

QString textOf(NxbPreparationLevel value)
{
    return enumText("NxbPreparationLevel", value, {"level3", "level3n", "level4"});
}

QString textOf(NxbBrakeTest value)
{
    return enumText("NxbBrakeTest", value, {"none", "full", "simplified"});
}

QString textOf(NxbStaffRole value)
{
    return enumText("NxbStaffRole", value, {"examiner3", "examiner4", "wagonExaminer", "operationsOfficer"});
}

NxbPreparationProtocol NxbWuProtokoll::toPreparationProtocol(const QString& track) const
{
    NxbPreparationProtocol p;
    p.level = NxbPreparationLevel(int(stufe));
    p.preparedAt = wagenUhrzeit;
    p.preparationRestricted = false;
    p.brakeTest = NxbBrakeTest(int(bremsprobe));
    p.brakeTestAt = bremsprobeUhrzeit;
    p.locomotiveNumber = zuglok;
    p.brakeTestRestricted = false;
    p.role = NxbStaffRole(int(funktion));
    p.exceptionalTransports = aussergewoehnlicheTransporte;
    p.tailSignals = zugschlusssignale;
    p.track = track;
    return p;
}

namespace {

bool longTrain(double length)
{
    return length > 700;
}

} // namespace

double NxbTotals::deductionP5() const
{
    const double length = lengthMetres();
    return length > 500 && length <= 601 ? brakedP() / 100 * 5 : 0;
}

double NxbTotals::deductionP10() const
{
    const double length = lengthMetres();
    if (longTrain(length))
        return brakedP() * (1 - rail::BrakeDeduction::factor(rail::TimetableBrakePosition::p,
                                                             rail::VehicleBrakePosition::p, length));
    return length > 601 ? brakedP() / 100 * 10 : 0;
}

double NxbTotals::deductionG25() const
{
    if (brakedP() == 0) {
        // All wagons brake in G: the form knows no deduction; above 700 m the rulebook's.
        const double length = lengthMetres();
        return longTrain(length) ? brakedG() * (1 - rail::BrakeDeduction::factor(rail::TimetableBrakePosition::g,
                                                                                  rail::VehicleBrakePosition::g, length))
                                 : 0;
    }
    if (brakedG() > 1599)
        return 0;
    return brakedG() / 100 * 25;
}

QString NxbTotals::labelP10() const
{
    return longTrain(lengthMetres()) ? QStringLiteral("P -19%") : QStringLiteral("P -10%");
}

QString NxbTotals::labelG25() const
{
    return longTrain(lengthMetres()) && brakedP() == 0 ? QStringLiteral("G -5%") : QStringLiteral("G -25%");
}

double NxbTotals::trainBrakedWeightTonnes() const
{
    return brakedG() + brakedP() - deductionG25() - deductionP10() - deductionP5();
}

double NxbTotals::totalWeightTonnes() const
{
    return std::ceil(tareSum) + std::ceil(loadSum);
}

std::optional<BrakedWeightDeviation> NxbTotals::deviationFromRulebook(double rulebookTonnes) const
{
    return brakedWeightDeviation(trainBrakedWeightTonnes(), rulebookTonnes);
}

QString NxbWorkbook::mark(bool flag, const QString& label)
{
    return (flag ? QStringLiteral("\u2612 ") : QStringLiteral("\u2610 ")) + label;
}

void NxbLayout::applyColumnWidths(XlsxSheet& sheet, const std::map<int, double>& widths)
{
    for (const auto& [column, width] : widths)
        sheet.setColumnWidth(column, width);
}

NxbWorkbookResult NxbWorkbook::build(const rail::TrainCalculation& calculation, const NxbHeader& header,
                                     const std::vector<rail::TrainPosition>& positions,
                                     const NxbPreparationProtocol& protocol, bool roundLoad, bool roundTotal,
                                     rail::TimetableBrakePosition brakePosition)
{
    XlsxWorkbook book;
    XlsxSheet& list = book.addSheet(QStringLiteral("Wagenliste"));
    XlsxSheet& wu = book.addSheet(QStringLiteral("WU-Protokoll"));
    makeWagonListStyles(book, roundLoad, roundTotal);
    const NxbTotals totals = fillWagonList(list, header, positions, brakePosition);
    makeProtocolStyles(book);
    fillProtocol(wu, brakePosition == rail::TimetableBrakePosition::g ? QStringLiteral("G") : QStringLiteral("P"),
                 header.date, header.departure, positions, header.preparedBy, protocol, header.trainNumber);
    const QByteArray logo = DocAssets::read(QStringLiteral("images/nxb_logo.png"));
    list.addPicture({0, 23, logo, 180, 92, QString()});
    wu.addPicture({0, 11, logo, 150, 77, QString()});
    NxbWorkbookResult result;
    result.bytes = XlsxWriter::toBytes(book);
    result.notEntered = totals.notEntered;
    result.deviation = totals.deviationFromRulebook(calculation.brakedWeight);
    return result;
}

} // namespace veyl::docs
