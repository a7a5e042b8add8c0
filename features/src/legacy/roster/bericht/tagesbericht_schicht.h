#pragma once

#include "time/date_time.h"

#include <QString>

#include <optional>
#include <vector>

namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
struct TravelData;
struct WaitingEntry;
enum class DayStatus;
} // namespace veyl::day_document

// The block of one shift on the sheet "Tagesbericht" of the daily report
// workbook: title band, duty row, locomotive, train runs, pauses, travel and
// guest runs, waiting times, outside activities, the hours calculation and
// the shift's remark. The span, pauses, customer and place of a shift are
// shared with the weekly report and the report's file name.
namespace veyl::legacy::roster::bericht {

class Schreiber;

// The span of a shift as spreadsheet values: begin and end (absent when the
// time is missing), the length in minutes (absent when a time is missing)
// and whether it lasts a day or more.
struct SchichtSpanne {
    std::optional<double> beginn;
    std::optional<double> ende;
    std::optional<int> minuten;
    bool mehrtaegig = false;
};

struct BlockPause {
    DateTime beginn;
    DateTime ende;
    QString ort;
};

// What the report gives every block besides the day and the shift.
struct SchichtBlockVorgaben {
    bool fahrerAnsicht = true;
    // Breaks are paid working time.
    bool pauseBezahlt = true;
    // Minimum billed hours of a shift; not above 0 counts as 0.
    double mindestStunden = 8;
};

namespace schicht {
// Writes the block from `zeile` and returns the row after it; `index` counts
// from 0 among the counted shifts of the day, `anzahl` is their number.
int schichtBlock(Schreiber& schreiber, int zeile, const day_document::DayData& tag,
                 const day_document::ShiftSpecificData& schicht, int index, int anzahl,
                 const SchichtBlockVorgaben& vorgaben);

SchichtSpanne schichtSpanne(const std::optional<DateTime>& beginn, const std::optional<DateTime>& ende);
// The clock difference from a to b in whole minutes, 0 to 1439.
int spanneMinuten(const DateTime& a, const DateTime& b);
// The complete pause entries, else the older list read in pairs.
std::vector<BlockPause> pausenDerSchicht(const day_document::ShiftSpecificData& schicht);
// The shift's customer, else its client, else the first run's customer.
QString kundeDerSchicht(const day_document::ShiftSpecificData& schicht);
// The shift's place, else the day's.
QString ortDerSchicht(const day_document::DayData& tag, const day_document::ShiftSpecificData& schicht);
// "Name (01.03.–03.03., 2 Ü.)", the name alone without both dates, or empty.
QString hotelText(const day_document::TravelData& reise);
// The light colour of the shift's service kind; empty when it has none.
QString dienstartFuellung(const day_document::ShiftSpecificData& schicht, day_document::DayStatus status);
// The table of waiting times or outside activities with its total row;
// nothing without entries. Returns the next free row.
int eintraege(Schreiber& schreiber, int zeile, const QString& titel,
              const std::vector<day_document::WaitingEntry>& eintraege, const QString& letzterTitel);
// The hours calculation of a counted shift; returns the row after it.
int stundenrechnung(Schreiber& schreiber, int zeile, const day_document::ShiftSpecificData& schicht,
                    const SchichtSpanne& spanne, int dienstZeile, int pausenMinuten,
                    std::optional<int> pausenSummenZeile, const SchichtBlockVorgaben& vorgaben);
} // namespace schicht

} // namespace veyl::legacy::roster::bericht
