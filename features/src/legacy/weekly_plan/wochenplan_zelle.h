#pragma once

#include "legacy/weekly_plan/wochenplan_einstellungen.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "roster_admin/wochenplan_tag.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QPointF;
class QRectF;
class QWidget;

namespace veyl::legacy::weekly_plan {

enum class ZellSperre;

// Everything one cell of the weekly plan shows: one employee on one day. The
// grid builds it; the cell keeps nothing of its own.
struct WochenplanZellEingaben {
    ::veyl::roster_admin::WochenplanTag tag;
    Zellenform form = Zellenform::mittel;
    qreal breite = 0;
    qreal hoehe = 0;
    // Text scale of the grid area, 1.0 to 1.5.
    qreal skala = 1.0;
    // Shared by all cells of a page; never null while painting.
    const WochenplanEinstellungen* einstellungen = nullptr;
    // Lower-case operating-point name → DS100 code; may be null.
    const QMap<QString, QString>* ortsKuerzel = nullptr;
    bool geladen = false;
    bool fehlerhaft = false;
    bool heute = false;
    bool markiert = false;
    bool ziehZiel = false;
    std::optional<ZellSperre> sperre;
    bool papiere = false;
    std::vector<::veyl::roster_admin::DienstplanWarnung> warnungen;
};

// Paints the cell into `rect` (the cell's own rectangle in the painter's
// coordinates) and nothing outside it. `kontext` gives palette, theme and
// fonts; the same call paints the image that follows the pointer in a drag.
void wochenplanZelleZeichnen(QPainter& painter, const QRectF& rect, const WochenplanZellEingaben& eingaben,
                             const QWidget* kontext);

// The tooltip at `punkt` (relative to the cell's top left corner), or an
// empty text where the cell shows none.
QString wochenplanZelleTooltip(const WochenplanZellEingaben& eingaben, const QPointF& punkt, const QWidget* kontext);

} // namespace veyl::legacy::weekly_plan
