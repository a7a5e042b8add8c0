#include "legacy/weekly_plan/wochenplan_masse.h"

#include "roster_admin/wochenplan_tag.h"

#include "adaptive/veyl_window.h"

#include <algorithm>
#include <cmath>

namespace veyl::legacy::weekly_plan {

namespace {

using ::veyl::roster_admin::WochenplanAnsicht;
using ::veyl::roster_admin::WochenplanTag;

VeylWindowClass fensterKlasseFuer(double breite)
{
    for (VeylWindowClass klasse : {VeylWindowClass::extraLarge, VeylWindowClass::large, VeylWindowClass::expanded,
                                   VeylWindowClass::medium})
        if (breite >= VeylWindowClasses::minWidth(klasse))
            return klasse;
    return VeylWindowClass::compact;
}

Zellenform zellenformBei(std::optional<Zellenform> bevorzugt, double spalte)
{
    if (!bevorzugt) {
        if (spalte < 64)
            return Zellenform::kompakt;
        return spalte < 130 ? Zellenform::mittel : Zellenform::ausfuehrlich;
    }
    if (spalte < 56)
        return Zellenform::kompakt;
    if (*bevorzugt == Zellenform::ausfuehrlich && spalte < 96)
        return Zellenform::mittel;
    return *bevorzugt;
}

bool masseHotelZeile(const WochenplanTag& tag, const WochenplanEinstellungen& einstellungen)
{
    return einstellungen.zeigeHotel() && !tag.hotel.isEmpty();
}

} // namespace

WochenplanMasse WochenplanMasse::berechne(WochenplanAnsicht ansicht, const WochenplanEinstellungen& einstellungen,
                                          int tage, double breite, double textSkala)
{
    const VeylWindowClass klasse = fensterKlasseFuer(breite);
    const bool schmal = klasse < VeylWindowClass::medium;
    const bool woche = ansicht == WochenplanAnsicht::woche;

    WochenplanMasse m;
    if (schmal)
        m.m_namenBreite = std::floor(std::clamp(breite * 0.24, 72.0, 96.0));
    else
        m.m_namenBreite = klasse >= VeylWindowClass::expanded && woche ? 180 : 140;

    const int n = std::max(tage, 1);
    // On a phone the names give way first, so seven days of 36 pixels fit.
    if (schmal && woche && !einstellungen.spaltenBreite()) {
        const double platz = std::floor(breite - 1 - 36.0 * n);
        if (platz < m.m_namenBreite)
            m.m_namenBreite = std::max(platz, 64.0);
    }

    const double rest = std::max(breite - m.m_namenBreite - 1, 0.0);
    const double geteilt = std::floor(rest / n);
    if (!woche)
        m.m_spaltenBreite = std::max(geteilt, 32.0);
    else if (einstellungen.spaltenBreite())
        m.m_spaltenBreite = std::clamp(*einstellungen.spaltenBreite(), 36.0, 400.0);
    else
        m.m_spaltenBreite = std::max(geteilt, schmal ? 30.0 : 36.0);

    m.m_zellenform = zellenformBei(einstellungen.zellenform(), m.m_spaltenBreite);
    m.m_skala = std::clamp(textSkala, 1.0, 1.5);
    m.m_tage = n;
    return m;
}

double WochenplanMasse::schichtHoehe(const WochenplanEinstellungen& einstellungen, double skala)
{
    return (14.0 * einstellungen.felderAnzahl() + 6) * skala;
}

double WochenplanMasse::_bedarf(const WochenplanTag& tag, const WochenplanEinstellungen& einstellungen) const
{
    const double mindestens = 52 * m_skala;
    if (!tag.hatInhalt() || m_zellenform != Zellenform::ausfuehrlich || tag.status != day_document::DayStatus::none)
        return mindestens;
    double bedarf = tag.schichten.size() * schichtHoehe(einstellungen, m_skala) + 2;
    if (masseHotelZeile(tag, einstellungen))
        bedarf += 18 * m_skala;
    if (tag.schichten.isEmpty() && !tag.bemerkung.isEmpty())
        bedarf = std::max(bedarf, 20 * m_skala);
    return bedarf;
}

double WochenplanMasse::zeilenHoehe(const QList<WochenplanTag>& tage,
                                    const WochenplanEinstellungen& einstellungen) const
{
    const double mindestens = 52 * m_skala;
    const double deckel = std::max(einstellungen.zeilenHoeheMax().value_or(220 * m_skala), mindestens);
    double bedarf = mindestens;
    for (const WochenplanTag& tag : tage)
        bedarf = std::max(bedarf, _bedarf(tag, einstellungen));
    return std::min(bedarf, deckel);
}

int WochenplanMasse::passendeSchichten(const WochenplanTag& tag, const WochenplanEinstellungen& einstellungen,
                                       double zellenHoehe, double skala)
{
    const double block = schichtHoehe(einstellungen, skala);
    double platz = zellenHoehe - 2;
    if (masseHotelZeile(tag, einstellungen))
        platz -= 18 * skala;
    const int anzahl = int(tag.schichten.size());
    if (std::max(std::floor(platz / block), 0.0) >= anzahl)
        return anzahl;
    return int(std::max(std::floor((platz - 14 * skala) / block), 0.0));
}

} // namespace veyl::legacy::weekly_plan
