#pragma once

#include <QRectF>

#include <optional>
#include <utility>
#include <vector>

namespace veyl::legacy::weekly_plan {

// The geometry of one page's grid as plain numbers: the day columns, the
// rows with their heights and the head row above them. Rows and columns are
// counted in content coordinates (the top of the first row is y 0, the left
// edge of the first day is x 0); a view shows them shifted by its scroll
// offsets. Nothing here paints or scrolls, so tests check it without pixels.
class WochenplanRasterGeometrie {
public:
    // Free space under the last row, in both the names column and the rows.
    static constexpr double kNachlauf = 48;

    WochenplanRasterGeometrie() = default;
    WochenplanRasterGeometrie(double spaltenBreite, int tage, double kopfHoehe, std::vector<double> zeilenHoehen);

    double spaltenBreite() const { return m_spaltenBreite; }
    int tage() const { return m_tage; }
    double kopfHoehe() const { return m_kopfHoehe; }
    int zeilen() const { return int(m_zeilenHoehen.size()); }
    double zeilenHoehe(int zeile) const { return m_zeilenHoehen[std::size_t(zeile)]; }
    // Top edge of a row; `zeilen()` gives the bottom edge of the last row.
    double zeilenAnfang(int zeile) const { return m_anfaenge[std::size_t(zeile)]; }
    // The rows' total height.
    double zeilenSumme() const { return m_anfaenge.back(); }
    // The rows' total height with the free space under the last row.
    double inhaltHoehe() const { return zeilenSumme() + kNachlauf; }
    double inhaltBreite() const { return m_spaltenBreite * m_tage; }

    // The farthest the rows scroll in a view of that height (never below 0).
    double maxVersatzY(double sichtHoehe) const;
    double maxVersatzX(double sichtBreite) const;

    // The rows and the columns a view shows at an offset: [first, end).
    std::pair<int, int> sichtbareZeilen(double versatz, double hoehe) const;
    std::pair<int, int> sichtbareSpalten(double versatz, double breite) const;

    // The row or column at a content position, none outside them.
    std::optional<int> zeileBei(double y) const;
    std::optional<int> spalteBei(double x) const;

    // A cell's rectangle in content coordinates.
    QRectF zelle(int zeile, int spalte) const;

private:
    double m_spaltenBreite = 0;
    int m_tage = 0;
    double m_kopfHoehe = 44;
    std::vector<double> m_zeilenHoehen;
    // m_anfaenge[i] = top of row i; one more entry than rows.
    std::vector<double> m_anfaenge{0.0};
};

// Where the day columns start scrolled: today's column shows with one day
// before it. `sichtBreite` is the width the day columns have; none when
// today is not on the page.
double wochenplanStartWaagerecht(int tage, double spaltenBreite, double sichtBreite, std::optional<int> heuteIndex);

// A horizontal swipe of touch or stylus that ends at this speed (logical
// pixels per second, negative to the left): +1 flips forward (swipe to the
// left), -1 back, 0 leaves the page.
int wochenplanWischRichtung(double geschwindigkeit);
inline constexpr double kWochenplanWischSchwelle = 250;

// Whether a cell takes a dragged day: only a loaded, unlocked, readable day,
// and never the cell the drag came from.
bool wochenplanAblageErlaubt(bool geladen, bool gesperrt, bool lesbar, bool eigeneZelle);
// Whether a cell's day can be dragged: loaded, unlocked, readable, with plan
// content, and its row did not fail to load.
bool wochenplanZiehbar(bool geladen, bool gesperrt, bool lesbar, bool planInhalt, bool zeileFehlerhaft);

// One step of the drag scroll: the new offset of the rows, moved by
// direction × 12 and kept within 0 … max.
double wochenplanScrollSchritt(double versatz, int richtung, double max);
inline constexpr double kWochenplanScrollWeite = 12;
inline constexpr int kWochenplanScrollTaktMs = 16;
inline constexpr double kWochenplanScrollZone = 40;

} // namespace veyl::legacy::weekly_plan
