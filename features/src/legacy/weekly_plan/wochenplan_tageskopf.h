#pragma once

#include "legacy/weekly_plan/wochenplan_auswahl.h"
#include "time/date_time.h"

#include <optional>

class QPainter;
class QRectF;
class QWidget;

namespace veyl::legacy::weekly_plan {

// The head over one day column of the grid.
struct WochenplanTageskopfEingaben {
    DateTime tag;
    qreal breite = 0;
    // 44 × text scale.
    qreal hoehe = 44;
    bool heute = false;
    // The day filter set on this day, if any.
    std::optional<FilterOption> tagesFilter;
    // The rows are sorted by this day.
    bool sortiert = false;
};

// Paints the head into `rect` and nothing outside it.
void wochenplanTageskopfZeichnen(QPainter& painter, const QRectF& rect, const WochenplanTageskopfEingaben& eingaben,
                                 const QWidget* kontext);

} // namespace veyl::legacy::weekly_plan
