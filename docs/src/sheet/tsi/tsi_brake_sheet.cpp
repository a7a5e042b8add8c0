#include "tsi_brake_sheet.h"

#include "page/pdf_layout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veyl::docs {

namespace {

constexpr double kMargin = 14;
const double kPortraitW = 595.2756 - 2 * kMargin;
const double kPortraitH = 841.8898 - 2 * kMargin;
const double kLandscapeW = 841.8898 - 2 * kMargin;
const double kLandscapeH = 595.2756 - 2 * kMargin;

enum class Fit { centreLeft, centre, centreRight, topLeft };

// The page drawer: the form's drawing rules over one painter whose origin is
// the content area's top-left corner.
class Zeichner {
public:
    Zeichner(const TsiBrakeSheetTexts& texts, const VeylDocFontSet& fonts) : t(texts), m_fonts(fonts) {}

    const TsiBrakeSheetTexts& t;

    static QRectF area(double x, double y, double w, double h)
    {
        return QRectF(x, y, w <= 0 ? 0.1 : w, h <= 0 ? 0.1 : h);
    }

    void box(QPainter& p, double x, double y, double w, double h, double lw = 0.7) const
    {
        paintFrame(p, area(x, y, w, h), Qt::black, lw, PdfSides::all());
    }

    void fit(QPainter& p, const QString& text, double x, double y, double w, double h, double size,
             Fit align = Fit::centreLeft, bool fett = false) const
    {
        if (text.trimmed().isEmpty())
            return;
        const QFont font = (fett ? m_fonts.bodyBold : m_fonts.body)->at(size);
        const PdfAlign h1 = align == Fit::centre ? PdfAlign::center
                            : align == Fit::centreRight ? PdfAlign::right
                                                        : PdfAlign::left;
        const PdfVAlign v = align == Fit::topLeft ? PdfVAlign::top : PdfVAlign::center;
        PdfText::drawFitted(p, area(x, y, w, h), text, font, h1, v);
    }

    void vFit(QPainter& p, const QString& text, double x, double y, double w, double h, double size = 5.5) const
    {
        if (text.trimmed().isEmpty())
            return;
        const double length = h - 2 > 0 ? h - 2 : 0.1;
        PdfText::drawUpwards(p, area(x, y, w, h), text, m_fonts.body->at(size), length);
    }

    void wrap(QPainter& p, const QString& text, double x, double y, double w, double h, double size,
              int maxLines = 4) const
    {
        if (text.trimmed().isEmpty())
            return;
        PdfText::draw(p, area(x + 1, y, w - 2, h), {{text, m_fonts.body->at(size), Qt::black}},
                      {PdfAlign::center, maxLines, -0.5}, PdfVAlign::center);
    }

    void check(QPainter& p, bool ticked, double x, double y) const
    {
        box(p, x, y, 7, 7);
        if (ticked)
            fit(p, QStringLiteral("X"), x, y, 7, 7, 5.5, Fit::centre, true);
    }

    void radio(QPainter& p, bool selected, double x, double y) const
    {
        p.save();
        p.setPen(QPen(Qt::black, 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(x, y, 6, 6));
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(QRectF(x + 1.5, y + 1.5, 3, 3));
        }
        p.restore();
    }

    void unterschriftsblock(QPainter& p, const TsiSignatureBlock& block, int firstNumber, double a, double x,
                            double y) const
    {
        struct Cell {
            double width;
            const QString& label;
            const QString& value;
        };
        const Cell rows[2][4] = {{{0.2 * a, t.creationDate, block.creationDate},
                                  {0.2 * a, t.creationTime, block.creationTime},
                                  {0.6 * a, t.createdBy, block.createdBy},
                                  {0, t.note, block.note}},
                                 {{0.2 * a, t.verificationDate, block.verificationDate},
                                  {0.2 * a, t.verificationTime, block.verificationTime},
                                  {0.27 * a, t.verifiedBy, block.verifiedBy},
                                  {a - 0.67 * a, t.note, block.note}}};
        int number = firstNumber;
        for (int r = 0; r < 2; ++r) {
            double bx = x;
            const double by = y + 22 * r;
            for (int c = 0; c < (r == 0 ? 3 : 4); ++c) {
                const Cell& cell = rows[r][c];
                box(p, bx, by, cell.width, 22);
                fit(p, QStringLiteral("%1. ").arg(number++) + cell.label, bx + 2, by + 1, cell.width - 4, 9, 6.5);
                fit(p, cell.value, bx + 2, by + 11, cell.width - 4, 13, 7);
                bx += cell.width;
            }
        }
    }

