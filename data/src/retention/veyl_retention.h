#pragma once

#include "retention/retention_period.h"

#include "damage/retention_kinds.h"

#include "collection/veyl_collection.h"
#include "files/veyl_file_area.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace veyl {

// The kind of personal data a collection holds; the privacy page and the
// export group by it. The order is the order of declaration everywhere.
enum class PersonalDataCategory {
    account,
    workingTime,
    acknowledgements,
    operationalRecords,
    expenses,
    costAssumptions,
    accidentReports,
    incidentReports,
    logbook,
    calendar,
    personnelFile,
    chat,
    knowledge,
    directories,
    fleet,
    usageTraces,
    masterData,
};

// Why the data may be kept. `consent` is named but no rule rests on it.
enum class LegalBasis {
    employment,
    legalObligation,
    healthInEmployment,
    legitimateInterest,
    consent,
    notPersonal,
    specialCategoriesInEmployment,
};

// The event from which a period runs (`none`: kept as long as needed) and
// how a rule's date field is stored (a database timestamp, "yyyyMMdd" text
// or ISO-8601 text): the domain model's kinds.
using damage::RetentionDateFormat;
using damage::RetentionTrigger;

// Who erases entries: the person, the tenant's administration, or the
// deletion runs when the period has run out.
enum class ErasureRoute { user, management, automatic };

// What happens to a collection's documents when a tenant's contract ends.
// The table uses deleteWithAccounts and keepOperator; nothing in the program
// acts on it.
enum class TenantEndHandling { deleteWithTenant, deleteWithAccounts, anonymise, keepOperator };

// Member names, and the text forms "PersonalDataCategory.account" etc.
QString personalDataCategoryName(PersonalDataCategory category);
QString personalDataCategoryText(PersonalDataCategory category);
const QList<PersonalDataCategory>& allPersonalDataCategories();
QString legalBasisName(LegalBasis basis);
QString legalBasisText(LegalBasis basis);
const QList<LegalBasis>& allLegalBases();
QString retentionTriggerName(RetentionTrigger trigger);
QString retentionDateFormatName(RetentionDateFormat format);
QString erasureRouteName(ErasureRoute route);
QString erasureRouteText(ErasureRoute route);
const QList<ErasureRoute>& allErasureRoutes();
QString tenantEndHandlingName(TenantEndHandling handling);
QString tenantEndHandlingText(TenantEndHandling handling);

// How a person's own documents are found in a collection (the export reads
// by it).
struct SubjectNone {
    bool operator==(const SubjectNone&) const = default;
};
// The person's document has the user id as its id.
struct SubjectByDocumentId {
    bool operator==(const SubjectByDocumentId&) const = default;
};
// One field holds the user id.
struct SubjectByField {
    QString field;
    bool operator==(const SubjectByField&) const = default;
};
// Any of several fields may hold the user id; for each, the other party's
// fields that the person's copy must not carry.
struct SubjectByAnyField {
    struct Side {
        QString field;
        QStringList withheld;
        bool operator==(const Side&) const = default;
    };
    QList<Side> sides;
    bool operator==(const SubjectByAnyField&) const = default;
};
// The person is a member of the document (chats).
struct SubjectByMembership {
    bool operator==(const SubjectByMembership&) const = default;
};
// The collection's path or scope already holds only the person's documents.
struct SubjectBySeparation {
    bool operator==(const SubjectBySeparation&) const = default;
};
using VeylDataSubject = std::variant<SubjectNone, SubjectByDocumentId, SubjectByField, SubjectByAnyField,
                                     SubjectByMembership, SubjectBySeparation>;

// A sub-collection whose documents follow the parent document's rule, with
// where its attachments lie when it has any.
struct VeylChildRetention {
    QString name;
    std::optional<VeylFileArea> fileArea;
    std::optional<QString> attachmentsField;
    std::optional<QString> storedNameKey;
    bool operator==(const VeylChildRetention&) const = default;
};

// What a collection holds, why, from when and for how long, and who erases
// it. An aggregate, so the table names each column it sets.
struct RetentionPolicy {
    PersonalDataCategory category = PersonalDataCategory::masterData;
    LegalBasis legalBasis = LegalBasis::notPersonal;
    // In declaration order; empty for most rules.
    QList<LegalBasis> additionalLegalBases;
    RetentionTrigger trigger = RetentionTrigger::none;
    // In declaration order.
    QList<ErasureRoute> erasure;
    // The table's period; none where data is kept as long as needed.
    std::optional<RetentionPeriod> period;
    // The statutory minimum no tenant override may go below.
    std::optional<RetentionPeriod> minimum;
    std::optional<QString> statute;
    // The period is a proposal that is not settled.
    bool disputed = false;
    // The document field that holds the date the period runs from.
    std::optional<QString> dateField;
    RetentionDateFormat dateFormat = RetentionDateFormat::timestamp;
    // For maintainers and auditors; German.
    QString rationale;

    // The main basis first, then the additional ones.
    QList<LegalBasis> legalBases() const;
    // The period that applies to a tenant with this override (or none): the
    // table's period without one; the minimum when the override is shorter;
    // else the override, which may lengthen without limit and may set a
    // period where the table has none.
    RetentionResolution resolve(const std::optional<RetentionOverride>& tenantOverride) const;
    // "category", "legalBasis", "additionalLegalBases", "trigger", "erasure",
    // "period", "minimum", "statute", "disputed", "dateField", "dateFormat",
    // "rationale"; absent values as null.
    VeylMap toJson() const;

    bool operator==(const RetentionPolicy&) const = default;
};

struct VeylRetentionRule {
    RetentionPolicy policy;
    VeylDataSubject subject;
    std::optional<TenantEndHandling> tenantEnd;
    QList<VeylChildRetention> children;

    bool operator==(const VeylRetentionRule&) const = default;
};

// The one statement of how long every collection's records stay stored: a
// rule for each collection descriptor, built once on first use and never
// changed while the program runs. A new table is a new release with a new
// version label.
namespace VeylRetention {

// Written into every personal-data export and into the privacy notice's version.
inline constexpr const char16_t* kVersion = u"2026-10-22-zusammen2-kuendigung";

// The collection's policy. A collection without a rule raises StateError
// "Keine Aufbewahrungsregel fuer " and the collection's text form.
const RetentionPolicy& policyOf(const VeylCollection& collection);
// The collection's rule, or null when it has none.
const VeylRetentionRule* ruleOf(const VeylCollection& collection);
// The descriptors that have a rule, in the order of the list of all
// collections (from "wagons" to "tenant_terminations").
QList<VeylCollection> covered();

} // namespace VeylRetention

} // namespace veyl
