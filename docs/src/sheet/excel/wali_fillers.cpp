#include "wali_fillers.h"

#include "xlsx_workbook.h"

#include "rail/train.h"
#include "rail/train_calculator.h"

#include <algorithm>

namespace veyl::docs {

namespace {

QString at(const char* column, int row)
{
    return QLatin1String(column) + QString::number(row);
}

void text(XlsxSheet& sheet, const QString& cell, const QString& value)
{
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty())
        sheet.writeText(cell, trimmed);
}

void text(XlsxSheet& sheet, const QString& cell, const std::optional<QString>& value)
{
    if (value)
        text(sheet, cell, *value);
}

void number(XlsxSheet& sheet, const QString& cell, std::optional<double> value)
{
    if (value)
        sheet.writeNumber(cell, *value);
}

void wagonNumber(XlsxSheet& sheet, int row, const rail::WagonNumber& number)
{
    const QString& digits = number.digits();
    if (digits.size() <= 10)
        return;
    sheet.writeText(at("B", row), number.exchangeCode());
    sheet.writeText(at("C", row), number.countryCode());
    sheet.writeText(at("D", row), number.typeCode());
    sheet.writeText(at("E", row), digits.mid(8, 3));
    sheet.writeText(at("F", row), digits.mid(11, 1));
}

void fillRow(XlsxSheet& sheet, int row, int n, const rail::TrainPosition& position,
             rail::VehicleBrakePosition brakePosition, const WaliHeader& header, bool shortClass)
{
    const rail::Wagon& wagon = position.wagon;
    sheet.writeNumber(at("A", row), n);
    wagonNumber(sheet, row, wagon.number);
    text(sheet, at("G", row), WaliWagonList::gattung(wagon.wagonClass.value_or(QString()), shortClass));
    const bool loaded = position.loadTonnes > 0;
    if (wagon.axles)
        sheet.writeNumber(at(loaded ? "H" : "I", row), *wagon.axles);
    number(sheet, at("J", row), wagon.lengthOverBuffers);
    if (position.loadTonnes != 0)
        sheet.writeNumber(at("K", row), position.loadTonnes);
    number(sheet, at("L", row), position.totalWeightTonnes());
    const std::optional<double> braked = position.rawBrakedWeightTonnes();
    if (braked && *braked > 0)
        sheet.writeNumber(at(brakePosition == rail::VehicleBrakePosition::g ? "N" : "M", row), *braked);
    // A code that is present but blank does not fall back to the default.
    text(sheet, at("O", row), position.departureCode ? *position.departureCode : header.defaultFrom);
    text(sheet, at("P", row), position.destinationCode ? *position.destinationCode : header.defaultTo);
    text(sheet, at("Q", row), position.damageCodes);
    text(sheet, at("R", row), position.otherRid);
    number(sheet, at("S", row), wagon.handbrakeForce);
    text(sheet, at("T", row), wagon.brakeBlock);
}

} // namespace

QString WaliWagonList::gattung(const QString& wagonClass, bool shortClass)
{
    const QString trimmed = wagonClass.trimmed();
    if (trimmed.isEmpty() || !shortClass)
        return trimmed;
    return trimmed.left(1).toUpper();
}

void WaliWagonList::applyRounding(XlsxSheet& sheet, bool roundLoad, bool roundTotal)
{
    const QString whole = QStringLiteral("0;[Red]0");
    if (roundLoad)
        sheet.setNumberFormat(QStringLiteral("K15:K68"), whole);
    if (roundTotal) {
        sheet.setNumberFormat(QStringLiteral("L15:L68"), whole);
        sheet.setNumberFormat(QStringLiteral("R70"), whole);
    }
}

void WaliWagonList::repairLastWagonNumber(XlsxSheet& sheet)
{
    sheet.writeFormula(
        QStringLiteral("R77"),
        QStringLiteral("=IF(COUNTA($B$15:$B$67)=0,\"\",INDEX($B$15:$B$67,COUNTA($B$15:$B$67))&\" \"&INDEX($C$15:$C$67,"
                       "COUNTA($B$15:$B$67))&\" \"&INDEX($D$15:$D$67,COUNTA($B$15:$B$67))&\" \"&INDEX($E$15:$E$67,"
                       "COUNTA($B$15:$B$67))&\"-\"&INDEX($F$15:$F$67,COUNTA($B$15:$B$67)))"));
}