    void herkunft(QPainter& p, double y, double w) const { fit(p, TsiBrakeSheet::origin(), 0, y, w, 8, 5); }

    void bremszettel(QPainter& p, const TsiBrakeSheetData& d, const std::vector<TsiLocomotiveRow>& locomotives,
                     int sheets, int sheet) const;
    void wagenliste(QPainter& p, const TsiBrakeSheetData& d, const std::vector<TsiVehicleRow>& vehicles, bool last,
                    int page, int pages) const;

private:
    const VeylDocFontSet& m_fonts;
};

QString num(const char* n, const QString& text)
{
    return QLatin1String(n) + QStringLiteral(". ") + text;
}

void Zeichner::bremszettel(QPainter& p, const TsiBrakeSheetData& d, const std::vector<TsiLocomotiveRow>& locomotives,
                           int sheets, int sheet) const
{
    const double W = kPortraitW;
    const double H = kPortraitH;
    // Head line.
    fit(p, t.trainNumber + QLatin1Char(':'), W - 300, 0, 60, 10, 6.5);
    box(p, W - 238, 0, 78, 11);
    fit(p, d.trainNumber, W - 235, 0, 72, 11, 6.5);
    fit(p, t.departureDate + QLatin1Char(':'), W - 150, 0, 66, 10, 6.5);
    box(p, W - 82, 0, 82, 11);
    fit(p, d.departureDate, W - 79, 0, 76, 11, 6.5);
    fit(p, t.brakeSheetTitle, 4, 22, 256, 18, 12.5, Fit::centreLeft, true);

    // Country block, fields 5 to 7.
    box(p, 336, 18, 231, 108, 1.2);
    fit(p, num("5", t.countryCode), 336, 19, 179, 10, 6.5, Fit::centre);
    box(p, 515, 18, 52, 108);
    fit(p, QStringLiteral("ETCS"), 515, 40, 52, 12, 7, Fit::centre, true);
    const double cw = 179.0 / 6;
    for (int i = 0; i < 6; ++i) {
        const double x = 336 + i * cw;
        box(p, x, 30, cw, 22);
        box(p, x, 52, cw, 34);
        box(p, x, 86, cw, 40);
        if (i < d.countryCodes.size())
            fit(p, d.countryCodes[i], x, 30, cw, 22, 7, Fit::centre);
        if (i < d.trainCategories.size())
            fit(p, d.trainCategories[i], x, 52, cw, 34, 7, Fit::centre);
        if (i < d.maximumSpeeds.size())
            fit(p, d.maximumSpeeds[i], x, 86, cw, 40, 7, Fit::centre);
    }
    fit(p, d.etcsTrainCategory, 515, 52, 52, 34, 7, Fit::centre);
    fit(p, d.etcsMaximumSpeed, 515, 86, 52, 40, 7, Fit::centre);
    wrap(p, num("6", t.trainCategory), 264, 52, 70, 34, 6);
    wrap(p, num("7", t.maximumSpeed), 264, 86, 70, 40, 6);

    // Fields 1 to 4.
    const double c = 256.0 / 3;
    box(p, 4, 46, 256, 80, 1.2);
    for (int i = 0; i < 3; ++i)
        box(p, 4 + i * c, 46, c, 30);
    box(p, 4, 76, 128, 30);
    box(p, 132, 76, 128, 30);
    fit(p, num("1", t.issuingRailwayUndertaking), 6, 47, 81.3333, 9, 6.5);
    fit(p, num("2", t.trainNumber), 91.3333, 47, 81.3333, 9, 6.5);
    fit(p, num("3", t.departureDate), 176.6667, 47, 81.3333, 9, 6.5);
    fit(p, QStringLiteral("4a. ") + t.validFromStation, 6, 77, 124, 9, 6.5);
    fit(p, QStringLiteral("4b. ") + t.validToStation, 134, 77, 124, 9, 6.5);
    fit(p, d.issuingRailwayUndertaking, 6, 57, 81.3333, 17, 7);
    fit(p, d.trainNumber, 91.3333, 57, 81.3333, 17, 7);
    fit(p, d.departureDate, 176.6667, 57, 81.3333, 17, 7);
    fit(p, d.validFromStation, 6, 87, 124, 17, 7);
    fit(p, d.validToStation, 134, 87, 124, 17, 7);

    fit(p, t.trainParameters, 4, 128, 120, 10, 7, Fit::centreLeft, true);

    // Fields 8 and 9.
    const double a = W / 2;
    box(p, 4, 138, a - 4, 150, 1.2);
    box(p, a, 138, W - a - 4, 150, 1.2);
    fit(p, num("8", t.remarksDuringRun), 7, 139, a - 12, 9, 6.5);
    fit(p, num("9", t.trainSpecifics), a + 3, 139, W - a - 12, 9, 6.5);
    fit(p, d.remarksDuringRun, 7, 150, a - 12, 134, 7, Fit::topLeft);
    fit(p, d.trainSpecifics, a + 3, 150, W - a - 12, 134, 7, Fit::topLeft);

    // Fields 10 to 13.
    box(p, 4, 296, 246, 108, 1.2);
    const std::pair<QString, bool> checks[] = {{num("10", t.dangerousGoodsInTrain), d.hasDangerousGoods},
                                               {num("11", t.exceptionalConsignmentInTrain), d.hasExceptionalConsignment},
                                               {num("12", t.additionalDocuments), d.hasAdditionalDocuments},
                                               {num("13", t.wasteTransports), d.hasWasteTransports}};
    for (int i = 0; i < 4; ++i) {
        const double y = 302 + 26 * i;
        check(p, checks[i].second, 10, y);
        fit(p, checks[i].first, 22, y - 2, 218, 22, 6.5);
    }

    // Sections, fields 16 to 27.
    const double ts = (W - 258) / 2;
    const double v = ts / 2;
    const double F = ts / 3;
    const QString letters[2][2] = {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}};
    for (int i = 0; i < 2; ++i) {
        const TsiSection section = i < int(d.sections.size()) ? d.sections[i] : TsiSection{};
        const QString& L1 = letters[i][0];
        const QString& L2 = letters[i][1];
        const double u = 254 + i * ts;
        box(p, u, 296, v, 26);
        box(p, u + v, 296, v, 26);
        fit(p, QStringLiteral("16") + L1 + QStringLiteral(". ") + t.validFromStation, u + 2, 297, v - 4, 8, 5.8);
        fit(p, QStringLiteral("16") + L2 + QStringLiteral(". ") + t.validToStation, u + v + 2, 297, v - 4, 8, 5.8);
        fit(p, section.validFromStation, u + 2, 306, v - 4, 14, 6.5);
        fit(p, section.validToStation, u + v + 2, 306, v - 4, 14, 6.5);
        box(p, u, 322, v, 26);
        box(p, u + v, 322, v, 26);
        fit(p, QStringLiteral("17") + L1 + QStringLiteral(". ") + t.firstWagonNumber, u + 2, 323, v - 4, 8, 5.8);
        fit(p, QStringLiteral("18") + L1 + QStringLiteral(". ") + t.lastWagonNumber, u + v + 2, 323, v - 4, 8, 5.8);
        fit(p, section.firstWagonNumber, u + 2, 332, v - 4, 14, 6.5);
        fit(p, section.lastWagonNumber, u + v + 2, 332, v - 4, 14, 6.5);
        const QString columnLetters[3] = {L1, L2, L1 + QLatin1Char('+') + L2};
        const std::pair<QString, double> heads[3] = {{t.columnWorkingTractionUnits, 5.5},
                                                     {t.columnWagonsAndNonWorking, 5},
                                                     {t.columnTrain, 6.5}};
        for (int j = 0; j < 3; ++j) {
            fit(p, columnLetters[j], u + j * F, 348, F, 9, 6, Fit::centre);
            box(p, u + j * F, 357, F, 43);
            wrap(p, heads[j].first, u + j * F, 359, F, 42, heads[j].second);
        }
        const TsiParameterColumn* columns[3] = {&section.workingTractionUnits, &section.wagonsAndNonWorking,
                                                &section.train};
        const QString rowLabels[5] = {num("19", t.vehicleCount), num("20", t.lengthMetres),
                                      num("21", t.parkingBrakeForceTotal), num("22", t.brakedWeightAfterDeductions),
                                      num("23", t.totalWeightTonnes)};
        for (int j = 0; j < 5; ++j) {
            const double y = 400 + 26 * j;
            for (int k = 0; k < 3; ++k) {
                const TsiParameterColumn& col = *columns[k];
                const QString values[5] = {col.vehicleCount, col.lengthMetres, col.parkingBrakeForce,
                                           col.brakedWeightAfterDeductions, col.totalWeightTonnes};
                box(p, u + k * F, y, F, 26);
                fit(p, values[j], u + k * F + 2, y, F - 4, 26, 7, Fit::centre);
            }
            if (i == 0) {
                box(p, 4, y, 250, 26);
                fit(p, rowLabels[j], 7, y, 242, 26, 6.5);
                if (j == 2) {
                    radio(p, d.parkingBrakeUnit == TsiParkingBrakeUnit::tonnes, 210, y + 14);
                    fit(p, QStringLiteral("t"), 218, y + 12, 8, 10, 6);
                    radio(p, d.parkingBrakeUnit != TsiParkingBrakeUnit::tonnes, 228, y + 14);
                    fit(p, QStringLiteral("kN"), 236, y + 12, 14, 10, 6);
                }
            }
        }
        const std::pair<QString, QString> results[4] = {
            {num("24", t.availableBrakePercentage), section.availableBrakePercentage},
            {num("25", t.requiredBrakePercentage), section.requiredBrakePercentage},
            {num("26", t.missingBrakePercentage), section.missingBrakePercentage},
            {num("27", t.castIronShare), section.castIronShare}};
        for (int j = 0; j < 4; ++j) {
            const double y = 530 + 24 * j;
            box(p, u, y, ts, 24);
            fit(p, results[j].first, u + 2, y, 0.68 * ts, 24, 6);
            fit(p, results[j].second, u + 0.7 * ts, y, 0.28 * ts, 24, 7, Fit::centre);
        }
    }

