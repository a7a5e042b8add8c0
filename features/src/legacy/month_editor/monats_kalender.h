#pragma once

#include "day_document/day_status.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace veyl::day_document {
class DayData;
}

namespace veyl::legacy::month_editor {

// ---- Range of the calendar ---------------------------------------------------

// The first and the last day the month calendar offers (1.1.2020, 31.12.2040).
QDate kalenderErsterTag();
QDate kalenderLetzterTag();
bool imKalender(const QDate& tag);
// The first day of the month of `tag`, held inside the calendar's months.
QDate kalenderMonat(const QDate& tag);

// ---- One stored day as the calendar sees it --------------------------------

// What the cells, dots and marks need of a day document.
struct KalenderTag {
    day_document::DayStatus status = day_document::DayStatus::none;
    // A status other than none, or with none at least one shift that is not empty.
    bool hatEintrag = false;
    // At least one shift, empty or not.
    bool hatSchichten = false;
    bool bestaetigt = false;

    bool operator==(const KalenderTag&) const = default;
};
KalenderTag kalenderTag(const day_document::DayData& tag);

// The loaded month's days by day key ("yyyyMMdd").
using KalenderTage = QHash<QString, KalenderTag>;

// ---- Colours -------------------------------------------------------------------

// The status colour of the month editor: grey, blue, orange, green, purple;
// none for the working day and the cancelled day (drawn in the neutral fill).
std::optional<QColor> kalenderStatusFarbe(day_document::DayStatus status);

// The theme colours the calendar and the day headers paint with.
struct KalenderFarben {
    QColor primary, onPrimary, secondary;
    // The highest surface container (the surface where the theme has none).
    QColor neutraleFuellung;
    // The error container (the error colour where the theme has none).
    QColor fehlerContainer;
    QColor text, gesperrt, flaeche;
    QColor gruenAkzent{0xFF69F0AE}, rotAkzent{0xFFFF5252}, blauGrau{0xFF607D8B};

    static KalenderFarben aus(const QWidget* kontext);
};

// The base colour of the range highlight for the chosen range status; the
// highlight shows it at alpha 100.
QColor kalenderBereichsFarbe(std::optional<day_document::DayStatus> status, const KalenderFarben& farben);

// ---- One cell as a value -------------------------------------------------------

enum class KalenderMarke { keine, bestaetigt, offen };

// The dot under a day: its fill, and a white check when the day is confirmed.
struct KalenderPunkt {
    QColor farbe;
    bool haken = false;
    bool operator==(const KalenderPunkt&) const = default;
};

struct KalenderZellEingaben {
    QDate datum;
    // The day's document, when the loaded month holds one.
    std::optional<KalenderTag> tag;
    bool ausgewaehlt = false;
    bool heute = false;
    // The day belongs to the shown month (else it is a neighbour month's day
    // filling the first or last week).
    bool imMonat = true;
    // Inside the chosen range, with the status the range is chosen for.
    bool imBereich = false;
    std::optional<day_document::DayStatus> bereichsStatus;
};

struct KalenderZelle {
    QDate datum;
    // False outside the calendar's years: drawn muted, taps ignored.
    bool waehlbar = true;
    std::optional<QColor> fuellung;
    std::optional<QColor> bereich;
    std::optional<QColor> rand;
    double randBreite = 0;
    QColor zahlFarbe;
    int gewicht = 400;
    KalenderMarke marke = KalenderMarke::keine;
    QColor markeFarbe;
    std::optional<KalenderPunkt> punkt;
};

KalenderZelle kalenderZelle(const KalenderZellEingaben& eingaben, const KalenderFarben& farben);

// ---- Geometry --------------------------------------------------------------------

// The 42 days of the six weeks (Monday first) that show `monat`.
std::vector<QDate> kalenderRasterTage(const QDate& monat);

// Where the parts of the calendar lie in a widget of the given size: the
// header with the month and its two arrows, the weekday row and six rows of
// seven cells.
struct KalenderGeometrie {
    QRectF kopf, zurueck, weiter, wochentage, raster;

    QRectF zelle(int index) const;
    // The rounded box inside a cell (margin 4) that fill, border and
    // highlight use.
    QRectF kasten(int index) const;
    std::optional<int> zelleBei(const QPointF& punkt) const;
};
KalenderGeometrie kalenderGeometrie(const QSizeF& groesse);

// ---- Range choice ------------------------------------------------------------------

// One tap in range mode: the first tap starts a range and waits for its end;
// a tap on or after the start closes it; a tap before the start starts anew.
struct BereichsSchritt {
    QDate start;
    std::optional<QDate> ende;
};
BereichsSchritt bereichsSchritt(std::optional<QDate> wartenderStart, const QDate& getippt);

// ---- The widget ----------------------------------------------------------------------

struct MonatsKalenderEingaben {
    QDate fokus;
    std::optional<QDate> ausgewaehlt;
    QDate heute;
    KalenderTage tage;
    // Set while ranges are chosen.
    std::optional<day_document::DayStatus> bereichsStatus;
    std::optional<QDate> bereichStart, bereichEnde;
};

// The month grid of the month editor: one painted widget for the whole month,
// with its header (month and year, arrows to the neighbour months within the
// calendar's years), the weekday row and the cells. It holds only the shown
// month and, in range mode, a start that waits for its end; everything else
// comes from the page with each `setEingaben`.
class MonatsKalender : public QWidget {
    Q_OBJECT
public:
    explicit MonatsKalender(QWidget* parent = nullptr);

    // A focus in another month turns the page to it and reports
    // `monatGewechselt`, as turning it by hand does.
    void setEingaben(MonatsKalenderEingaben eingaben);
    const MonatsKalenderEingaben& eingaben() const { return m_eingaben; }

    // The first day of the shown month.
    QDate gezeigterMonat() const { return m_monat; }
    // The cell of a shown day as it is painted; none for a day not shown.
    std::optional<KalenderZelle> zelle(const QDate& tag) const;
    // The centre of a shown day's cell in widget coordinates (tests).
    std::optional<QPointF> mitteVon(const QDate& tag) const;
    KalenderGeometrie geometrie() const;
    bool kannZurueck() const;
    bool kannWeiter() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

signals:
    // A day tapped outside range mode, with the focused day.
    void tagGewaehlt(QDate tag, QDate fokus);
    // A range chosen or begun (end none while it waits), with the focused day.
    void bereichGewaehlt(QDate start, std::optional<QDate> ende, QDate fokus);
    // Another month is shown; the day is the new focused day.
    void monatGewechselt(QDate fokus);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void monatZeigen(const QDate& monat, const QDate& fokus);
    KalenderZelle zelleFuer(const QDate& tag, const KalenderFarben& farben) const;

    MonatsKalenderEingaben m_eingaben;
    QDate m_monat;
    std::optional<QDate> m_wartenderStart;
};

} // namespace veyl::legacy::month_editor
