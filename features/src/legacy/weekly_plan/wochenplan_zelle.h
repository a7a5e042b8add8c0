#pragma once

#include "legacy/weekly_plan/wochenplan_beschnitten.h"
#include "legacy/weekly_plan/wochenplan_einstellungen.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "roster_admin/wochenplan_tag.h"
#include "theme/veyl_colors.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QPointF;
class QRectF;
class QWidget;

namespace veyl {
class VeylLocalizations;
}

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

// The tooltip at `punkt` with the hover delay it is shown after: the
// warning marker's list after 200 ms on every platform, the cell's text
// after 400 ms where a mouse is used. Empty text: none.
struct WochenplanZellHinweis {
    QString text;
    int verzoegerungMs = 0;
};
WochenplanZellHinweis wochenplanZelleHinweis(const WochenplanZellEingaben& eingaben, const QPointF& punkt,
                                             const QWidget* kontext);

// ---- Shift texts ----------------------------------------------------------

// "06:05": two-digit hour and minute.
QString uhr(const DateTime& zeit);
// "06:00–14:00"; "–22:00" with only an end; "06:00" with only a start;
// empty without either.
QString zeit(const ::veyl::roster_admin::WochenplanSchicht& schicht);
// As `zeit`, but a full hour of a range or a lone end is the hour alone:
// "06–14", "06:30–14", "–22"; a lone start is always "06:00".
QString zeitKurz(const ::veyl::roster_admin::WochenplanSchicht& schicht);
// The shift's DS100 code, else the directory's code of its lower-cased
// place, else empty.
QString ortKuerzel(const ::veyl::roster_admin::WochenplanSchicht& schicht, const QMap<QString, QString>* ortsKuerzel);
// The place is "Wohnort", in any letter case.
bool istWohnort(const ::veyl::roster_admin::WochenplanSchicht& schicht);

// ---- Colours --------------------------------------------------------------

// The theme colours the cell, the day head and the day details draw with.
struct WochenplanFarben {
    VeylColors veyl;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor surface;
    // The background of table and grid heads.
    QColor kopf;

    static WochenplanFarben aus(const QWidget* kontext);
};

// The critical colour raised to a contrast of 4.5 against `hintergrund`.
QColor konfliktSchrift(const VeylColors& farben, const QColor& hintergrund);

// "2 Hinweise zur Arbeitszeit" and one "⚠ " line per warning.
QString warnungsListe(const VeylLocalizations& texte,
                      const std::vector<::veyl::roster_admin::DienstplanWarnung>& warnungen);

// ---- The cell as a value ---------------------------------------------------

// One piece of a cell line: a text or an icon.
struct ZellStueck {
    enum class Art { text, symbol };
    Art art = Art::text;
    // The text, or the icon's name.
    QString text;
    // Font or icon size in logical pixels, text scale applied.
    double groesse = 10;
    int gewicht = 400;
    QColor farbe;
    bool gestrichen = false;
    // Tabular figures of the number style.
    bool ziffern = false;
    // Takes the width the other pieces leave and is cut with an ellipsis.
    bool dehnbar = false;

    static ZellStueck symbol(const QString& name, double groesse, const QColor& farbe);
};

// One line of fixed height; its pieces stand side by side, vertically
// centred. A line without pieces is a spacer.
struct ZellZeile {
    double hoehe = 14;
    QList<ZellStueck> stuecke;
    bool zentriert = false;
    // The texts shrink until the line fits instead of being cut.
    bool einpassen = false;
    // Drawn across the whole cell width; invalid: none.
    QColor hintergrund;
    QColor linieOben;

    // The pieces' texts joined by blanks (icons as "[name]"), for tests and logs.
    QString text() const;
};

// The content of a cell: lines at their natural height, placed by the
// alignment and cut at the cell's edges.
struct ZellInhalt {
    QList<ZellZeile> zeilen;
    BeschnittAusrichtung ausrichtung = BeschnittAusrichtung::obenLinks;
    // Inner margin left and right.
    double rand = 4;

    double hoehe() const;
};

enum class Konfliktrand { keiner, links, oben };

// What one cell shows, decided from its inputs alone; the painter only draws it.
struct WochenplanZellDarstellung {
    // Invalid: the cell is transparent.
    QColor hintergrund;
    QColor textFarbe;
    QColor konfliktFarbe;
    QColor linienFarbe;
    ZellInhalt inhalt;
    Konfliktrand konfliktrand = Konfliktrand::keiner;
    QColor konfliktrandFarbe;
    // Icons 2 from the right and bottom edges, left to right.
    QList<ZellStueck> marken;
    // The warning marker at the top right corner, with its list ("zellwarnung").
    std::optional<ZellStueck> warnMarke;
    QString warnText;
    // The frame of width 2 of the selected cell or drop target; invalid: none.
    QColor rahmen;
    // The whole cell's tooltip; empty: none.
    QString tooltip;
};

WochenplanZellDarstellung wochenplanZellDarstellung(const WochenplanZellEingaben& eingaben,
                                                     const WochenplanFarben& farben, const VeylLocalizations& texte,
                                                     bool mitMaus);

// The warning marker's rectangle in a cell at `zelle`; empty without one.
QRectF wochenplanZellWarnFeld(const WochenplanZellDarstellung& darstellung, const QRectF& zelle);

// Draws a value made by wochenplanZellDarstellung.
void wochenplanZelleZeichnen(QPainter& painter, const QRectF& rect, const WochenplanZellDarstellung& darstellung);

// Draws lines of pieces from `oben` on, across `links` … `links + breite`;
// the cell and the day head share it.
void zellZeilenZeichnen(QPainter& painter, const QList<ZellZeile>& zeilen, double links, double oben, double breite,
                        double rand);

} // namespace veyl::legacy::weekly_plan
