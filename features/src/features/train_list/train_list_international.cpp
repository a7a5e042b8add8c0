#include "train_list_international.h"
#include "train_list_paper.h"

#include "rail/brake_rules.h"
#include "rail/line_category.h"
#include "rail/train.h"
#include "rail/train_calculator.h"
#include "rail/wagon_number.h"

#include "sheet/tsi/tsi_brake_sheet.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace veyl::train_list {

namespace {

using docs::TsiBrakedWeight;

// An absent value counts as not above 0.
bool ueberNull(std::optional<double> value)
{
    return value && *value > 0;
}

QString uhr(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    return paperTwoDigits(time.time().hour()) + QLatin1Char(':') + paperTwoDigits(time.time().minute());
}

// Halves away from zero.
qint64 gerundet(double value)
{
    return qint64(std::round(value));
}

QString ganz(std::optional<double> value)
{
    return ueberNull(value) ? QString::number(gerundet(*value)) : QString();
}

QString kilogramm(std::optional<double> tonnes)
{
    return ueberNull(tonnes) ? QString::number(gerundet(*tonnes * 1000.0)) : QString();
}

QString zweiStellen(std::optional<double> value)
{
    return ueberNull(value) ? QString::number(*value, 'f', 2) : QString();
}

QString ab(std::optional<double> value)
{
    return ueberNull(value) ? QString::number(qint64(std::floor(*value))) : QString();
}

QString auf(std::optional<double> value)
{
    return ueberNull(value) ? QString::number(qint64(std::ceil(*value))) : QString();
}

// A recorded force (kN) in the unit the sheet prints.
std::optional<double> inEinheit(std::optional<double> kilonewton, docs::TsiParkingBrakeUnit unit)
{
    if (!kilonewton || unit == docs::TsiParkingBrakeUnit::kilonewton)
        return kilonewton;
    return *kilonewton / TrainListInternational::kKilonewtonPerTonne;
}

bool grauguss(const std::optional<QString>& brakeBlock)
{
    return brakeBlock && rail::BrakeBlock::parse(*brakeBlock) == rail::BrakeBlockKind::greyCastIron;
}

rail::TimetableBrakePosition fahrplan(const rail::TrainCalculation& calculation)
{
    if (calculation.positions.empty())
        return rail::TimetableBrakePosition::p;
    for (rail::VehicleBrakePosition p : calculation.positions) {
        if (p != rail::VehicleBrakePosition::g)
            return rail::TimetableBrakePosition::p;
    }
    return rail::TimetableBrakePosition::g;
}

// The locomotive's braked weight after deduction, whole tonnes rounded down;
// none without a braked weight above 0 or a result above 0.
std::optional<double> lokBremsgewicht(const rail::Locomotive& lok, rail::TimetableBrakePosition train,
                                      const rail::TrainCalculation& calculation)
{
    if (!ueberNull(lok.brakedG) && !ueberNull(lok.brakedP))
        return std::nullopt;
    const double value = std::floor(rail::BrakeDeduction::locomotiveBrakedWeight(
        train, lok.brakedG.value_or(0), lok.brakedP.value_or(0), calculation.totalLength, calculation.totalWeight));
    return value > 0 ? std::optional<double>(value) : std::nullopt;
}

QString lineCategoryName(const rail::LineCategoryResult& result)
{
    if (const auto* found = std::get_if<rail::LineCategoryFound>(&result))
        return found->category.name;
    return {};
}

QString wagenKlasse(const rail::TrainPosition& position)
{
    const double w = position.totalWeightTonnes().value_or(0);
    const int a = position.wagon.axles && *position.wagon.axles >= 1 ? *position.wagon.axles : 4;
    const double l = position.wagon.lengthOverBuffers.value_or(0);
    const double axleLoad = w > 0 ? w / a : 0;
    const double metreLoad = w > 0 && l > 0 ? w / l : 0;
    return lineCategoryName(rail::LineCategoryCalculator::fromLoads(axleLoad, metreLoad));
}

} // namespace

QString TrainListInternational::unNumberOf(const QString& remark)
{
    static const QRegularExpression muster(QStringLiteral("UN\\s*(\\d{4})"));
    const QRegularExpressionMatch match = muster.match(remark.toUpper());
    return match.hasMatch() ? match.captured(1) : QString();
}

