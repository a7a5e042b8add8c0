#pragma once

#include <QString>

#include <vector>

class QDate;

namespace veyl::docs {
class XlsxWorkbook;
}

namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
} // namespace veyl::day_document

// The sheet "Zeitstrahl" of the daily report workbook: the timeline of each
// counted shift drawn with cells, one column per quarter hour and one row per
// lane, with a row of day names and a row of hours above and the colour
// legend at the end.
namespace veyl::legacy::roster::bericht {

class Stile;
class Zeitstrahl;

// The text colour on a fill "#RRGGBB": black when 0.299 R + 0.587 G +
// 0.114 B is at least 150, else white.
QString zeitstrahlTextFarbe(const QString& fuellung);

// Adds the sheet and fills it with the shifts whose timeline holds segments;
// `schichten` are the counted shifts of the day and `zeitstrahlen` their
// timelines, in the same order.
void zeitstrahlBlatt(docs::XlsxWorkbook& buch, Stile& stile, const day_document::DayData& tag,
                     const QDate& berichtsTag, const std::vector<const day_document::ShiftSpecificData*>& schichten,
                     const std::vector<Zeitstrahl>& zeitstrahlen, const QString& anzeigeName, bool fahrerAnsicht);

} // namespace veyl::legacy::roster::bericht