    // Fields 14 and 15.
    box(p, 4, 530, 246, 96, 1.2);
    fit(p, num("14", t.requiredLineCategory), 7, 531, 118, 18, 6.5);
    box(p, 7, 552, 112, 68);
    fit(p, d.requiredLineCategory, 9, 552, 108, 68, 10, Fit::centre);
    fit(p, num("15", t.brakePosition), 128, 531, 118, 10, 6.5);
    for (int i = 0; i < 5; ++i) {
        const double y = 544 + 16 * i;
        const auto position = TsiTrainBrakePosition(i);
        radio(p, d.brakePosition == position, 130, y);
        fit(p, label(position), 140, y - 2, 60, 10, 7, Fit::centreLeft, true);
    }

    // Locomotive table, fields 28 to 37.
    fit(p, t.workingTractionUnitsTitle, 4, 628, 300, 10, 7.5, Fit::centreLeft, true);
    if (sheets > 1 && t.sheetOf)
        fit(p, t.sheetOf(sheet, sheets), 310, 628, W - 314, 10, 6.5, Fit::centreRight);
    const double widths[11] = {24, 122, 40, 24, 26, 30, 24, 24, 28, 40, 181};
    const char* numbers[11] = {"28.", "29.", "30.", "31.", "32.", "33.", "34.", "35.", "36.", "36a.", "37."};
    double x = 4;
    for (int k = 0; k < 11; ++k) {
        const double w = widths[k];
        box(p, x, 639, w, 44);
        fit(p, QLatin1String(numbers[k]), x, 639.5, w, 7, 5, Fit::centre);
        switch (k) {
        case 0: wrap(p, t.position, x, 647, w, 36, 5.5); break;
        case 1: wrap(p, t.locomotiveNumber, x, 647, w, 36, 5.5); break;
        case 2: wrap(p, t.series, x, 647, w, 36, 5.5); break;
        case 3: vFit(p, t.axleCount, x, 647, w, 36, 5); break;
        case 4: vFit(p, t.lengthOverBuffers, x, 647, w, 36, 5); break;
        case 5: vFit(p, t.totalWeightKilograms, x, 647, w, 36, 5); break;
        case 6: vFit(p, t.brakeBlockKind, x, 647, w, 36, 5); break;
        case 7: vFit(p, t.brakePosition, x, 647, w, 36, 5); break;
        case 8: vFit(p, t.brakedWeightTonnes, x, 647, w, 36, 5); break;
        case 9:
            wrap(p, t.parkingBrakeForceLocomotive + QLatin1Char(' ') + label(d.parkingBrakeUnit), x, 647, w, 36, 4.2);
            break;
        default: wrap(p, t.remarks, x, 647, w, 36, 5.5); break;
        }
        x += w;
    }
    for (int j = 0; j < 5; ++j) {
        const double y = 683 + 13 * j;
        const TsiLocomotiveRow row = j < int(locomotives.size()) ? locomotives[j] : TsiLocomotiveRow{};
        const QString position =
            row.position.isEmpty() ? QString::number(5 * (sheet - 1) + j + 1) : row.position;
        const QString values[11] = {position, row.number, row.series, row.axleCount, row.lengthOverBuffers,
                                    row.totalWeightKg, row.brakeBlockType, row.brakePosition, row.brakeWeightT,
                                    row.parkingBrakeForce, row.remarks};
        x = 4;
        for (int k = 0; k < 11; ++k) {
            box(p, x, y, widths[k], 13);
            fit(p, values[k], x + 1.5, y, widths[k] - 3, 13, 6, k == 1 || k == 10 ? Fit::centreLeft : Fit::centre);
            x += widths[k];
        }
    }
    unterschriftsblock(p, d.brakeSheetSignature, 38, W - 8, 4, 756);
    herkunft(p, H - 10, W);
}