QString TrainListInternational::fileNameFor(const rail::TrainListHeader& header, const QString& languageCode)
{
    QStringList parts;
    const QString number = header.trainNumber.value_or(QString()).trimmed();
    if (!number.isEmpty())
        parts.append(number);
    if (header.date)
        parts.append(header.date->date().toString(QStringLiteral("yyyyMMdd")));
    parts.append(languageCode.toUpper());
    return QStringLiteral("Bremszettel_") + paperFileNamePart(parts.join(QLatin1Char('_')));
}

docs::TsiBrakeSheetTexts TrainListInternational::texts(const VeylLocalizations& t)
{
    docs::TsiBrakeSheetTexts x;
    x.brakeSheetTitle = t.tsiBrakeSheetTitle();
    x.wagonListTitle = t.tsiWagonListTitle();
    x.wagonListSubtitle = t.tsiWagonListSubtitle();
    // The counters outlive the caller's catalogue: they keep one of their own.
    const std::shared_ptr<const VeylLocalizations> catalogue = lookupVeylLocalizations(t.localeCode());
    x.page = [catalogue](int page, int pages) { return catalogue->tsiPage(page, pages); };
    x.sheetOf = [catalogue](int sheet, int sheets) { return catalogue->tsiSheetOf(sheet, sheets); };
    x.etcs = QStringLiteral("ETCS");
    x.trainParameters = t.tsiTrainParameters();
    x.total = t.tsiTotal();
    x.continuedOnNextPage = t.tsiContinuedOnNextPage();
    x.columnWorkingTractionUnits = t.tsiColumnWorkingTractionUnits();
    x.columnWagonsAndNonWorking = t.tsiColumnWagonsAndNonWorking();
    x.columnTrain = t.tsiColumnTotal();
    x.workingTractionUnitsTitle = t.tsiWorkingTractionUnitsTitle();
    x.issuingRailwayUndertaking = t.tsiIssuingRailwayUndertaking();
    x.trainNumber = t.tsiTrainNumber();
    x.departureDate = t.tsiDepartureDate();
    x.validFromStation = t.tsiValidFromStation();
    x.validToStation = t.tsiValidToStation();
    x.countryCode = t.tsiCountryCode();
    x.trainCategory = t.tsiTrainCategory();
    x.maximumSpeed = t.tsiMaximumSpeed();
    x.remarksDuringRun = t.tsiRemarksDuringRun();
    x.trainSpecifics = t.tsiTrainSpecifics();
    x.dangerousGoodsInTrain = t.tsiDangerousGoodsInTrain();
    x.exceptionalConsignmentInTrain = t.tsiExceptionalConsignmentInTrain();
    x.additionalDocuments = t.tsiAdditionalDocuments();
    x.wasteTransports = t.tsiWasteTransports();
    x.requiredLineCategory = t.tsiRequiredLineCategory();
    x.brakePosition = t.tsiBrakePosition();
    x.firstWagonNumber = t.tsiFirstWagonNumber();
    x.lastWagonNumber = t.tsiLastWagonNumber();
    x.vehicleCount = t.tsiVehicleCount();
    x.lengthMetres = t.tsiLengthMetres();
    x.parkingBrakeForceTotal = t.tsiParkingBrakeForceTotal();
    x.brakedWeightAfterDeductions = t.tsiBrakedWeightAfterDeductions();
    x.totalWeightTonnes = t.tsiTotalWeightTonnes();
    x.availableBrakePercentage = t.tsiAvailableBrakePercentage();
    x.requiredBrakePercentage = t.tsiRequiredBrakePercentage();
    x.missingBrakePercentage = t.tsiMissingBrakePercentage();
    x.castIronShare = t.tsiCastIronShare();
    x.position = t.tsiPosition();
    x.locomotiveNumber = t.tsiLocomotiveNumber();
    x.series = t.tsiSeries();
    x.axleCount = t.tsiAxleCount();
    x.lengthOverBuffers = t.tsiLengthOverBuffers();
    x.totalWeightKilograms = t.tsiTotalWeightKilograms();
    x.brakeBlockKind = t.tsiBrakeBlockKind();
    x.brakedWeightTonnes = t.tsiBrakedWeightTonnes();
    x.parkingBrakeForceLocomotive = t.tsiParkingBrakeForceLocomotive();
    x.remarks = t.tsiRemarks();
    x.vehicleNumber = t.tsiVehicleNumber();
    x.loadWeightKilograms = t.tsiLoadWeightKilograms();
    x.parkingBrakeForceVehicle = t.tsiParkingBrakeForceVehicle();
    x.rid = QStringLiteral("RID");
    x.hazardNumber = t.tsiHazardNumber();
    x.unNumber = t.tsiUnNumber();
    x.dangerLabel = t.tsiDangerLabel();
    x.exceptionalConsignment = t.tsiExceptionalConsignment();
    x.destinationStation = t.tsiDestinationStation();
    x.creationDate = t.tsiCreationDate();
    x.creationTime = t.tsiCreationTime();
    x.createdBy = t.tsiCreatedBy();
    x.verificationDate = t.tsiVerificationDate();
    x.verificationTime = t.tsiVerificationTime();
    x.verifiedBy = t.tsiVerifiedBy();
    x.note = t.tsiNote();
    return x;
}

