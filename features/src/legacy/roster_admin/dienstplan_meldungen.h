#pragma once

#include "roster_admin/dienstplan_warnungen.h"
#include "time/date_time.h"

#include <QString>

#include <optional>
#include <vector>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::legacy::roster_admin {

using ::veyl::roster_admin::DienstplanWarnung;
using ::veyl::roster_admin::DienstplanWarnungGruppe;

// A duration as "45 min", "6 h" or "9 h 05 min"; negative counts as positive.
QString warnDauer(Duration dauer, const VeylLocalizations& texts);
// The limit as text, with the company's mark and the statutory value where
// the tenant set its own.
QString warnGrenze(Duration grenze, const std::optional<Duration>& gesetzlich, const VeylLocalizations& texts);

// The sentence of one warning.
QString dienstplanWarnungText(const DienstplanWarnung& warnung, const VeylLocalizations& texts);
QString dienstplanWarnungErklaerung(DienstplanWarnungGruppe gruppe, const VeylLocalizations& texts);
// The law a group rests on; none for the groups of deployment.
std::optional<QString> dienstplanWarnungGesetz(DienstplanWarnungGruppe gruppe, const VeylLocalizations& texts);
// The explanation shown after the warning at `position`: its group's
// explanation, the company-limits sentence when a warning of the group has
// a statutory value beside the tenant's, and the law, joined by " · ".
QString dienstplanWarnungErklaerungZeile(const std::vector<DienstplanWarnung>& warnungen, int position,
                                         const VeylLocalizations& texts);

} // namespace veyl::legacy::roster_admin
