#pragma once

#include "legacy/weekly_plan/wochenplan_auswahl.h"
#include "time/date_time.h"

#include <QColor>
#include <QString>

#include <optional>

class QPainter;
class QRectF;
class QWidget;

namespace veyl::legacy::weekly_plan {

struct WochenplanFarben;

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

// What a day head shows, decided from its inputs alone.
struct WochenplanTageskopfDarstellung {
    QColor hintergrund;
    QColor textFarbe;
    // "Mo" … "So", and the date: "07.03." from 52 pixels on, else "07.".
    QString wochentag;
    QString datum;
    int wochentagGewicht = 700;
    int datumGewicht = 400;
    // The sort or filter sign of a marked head; empty: none.
    QString symbol;
    QColor symbolFarbe;
    // Lines of 2 pixels at the top (marked) and the bottom (today); invalid: none.
    QColor linieOben;
    QColor linieUnten;
    QColor linieRechts;
    double zeile1Hoehe = 17;
    double zeile2Hoehe = 15;
    // The text scale the head's height was made for (height / 44, 1.0 … 1.5).
    double skala = 1.0;
};

WochenplanTageskopfDarstellung wochenplanTageskopfDarstellung(const WochenplanTageskopfEingaben& eingaben,
                                                               const WochenplanFarben& farben);

// Paints the head into `rect` and nothing outside it.
void wochenplanTageskopfZeichnen(QPainter& painter, const QRectF& rect, const WochenplanTageskopfEingaben& eingaben,
                                 const QWidget* kontext);
void wochenplanTageskopfZeichnen(QPainter& painter, const QRectF& rect, const WochenplanTageskopfDarstellung& kopf);

} // namespace veyl::legacy::weekly_plan
