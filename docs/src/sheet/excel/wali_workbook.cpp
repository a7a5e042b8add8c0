#include "wali_workbook.h"

#include "wali_cached_values.h"
#include "wali_fillers.h"
#include "wali_layout.h"
#include "wali_repair.h"
#include "xlsx_workbook.h"
#include "xlsx_writer.h"

#include "rail/train.h"
#include "rail/train_calculator.h"

namespace veyl::docs {

WaliWorkbookResult WaliWorkbook::buildWagonList(const rail::TrainCalculation& calculation, const WaliHeader& header,
                                                const rail::Locomotive& locomotive,
                                                const std::vector<rail::TrainPosition>& positions, bool shortClass,
                                                rail::TimetableBrakePosition timetableBrakePosition,
                                                const WaliWorkbookOptions& options)
{
    // The workbook is released when the call ends, on failure too.
    const std::unique_ptr<XlsxWorkbook> workbook = WaliLayout::emptyWorkbook();
    WaliLayout::addBrakeBlockIcons(*workbook);
    WaliLayout::addLogo(*workbook);
    const WaliFillResult list = WaliWagonList::fill(workbook->sheet(0), calculation, header, positions,
                                                    options.roundLoad, options.roundTotal, shortClass);
    const int damagedNotEntered = WaliWuProtocolSheet::fill(workbook->sheet(2), options.protocol);
    WaliBrakeSheet::fill(*workbook, locomotive, timetableBrakePosition, calculation.totalLength,
                         calculation.totalWeight);
    const WaliCachedValues cached = WaliCachedValues::fromSheets(workbook->sheet(3), workbook->sheet(0));
    const QByteArray saved = XlsxWriter::toBytes(*workbook);
    WaliWorkbookResult result;
    result.bytes = WaliRepair::apply(saved, WaliLayout::sheetNames(), &cached, options.hasDangerousGoods);
    result.damagedWagonsNotEntered = damagedNotEntered;
    result.wagonsNotEntered = list.wagonsNotEntered;
    const auto* wagonList = cached.sheet(1);
    const double formBraked = std::get<double>(wagonList->at(QStringLiteral("M71")).value);
    result.deviation = brakedWeightDeviation(formBraked, calculation.brakedWeight);
    return result;
}

} // namespace veyl::docs