WaliFillResult WaliWagonList::fill(XlsxSheet& sheet, const rail::TrainCalculation& calculation,
                                   const WaliHeader& header, const std::vector<rail::TrainPosition>& positions,
                                   bool roundLoad, bool roundTotal, bool shortClass)
{
    text(sheet, QStringLiteral("I2"), header.date);
    text(sheet, QStringLiteral("I75"), header.preparedBy);
    text(sheet, QStringLiteral("R69"), header.brakePosition);
    for (int i = 0; i < 4; ++i) {
        if (i < header.trainNumbers.size())
            text(sheet, at("A", 6 + i), header.trainNumbers[i]);
        if (i < header.trainDrivers.size())
            text(sheet, at("M", 6 + i), header.trainDrivers[i]);
        if (i < header.departurePoints.size())
            text(sheet, at("O", 6 + i), header.departurePoints[i]);
    }
    repairLastWagonNumber(sheet);
    applyRounding(sheet, roundLoad, roundTotal);
    int filled = 0;
    for (int n = 1; n <= int(positions.size()) && kFirstRow - 1 + n <= kLastRow; ++n) {
        const rail::VehicleBrakePosition brake = std::size_t(n - 1) < calculation.positions.size()
                                                     ? calculation.positions[n - 1]
                                                     : rail::VehicleBrakePosition::p;
        fillRow(sheet, kFirstRow - 1 + n, n, positions[n - 1], brake, header, shortClass);
        ++filled;
    }
    return {int(positions.size()) - filled};
}

int WaliWuProtocolSheet::fill(XlsxSheet& sheet, const WaliWuProtocol& protocol)
{
    const QString cross = QStringLiteral("X");
    text(sheet, QStringLiteral("P10"), protocol.timeFrom);
    text(sheet, QStringLiteral("V10"), protocol.timeTo);
    text(sheet, QStringLiteral("AI12"), protocol.operatingCompany);
    for (const auto& [check, answer] : protocol.checks)
        sheet.writeText(answer ? yesCell(check) : noCell(check), cross);
    if (protocol.fullBrakeTest)
        sheet.writeText(QStringLiteral("B16"), cross);
    if (protocol.simplifiedBrakeTest)
        sheet.writeText(QStringLiteral("B17"), cross);
    if (!protocol.brakeTestTime.trimmed().isEmpty()) {
        if (protocol.fullBrakeTest)
            text(sheet, QStringLiteral("R16"), protocol.brakeTestTime);
        if (protocol.simplifiedBrakeTest)
            text(sheet, QStringLiteral("R17"), protocol.brakeTestTime);
    }
    text(sheet, QStringLiteral("U19"), protocol.transportOrders);
    if (!protocol.additionalWork.trimmed().isEmpty()) {
        QStringList lines = protocol.additionalWork.split(QLatin1Char('\n'));
        text(sheet, QStringLiteral("B35"), lines.takeFirst());
        if (!lines.isEmpty())
            text(sheet, QStringLiteral("B36"), lines.join(QLatin1Char(' ')));
    }
    const int rows = std::min<int>(5, int(protocol.damagedWagons.size()));
    for (int i = 0; i < rows; ++i) {
        const WaliDamagedWagon& wagon = protocol.damagedWagons[i];
        const int row = 41 + i;
        text(sheet, at("B", row), wagon.number);
        text(sheet, at("I", row), wagon.damageCodes);
        text(sheet, at("O", row), wagon.keeper);
        text(sheet, at("R", row), wagon.description);
        for (WaliDamageLabel label : wagon.labels) {
            const int column = (wagon.labelsPresent ? 34 : 26) + 2 * int(label); // 1-based
            sheet.writeText(xlsxColumnLetters(column - 1) + QString::number(row), cross);
        }
    }
    if (protocol.fullBrakeTestDone)
        sheet.writeText(QStringLiteral("AJ69"), cross);
    if (protocol.activityLevel) {
        static const char* cells[] = {"AJ68", "AL68", "AN68"};
        sheet.writeText(QLatin1String(cells[int(*protocol.activityLevel)]), cross);
    }
    return int(protocol.damagedWagons.size()) - rows;
}

WaliBrakeSheetResult WaliBrakeSheet::fill(XlsxWorkbook& workbook, const rail::Locomotive& locomotive,
                                          rail::TimetableBrakePosition train, double trainLength, double trainWeight)
{
    if (locomotive.isEmpty())
        return {};
    XlsxSheet& sheet = workbook.sheet(3);
    int written = 0;
    auto put = [&](const char* cell, std::optional<double> value) {
        if (!value)
            return;
        const XlsxCell* target = sheet.cell(QLatin1String(cell));
        if (target && target->kind == XlsxCell::Kind::formula && !target->formula.isEmpty())
            return;
        sheet.writeNumber(QLatin1String(cell), *value);
        ++written;
    };
    put("H10", locomotive.tare);
    put("H12", locomotive.axles ? std::optional<double>(*locomotive.axles) : std::nullopt);
    put("H24", locomotive.lengthOverBuffers);
    put("I13", locomotive.minimumBrakePercentage);
    const std::optional<int> braked = locomotive.brakeSheetBrakedWeight(train, trainLength, trainWeight);
    put("H11", braked ? std::optional<double>(*braked) : std::nullopt);
    return {written};
}

} // namespace veyl::docs
