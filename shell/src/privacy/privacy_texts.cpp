#include "privacy_texts.h"

#include "veyl_localizations.h"

#include <QStringList>

#include <algorithm>

namespace veyl {

PrivacyCategorySummary PrivacyCategorySummary::of(PersonalDataCategory category,
                                                  const TenantPrivacyInfo::Overrides& overrides)
{
    PrivacyCategorySummary summary;
    QList<LegalBasis> bases;
    for (const VeylCollection& collection : VeylRetention::covered()) {
        const RetentionPolicy& policy = VeylRetention::policyOf(collection);
        if (policy.category != category)
            continue;
        for (const LegalBasis basis : policy.legalBases()) {
            if (!bases.contains(basis))
                bases.append(basis);
            if (basis == LegalBasis::healthInEmployment || basis == LegalBasis::specialCategoriesInEmployment)
                summary.specialCategories = true;
        }
        if (policy.erasure.contains(ErasureRoute::user))
            summary.userErasable = true;
        std::optional<RetentionOverride> tenantOverride;
        if (const auto found = overrides.find(TenantPrivacyInfo::retentionKey(collection)); found != overrides.end())
            tenantOverride = found->second;
        const RetentionResolution resolved = policy.resolve(tenantOverride);
        const PrivacyRetentionLine line{resolved.period, policy.trigger, resolved.source, policy.disputed};
        if (!summary.retention.contains(line))
            summary.retention.append(line);
    }
    for (const LegalBasis basis : allLegalBases()) {
        if (bases.contains(basis))
            summary.legalBases.append(basis);
    }
    std::stable_sort(summary.retention.begin(), summary.retention.end(),
                     [](const PrivacyRetentionLine& a, const PrivacyRetentionLine& b) {
                         if (a.period.has_value() != b.period.has_value())
                             return a.period.has_value();
                         if (!a.period)
                             return false;
                         if (const int c = a.period->compareTo(*b.period); c != 0)
                             return c < 0;
                         return int(a.trigger) < int(b.trigger);
                     });
    return summary;
}

QString privacyCategoryTitle(const VeylLocalizations& t, PersonalDataCategory category)
{
    switch (category) {
    case PersonalDataCategory::account: return t.privacyCategoryAccount();
    case PersonalDataCategory::workingTime: return t.privacyCategoryWorkingTime();
    case PersonalDataCategory::acknowledgements: return t.privacyCategoryAcknowledgements();
    case PersonalDataCategory::operationalRecords: return t.privacyCategoryOperationalRecords();
    case PersonalDataCategory::expenses: return t.privacyCategoryExpenses();
    case PersonalDataCategory::costAssumptions: return t.privacyCategoryCostAssumptions();
    case PersonalDataCategory::accidentReports: return t.privacyCategoryAccidentReports();
    case PersonalDataCategory::incidentReports: return t.privacyCategoryIncidentReports();
    case PersonalDataCategory::logbook: return t.privacyCategoryLogbook();
    case PersonalDataCategory::calendar: return t.privacyCategoryCalendar();
    case PersonalDataCategory::personnelFile: return t.privacyCategoryPersonnelFile();
    case PersonalDataCategory::chat: return t.privacyCategoryChat();
    case PersonalDataCategory::knowledge: return t.privacyCategoryKnowledge();
    case PersonalDataCategory::directories: return t.privacyCategoryDirectories();
    case PersonalDataCategory::fleet: return t.privacyCategoryFleet();
    case PersonalDataCategory::usageTraces: return t.privacyCategoryUsageTraces();
    case PersonalDataCategory::masterData: return t.privacyCategoryMasterData();
    }
    return {};
}

QString privacyCategoryPurpose(const VeylLocalizations& t, PersonalDataCategory category)
{
    switch (category) {
    case PersonalDataCategory::account: return t.privacyPurposeAccount();
    case PersonalDataCategory::workingTime: return t.privacyPurposeWorkingTime();
    case PersonalDataCategory::acknowledgements: return t.privacyPurposeAcknowledgements();
    case PersonalDataCategory::operationalRecords: return t.privacyPurposeOperationalRecords();
    case PersonalDataCategory::expenses: return t.privacyPurposeExpenses();
    case PersonalDataCategory::costAssumptions: return t.privacyPurposeCostAssumptions();
    case PersonalDataCategory::accidentReports: return t.privacyPurposeAccidentReports();
    case PersonalDataCategory::incidentReports: return t.privacyPurposeIncidentReports();
    case PersonalDataCategory::logbook: return t.privacyPurposeLogbook();
    case PersonalDataCategory::calendar: return t.privacyPurposeCalendar();
    case PersonalDataCategory::personnelFile: return t.privacyPurposePersonnelFile();
    case PersonalDataCategory::chat: return t.privacyPurposeChat();
    case PersonalDataCategory::knowledge: return t.privacyPurposeKnowledge();
    case PersonalDataCategory::directories: return t.privacyPurposeDirectories();
    case PersonalDataCategory::fleet: return t.privacyPurposeFleet();
    case PersonalDataCategory::usageTraces: return t.privacyPurposeUsageTraces();
    case PersonalDataCategory::masterData: return t.privacyPurposeMasterData();
    }
    return {};
}

QString privacyFieldLabel(const VeylLocalizations& t, TenantPrivacyField field)
{
    switch (field) {
    case TenantPrivacyField::controllerName: return t.privacyFieldControllerName();
    case TenantPrivacyField::address: return t.privacyFieldAddress();
    case TenantPrivacyField::privacyContact: return t.privacyFieldPrivacyContact();
    case TenantPrivacyField::dataProtectionOfficer: return t.privacyFieldDpo();
    case TenantPrivacyField::supervisoryAuthority: return t.privacyFieldAuthority();
    }
    return {};
}

QString privacyLegalBasisText(const VeylLocalizations& t, LegalBasis basis)
{
    switch (basis) {
    case LegalBasis::employment: return t.privacyLegalBasisEmployment();
    case LegalBasis::legalObligation: return t.privacyLegalBasisLegalObligation();
    case LegalBasis::healthInEmployment: return t.privacyLegalBasisHealthInEmployment();
    case LegalBasis::legitimateInterest: return t.privacyLegalBasisLegitimateInterest();
    case LegalBasis::consent: return t.privacyLegalBasisConsent();
    case LegalBasis::notPersonal: return t.privacyLegalBasisNotPersonal();
    case LegalBasis::specialCategoriesInEmployment: return t.privacyLegalBasisSpecialCategoriesInEmployment();
    }
    return {};
}

std::optional<QString> privacySpecialCategoriesText(const VeylLocalizations& t, PersonalDataCategory category)
{
    switch (category) {
    case PersonalDataCategory::workingTime: return t.privacySpecialCategoriesWorkingTime();
    case PersonalDataCategory::personnelFile: return t.privacySpecialCategoriesPersonnelFile();
    default: return std::nullopt;
    }
}

namespace {

QString triggerText(const VeylLocalizations& t, RetentionTrigger trigger)
{
    switch (trigger) {
    case RetentionTrigger::creation: return t.privacyTriggerCreation();
    case RetentionTrigger::lastChange: return t.privacyTriggerLastChange();
    case RetentionTrigger::serviceDay: return t.privacyTriggerServiceDay();
    case RetentionTrigger::endOfCalendarYear: return t.privacyTriggerEndOfYear();
    case RetentionTrigger::settlement: return t.privacyTriggerSettlement();
    case RetentionTrigger::endOfEmployment: return t.privacyTriggerEndOfEmployment();
    case RetentionTrigger::none: break;
    }
    return {};
}

} // namespace

QString privacyRetentionText(const VeylLocalizations& t, const PrivacyRetentionLine& line)
{
    if (!line.period || line.trigger == RetentionTrigger::none)
        return t.privacyRetentionAsNeeded();
    QStringList parts;
    if (line.period->years() > 0)
        parts.append(t.privacyYears(line.period->years()));
    if (line.period->months() > 0)
        parts.append(t.privacyMonths(line.period->months()));
    if (line.period->days() > 0)
        parts.append(t.privacyDays(line.period->days()));
    QString text = parts.join(u' ') + u' ' + triggerText(t, line.trigger);
    if (line.source == RetentionSource::tenant || line.source == RetentionSource::statutoryMinimum)
        text += u' ' + t.privacyRetentionTenant();
    else if (line.disputed)
        text += u' ' + t.privacyRetentionDisputed();
    return text;
}

} // namespace veyl
