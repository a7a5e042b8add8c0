#pragma once

#include "train_list_international_details.h"

#include "sheet/tsi/tsi_brake_sheet_data.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace veyl {
class VeylLocalizations;
namespace docs {
struct VeylDocFontSet;
}
namespace rail {
struct Locomotive;
struct TrainCalculation;
struct TrainListHeader;
struct TrainPosition;
} // namespace rail
} // namespace veyl

namespace veyl::train_list {

// A train (its positions with their calculation, the header and the
// locomotives) and the entries of the international dialog as the data and
// the texts of the international brake sheet and wagon list for freight
// trains. Values only; every number is a text, an empty text leaves the
// field blank.
class TrainListInternational {
public:
    TrainListInternational() = delete;

    // Kilonewtons per tonne of force.
    static constexpr double kKilonewtonPerTonne = 9.80665;

    // "Bremszettel_" + the trimmed train number, the date as yyyyMMdd and
    // the language in capitals, joined with "_" (absent parts left out),
    // cleaned for a file name; without extension.
    static QString fileNameFor(const rail::TrainListHeader& header, const QString& languageCode);

    // The 66 texts of the sheet in the catalogue's language.
    static docs::TsiBrakeSheetTexts texts(const VeylLocalizations& catalogue);

    // The sheet's data. The working locomotives are those of `locomotives`
    // with any value; when that list is empty, the single locomotive when it
    // has any value. Parking brake forces are recorded in kN; with the unit
    // t they are converted, never relabelled.
    static docs::TsiBrakeSheetData data(const rail::TrainCalculation& calculation,
                                        const TrainListInternationalDetails& details,
                                        const rail::TrainListHeader& header, const rail::Locomotive& locomotive,
                                        const std::vector<rail::Locomotive>& locomotives, const QDateTime& time,
                                        const std::vector<rail::TrainPosition>& positions);

    // The PDF of data and texts; failures of the writer propagate.
    static QByteArray build(const rail::TrainCalculation& calculation, const TrainListInternationalDetails& details,
                            const docs::VeylDocFontSet& fonts, const rail::TrainListHeader& header,
                            const rail::Locomotive& locomotive, const QDateTime& time,
                            const std::vector<rail::TrainPosition>& positions, const VeylLocalizations& catalogue,
                            const std::vector<rail::Locomotive>& locomotives = {});

    // The UN number of a remark: the four digits after the first "UN" (any
    // case, blanks between allowed); empty without one.
    static QString unNumberOf(const QString& remark);
};

} // namespace veyl::train_list