void Zeichner::wagenliste(QPainter& p, const TsiBrakeSheetData& d, const std::vector<TsiVehicleRow>& vehicles,
                          bool last, int page, int pages) const
{
    const double W = kLandscapeW;
    const double H = kLandscapeH;
    const double s = TsiBrakeSheet::wagonListScale();
    std::vector<double> widths;
    for (double w : TsiBrakeSheet::wagonListWidths())
        widths.push_back(w * s);
    std::vector<double> xs{2};
    for (double w : widths)
        xs.push_back(xs.back() + w);
    const double tableWidth = xs.back() - 2;

    // Head line, moved left so that its last value box ends at the content edge.
    const std::pair<QString, QString> pairs[4] = {{t.trainNumber + QLatin1Char(':'), d.trainNumber},
                                                  {t.departureDate + QLatin1Char(':'), d.departureDate},
                                                  {t.validFromStation + QLatin1Char(':'), d.validFromStation},
                                                  {t.validToStation + QLatin1Char(':'), d.validToStation}};
    for (int k = 0; k < 4; ++k) {
        const double f = W - 566 + 142 * k;
        fit(p, pairs[k].first, f, 0, 78, 11, 6.5, Fit::centreRight);
        box(p, f + 80, 0, 60, 11);
        fit(p, pairs[k].second, f + 82, 0, 56, 11, 6.5);
    }
    fit(p, t.wagonListTitle, 2, 14, 380, 12, 9.5, Fit::centreLeft, true);
    fit(p, t.wagonListSubtitle, 2, 26, 380, 9, 6.5, Fit::centreLeft, true);

    // Field numbers.
    auto numberCell = [&](double x, double w, const char* n) {
        box(p, x, 38, w, 9);
        fit(p, QLatin1String(n), x, 38, w, 9, 5.5, Fit::centre);
    };
    const char* numbers[18] = {"45.", "46.", "47.", "48.", "49.", "50.", "51.", "52.", nullptr,
                               "53.", "54.", nullptr, nullptr, "55.", "56.", "57.", "58.", "59."};
    for (int k = 0; k < 18; ++k) {
        if (!numbers[k])
            continue;
        const double w = k == 7 ? widths[7] + widths[8] : k == 10 ? widths[10] + widths[11] + widths[12] : widths[k];
        numberCell(xs[k], w, numbers[k]);
    }
    // Heads.
    for (int k = 0; k < 18; ++k) {
        const double x = xs[k];
        const double w = widths[k];
        switch (k) {
        case 7: {
            box(p, x, 47, widths[7] + widths[8], 36.85);
            wrap(p, t.brakedWeightTonnes, x, 47, widths[7] + widths[8], 36.85, 5.5);
            box(p, x, 83.85, w, 30.15);
            fit(p, QStringLiteral("P"), x, 83.85, w, 30.15, 6.5, Fit::centre, true);
            break;
        }
        case 8:
            box(p, x, 83.85, w, 30.15);
            fit(p, QStringLiteral("G"), x, 83.85, w, 30.15, 6.5, Fit::centre, true);
            break;
        case 10: {
            const double ridWidth = widths[10] + widths[11] + widths[12];
            box(p, x, 47, ridWidth, 26.8);
            fit(p, QStringLiteral("RID"), x, 47, ridWidth, 26.8, 6, Fit::centre, true);
            box(p, x, 73.8, w, 40.2);
            wrap(p, t.hazardNumber, x, 73.8, w, 40.2, 4.4, 5);
            break;
        }
        case 11:
            box(p, x, 73.8, w, 40.2);
            wrap(p, t.unNumber, x, 73.8, w, 40.2, 4.4, 5);
            break;
        case 12:
            box(p, x, 73.8, w, 40.2);
            wrap(p, t.dangerLabel, x, 73.8, w, 40.2, 4.4, 5);
            break;
        default: {
            box(p, x, 47, w, 67);
            switch (k) {
            case 0: fit(p, t.position, x, 47, w, 67, 6, Fit::centre); break;
            case 1: fit(p, t.vehicleNumber, x, 47, w, 67, 6.5, Fit::centre); break;
            case 2: vFit(p, t.axleCount, x, 47, w, 67, 5.5); break;
            case 3: vFit(p, t.lengthOverBuffers, x, 47, w, 67, 5); break;
            case 4: wrap(p, t.loadWeightKilograms, x, 47, w, 67, 5); break;
            case 5: wrap(p, t.totalWeightKilograms, x, 47, w, 67, 5); break;
            case 6: vFit(p, t.brakeBlockKind, x, 47, w, 67, 5.5); break;
            case 9:
                wrap(p, t.parkingBrakeForceVehicle + QLatin1Char(' ') + label(d.parkingBrakeUnit), x, 47, w, 67, 4.5, 5);
                break;
            case 13: vFit(p, t.exceptionalConsignment, x, 47, w, 67, 5); break;
            case 14: fit(p, t.destinationStation, x, 47, w, 67, 6.5, Fit::centre); break;
            case 15: wrap(p, t.maximumSpeed, x, 47, w, 67, 4.6); break;
            case 16: vFit(p, t.requiredLineCategory, x, 47, w, 67, 5); break;
            default: fit(p, t.remarks, x, 47, w, 67, 6.5, Fit::centre); break;
            }
        }
        }
    }
    // Vehicle rows.
    for (int i = 0; i < TsiBrakeSheet::kVehiclesPerPage; ++i) {
        const double y = 114 + 15.4 * i;
        const TsiVehicleRow row = i < int(vehicles.size()) ? vehicles[i] : TsiVehicleRow{};
        const QString values[18] = {row.position, row.vehicleNumber, row.axleCount, row.lengthOverBuffers,
                                    row.loadWeightKg, row.totalWeightKg, row.brakeBlockType,
                                    row.brakeWeightP.label(), row.brakeWeightG.label(), row.parkingBrakeForce,
                                    row.hazardNumber, row.unNumber, row.dangerLabel, QString(),
                                    row.destinationStation, row.maximumSpeed, row.requiredLineCategory, row.remarks};
        for (int k = 0; k < 18; ++k) {
            box(p, xs[k], y, widths[k], 15.4);
            if (k == 13)
                check(p, row.exceptionalConsignment, xs[k] + widths[k] / 2 - 3.5, y + 4.2);
            else
                fit(p, values[k], xs[k] + 1.5, y, widths[k] - 3, 15.4, 6.5,
                    k == 1 || k == 14 || k == 17 ? Fit::centreLeft : Fit::centre);
        }
    }
    // Total row.
    const double totalY = 468.2;
    box(p, 2, totalY, tableWidth, 14);
    fit(p, t.total + QLatin1Char(':'), 2, totalY, xs[2] - 2 - 4, 14, 6.5, Fit::centreRight, true);
    if (last) {
        const std::pair<int, QString> totals[7] = {{2, d.totals.axleCount},     {3, d.totals.lengthMetres},
                                                   {4, d.totals.loadWeightKg},  {5, d.totals.totalWeightKg},
                                                   {7, d.totals.brakeWeightP},  {8, d.totals.brakeWeightG},
                                                   {9, d.totals.parkingBrakeForce}};
        for (const auto& [k, value] : totals)
            fit(p, value, xs[k] + 1.5, totalY, widths[k] - 3, 14, 6.5, Fit::centre, true);
    } else {
        check(p, true, 2 + tableWidth - 152, totalY + 3);
        fit(p, t.continuedOnNextPage, 2 + tableWidth - 140, totalY, 138, 14, 5.5);
    }
    unterschriftsblock(p, d.wagonListSignature, 60, 0.82 * tableWidth, 2, 490.2);
    if (t.page)
        fit(p, t.page(page, pages), W - 120, 534.2, 118, 10, 7, Fit::centreRight);
    herkunft(p, H - 10, W);
}

} // namespace

