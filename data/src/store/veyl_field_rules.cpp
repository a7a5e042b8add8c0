#include "veyl_field_rules.h"

#include "billing/billing_guard.h"
#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "tenant/tenant_fields.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringView>

namespace veyl::VeylFieldRules {

namespace {

// Tenant settings that the tenant's management keeps.
inline constexpr WriteByRoles adminOrOwner{VeylRole::admin, VeylRole::owner};

struct FieldGroup {
    const VeylWriteAccess* rule;
    QStringList fields;
};

// The fields of a user document that make the session: a user who could
// write them would choose his own roles, lift his own lock, extend his own
// access or move his session into another tenant ("tenantId", else the
// older "customerId", name the session's tenant). Only the operator changes
// them (the account administration).
const QList<FieldGroup>& userGroups()
{
    static const QList<FieldGroup> groups{
        {&VeylWriteRules::owner,
         {QStringLiteral("roles"), QStringLiteral("role"), QStringLiteral("isAdmin"), QStringLiteral("isKastelor"),
          QStringLiteral("isDriver"), QStringLiteral("isAccessLocked"), QStringLiteral("accessValidUntil"),
          QStringLiteral("terminationLock"), QStringLiteral("accountDeletedAt"), QStringLiteral("tenantId"),
          QStringLiteral("customerId")}},
    };
    return groups;
}

const QList<FieldGroup>& tenantGroups()
{
    static const QList<FieldGroup> groups{
        // The operator's switches and partner links.
        {&VeylWriteRules::owner, {QStringLiteral("ownerFeatures"), QStringLiteral("partnerTenants")}},
        // Feature switches, roster settings, sharing, letterhead, logo and
        // privacy information: the tenant's management.
        {&adminOrOwner,
         {
             QStringLiteral("features"),
             QStringLiteral("workingTimeMinRestMinutes"),
             QStringLiteral("workingTimeFirstBreakAfterMinutes"),
             QStringLiteral("workingTimeFirstBreakMinutes"),
             QStringLiteral("workingTimeSecondBreakAfterMinutes"),
             QStringLiteral("workingTimeSecondBreakMinutes"),
             QStringLiteral("workingTimeMaxUninterruptedMinutes"),
             QStringLiteral("workingTimeMaxDailyMinutes"),
             QStringLiteral("rosterEditModeKastelor"),
             QStringLiteral("rosterEditModeDriver"),
             QStringLiteral("knowledgeVisibleToManagement"),
             QStringLiteral("accountingContactName"),
             QStringLiteral("accountingContactPhone"),
             QStringLiteral("accountingEmail"),
             QStringLiteral("partnerSharing"),
             QStringLiteral("partnerAudience"),
             QStringLiteral("shareDamageHistory"),
             QStringLiteral("damageHistoryInternalDeanonymize"),
             QStringLiteral("name"),
             QStringLiteral("companyName"),
             QStringLiteral("companyStreet"),
             QStringLiteral("companyZip"),
             QStringLiteral("companyCity"),
             QStringLiteral("companyPhone"),
             QStringLiteral("companyEmail"),
             QStringLiteral("companyManagingDirector"),
             QStringLiteral("companyBankName"),
             QStringLiteral("companyIban"),
             QStringLiteral("companyBic"),
             QStringLiteral("companyTaxId"),
             QStringLiteral("companyTaxNumber"),
             QStringLiteral("companyRegister"),
             QStringLiteral("logoPath"),
             QStringLiteral("logoUrl"),
             QStringLiteral("privacyContact"),
             QStringLiteral("dataProtectionOfficer"),
             QStringLiteral("supervisoryAuthority"),
             QStringLiteral("retention"),
         }},
        // Payroll rules: management and accounting.
        {&VeylWriteRules::billing, tenant_fields::payrollRuleKeys()},
    };
    return groups;
}

// Records that stay as they were created. A rule may cover only the
// documents whose id begins with a prefix (the payroll receipts beside the
// contract data of a personnel file), and may hold only once the stored
// document reached a state (settled); without one it holds from creation.
struct KeptRecords {
    const VeylCollection* collection;
    QStringView idPrefix;                   // empty: every document
    bool (*settled)(const VeylMap& stored); // none: every stored document
};

constexpr KeptRecords kKeptRecords[] = {
    // Confirmations of regulations and roster changes.
    {&collections::acknowledgements, {}, nullptr},
    // Confirmations of the privacy notice, one per version.
    {&collections::datenschutzKenntnis, {}, nullptr},
    // The monthly payroll receipts; "contract_data" and the train-driver
    // mirror beside them are maintained.
    {&collections::hrDetails, u"payroll_", nullptr},
    // The archived originals of issued billing documents.
    {&collections::billingStoredFiles, {}, nullptr},
};

// Collections that the operator approves: everyone reads them, only the
// owner role writes.
constexpr const VeylCollection* kOperatorCollections[] = {
    &collections::betriebsstellenShared,
};

// Collections written only by tenants that switched a tenant setting on: a
// tenant that did not choose to share takes no part in what is shared.
struct TenantSwitched {
    const VeylCollection* collection;
    QStringView tenantSwitch;
};

constexpr TenantSwitched kTenantSwitched[] = {
    {&collections::sharedDamageHistory, u"shareDamageHistory"},
};

// Collections whose documents belong to one recipient in the tenant: the
// office (admin, dispatcher, owner) creates, changes, removes and reads
// them; the recipient named in "userId" reads his own and sets "readAt"
// once, to the server's time, on one that is in place (not "pending"). Any
// other member neither reads nor writes them. Writers without a session
// (the retention sweep) are not bound.
constexpr const VeylCollection* kRecipientCollections[] = {
    &collections::shiftDocuments,
};

bool isRecipientCollection(const VeylCollection& collection)
{
    for (const VeylCollection* recipients : kRecipientCollections)
        if (*recipients == collection)
            return true;
    return false;
}

bool isRecipient(const VeylMap& stored, const VeylSession& session)
{
    const VeylValue& named = stored.value(u"userId");
    return named.isText() && named.toText() == session.user().value();
}

// The two people of a swap and the planning office: the offerer creates the
// record naming himself, a colleague takes an untaken swap naming himself,
// and afterwards only the offerer, the taker and the office write it.
bool isParticipantCollection(const VeylCollection& collection)
{
    return collection == collections::shiftSwapDetails;
}

bool namesUser(const VeylValue& value, const VeylSession& session)
{
    return value.isText() && !value.toText().isEmpty() && value.toText() == session.user().value();
}

bool holdsText(const VeylValue& value)
{
    return value.isText() && !value.toText().isEmpty();
}

const TenantSwitched* tenantSwitchedOf(const VeylCollection& collection)
{
    for (const TenantSwitched& rule : kTenantSwitched)
        if (*rule.collection == collection)
            return &rule;
    return nullptr;
}

using RuleIndex = QHash<QString, const VeylWriteAccess*>;

RuleIndex indexOf(const QList<FieldGroup>& groups)
{
    RuleIndex index;
    for (const FieldGroup& group : groups)
        for (const QString& field : group.fields)
            index.insert(field, group.rule);
    return index;
}

const RuleIndex* rulesFor(const VeylCollection& collection)
{
    static const RuleIndex users = indexOf(userGroups());
    static const RuleIndex tenants = indexOf(tenantGroups());
    if (collection == collections::users)
        return &users;
    if (collection == collections::tenants)
        return &tenants;
    return nullptr;
}

bool keepsRecords(const VeylCollection& collection)
{
    for (const KeptRecords& rule : kKeptRecords)
        if (*rule.collection == collection)
            return true;
    return false;
}

const KeptRecords* keptRecordsOf(const VeylCollection& collection, const QString& id)
{
    for (const KeptRecords& rule : kKeptRecords)
        if (*rule.collection == collection && QStringView(id).startsWith(rule.idPrefix))
            return &rule;
    return nullptr;
}

bool isOperatorCollection(const VeylCollection& collection)
{
    for (const VeylCollection* operatorCollection : kOperatorCollections)
        if (*operatorCollection == collection)
            return true;
    return false;
}

// Every governed collection, for finding one by its path.
QList<const VeylCollection*> governedCollections()
{
    QList<const VeylCollection*> all{&collections::users, &collections::tenants};
    for (const KeptRecords& rule : kKeptRecords)
        if (!all.contains(rule.collection))
            all.append(rule.collection);
    for (const VeylCollection* operatorCollection : kOperatorCollections)
        all.append(operatorCollection);
    for (const TenantSwitched& rule : kTenantSwitched)
        all.append(rule.collection);
    for (const VeylCollection* recipients : kRecipientCollections)
        all.append(recipients);
    all.append(&collections::shiftSwapDetails);
    for (const VeylCollection* collection : collections::kAll)
        if (BillingGuard::governs(*collection) && !all.contains(collection))
            all.append(collection);
    return all;
}

// Whether the documents of the collection lie at the path for some session:
// the same shape as pathFor gives, with any tenant and user segment.
bool liesAt(const VeylCollection& collection, const QString& path)
{
    const QList<QStringView> parts = QStringView(path).split(u'/');
    const auto segment = [&parts](qsizetype index) { return !parts.at(index).isEmpty(); };
    switch (collection.scope()) {
    case VeylScope::shared:
    case VeylScope::perTenant:
    case VeylScope::perUser:
    case VeylScope::tenantOrGlobal:
    case VeylScope::perTenantMembers:
        return path == collection.nameView();
    case VeylScope::underUser:
        return parts.size() == 3 && parts.at(0) == u"users" && segment(1) && parts.at(2) == collection.nameView();
    case VeylScope::underTenant:
        return parts.size() == 3 && parts.at(0) == u"tenants" && segment(1) && parts.at(2) == collection.nameView();
    case VeylScope::underTenantUser:
        return parts.size() == 5 && parts.at(0) == u"tenants" && segment(1) && parts.at(2) == collection.nameView()
            && segment(3) && parts.at(4) == collection.entryCollection().value_or(QStringLiteral("eintraege"));
    }
    return false;
}

[[noreturn]] void deny(const VeylCollection& collection, VeylWriteDenialReason reason, const VeylWriteAccess& access,
                       const QSet<VeylRole>& roles)
{
    throw VeylWriteDenied(collection.name(), reason, access, roles);
}

[[noreturn]] void deny(const VeylCollection& collection, VeylWriteDenialReason reason, const VeylWriteAccess& access,
                       const VeylSession& session)
{
    deny(collection, reason, access, session.roles());
}

void checkOperator(const VeylCollection& collection, const VeylSession& session)
{
    if (isOperatorCollection(collection) && !VeylWriteRules::owner.allows(session))
        deny(collection, VeylWriteDenialReason::missingRole, VeylWriteRules::owner, session);
}

// Which documents the session may touch at all. A user writes his own user
// document, the tenant's administrators those of their tenant; the tenant
// document is written only by its own people. The operator may touch every
// one of them. A narrowed session acts for its clerk: the employee's user
// document is not the clerk's own.
void checkDocument(const VeylCollection& collection, const QString& id, const std::optional<VeylMap>& stored,
                   const VeylSession& session)
{
    if (session.hasRole(VeylRole::owner))
        return;
    bool allowed = false;
    if (collection == collections::users) {
        const bool ownTenant =
            !stored || VeylDocument::stringOf(stored->value(u"tenantId")) == session.tenant().value();
        const bool own = id == session.user().value() && !session.clerk();
        allowed = ownTenant && (own || session.hasRole(VeylRole::admin));
    } else {
        allowed = id == session.tenant().value();
    }
    if (!allowed)
        deny(collection, VeylWriteDenialReason::foreignDocument, collection.writeAccess(), session);
}

bool changes(const std::optional<VeylMap>& stored, const QString& key, const VeylValue& value)
{
    const VeylValue* old = stored ? stored->find(key) : nullptr;
    if (value.isDelete())
        return old != nullptr;
    if (value.isServerTime())
        return true;
    return !old || !(*old == value);
}

void checkFields(const VeylCollection& collection, const RuleIndex& rules, const std::optional<VeylMap>& stored,
                 const VeylMap& map, const VeylSession& session)
{
    for (const auto& [key, value] : map) {
        const VeylWriteAccess* rule = rules.value(key);
        if (rule && !rule->allows(session) && changes(stored, key, value))
            deny(collection, VeylWriteDenialReason::missingRole, *rule, session);
    }
}

// The rule of kept records that holds for the stored document, none when it
// may still change (nothing stored yet, or not settled).
const KeptRecords* keptRuleFor(const VeylCollection& collection, const QString& id,
                               const std::optional<VeylMap>& stored)
{
    const KeptRecords* rule = keptRecordsOf(collection, id);
    if (!rule || !stored || (rule->settled && !rule->settled(*stored)))
        return nullptr;
    return rule;
}

void checkKeptWrite(const VeylCollection& collection, const QString& id, const std::optional<VeylMap>& stored,
                    const VeylMap& map, const QSet<VeylRole>& roles)
{
    if (!keptRuleFor(collection, id, stored))
        return;
    for (const auto& [key, value] : map)
        if (changes(stored, key, value))
            deny(collection, VeylWriteDenialReason::writeOnce, collection.writeAccess(), roles);
}

// An acknowledgement is the confirmation of the person himself: a new one
// lies under an id that begins with his user id (which holds no "_") and "_"
// and names him in "userId"; a privacy acknowledgement lies under his own user document.
// Neither is created through a narrowed session (the office acting on an
// employee's records) nor, for lack of a writer, without a session. The
// operator is exempt, as from the other ownership checks.
void checkOwnAcknowledgement(const VeylCollection& collection, const QString& id,
                             const std::optional<VeylMap>& stored, const VeylMap& map, const VeylSession* session)
{
    const bool regulations = collection == collections::acknowledgements;
    if (stored || !(regulations || collection == collections::datenschutzKenntnis))
        return;
    if (!session) {
        if (regulations)
            deny(collection, VeylWriteDenialReason::foreignDocument, collection.writeAccess(), QSet<VeylRole>());
        return;
    }
    if (session->hasRole(VeylRole::owner))
        return;
    bool own = !session->clerk();
    if (own && regulations) {
        const QString& user = session->user().value();
        const VeylValue& named = map.value(u"userId");
        // A user id with "_" could pass for the beginning of another's ids.
        own = !user.contains(u'_') && id.startsWith(user + u'_') && named.isText() && named.toText() == user;
    }
    if (!own)
        deny(collection, VeylWriteDenialReason::foreignDocument, collection.writeAccess(), *session);
}

void checkKeptRemove(const VeylCollection& collection, const QString& id, const VeylMap& stored,
                     const QSet<VeylRole>& roles)
{
    if (keptRuleFor(collection, id, stored))
        deny(collection, VeylWriteDenialReason::writeOnce, collection.writeAccess(), roles);
}

// The office writes a recipient's document freely; the recipient only
// marks his own document in place as read, once, with the server's time.
void checkRecipientWrite(const VeylCollection& collection, const std::optional<VeylMap>& stored,
                         const VeylMap& map, const VeylSession& session)
{
    if (!isRecipientCollection(collection) || VeylWriteRules::maintenance.allows(session))
        return;
    if (!stored || !isRecipient(*stored, session))
        deny(collection, VeylWriteDenialReason::foreignDocument, VeylWriteRules::maintenance, session);
    const bool inPlace = !stored->value(u"pending").isTrue() && stored->find(QStringLiteral("readAt")) == nullptr;
    for (const auto& [key, value] : map) {
        if (!changes(stored, key, value))
            continue;
        if (!inPlace || key != u"readAt" || !value.isServerTime())
            deny(collection, VeylWriteDenialReason::missingRole, VeylWriteRules::maintenance, session);
    }
}

void checkRecipientRemove(const VeylCollection& collection, const VeylSession& session)
{
    if (isRecipientCollection(collection) && !VeylWriteRules::maintenance.allows(session))
        deny(collection, VeylWriteDenialReason::missingRole, VeylWriteRules::maintenance, session);
}

// Outside the office a participant keeps the offerer and names no other
// taker than himself; he gives a take back only as its taker.
void checkParticipantWrite(const VeylCollection& collection, const std::optional<VeylMap>& stored,
                           const VeylMap& map, const VeylSession& session)
{
    if (!isParticipantCollection(collection) || VeylWriteRules::maintenance.allows(session))
        return;
    const auto refuse = [&] {
        deny(collection, VeylWriteDenialReason::foreignDocument, VeylWriteRules::maintenance, session);
    };
    const VeylValue* offerer = map.find(u"offererId");
    const VeylValue* taker = map.find(u"takerId");
    if (!stored) {
        if (!offerer || !namesUser(*offerer, session) || (taker && !taker->isDelete() && holdsText(*taker)))
            refuse();
        return;
    }
    const bool isOfferer = namesUser(stored->value(u"offererId"), session);
    const bool isTaker = namesUser(stored->value(u"takerId"), session);
    const bool untaken = !holdsText(stored->value(u"takerId"));
    if (offerer && changes(stored, QStringLiteral("offererId"), *offerer))
        refuse();
    if (taker && changes(stored, QStringLiteral("takerId"), *taker)) {
        const bool takes = untaken && !isOfferer && namesUser(*taker, session);
        const bool givesBack = isTaker && taker->isDelete();
        if (!takes && !givesBack)
            refuse();
        return;
    }
    if (!isOfferer && !isTaker)
        refuse();
}

void checkParticipantRemove(const VeylCollection& collection, const VeylMap& stored, const VeylSession& session)
{
    if (!isParticipantCollection(collection) || VeylWriteRules::maintenance.allows(session))
        return;
    if (!namesUser(stored.value(u"offererId"), session) && !namesUser(stored.value(u"takerId"), session))
        deny(collection, VeylWriteDenialReason::foreignDocument, VeylWriteRules::maintenance, session);
}

// Billing records keep their bookkeeping rules on every write path, not
// only in the billing codecs' transactions: a plain write, a transaction
// with another codec or a raw transaction could otherwise change an issued
// invoice.
void checkBillingWrite(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& map)
{
    if (BillingGuard::governs(collection))
        BillingGuard::validateMerge(collection, stored, map);
}

} // namespace

bool governs(const VeylCollection& collection)
{
    return rulesFor(collection) != nullptr || keepsRecords(collection) || isOperatorCollection(collection)
        || tenantSwitchedOf(collection) != nullptr || isRecipientCollection(collection)
        || isParticipantCollection(collection) || BillingGuard::governs(collection);
}

bool governs(const VeylCollection& collection, const QString& id)
{
    return rulesFor(collection) != nullptr || keptRecordsOf(collection, id) != nullptr
        || isOperatorCollection(collection) || tenantSwitchedOf(collection) != nullptr
        || isRecipientCollection(collection) || isParticipantCollection(collection)
        || BillingGuard::governs(collection);
}

const VeylCollection* governedAt(const QString& path)
{
    static const QList<const VeylCollection*> all = governedCollections();
    for (const VeylCollection* collection : all)
        if (liesAt(*collection, path))
            return collection;
    return nullptr;
}

bool governsPath(const QString& path)
{
    return governedAt(path) != nullptr;
}

bool needsSession(const VeylCollection& collection)
{
    return rulesFor(collection) != nullptr || isOperatorCollection(collection)
        || tenantSwitchedOf(collection) != nullptr;
}

std::optional<QString> tenantSwitchOf(const VeylCollection& collection)
{
    if (const TenantSwitched* rule = tenantSwitchedOf(collection))
        return rule->tenantSwitch.toString();
    return std::nullopt;
}

void checkTenantSwitch(const VeylCollection& collection, const std::optional<VeylMap>& tenant,
                       const VeylSession& session)
{
    const TenantSwitched* rule = tenantSwitchedOf(collection);
    if (!rule)
        return;
    if (!tenant || !tenant->value(rule->tenantSwitch).isTrue())
        deny(collection, VeylWriteDenialReason::notMember, collection.writeAccess(), session);
}

void checkWrite(const VeylCollection& collection, const QString& id, const std::optional<VeylMap>& stored,
                const VeylMap& map, const VeylSession& session)
{
    checkOperator(collection, session);
    if (const RuleIndex* rules = rulesFor(collection)) {
        checkDocument(collection, id, stored, session);
        checkFields(collection, *rules, stored, map, session);
    }
    checkOwnAcknowledgement(collection, id, stored, map, &session);
    checkRecipientWrite(collection, stored, map, session);
    checkParticipantWrite(collection, stored, map, session);
    checkKeptWrite(collection, id, stored, map, session.roles());
    checkBillingWrite(collection, stored, map);
}

void checkRemove(const VeylCollection& collection, const QString& id, const VeylMap& stored,
                 const VeylSession& session)
{
    checkOperator(collection, session);
    if (const RuleIndex* rules = rulesFor(collection)) {
        checkDocument(collection, id, stored, session);
        VeylMap removal;
        for (const auto& [key, value] : stored)
            removal.insert(key, VeylDelete{});
        checkFields(collection, *rules, stored, removal, session);
    }
    checkRecipientRemove(collection, session);
    checkParticipantRemove(collection, stored, session);
    checkKeptRemove(collection, id, stored, session.roles());
}

void checkWriteWithoutSession(const VeylCollection& collection, const QString& id,
                              const std::optional<VeylMap>& stored, const VeylMap& map)
{
    checkOwnAcknowledgement(collection, id, stored, map, nullptr);
    checkKeptWrite(collection, id, stored, map, {});
    checkBillingWrite(collection, stored, map);
}

bool mayRead(const VeylCollection& collection, const QString& id, const VeylSession& session)
{
    if (!(collection == collections::tenants))
        return true;
    return session.hasRole(VeylRole::owner) || id == session.tenant().value();
}

bool mayReadDocument(const VeylCollection& collection, const VeylMap& data, const VeylSession& session)
{
    if (!isRecipientCollection(collection))
        return true;
    return VeylWriteRules::maintenance.allows(session) || isRecipient(data, session);
}

void checkRemoveWithoutSession(const VeylCollection& collection, const QString& id, const VeylMap& stored)
{
    checkKeptRemove(collection, id, stored, {});
}

const VeylWriteAccess* ruleOf(const VeylCollection& collection, const QString& field)
{
    const RuleIndex* rules = rulesFor(collection);
    return rules ? rules->value(field) : nullptr;
}

} // namespace veyl::VeylFieldRules
