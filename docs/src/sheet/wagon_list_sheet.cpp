#include "wagon_list_sheet.h"

#include "table/veyl_doc_table.h"

#include "errors/errors.h"
#include "number/veyl_number.h"
#include "rail/train.h"
#include "rail/train_calculator.h"

#include <cmath>

namespace veyl::docs {

namespace {

constexpr double kUnits[16] = {40, 170, 70, 40, 40, 55, 70, 70, 70, 70, 75, 70, 135, 65, 50, 50};

struct Zeile {
    int index = 0;
    const rail::TrainPosition* position = nullptr;
    rail::VehicleBrakePosition brakePosition = rail::VehicleBrakePosition::p;
};

QString ganz(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

QString gewicht(std::optional<double> value, bool round)
{
    if (!value || *value == 0)
        return {};
    if (round)
        return QString::number(qint64(std::round(*value)));
    return VeylNumber::formatFixed(1, *value);
}

QString wagonClassText(const std::optional<QString>& wagonClass, bool shortClass)
{
    const QString trimmed = wagonClass.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    if (shortClass || trimmed.size() == 1)
        return trimmed.left(1).toUpper();
    return trimmed.left(1).toUpper() + trimmed.mid(1).toLower();
}

QString bahnhof(const std::optional<QString>& own, const QString& headerName, const QString& headerCode)
{
    const QString code = own.value_or(QString()).trimmed();
    if (!code.isEmpty() && code != headerName.trimmed())
        return code;
    return headerCode;
}

QString handbrake(const std::optional<QString>& kind)
{
    const QString trimmed = kind.value_or(QString()).trimmed();
    return trimmed.compare(QLatin1String("keine"), Qt::CaseInsensitive) == 0 ? QString() : trimmed;
}

PdfRun run(const QString& text, const VeylDocFontRef& face, double size, QColor color = Qt::black,
           bool underline = false)
{
    return {text, face->at(size), color, underline};
}

// "label: value", the value in bold; in warning form red and underlined.
PdfBlockPtr beschriftet(const VeylDocFontSet& fonts, const VeylDocMetrics& metrics, const QString& label,
                        const QString& value, bool warnend = false)
{
    std::vector<PdfRun> runs{run(label + QStringLiteral(": "), fonts.body, metrics.labelSize, docColors::secondary)};
    if (!value.isEmpty())
        runs.push_back(run(value, fonts.displayBold, metrics.labelSize, warnend ? docColors::warning : Qt::black,
                           warnend));
    return std::make_shared<PdfTextBlock>(std::move(runs));
}

PdfBlockPtr feldSpalte(std::vector<PdfBlockPtr> values)
{
    std::vector<PdfBlockPtr> children;
    for (PdfBlockPtr& value : values) {
        children.push_back(std::move(value));
        children.push_back(std::make_shared<PdfSpace>(2));
    }
    return std::make_shared<PdfColumn>(std::move(children));
}

PdfBlockPtr box(PdfBlockPtr child, const VeylDocMetrics& metrics, QColor frame = Qt::black)
{
    PdfBoxStyle style;
    style.inset = QMarginsF(metrics.inset, metrics.inset, metrics.inset, metrics.inset);
    style.frameColor = frame;
    style.frameWidth = metrics.boxLineWidth;
    return std::make_shared<PdfBox>(std::move(child), style);
}

QString joinNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    return kept.join(separator);
}

} // namespace

WagonListSheetOptions WagonListSheetOptions::copyWith(std::optional<bool> newLandscape,
                                                      std::optional<bool> newRoundLoad,
                                                      std::optional<bool> newRoundTotal,
                                                      std::optional<bool> newShortWagonClass) const
{
    return {newLandscape.value_or(landscape), newShortWagonClass.value_or(shortWagonClass),
            newRoundLoad.value_or(roundLoad), newRoundTotal.value_or(roundTotal)};
}

bool WagonListSheet::dangerousGoodsFor(std::optional<bool> declared, const std::vector<rail::TrainPosition>& positions)
{
    for (const rail::TrainPosition& position : positions) {
        if (position.carriesDangerousGoods())
            return true;
    }
    return declared.value_or(false);
}

std::vector<double> WagonListSheet::columnWidths(const VeylDocMetrics& metrics)
{
    const double scale = metrics.usableWidth() / 1140;
    std::vector<double> widths;
    for (double units : kUnits)
        widths.push_back(units * scale);
    return widths;
}

QString WagonListSheet::deductionPercent(double factor)
{
    if (factor >= 1)
        return {};
    return VeylNumber::formatFixed(0, (1 - factor) * 100);
}

QByteArray WagonListSheet::build(const rail::TrainCalculation& calculation, const VeylDocFontSet& fonts,
                                 const WagonListSheetHeader& header, const VeylDocIssuer& issuer,
                                 const WagonListSheetOptions& options,
                                 const std::vector<rail::TrainPosition>& positions, const WagonListSheetTexts& texts,
                                 rail::TimetableBrakePosition timetableBrakePosition,
                                 const std::vector<PdfFixedPage>& appendedPages)
{
    if (calculation.positions.size() < positions.size())
        throw ArgumentError(QStringLiteral("Die Rechnung hat nicht für jedes Fahrzeug eine Bremsstellung"),
                            QStringLiteral("calculation"));
    const VeylDocMetrics& metrics = options.landscape ? VeylDocMetrics::landscape() : VeylDocMetrics::portrait();

    VeylDocChrome chrome;
    chrome.title = texts.sheetWagonList;
    chrome.subtitle = joinNonEmpty(
        {header.trainNumber.isEmpty() ? QString() : texts.trainNumber + QLatin1Char(' ') + header.trainNumber,
         header.date},
        QStringLiteral("  \u00B7  "));
    chrome.footerLeft = joinNonEmpty({header.departure, header.destination}, QStringLiteral(" - "));
    chrome.footerRight = header.printedAt;
    chrome.pageLabel = texts.sheetPageOf;
    chrome.issuer = issuer.withoutLogo();
    chrome.metrics = metrics;

    std::vector<Zeile> rows;
    for (std::size_t i = 0; i < positions.size(); ++i)
        rows.push_back({int(i), &positions[i], calculation.positions[i]});

    const std::vector<double> widths = columnWidths(metrics);
    const bool roundLoad = options.roundLoad;
    const bool roundTotal = options.roundTotal;
    const bool shortClass = options.shortWagonClass;
    using Column = VeylDocColumn<Zeile>;
    auto column = [&](int i, QString head, QString group, std::function<QString(const Zeile&)> value) {
        return Column{std::move(head), std::move(value), VeylDocAlign::center, std::move(group), widths[i]};
    };
    auto rawBraked = [](const Zeile& row, rail::VehicleBrakePosition wanted) {
        if (row.brakePosition != wanted)
            return QString();
        const std::optional<double> braked = row.position->rawBrakedWeightTonnes();
        return braked ? VeylNumber::formatFixed(0, *braked) : QString();
    };
    const std::vector<Column> columns{
        column(0, texts.sheetSequence, {}, [](const Zeile& r) { return QString::number(r.index + 1); }),
        column(1, texts.sheetWagonNumber, {},
               [](const Zeile& r) { return rail::WagonNumber::formatDigits(r.position->wagon.number.digits()); }),
        column(2, texts.wagonClass, {},
               [shortClass](const Zeile& r) { return wagonClassText(r.position->wagon.wagonClass, shortClass); }),
        column(3, texts.sheetAxlesEmpty, texts.axles,
               [](const Zeile& r) { return r.position->loadTonnes > 0 ? QString() : ganz(r.position->wagon.axles); }),
        column(4, texts.sheetAxlesLoaded, texts.axles,
               [](const Zeile& r) { return r.position->loadTonnes > 0 ? ganz(r.position->wagon.axles) : QString(); }),
        column(5, texts.lengthOverBuffers, {},
               [](const Zeile& r) {
                   const auto length = r.position->wagon.lengthOverBuffers;
                   return length ? VeylNumber::formatFixed(1, *length) : QString();
               }),
        column(6, texts.sheetLoad, texts.sheetGroupWeight,
               [roundLoad](const Zeile& r) { return gewicht(r.position->loadTonnes, roundLoad); }),
        column(7, texts.sheetTotal, texts.sheetGroupWeight,
               [roundTotal](const Zeile& r) { return gewicht(r.position->totalWeightTonnes(), roundTotal); }),
        column(8, QStringLiteral("P"), texts.sheetGroupBrakedWeight,
               [rawBraked](const Zeile& r) { return rawBraked(r, rail::VehicleBrakePosition::p); }),
        column(9, QStringLiteral("G"), texts.sheetGroupBrakedWeight,
               [rawBraked](const Zeile& r) { return rawBraked(r, rail::VehicleBrakePosition::g); }),
        column(10, texts.sheetStationFrom, texts.sheetGroupStation,
               [&header](const Zeile& r) {
                   return bahnhof(r.position->departureCode, header.departure, header.departureCode);
               }),
        column(11, texts.sheetStationTo, texts.sheetGroupStation,
               [&header](const Zeile& r) {
                   return bahnhof(r.position->destinationCode, header.destination, header.destinationCode);
               }),
        column(12, texts.sheetOtherRid, {},
               [](const Zeile& r) { return r.position->otherRid.value_or(QString()); }),
        column(13, texts.sheetDamageCodes, {},
               [](const Zeile& r) { return r.position->damageCodes.value_or(QString()); }),
        column(14, texts.sheetBrakeBlock, {},
               [](const Zeile& r) { return r.position->wagon.brakeBlock.value_or(QString()); }),
        column(15, texts.sheetHandbrake, {}, [](const Zeile& r) { return handbrake(r.position->wagon.handbrake); }),
    };

    // Sums.
    int axlesLoaded = 0;
    int axlesEmpty = 0;
    double brakedP = 0;
    double brakedG = 0;
    double load = 0;
    for (const Zeile& row : rows) {
        const int axles = row.position->wagon.axles.value_or(0);
        (row.position->loadTonnes > 0 ? axlesLoaded : axlesEmpty) += axles;
        if (const auto braked = row.position->rawBrakedWeightTonnes())
            (row.brakePosition == rail::VehicleBrakePosition::p ? brakedP : brakedG) += *braked;
        load += row.position->loadTonnes;
    }
    const double factorP =
        rail::BrakeDeduction::factor(timetableBrakePosition, rail::VehicleBrakePosition::p, calculation.totalLength);
    const double factorG =
        rail::BrakeDeduction::factor(timetableBrakePosition, rail::VehicleBrakePosition::g, calculation.totalLength);
    auto abzugstext = [&texts](double factor) {
        const QString percent = deductionPercent(factor);
        return percent.isEmpty() || !texts.sheetDeduction ? QString() : texts.sheetDeduction(percent);
    };
    using Cell = VeylDocSummaryCell;
    const VeylDocAlign c = VeylDocAlign::center;
    const VeylDocAlign s = VeylDocAlign::start;
    const std::vector<VeylDocSummaryRow> summaryRows{
        {Cell{texts.sheetSumRaw, 3, s}, Cell{QString::number(axlesEmpty), 1, c},
         Cell{QString::number(axlesLoaded), 1, c}, Cell{VeylNumber::formatFixed(1, calculation.totalLength), 1, c},
         Cell{gewicht(load, roundLoad), 1, c}, Cell{gewicht(calculation.totalWeight, roundTotal), 1, c},
         Cell{VeylNumber::formatFixed(0, brakedP), 1, c}, Cell{VeylNumber::formatFixed(0, brakedG), 1, c},
         Cell{QString(), 6, c}},
        {Cell{texts.sheetSumAxles, 3, s}, Cell{QString::number(axlesEmpty + axlesLoaded), 2, c}, Cell{QString(), 3, c},
         Cell{abzugstext(factorP), 1, c}, Cell{abzugstext(factorG), 1, c}, Cell{QString(), 6, c}},
        {Cell{texts.sheetAfterDeduction, 3, s}, Cell{QString(), 5, c},
         Cell{VeylNumber::formatFixed(0, brakedP * factorP), 1, c},
         Cell{VeylNumber::formatFixed(0, brakedG * factorG), 1, c}, Cell{QString(), 6, c}},
        {Cell{texts.sheetTotalBrakedWeight, 8, s, true},
         Cell{VeylNumber::formatFixed(0, calculation.brakedWeight), 2, c, true}, Cell{QString(), 6, c}},
    };

    // Head box.
    std::vector<PdfBlockPtr> col1{beschriftet(fonts, metrics, texts.trainNumber, header.trainNumber)};
    std::vector<PdfBlockPtr> col2{beschriftet(fonts, metrics, texts.departureStation, header.departure)};
    std::vector<PdfBlockPtr> col3{beschriftet(fonts, metrics, texts.trainManager, header.trainManager)};
    for (const WagonListSheetSection& section : header.sections) {
        if (section.isEmpty())
            continue;
        col1.push_back(beschriftet(fonts, metrics, texts.trainNumber, section.trainNumber));
        col2.push_back(beschriftet(fonts, metrics, texts.departureStation,
                                   joinNonEmpty({section.from, section.to}, QStringLiteral(" - "))));
        col3.push_back(beschriftet(fonts, metrics, texts.trainManager, section.trainManager));
    }
    col1.push_back(beschriftet(fonts, metrics, texts.dateLabel, header.date));
    col2.push_back(beschriftet(fonts, metrics, texts.destinationStation, header.destination));
    col3.push_back(beschriftet(fonts, metrics, texts.sheetPreparedBy, header.preparedBy));
    std::vector<PdfRowPart> headParts{{feldSpalte(col1), 0, 1},
                                      {feldSpalte(col2), 0, 1},
                                      {feldSpalte(col3), 0, 1},
                                      {feldSpalte({beschriftet(fonts, metrics, texts.timetableBrakePosition,
                                                               header.brakePosition)}),
                                       0, 1}};
    if (issuer.hasLogo()) {
        headParts.push_back({std::make_shared<PdfImageBlock>(issuer.image(), 100, 40), 100, 0});
    } else if (!issuer.name.trimmed().isEmpty()) {
        headParts.push_back({std::make_shared<PdfTextBlock>(
                                 std::vector<PdfRun>{run(issuer.name.trimmed(), fonts.bodyBold, metrics.titleSize)},
                                 PdfTextStyle{PdfAlign::right, 0, 0}),
                             100, 0});
    }
    const PdfBlockPtr headBox = box(std::make_shared<PdfRow>(std::move(headParts), PdfVAlign::top), metrics);

    // Footer box.
    std::vector<PdfBlockPtr> left{beschriftet(fonts, metrics, texts.remarkLabel, header.remark)};
    if (dangerousGoodsFor(header.dangerousGoods, positions)) {
        left.push_back(std::make_shared<PdfSpace>(2));
        left.push_back(beschriftet(fonts, metrics, texts.sheetDangerousGoods, texts.sheetYes, true));
    }
    const std::vector<PdfBlockPtr> right{
        beschriftet(fonts, metrics, texts.trainLength,
                    VeylNumber::formatFixed(1, calculation.totalLength) + QStringLiteral(" m")),
        std::make_shared<PdfSpace>(2),
        beschriftet(fonts, metrics, texts.sheetAxleCount, QString::number(axlesEmpty + axlesLoaded))};
    const PdfBlockPtr footBox = box(std::make_shared<PdfRow>(std::vector<PdfRowPart>{
                                                                 {std::make_shared<PdfColumn>(left), 0, 3},
                                                                 {std::make_shared<PdfColumn>(right), 0, 1}},
                                                             PdfVAlign::top),
                                    metrics);

    std::vector<PdfBlockPtr> blocks{headBox, std::make_shared<PdfSpace>(10)};
    if (!calculation.missingBrakedWeight.empty() && texts.sheetIncomplete) {
        blocks.push_back(box(std::make_shared<PdfTextBlock>(std::vector<PdfRun>{
                                 run(texts.sheetIncomplete(int(calculation.missingBrakedWeight.size())),
                                     fonts.displayBold, 9, docColors::warning)}),
                             metrics, docColors::warning));
        blocks.push_back(std::make_shared<PdfSpace>(4));
    }
    blocks.push_back(VeylDocTable::groupHeader(columns, fonts, metrics));
    blocks.push_back(VeylDocTable::build(columns, fonts, metrics, rows));
    blocks.push_back(VeylDocTable::summary(columns, fonts, metrics, summaryRows));
    blocks.push_back(std::make_shared<PdfSpace>(10));
    blocks.push_back(footBox);

    VeylPageDocument document(chrome, fonts);
    document.addSection([&blocks] { return blocks; }, metrics);
    document.addPages(appendedPages);
    return document.save();
}

} // namespace veyl::docs
