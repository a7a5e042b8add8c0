#pragma once

#include "braked_weight_deviation.h"

#include "rail/brake_rules.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace veyl::rail {
struct TrainCalculation;
struct TrainPosition;
} // namespace veyl::rail

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

// Head and staff texts of the second customer's workbook ("" where unknown).
struct NxbHeader {
    QString trainNumber, date, departure, destination, departureShort, destinationShort, preparedBy, trainDriver,
        wagonInspector, wagonExaminer;
};

enum class NxbPreparationLevel { level3, level3n, level4 };
enum class NxbBrakeTest { none, full, simplified };
enum class NxbStaffRole { examiner3, examiner4, wagonExaminer, operationsOfficer };
enum class NxbWuStufe { stufe3, stufe3n, stufe4 };
enum class NxbBremsprobe { keine, voll, vereinfacht };
enum class NxbWuFunktion { pruefer3, pruefer4, wgp, bb };
// How braked weights are spread over the form's G and P columns.
enum class NxbBrakeColumns { wholeTrainByTimetable };

// "NxbBrakeTest.full" and so on.
QString textOf(NxbPreparationLevel value);
QString textOf(NxbBrakeTest value);
QString textOf(NxbStaffRole value);

// The choices printed on "WU-Protokoll".
struct NxbPreparationProtocol {
    NxbPreparationLevel level = NxbPreparationLevel::level3n;
    QString preparedAt;
    bool preparationRestricted = false;
    NxbBrakeTest brakeTest = NxbBrakeTest::full;
    QString brakeTestAt;
    QString locomotiveNumber; // blank: shunting locomotive or brake-test plant
    bool brakeTestRestricted = false;
    NxbStaffRole role = NxbStaffRole::examiner3;
    bool exceptionalTransports = false;
    bool tailSignals = true;
    QString track;
};

// The choices as the wagon-list export wizard collects them.
struct NxbWuProtokoll {
    NxbWuStufe stufe = NxbWuStufe::stufe3n;
    QString wagenUhrzeit;
    bool wagenEingeschraenkt = false;
    NxbBremsprobe bremsprobe = NxbBremsprobe::voll;
    QString bremsprobeUhrzeit;
    QString zuglok;
    bool bremsprobeEingeschraenkt = false;
    NxbWuFunktion funktion = NxbWuFunktion::pruefer3;
    bool aussergewoehnlicheTransporte = false;
    bool zugschlusssignale = true;

    // Field by field, each choice by its position; both restriction flags false.
    NxbPreparationProtocol toPreparationProtocol(const QString& track) const;
};

// The sums of the wagon rows and the figures the form derives from them.
struct NxbTotals {
    int emptyAxles = 0;
    int loadedAxles = 0;
    double lengthSum = 0;
    double tareSum = 0;
    double loadSum = 0;
    double brakedGSum = 0;
    double brakedPSum = 0;
    int brakeCount = 0;
    int compositeBlockCount = 0;
    int discBrakeCount = 0;
    int handbrakeCount = 0;
    double handbrakeForceSum = 0;
    int notEntered = 0;

    static double round2(double x) { return docs::round2(x); }
    double lengthMetres() const { return round2(lengthSum); }
    double brakedG() const { return round2(brakedGSum); }
    double brakedP() const { return round2(brakedPSum); }
    // Wagons in P: 5 % from 500.01 m to 601 m, 10 % above 601 m (the form
    // left 601.01 to 601.09 m without any), above 700 m the rulebook's factor.
    double deductionP5() const;
    double deductionP10() const;
    // Wagons in G: 25 % in a train that also brakes in P (up to 1599 t);
    // above 700 m with all wagons in G the rulebook's 5 %.
    double deductionG25() const;
    double trainBrakedWeightTonnes() const;
    double handbrakeForceKilonewton() const { return round2(handbrakeForceSum); }
    double totalWeightTonnes() const;
    // The rates printed beside the deductions: "P -10%", "P -19%", ...
    QString labelP10() const;
    QString labelG25() const;
    std::optional<BrakedWeightDeviation> deviationFromRulebook(double rulebookTonnes) const;
};

using NxbRulebookDeviation = BrakedWeightDeviation;

struct NxbWorkbookResult {
    QByteArray bytes;
    int notEntered = 0;
    // Shown to the user by every export that writes this form.
    std::optional<NxbRulebookDeviation> deviation;
};

// The second customer's workbook: "Wagenliste" (55 wagon rows, sums and
// footer block, no formulas) and "WU-Protokoll", written by code into an
// empty workbook. Failures propagate; the workbook lives only in the call.
class NxbWorkbook {
public:
    NxbWorkbook() = delete;

    static constexpr int kRows = 55;

    static NxbWorkbookResult build(const rail::TrainCalculation& calculation, const NxbHeader& header,
                                   const std::vector<rail::TrainPosition>& positions,
                                   const NxbPreparationProtocol& protocol, bool roundLoad, bool roundTotal,
                                   rail::TimetableBrakePosition brakePosition);
    // "☒" or "☐", a blank and the label.
    static QString mark(bool flag, const QString& label);
};

// Sets the listed columns' widths (1 = A), in the order of the map.
class NxbLayout {
public:
    NxbLayout() = delete;
    static void applyColumnWidths(XlsxSheet& sheet, const std::map<int, double>& widths);
};

} // namespace veyl::docs
