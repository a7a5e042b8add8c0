#pragma once

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"
#include "page/veyl_page_document.h"

#include "rail/brake_rules.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace veyl::rail {
struct TrainCalculation;
struct TrainPosition;
} // namespace veyl::rail

namespace veyl::docs {

struct WagonListSheetOptions {
    bool landscape = false;
    bool shortWagonClass = false;
    bool roundLoad = false;
    bool roundTotal = false;

    WagonListSheetOptions copyWith(std::optional<bool> landscape, std::optional<bool> roundLoad = std::nullopt,
                                   std::optional<bool> roundTotal = std::nullopt,
                                   std::optional<bool> shortWagonClass = std::nullopt) const;
};

// A further leg of a train that changes its number on the way.
struct WagonListSheetSection {
    QString trainNumber;
    QString from;
    QString to;
    QString trainManager;
    bool isEmpty() const { return trainNumber.isEmpty() && from.isEmpty() && to.isEmpty() && trainManager.isEmpty(); }
};

struct WagonListSheetHeader {
    std::vector<WagonListSheetSection> sections;
    QString date;
    QString trainNumber;
    QString departure;
    QString destination;
    QString departureCode;
    QString destinationCode;
    QString trainManager;
    QString preparedBy;
    QString brakePosition; // "G" or "P"
    QString remark;
    std::optional<bool> dangerousGoods; // true or absent
    QString printedAt;                  // "dd.MM.yyyy HH:mm"
};

// Every text of the sheet, filled by the caller from the message catalogue.
struct WagonListSheetTexts {
    QString sheetWagonList;
    std::function<QString(int page, int count)> sheetPageOf;
    QString dateLabel;
    QString sheetPreparedBy;
    QString trainManager;
    QString timetableBrakePosition;
    QString trainNumber;
    QString departureStation;
    QString destinationStation;
    QString sheetSequence;
    QString sheetWagonNumber;
    QString wagonClass;
    QString axles;
    QString sheetAxlesEmpty;
    QString sheetAxlesLoaded;
    QString lengthOverBuffers;
    QString sheetGroupWeight;
    QString sheetLoad;
    QString sheetTotal;
    QString sheetGroupBrakedWeight;
    QString sheetGroupStation;
    QString sheetStationFrom;
    QString sheetStationTo;
    QString sheetOtherRid;
    QString sheetDamageCodes;
    QString sheetBrakeBlock;
    QString sheetHandbrake;
    QString sheetSumRaw;
    QString sheetSumAxles;
    std::function<QString(const QString& percent)> sheetDeduction;
    QString sheetAfterDeduction;
    QString sheetTotalBrakedWeight;
    QString trainLength;
    QString sheetAxleCount;
    QString remarkLabel;
    QString sheetDangerousGoods;
    QString sheetYes;
    std::function<QString(int count)> sheetIncomplete;
};

// The national freight wagon list of one train as a PDF: head box, the
// incomplete-figures notice, the wagon table with sums and deductions, the
// footer box, and ready-made pages appended after it.
class WagonListSheet {
public:
    WagonListSheet() = delete;

    // ArgumentError (a range error) when the calculation holds fewer brake
    // positions than there are positions; failures of the PDF writer propagate.
    static QByteArray build(const rail::TrainCalculation& calculation, const VeylDocFontSet& fonts,
                            const WagonListSheetHeader& header, const VeylDocIssuer& issuer,
                            const WagonListSheetOptions& options, const std::vector<rail::TrainPosition>& positions,
                            const WagonListSheetTexts& texts, rail::TimetableBrakePosition timetableBrakePosition,
                            const std::vector<PdfFixedPage>& appendedPages = {});

    static bool dangerousGoodsFor(std::optional<bool> declared, const std::vector<rail::TrainPosition>& positions);

    // Column widths at the page's usable width (units of 1140 scaled).
    static std::vector<double> columnWidths(const VeylDocMetrics& metrics);
    // "25" for a factor of 0.75; empty at 1 or more.
    static QString deductionPercent(double factor);
};

} // namespace veyl::docs
