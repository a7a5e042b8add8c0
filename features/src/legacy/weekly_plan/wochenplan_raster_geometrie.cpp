#include "legacy/weekly_plan/wochenplan_raster_geometrie.h"

#include <algorithm>
#include <cmath>

namespace veyl::legacy::weekly_plan {

WochenplanRasterGeometrie::WochenplanRasterGeometrie(double spaltenBreite, int tage, double kopfHoehe,
                                                     std::vector<double> zeilenHoehen)
    : m_spaltenBreite(spaltenBreite), m_tage(std::max(tage, 0)), m_kopfHoehe(kopfHoehe),
      m_zeilenHoehen(std::move(zeilenHoehen))
{
    m_anfaenge.clear();
    m_anfaenge.reserve(m_zeilenHoehen.size() + 1);
    double y = 0;
    m_anfaenge.push_back(y);
    for (double h : m_zeilenHoehen) {
        y += h;
        m_anfaenge.push_back(y);
    }
}

double WochenplanRasterGeometrie::maxVersatzY(double sichtHoehe) const
{
    return std::max(0.0, inhaltHoehe() - sichtHoehe);
}

double WochenplanRasterGeometrie::maxVersatzX(double sichtBreite) const
{
    return std::max(0.0, inhaltBreite() - sichtBreite);
}

std::pair<int, int> WochenplanRasterGeometrie::sichtbareZeilen(double versatz, double hoehe) const
{
    if (m_zeilenHoehen.empty() || hoehe <= 0)
        return {0, 0};
    // The first row whose bottom lies below the offset, up to the first row
    // whose top lies at or below the view's bottom edge.
    const auto erste = std::upper_bound(m_anfaenge.begin() + 1, m_anfaenge.end(), versatz);
    const auto ende = std::lower_bound(m_anfaenge.begin(), m_anfaenge.end() - 1, versatz + hoehe);
    const int von = int(erste - (m_anfaenge.begin() + 1));
    const int bis = int(ende - m_anfaenge.begin());
    return {std::min(von, zeilen()), std::max(std::min(bis, zeilen()), std::min(von, zeilen()))};
}

std::pair<int, int> WochenplanRasterGeometrie::sichtbareSpalten(double versatz, double breite) const
{
    if (m_tage == 0 || m_spaltenBreite <= 0 || breite <= 0)
        return {0, 0};
    const int von = std::clamp(int(std::floor(std::max(versatz, 0.0) / m_spaltenBreite)), 0, m_tage);
    const int bis = std::clamp(int(std::ceil((versatz + breite) / m_spaltenBreite)), von, m_tage);
    return {von, bis};
}

std::optional<int> WochenplanRasterGeometrie::zeileBei(double y) const
{
    if (y < 0 || y >= zeilenSumme())
        return std::nullopt;
    const auto it = std::upper_bound(m_anfaenge.begin(), m_anfaenge.end(), y);
    return int(it - m_anfaenge.begin()) - 1;
}

std::optional<int> WochenplanRasterGeometrie::spalteBei(double x) const
{
    if (x < 0 || x >= inhaltBreite() || m_spaltenBreite <= 0)
        return std::nullopt;
    return std::min(int(x / m_spaltenBreite), m_tage - 1);
}

QRectF WochenplanRasterGeometrie::zelle(int zeile, int spalte) const
{
    return QRectF(spalte * m_spaltenBreite, zeilenAnfang(zeile), m_spaltenBreite, zeilenHoehe(zeile));
}

double wochenplanStartWaagerecht(int tage, double spaltenBreite, double sichtBreite, std::optional<int> heuteIndex)
{
    const double weiteste = tage * spaltenBreite - sichtBreite;
    if (weiteste <= 0 || !heuteIndex)
        return 0;
    return std::clamp((*heuteIndex - 1) * spaltenBreite, 0.0, weiteste);
}

int wochenplanWischRichtung(double geschwindigkeit)
{
    if (std::abs(geschwindigkeit) < kWochenplanWischSchwelle)
        return 0;
    return geschwindigkeit > 0 ? -1 : 1;
}

bool wochenplanAblageErlaubt(bool geladen, bool gesperrt, bool lesbar, bool eigeneZelle)
{
    return geladen && !gesperrt && lesbar && !eigeneZelle;
}

bool wochenplanZiehbar(bool geladen, bool gesperrt, bool lesbar, bool planInhalt, bool zeileFehlerhaft)
{
    return geladen && !gesperrt && lesbar && planInhalt && !zeileFehlerhaft;
}

double wochenplanScrollSchritt(double versatz, int richtung, double max)
{
    return std::clamp(versatz + richtung * kWochenplanScrollWeite, 0.0, std::max(max, 0.0));
}

} // namespace veyl::legacy::weekly_plan