docs::TsiBrakeSheetData TrainListInternational::data(const rail::TrainCalculation& calculation,
                                                     const TrainListInternationalDetails& details,
                                                     const rail::TrainListHeader& header,
                                                     const rail::Locomotive& locomotive,
                                                     const std::vector<rail::Locomotive>& locomotives,
                                                     const QDateTime& time,
                                                     const std::vector<rail::TrainPosition>& positions)
{
    const docs::TsiParkingBrakeUnit unit = details.parkingBrakeUnit;
    const rail::TimetableBrakePosition train = fahrplan(calculation);

    // 1. Working locomotives.
    std::vector<rail::Locomotive> loks;
    if (!locomotives.empty()) {
        for (const rail::Locomotive& lok : locomotives) {
            if (lok.isNotEmpty())
                loks.push_back(lok);
        }
    } else if (locomotive.isNotEmpty()) {
        loks.push_back(locomotive);
    }

    // 2. and 3. Locomotive rows and sums.
    std::vector<docs::TsiLocomotiveRow> lokZeilen;
    double lokLaenge = 0, lokGewicht = 0, lokFeststell = 0, lokBrems = 0, graugussTeil = 0;
    for (size_t i = 0; i < loks.size(); ++i) {
        const rail::Locomotive& lok = loks[i];
        docs::TsiLocomotiveRow row;
        row.position = QString::number(i + 1);
        row.number = lok.number ? rail::WagonNumber::formatDigits(lok.number->digits()) : QString();
        row.series = lok.series().value_or(QString());
        row.axleCount = lok.axles ? QString::number(*lok.axles) : QString();
        row.lengthOverBuffers = zweiStellen(lok.lengthOverBuffers);
        row.totalWeightKg = kilogramm(lok.tare);
        row.brakeBlockType = lok.brakeBlock.value_or(QString());
        row.brakePosition = lok.positionAt(train, calculation.totalWeight) == rail::VehicleBrakePosition::g
                                ? QStringLiteral("G")
                                : QStringLiteral("P");
        const std::optional<int> sheetWeight =
            lok.brakeSheetBrakedWeight(train, calculation.totalLength, calculation.totalWeight);
        row.brakeWeightT = sheetWeight ? QString::number(*sheetWeight) : QString();
        row.parkingBrakeForce = ganz(inEinheit(lok.handbrakeForce, unit));
        lokZeilen.push_back(row);

        lokLaenge += lok.lengthOverBuffers.value_or(0);
        lokGewicht += lok.tare.value_or(0);
        lokFeststell += inEinheit(lok.handbrakeForce, unit).value_or(0);
        if (const std::optional<double> brems = lokBremsgewicht(lok, train, calculation)) {
            lokBrems += *brems;
            // 8. Locomotives with grey cast-iron blocks.
            if (grauguss(lok.brakeBlock))
                graugussTeil += *brems;
        }
    }

    // 4. Column a.
    docs::TsiParameterColumn a;
    a.vehicleCount = lokZeilen.empty() ? QString() : QString::number(lokZeilen.size());
    a.lengthMetres = auf(lokLaenge);
    a.parkingBrakeForce = ab(lokFeststell);
    a.brakedWeightAfterDeductions = ab(lokBrems);
    a.totalWeightTonnes = auf(lokGewicht);

    // 5. Wagon sums.
    double wagenFeststell = 0, wagenBrems = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const rail::TrainPosition& p = positions[i];
        wagenFeststell += inEinheit(p.wagon.handbrakeForce, unit).value_or(0);
        const double brems = i < calculation.brakedWeights.size() ? calculation.brakedWeights[i].value_or(0) : 0;
        wagenBrems += brems;
        if (grauguss(p.wagon.brakeBlock))
            graugussTeil += brems;
    }

    // 6. Column b.
    docs::TsiParameterColumn b;
    b.vehicleCount = QString::number(positions.size());
    b.lengthMetres = auf(calculation.totalLength);
    b.parkingBrakeForce = ab(wagenFeststell);
    b.brakedWeightAfterDeductions = ab(wagenBrems);
    b.totalWeightTonnes = auf(calculation.totalWeight);

    // 7. Column a+b.
    docs::TsiParameterColumn ganzerZug;
    ganzerZug.vehicleCount = QString::number(positions.size() + lokZeilen.size());
    ganzerZug.lengthMetres = auf(calculation.totalLength + lokLaenge);
    ganzerZug.parkingBrakeForce = ab(wagenFeststell + lokFeststell);
    ganzerZug.brakedWeightAfterDeductions = ab(wagenBrems + lokBrems);
    ganzerZug.totalWeightTonnes = auf(calculation.totalWeight + lokGewicht);

    docs::TsiSection section;
    section.validFromStation = paperEither(details.validFrom, header.departure);
    section.validToStation = paperEither(details.validTo, header.destination);
    section.workingTractionUnits = a;
    section.wagonsAndNonWorking = b;
    section.train = ganzerZug;

    // 9. to 12. Percentages.
    const double zugGewicht = calculation.totalWeight + lokGewicht;
    const double zugBrems = wagenBrems + lokBrems;
    std::optional<qint64> vorhanden;
    if (zugGewicht > 0) {
        vorhanden = qint64(std::floor(zugBrems / zugGewicht * 100.0));
        section.availableBrakePercentage = QString::number(*vorhanden);
    }
    section.requiredBrakePercentage = details.requiredBrakePercentage;
    bool ganzzahl = false;
    const qint64 erforderlich = details.requiredBrakePercentage.trimmed().toLongLong(&ganzzahl);
    if (ganzzahl && vorhanden && erforderlich > *vorhanden)
        section.missingBrakePercentage = QString::number(erforderlich - *vorhanden);
    if (zugBrems > 0)
        section.castIronShare = QString::number(gerundet(graugussTeil / zugBrems * 100.0)) + QStringLiteral(" %");

    // 13. Vehicle rows.
    std::vector<docs::TsiVehicleRow> zeilen;
    int achsen = 0;
    double ladung = 0, gesamt = 0, bremsP = 0, bremsG = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const rail::TrainPosition& p = positions[i];
        const rail::Wagon& w = p.wagon;
        docs::TsiVehicleRow row;
        row.position = QString::number(i + 1);
        row.vehicleNumber = rail::WagonNumber::formatDigits(w.number.digits());
        row.axleCount = w.axles ? QString::number(*w.axles) : QString();
        row.lengthOverBuffers = zweiStellen(w.lengthOverBuffers);
        row.loadWeightKg = kilogramm(p.loadTonnes);
        row.totalWeightKg = kilogramm(p.totalWeightTonnes());
        row.brakeBlockType = w.brakeBlock.value_or(QString());
        row.parkingBrakeForce = ganz(inEinheit(w.handbrakeForce, unit));
        const bool inG =
            i < calculation.positions.size() && calculation.positions[i] == rail::VehicleBrakePosition::g;
        TsiBrakedWeight gewicht = TsiBrakedWeight::empty();
        const std::optional<double> roh = p.rawBrakedWeightTonnes();
        if (p.isBrakeCutOff)
            gewicht = TsiBrakedWeight::cutOffWeight();
        else if (roh)
            gewicht = TsiBrakedWeight{*roh, false};
        row.brakeWeightG = inG ? gewicht : TsiBrakedWeight::empty();
        row.brakeWeightP = inG ? TsiBrakedWeight::empty() : gewicht;
        const QString rid = p.otherRid.value_or(QString());
        row.unNumber = unNumberOf(rid);
        row.destinationStation = p.destinationCode.value_or(QString()).trimmed();
        row.remarks = rid.trimmed();
        if (details.lineCategoryPerVehicle) {
            row.requiredLineCategory =
                i < size_t(details.lineCategoryPerVehicle->size()) ? details.lineCategoryPerVehicle->at(int(i)).trimmed()
                                                                  : QString();
        } else {
            row.requiredLineCategory = wagenKlasse(p);
        }
        zeilen.push_back(row);

        // 14. Totals.
        achsen += w.axles.value_or(0);
        ladung += p.loadTonnes;
        if (const std::optional<double> g = p.totalWeightTonnes())
            gesamt += *g;
        if (!p.isBrakeCutOff && roh)
            (inG ? bremsG : bremsP) += *roh;
    }

    docs::TsiVehicleTotals summen;
    summen.axleCount = achsen > 0 ? QString::number(achsen) : QString();
    summen.lengthMetres = zweiStellen(calculation.totalLength);
    summen.loadWeightKg = kilogramm(ladung);
    summen.totalWeightKg = kilogramm(gesamt);
    summen.brakeWeightP = ganz(bremsP);
    summen.brakeWeightG = ganz(bremsG);
    summen.parkingBrakeForce = ganz(wagenFeststell);

    // 15. Signature block.
    docs::TsiSignatureBlock unterschrift;
    unterschrift.creationDate = paperDay(time.date());
    unterschrift.creationTime = uhr(time);
    unterschrift.createdBy = details.createdBy;
    unterschrift.verificationDate = details.verificationDate;
    unterschrift.verificationTime = details.verificationTime;
    unterschrift.verifiedBy = details.verifiedBy;
    unterschrift.note = details.note;

    // 16. First section and the empty second one.
    if (!zeilen.empty()) {
        section.firstWagonNumber = zeilen.front().vehicleNumber;
        section.lastWagonNumber = zeilen.back().vehicleNumber;
    }

    // 17. The sheet.
    docs::TsiBrakeSheetData d;
    d.issuingRailwayUndertaking = details.issuingRu;
    d.trainNumber = header.trainNumber.value_or(QString());
    d.departureDate = header.date ? paperDay(header.date->date()) : QString();
    d.validFromStation = section.validFromStation;
    d.validToStation = section.validToStation;
    d.countryCodes = details.countryCodes;
    d.trainCategories = details.trainCategories;
    d.maximumSpeeds = details.vmaxPerCountry;
    d.etcsTrainCategory = details.etcsTrainCategory;
    d.etcsMaximumSpeed = details.etcsVmax;
    d.remarksDuringRun = details.remarksDuringRun;
    d.trainSpecifics = details.trainSpecifics;
    if (details.hasDangerousGoods) {
        d.hasDangerousGoods = *details.hasDangerousGoods;
    } else {
        d.hasDangerousGoods = std::any_of(positions.begin(), positions.end(),
                                          [](const rail::TrainPosition& p) { return p.carriesDangerousGoods(); });
    }
    d.hasExceptionalConsignment = details.hasExceptionalConsignment;
    d.hasAdditionalDocuments = details.hasAdditionalDocuments;
    d.hasWasteTransports = details.hasWasteTransports;
    d.requiredLineCategory = paperEither(details.requiredLineCategory, lineCategoryName(calculation.loadAnalysis.result));
    d.brakePosition = details.brakePosition;
    d.parkingBrakeUnit = unit;
    d.sections = {section, docs::TsiSection{}};
    d.locomotives = std::move(lokZeilen);
    d.vehicles = std::move(zeilen);
    d.totals = summen;
    d.brakeSheetSignature = unterschrift;
    d.wagonListSignature = unterschrift;
    return d;
}

QByteArray TrainListInternational::build(const rail::TrainCalculation& calculation,
                                         const TrainListInternationalDetails& details, const docs::VeylDocFontSet& fonts,
                                         const rail::TrainListHeader& header, const rail::Locomotive& locomotive,
                                         const QDateTime& time, const std::vector<rail::TrainPosition>& positions,
                                         const VeylLocalizations& catalogue,
                                         const std::vector<rail::Locomotive>& locomotives)
{
    return docs::TsiBrakeSheet::build(data(calculation, details, header, locomotive, locomotives, time, positions),
                                      fonts, texts(catalogue));
}

} // namespace veyl::train_list
