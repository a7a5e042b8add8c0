#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace veyl::docs {

// The header of the customer wagon-list workbook, built by the exports.
struct WaliHeader {
    QString date; // "dd.MM.yyyy"
    QStringList trainNumbers;   // the first four are written
    QStringList trainDrivers;   // the first four are written
    QStringList departurePoints; // the first four are written
    QString preparedBy;
    QString brakePosition; // "G" or "P"
    QString defaultFrom;   // dispatch station of wagons without their own
    QString defaultTo;
};

// The damage labels in protocol column order.
enum class WaliDamageLabel { red, patternK, patternR1, patternM };

struct WaliDamagedWagon {
    QString number;
    QString damageCodes;
    QString keeper;
    QString description;
    std::set<WaliDamageLabel> labels;
    bool labelsPresent = false; // already on the wagon, rather than attached now
};

// The inspection level carried out on the wagon train.
enum class WaliActivityLevel { wp4, wp3, wp2 };

// The yes/no checks of the inspection protocol.
enum class WaliProtocolCheck {
    wagonListPrepared,
    brakeSheetPrepared,
    couplingChecked,
    tailSignal,
    dispatcherInformed,
    locomotiveCoupled,
    papersComplete,
    devicesChecked,
    dangerousGoodsChecked,
    ridMarking,
    ridTakeover,
};

// "WaliActivityLevel.wp4", "WaliProtocolCheck.tailSignal".
QString textOf(WaliActivityLevel level);
QString textOf(WaliProtocolCheck check);
// The level for "WP4", "WP3", "WP2"; none for any other text.
std::optional<WaliActivityLevel> activityLevelFromText(const QString& text);
// The check answered under an export key ("wagenlisteErstellt", ...); none
// for an unknown key.
std::optional<WaliProtocolCheck> protocolCheckFromKey(const QString& key);
// Yes and no box of the check on the protocol sheet ("N14", "Q14").
QString yesCell(WaliProtocolCheck check);
QString noCell(WaliProtocolCheck check);

// The inspector's entries for the "WU Protokoll " sheet.
struct WaliWuProtocol {
    QString timeFrom;
    QString timeTo;
    QString operatingCompany;
    QString transportOrders;
    QString additionalWork; // may hold line breaks
    QString brakeTestTime;
    bool fullBrakeTest = false;
    bool simplifiedBrakeTest = false;
    bool fullBrakeTestDone = false;
    std::optional<WaliActivityLevel> activityLevel;
    std::map<WaliProtocolCheck, bool> checks;
    std::vector<WaliDamagedWagon> damagedWagons;

    bool isEmpty() const;
};

} // namespace veyl::docs
