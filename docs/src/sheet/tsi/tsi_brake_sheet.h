#pragma once

#include "tsi_brake_sheet_data.h"

#include "font/veyl_doc_fonts.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace veyl::docs {

// The international brake sheet for freight trains (TSI OPE, unified brake
// sheet v1.3): one A4 portrait locomotive sheet per five working traction
// units (fields 1 to 44), then one A4 landscape wagon-list page per 23
// vehicles (fields 45 to 66). Every element is placed at its position of
// the form; the wagon-list table is narrowed uniformly so that it, its total
// row and the continuation note stay inside the page's content area.
class TsiBrakeSheet {
public:
    TsiBrakeSheet() = delete;

    static constexpr int kVehiclesPerPage = 23;
    static constexpr int kLocomotivesPerSheet = 5;

    // Failures of the PDF writer propagate.
    static QByteArray build(const TsiBrakeSheetData& data, const VeylDocFontSet& fonts,
                            const TsiBrakeSheetTexts& texts);
    // ceil(vehicles / 23) within 1 ... 9999.
    static int pagesForVehicles(int vehicles);
    // ceil(locomotives / 5) within 1 ... 99.
    static int sheetsForLocomotives(int locomotives);

    // The form's widths of the 18 wagon-list columns (826 pt in all); the
    // workbook takes its column widths from them.
    static const std::vector<double>& wagonListWidths();
    // The factor by which the PDF narrows them to its content width.
    static double wagonListScale();
    // The origin line printed at the foot of every page.
    static QString origin();
};

} // namespace veyl::docs
