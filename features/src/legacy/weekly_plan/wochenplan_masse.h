#pragma once

#include "legacy/weekly_plan/wochenplan_einstellungen.h"
#include "roster_admin/wochenplan_datum.h"

#include <QList>

namespace veyl::roster_admin {
struct WochenplanTag;
}

namespace veyl::legacy::weekly_plan {

// The geometry of one page of the weekly plan grid, in logical pixels: the
// names column, one day column, the cell form of every cell of the page and
// the text scale that fixed heights are multiplied by (the head row is
// 44 × skala high, a row at least 52 × skala). Pure computation.
class WochenplanMasse {
public:
    double namenBreite() const { return m_namenBreite; }
    double spaltenBreite() const { return m_spaltenBreite; }
    Zellenform zellenform() const { return m_zellenform; }
    int tage() const { return m_tage; }
    double skala() const { return m_skala; }

    // The page's geometry from the view, the settings, the number of days,
    // the width the grid has and the text scale (limited to 1.0–1.5).
    static WochenplanMasse berechne(::veyl::roster_admin::WochenplanAnsicht ansicht,
                                    const WochenplanEinstellungen& einstellungen, int tage, double breite,
                                    double textSkala);

    // The height of an employee's row from that employee's days of the page:
    // as much as the fullest day asks for, at least 52 × skala, at most the
    // settings' cap (220 × skala when automatic, never below 52 × skala).
    double zeilenHoehe(const QList<::veyl::roster_admin::WochenplanTag>& tage,
                       const WochenplanEinstellungen& einstellungen) const;

    // One shift block of a detailed cell: (14 × fields + 6) × scale.
    static double schichtHoehe(const WochenplanEinstellungen& einstellungen, double skala);
    // How many of the day's shift blocks fit into a cell of this height; when
    // not all do, one line of 14 × scale stays free for the count of those
    // left out.
    static int passendeSchichten(const ::veyl::roster_admin::WochenplanTag& tag,
                                 const WochenplanEinstellungen& einstellungen, double zellenHoehe, double skala);

    bool operator==(const WochenplanMasse&) const = default;

private:
    double _bedarf(const ::veyl::roster_admin::WochenplanTag& tag, const WochenplanEinstellungen& einstellungen) const;

    double m_namenBreite = 0;
    double m_spaltenBreite = 0;
    Zellenform m_zellenform = Zellenform::kompakt;
    int m_tage = 1;
    double m_skala = 1.0;
};

} // namespace veyl::legacy::weekly_plan
