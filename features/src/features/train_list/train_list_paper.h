#pragma once

#include "sheet/excel/nxb_workbook.h"
#include "sheet/excel/wali_workbook.h"
#include "sheet/wagon_list_sheet.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace veyl {
class VeylLocalizations;
namespace rail {
struct Locomotive;
struct TrainCalculation;
struct TrainListHeader;
struct TrainPosition;
} // namespace rail
} // namespace veyl

namespace veyl::train_list {

// The texts every paper of a train list shares.

// A whole number padded on the left with "0" to two characters.
QString paperTwoDigits(int value);
// "dd.MM.yyyy"; empty for an invalid date.
QString paperDay(const QDate& date);
// The trimmed first text when it is not empty, else the trimmed second
// (absent counts as empty).
QString paperEither(const std::optional<QString>& first, const std::optional<QString>& second);
// A train number (or any outside text) as part of a file name: backslash,
// slash, asterisk, question mark, colon, double quote, less-than,
// greater-than, vertical bar, control and line-separating characters
// become "_", and so does every point of "..".
QString paperFileNamePart(const QString& text);

// A train list as the national wagon list PDF. Values only; nothing is
// stored.
class TrainListPaper {
public:
    TrainListPaper() = delete;

    // "Wagenliste_" + the trimmed train number and the date as yyyyMMdd
    // (absent parts left out, joined with "_"), or "Wagenliste"; cleaned for
    // a file name; without extension.
    static QString fileNameFor(const rail::TrainListHeader& header);
    // The 38 texts of the sheet from the catalogue.
    static docs::WagonListSheetTexts texts(const VeylLocalizations& catalogue);
    // The sheet's header: no further sections; the long station names
    // before their short codes; dangerous goods yes when the header names
    // them, else left to the positions.
    static docs::WagonListSheetHeader header(const rail::TrainListHeader& header,
                                             rail::TimetableBrakePosition brakePosition, const QDateTime& printTime);
    // The PDF; failures of the fonts or of the writer propagate.
    static QByteArray build(const rail::TrainCalculation& calculation, const rail::TrainListHeader& header,
                            const docs::VeylDocIssuer& issuer, const QDateTime& printTime,
                            const docs::WagonListSheetOptions& options,
                            const std::vector<rail::TrainPosition>& positions, const VeylLocalizations& catalogue,
                            rail::TimetableBrakePosition brakePosition);
};

// A train list as the two customer workbooks.
class TrainListWorkbook {
public:
    TrainListWorkbook() = delete;

    // The wagon rows of the first customer's form.
    static constexpr int kRows = 53;

    // As TrainListPaper::fileNameFor.
    static QString fileNameFor(const rail::TrainListHeader& header);
    // That name and "_nxb".
    static QString nxbFileNameFor(const rail::TrainListHeader& header);
    // The first customer's header: one entry per list when the header holds
    // the value (an empty train number too), the short codes before the long
    // names as the wagons' default stations.
    static docs::WaliHeader header(const rail::TrainListHeader& header, rail::TimetableBrakePosition brakePosition);
    // The train fields from the list, the four names from `names`.
    static docs::NxbHeader nxbHeader(const rail::TrainListHeader& header, const docs::NxbHeader& names);
    // The first customer's workbook with the writer's defaults: no protocol,
    // no rounding, no dangerous goods. Failures propagate.
    static docs::WaliWorkbookResult build(const rail::TrainCalculation& calculation,
                                          const rail::TrainListHeader& header, const rail::Locomotive& locomotive,
                                          const std::vector<rail::TrainPosition>& positions, bool shortClass,
                                          rail::TimetableBrakePosition brakePosition);
    // The second customer's workbook. Failures propagate.
    static docs::NxbWorkbookResult buildNxb(const rail::TrainCalculation& calculation, const docs::NxbHeader& names,
                                            const rail::TrainListHeader& header,
                                            const std::vector<rail::TrainPosition>& positions,
                                            const docs::NxbPreparationProtocol& protocol, bool roundLoad,
                                            bool roundTotal, rail::TimetableBrakePosition brakePosition);
};

// The message of wagons the first customer's form could not take.
QString workbookOmittedMessage(const VeylLocalizations& catalogue, int count);

} // namespace veyl::train_list
