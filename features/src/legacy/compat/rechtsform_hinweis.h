#pragma once

#include "letterhead/tenant_letterhead.h"

#include <QString>

#include <optional>
#include <utility>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::compat {

// The notice that the company name suggests a legal form whose business
// letters must show details the tenant's company data lacks. It never
// blocks the document.
namespace RechtsformHinweis {

QString feldname(const VeylLocalizations& texte, letterhead::TenantLetterheadField feld);
// None when nothing is missing; else (names joined with ", ", legal basis).
std::optional<std::pair<QString, QString>> teile(const letterhead::TenantLetterhead& briefkopf,
                                                 const VeylLocalizations& texte);
std::optional<QString> kostenuebernahme(const letterhead::TenantLetterhead& briefkopf, const VeylLocalizations& texte);
std::optional<QString> beleg(const letterhead::TenantLetterhead& briefkopf, const VeylLocalizations& texte);

} // namespace RechtsformHinweis

} // namespace veyl::compat