const std::vector<double>& TsiBrakeSheet::wagonListWidths()
{
    static const std::vector<double> widths{28, 118, 26, 32, 44, 44, 24, 30, 30, 46, 30, 32, 34, 22, 110, 24, 22, 130};
    return widths;
}

double TsiBrakeSheet::wagonListScale()
{
    // From x = 2 to 2 pt before the right edge of the content area.
    return (kLandscapeW - 4) / 826.0;
}

QString TsiBrakeSheet::origin()
{
    return QStringLiteral("v1.3, October 2024 \u2013 created by Xrail / UIC Unified Braking Scheme workgroup and "
                          "managed by TSI OPE WP \u2013 feedback at brakesheet-feedback@example.org and/or "
                          "tsi-ope-feedback@example.org");
}

int TsiBrakeSheet::pagesForVehicles(int vehicles)
{
    const int pages = (std::max(0, vehicles) + kVehiclesPerPage - 1) / kVehiclesPerPage;
    return std::clamp(pages, 1, 9999);
}

int TsiBrakeSheet::sheetsForLocomotives(int locomotives)
{
    const int sheets = (std::max(0, locomotives) + kLocomotivesPerSheet - 1) / kLocomotivesPerSheet;
    return std::clamp(sheets, 1, 99);
}

QByteArray TsiBrakeSheet::build(const TsiBrakeSheetData& data, const VeylDocFontSet& fonts,
                                const TsiBrakeSheetTexts& texts)
{
    const auto zeichner = std::make_shared<Zeichner>(texts, fonts);
    PdfDocument document;
    const int sheets = sheetsForLocomotives(int(data.locomotives.size()));
    for (int s = 1; s <= sheets; ++s) {
        std::vector<TsiLocomotiveRow> rows;
        for (int i = 5 * (s - 1); i < std::min<int>(5 * s, int(data.locomotives.size())); ++i)
            rows.push_back(data.locomotives[i]);
        document.addPage({PdfPageFormat::a4(false, kMargin), [zeichner, &data, rows, sheets, s](QPainter& p,
                                                                                                 const PdfPageContext&) {
                              zeichner->bremszettel(p, data, rows, sheets, s);
                          }});
    }
    const int pages = pagesForVehicles(int(data.vehicles.size()));
    for (int page = 1; page <= pages; ++page) {
        std::vector<TsiVehicleRow> rows;
        for (int i = 23 * (page - 1); i < std::min<int>(23 * page, int(data.vehicles.size())); ++i)
            rows.push_back(data.vehicles[i]);
        document.addPage({PdfPageFormat::a4(true, kMargin), [zeichner, &data, rows, page, pages](QPainter& p,
                                                                                                  const PdfPageContext&) {
                              zeichner->wagenliste(p, data, rows, page == pages, page, pages);
                          }});
    }
    return document.toBytes();
}

} // namespace veyl::docs
