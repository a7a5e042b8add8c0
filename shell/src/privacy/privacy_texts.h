#pragma once

#include "privacy/tenant_privacy.h"
#include "retention/veyl_retention.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl {

class VeylLocalizations;

// One retention line of a data category on the privacy page: the period that
// applies to the tenant (none: kept as long as needed), the event it runs
// from, whose period it is, and whether the table marks it as a proposal.
struct PrivacyRetentionLine {
    std::optional<RetentionPeriod> period;
    RetentionTrigger trigger = RetentionTrigger::none;
    RetentionSource source = RetentionSource::table;
    bool disputed = false;

    bool operator==(const PrivacyRetentionLine&) const = default;
};

// What the privacy page says about one data category, read live from the
// retention table with the tenant's own periods.
struct PrivacyCategorySummary {
    // In declaration order of LegalBasis.
    QList<LegalBasis> legalBases;
    // Each line once; lines with a period first, shorter before longer,
    // equal periods by the trigger's order, the rest in the order found.
    QList<PrivacyRetentionLine> retention;
    // Some collection of the category is erased by the person.
    bool userErasable = false;
    // Health data or other special categories (Art. 9 GDPR).
    bool specialCategories = false;

    // A covered collection without a rule raises StateError
    // "Keine Aufbewahrungsregel fuer …".
    static PrivacyCategorySummary of(PersonalDataCategory category, const TenantPrivacyInfo::Overrides& overrides);
};

// The privacy texts, in the language of the given catalogue.
QString privacyCategoryTitle(const VeylLocalizations& t, PersonalDataCategory category);
QString privacyCategoryPurpose(const VeylLocalizations& t, PersonalDataCategory category);
QString privacyFieldLabel(const VeylLocalizations& t, TenantPrivacyField field);
QString privacyLegalBasisText(const VeylLocalizations& t, LegalBasis basis);
// Only for the categories that hold special categories; none for the rest.
std::optional<QString> privacySpecialCategoriesText(const VeylLocalizations& t, PersonalDataCategory category);
// "2 Jahre ab Ende des Kalenderjahres (Vorschlag, wird geprüft)", "solange benötigt", …
QString privacyRetentionText(const VeylLocalizations& t, const PrivacyRetentionLine& line);

} // namespace veyl
