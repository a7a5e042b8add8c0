#include "store/veyl_field_rules.h"

#include "collection/veyl_collections.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

VeylSession session(const char* tenant, const char* user, QSet<VeylRole> roles)
{
    return VeylSession(TenantId(QString::fromUtf8(tenant)), UserId(QString::fromUtf8(user)), std::move(roles));
}

enum class Outcome { allowed, missingRole, foreignDocument, writeOnce };

Outcome outcomeOf(const VeylCollection& collection, const QString& id, const std::optional<VeylMap>& stored,
                  const VeylMap& map, const VeylSession& who)
{
    try {
        VeylFieldRules::checkWrite(collection, id, stored, map, who);
        return Outcome::allowed;
    } catch (const VeylWriteDenied& denied) {
        switch (denied.reason()) {
        case VeylWriteDenialReason::missingRole:
            return Outcome::missingRole;
        case VeylWriteDenialReason::writeOnce:
            return Outcome::writeOnce;
        default:
            return Outcome::foreignDocument;
        }
    }
}

struct WriteCase {
    const char* name;
    const char* id;      // the document written
    const char* field;   // the one field written
    VeylValue value;
    QSet<VeylRole> roles; // of a session t1/u1
    Outcome expected;
};

// Stored user document of u1 (and of u2 for foreign writes) in tenant t1.
VeylMap storedUser()
{
    return VeylMap{{"tenantId", "t1"},
                   {"displayName", "Alt"},
                   {"roles", VeylList{"driver"}},
                   {"isAccessLocked", false}};
}

TEST(VeylFieldRulesTest, user_documents)
{
    const WriteCase cases[] = {
        {"own_name", "u1", "displayName", "Neu", {VeylRole::user}, Outcome::allowed},
        {"own_preferences", "u1", "uiPreferences", VeylMap{{"theme", "dark"}}, {VeylRole::driver}, Outcome::allowed},
        {"own_roles", "u1", "roles", VeylList{"admin"}, {VeylRole::driver}, Outcome::missingRole},
        {"own_older_admin_flag", "u1", "isAdmin", true, {VeylRole::user}, Outcome::missingRole},
        {"own_single_role", "u1", "role", "owner", {VeylRole::user}, Outcome::missingRole},
        {"own_lock_lifted", "u1", "isAccessLocked", false, {VeylRole::user}, Outcome::allowed /* unchanged */},
        {"own_lock_changed", "u1", "isAccessLocked", true, {VeylRole::user}, Outcome::missingRole},
        {"own_validity_extended", "u1", "accessValidUntil", "2099-01-01", {VeylRole::user}, Outcome::missingRole},
        {"own_termination_removed", "u1", "terminationLock", VeylDelete{}, {VeylRole::user}, Outcome::allowed /* absent */},
        {"own_deletion_mark", "u1", "accountDeletedAt", VeylServerTime{}, {VeylRole::user}, Outcome::missingRole},
        {"own_roles_removed", "u1", "roles", VeylDelete{}, {VeylRole::user}, Outcome::missingRole},
        {"own_roles_written_back_unchanged", "u1", "roles", VeylList{"driver"}, {VeylRole::driver}, Outcome::allowed},
        {"colleague_name_by_user", "u2", "displayName", "X", {VeylRole::dispatcher}, Outcome::foreignDocument},
        {"colleague_name_by_admin", "u2", "displayName", "X", {VeylRole::admin}, Outcome::allowed},
        {"colleague_roles_by_admin", "u2", "roles", VeylList{"admin"}, {VeylRole::admin}, Outcome::missingRole},
        {"colleague_lock_by_admin", "u2", "isAccessLocked", true, {VeylRole::admin}, Outcome::missingRole},
        {"colleague_roles_by_owner", "u2", "roles", VeylList{"admin"}, {VeylRole::owner}, Outcome::allowed},
        {"own_tenant_moved", "u1", "tenantId", "t2", {VeylRole::user}, Outcome::missingRole},
        {"own_tenant_written_back_unchanged", "u1", "tenantId", "t1", {VeylRole::user}, Outcome::allowed},
        {"own_older_tenant_field", "u1", "customerId", "t2", {VeylRole::admin}, Outcome::missingRole},
        {"colleague_tenant_by_admin", "u2", "tenantId", "t2", {VeylRole::admin}, Outcome::missingRole},
        {"colleague_tenant_by_owner", "u2", "tenantId", "t2", {VeylRole::owner}, Outcome::allowed},
        {"new_id_by_user", "", "displayName", "X", {VeylRole::user}, Outcome::foreignDocument},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VeylSession who = session("t1", "u1", c.roles);
        const QString id = QString::fromUtf8(c.id);
        const std::optional<VeylMap> stored = id.isEmpty() ? std::nullopt : std::optional<VeylMap>(storedUser());
        EXPECT_EQ(outcomeOf(collections::users, id, stored, VeylMap{{QString::fromUtf8(c.field), c.value}}, who),
                  c.expected);
    }
}

TEST(VeylFieldRulesTest, an_admin_stays_within_his_tenant)
{
    VeylMap foreign = storedUser();
    foreign.insert(QStringLiteral("tenantId"), "t2");
    const VeylMap name{{"displayName", "X"}};
    EXPECT_EQ(outcomeOf(collections::users, QStringLiteral("u2"), foreign, name, session("t1", "u1", {VeylRole::admin})),
              Outcome::foreignDocument);
    EXPECT_EQ(outcomeOf(collections::users, QStringLiteral("u2"), foreign, name, session("t1", "u1", {VeylRole::owner})),
              Outcome::allowed);
}

TEST(VeylFieldRulesTest, tenant_documents)
{
    const WriteCase cases[] = {
        {"own_plain_field_by_user", "t1", "lastVisit", "x", {VeylRole::user}, Outcome::allowed},
        {"other_tenant_by_admin", "t2", "lastVisit", "x", {VeylRole::admin}, Outcome::foreignDocument},
        {"other_tenant_by_owner", "t2", "ownerFeatures", VeylMap{{"logbook", true}}, {VeylRole::owner}, Outcome::allowed},
        {"features_by_user", "t1", "features", VeylMap{{"ai", true}}, {VeylRole::dispatcher}, Outcome::missingRole},
        {"features_by_admin", "t1", "features", VeylMap{{"ai", true}}, {VeylRole::admin}, Outcome::allowed},
        {"owner_features_by_admin", "t1", "ownerFeatures", VeylMap{{"logbook", true}}, {VeylRole::admin}, Outcome::missingRole},
        {"partners_by_admin", "t1", "partnerTenants", VeylList{"t2"}, {VeylRole::admin}, Outcome::missingRole},
        {"edit_mode_by_dispatcher", "t1", "rosterEditModeDriver", "selfEntry", {VeylRole::dispatcher}, Outcome::missingRole},
        {"rest_limit_by_admin", "t1", "workingTimeMinRestMinutes", 600, {VeylRole::admin}, Outcome::allowed},
        {"sharing_by_user", "t1", "partnerSharing", VeylMap{{"rosters", true}}, {VeylRole::user}, Outcome::missingRole},
        {"damage_sharing_by_teamlead", "t1", "shareDamageHistory", true, {VeylRole::teamLead}, Outcome::missingRole},
        {"letterhead_by_accounting", "t1", "companyIban", "DE00", {VeylRole::accounting}, Outcome::missingRole},
        {"letterhead_by_admin", "t1", "companyIban", "DE00", {VeylRole::admin}, Outcome::allowed},
        {"logo_by_user", "t1", "logoPath", VeylDelete{}, {VeylRole::user}, Outcome::missingRole},
        {"privacy_by_user", "t1", "retention", VeylMap{}, {VeylRole::user}, Outcome::missingRole},
        {"payroll_by_accounting", "t1", "payBreakTime", true, {VeylRole::accounting}, Outcome::allowed},
        {"payroll_by_dispatcher", "t1", "travelPayValue", 12.5, {VeylRole::dispatcher}, Outcome::missingRole},
    };
    const VeylMap stored{{"name", "Firma"}, {"logoPath", "tenants/t1/branding/logo/logo.png"}};
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VeylSession who = session("t1", "u1", c.roles);
        EXPECT_EQ(outcomeOf(collections::tenants, QString::fromUtf8(c.id), stored,
                            VeylMap{{QString::fromUtf8(c.field), c.value}}, who),
                  c.expected);
    }
}

TEST(VeylFieldRulesTest, the_denial_names_the_rule_of_the_field)
{
    try {
        VeylFieldRules::checkWrite(collections::tenants, QStringLiteral("t1"), VeylMap{},
                                   VeylMap{{"ownerFeatures", VeylMap{}}}, session("t1", "u1", {VeylRole::admin}));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.message(), QStringLiteral("VeylWriteDenied: tenants schreibt nur: owner. Vorhanden: admin"));
    }
}

TEST(VeylFieldRulesTest, removal_changes_every_field)
{
    const VeylSession user = session("t1", "u1", {VeylRole::user});
    EXPECT_THROW(VeylFieldRules::checkRemove(collections::users, QStringLiteral("u1"), storedUser(), user),
                 VeylWriteDenied);
    // The tenant goes with the document: only the operator removes one.
    EXPECT_THROW(VeylFieldRules::checkRemove(collections::users, QStringLiteral("u1"),
                                             VeylMap{{"tenantId", "t1"}, {"displayName", "A"}}, user),
                 VeylWriteDenied);
    EXPECT_NO_THROW(VeylFieldRules::checkRemove(collections::users, QStringLiteral("u1"),
                                                VeylMap{{"displayName", "A"}, {"note", "x"}},
                                                session("t1", "u9", {VeylRole::owner})));
    EXPECT_NO_THROW(VeylFieldRules::checkRemove(collections::users, QStringLiteral("u1"), storedUser(),
                                                session("t1", "u9", {VeylRole::owner})));
}

TEST(VeylFieldRulesTest, governed_collections)
{
    EXPECT_TRUE(VeylFieldRules::governs(collections::users));
    EXPECT_TRUE(VeylFieldRules::governs(collections::tenants));
    EXPECT_TRUE(VeylFieldRules::governs(collections::hrDetails));
    EXPECT_FALSE(VeylFieldRules::governs(collections::employees));
    EXPECT_FALSE(VeylFieldRules::governs(collections::betriebsstellenUnderTenant));
    // Of a personnel file only the payroll receipts are kept as created.
    EXPECT_TRUE(VeylFieldRules::governs(collections::hrDetails, QStringLiteral("payroll_202401")));
    EXPECT_FALSE(VeylFieldRules::governs(collections::hrDetails, QStringLiteral("contract_data")));
    EXPECT_FALSE(VeylFieldRules::governs(collections::hrDetails, QString()));
    EXPECT_TRUE(VeylFieldRules::governs(collections::acknowledgements, QString()));
    // Rules that depend on the writer cannot be checked without a session.
    EXPECT_TRUE(VeylFieldRules::needsSession(collections::users));
    EXPECT_TRUE(VeylFieldRules::needsSession(collections::betriebsstellenShared));
    EXPECT_FALSE(VeylFieldRules::needsSession(collections::acknowledgements));
    EXPECT_EQ(VeylFieldRules::ruleOf(collections::users, QStringLiteral("displayName")), nullptr);
    // Other collections are untouched, whatever their fields are called.
    EXPECT_NO_THROW(VeylFieldRules::checkWrite(collections::employees, QStringLiteral("e1"), std::nullopt,
                                               VeylMap{{"roles", VeylList{"owner"}}},
                                               session("t1", "u1", {VeylRole::user})));
}

TEST(VeylFieldRulesTest, governed_collections_are_found_by_their_paths)
{
    struct PathCase {
        const char* name;
        const char* path;
        const VeylCollection* expected;
    };
    const PathCase cases[] = {
        {"users", "users", &collections::users},
        {"tenants", "tenants", &collections::tenants},
        {"approved_operating_points", "betriebsstellen", &collections::betriebsstellenShared},
        {"acknowledgements", "tenants/t1/acknowledgements", &collections::acknowledgements},
        {"privacy_acknowledgements", "users/u1/datenschutz_kenntnis", &collections::datenschutzKenntnis},
        {"personnel_file", "users/u1/hr_details", &collections::hrDetails},
        {"billing_originals", "tenants/t1/billing_stored_files", &collections::billingStoredFiles},
        {"tenant_operating_points", "tenants/t1/betriebsstellen", nullptr},
        {"day_documents", "users/u1/dailyEntries", nullptr},
        {"top_level_name_of_a_sub_collection", "acknowledgements", nullptr},
        {"empty_tenant_segment", "tenants//acknowledgements", nullptr},
        {"under_the_wrong_parent", "users/u1/acknowledgements", nullptr},
        {"deeper_path", "tenants/t1/acknowledgements/x/y", nullptr},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VeylCollection* found = VeylFieldRules::governedAt(QString::fromUtf8(c.path));
        if (!c.expected) {
            EXPECT_EQ(found, nullptr);
            EXPECT_FALSE(VeylFieldRules::governsPath(QString::fromUtf8(c.path)));
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, *c.expected);
        }
    }
}

TEST(VeylFieldRulesTest, kept_records)
{
    struct KeptCase {
        const char* name;
        const VeylCollection* collection;
        const char* id;
        bool stored;
        VeylMap map;
        Outcome expected;
    };
    const VeylMap record{{"version", "v1"}, {"readAt", 1}};
    const KeptCase cases[] = {
        {"created", &collections::datenschutzKenntnis, "v1", false, record, Outcome::allowed},
        {"written_back_unchanged", &collections::datenschutzKenntnis, "v1", true, record, Outcome::allowed},
        {"missing_field_deleted", &collections::datenschutzKenntnis, "v1", true, {{"x", VeylDelete{}}},
         Outcome::allowed},
        {"field_changed", &collections::datenschutzKenntnis, "v1", true, {{"readAt", 2}}, Outcome::writeOnce},
        {"field_added", &collections::acknowledgements, "u1_a", true, {{"note", "x"}}, Outcome::writeOnce},
        {"field_deleted", &collections::acknowledgements, "u1_a", true, {{"version", VeylDelete{}}},
         Outcome::writeOnce},
        {"server_time_again", &collections::acknowledgements, "u1_a", true, {{"readAt", VeylServerTime{}}},
         Outcome::writeOnce},
        {"payroll_receipt_changed", &collections::hrDetails, "payroll_202401", true, {{"readAt", 2}},
         Outcome::writeOnce},
        {"contract_data_changed", &collections::hrDetails, "contract_data", true, {{"readAt", 2}}, Outcome::allowed},
        {"billing_original_changed", &collections::billingStoredFiles, "f1", true, {{"readAt", 2}},
         Outcome::writeOnce},
        {"other_collection_changed", &collections::employees, "e1", true, {{"readAt", 2}}, Outcome::allowed},
    };
    // Neither the operator's role nor the writer's own record lifts it.
    for (const VeylSession& who : {session("t1", "u1", {VeylRole::user}), session("t1", "o1", {VeylRole::owner})}) {
        for (const KeptCase& c : cases) {
            SCOPED_TRACE(c.name);
            const std::optional<VeylMap> stored = c.stored ? std::optional<VeylMap>(record) : std::nullopt;
            EXPECT_EQ(outcomeOf(*c.collection, QString::fromUtf8(c.id), stored, c.map, who), c.expected);
        }
    }
}

TEST(VeylFieldRulesTest, kept_records_are_never_removed)
{
    const VeylMap record{{"version", "v1"}};
    const VeylSession owner = session("t1", "o1", {VeylRole::owner});
    EXPECT_THROW(VeylFieldRules::checkRemove(collections::acknowledgements, QStringLiteral("u1_a"), record, owner),
                 VeylWriteDenied);
    EXPECT_THROW(VeylFieldRules::checkRemoveWithoutSession(collections::hrDetails, QStringLiteral("payroll_202401"),
                                                           record),
                 VeylWriteDenied);
    EXPECT_NO_THROW(VeylFieldRules::checkRemoveWithoutSession(collections::hrDetails,
                                                              QStringLiteral("contract_data"), record));
    EXPECT_NO_THROW(VeylFieldRules::checkWriteWithoutSession(collections::billingStoredFiles, QStringLiteral("f2"),
                                                             std::nullopt, record));
    try {
        VeylFieldRules::checkWriteWithoutSession(collections::billingStoredFiles, QStringLiteral("f1"), record,
                                                 VeylMap{{"version", "v2"}});
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::writeOnce);
        EXPECT_EQ(denied.message(),
                  QStringLiteral("VeylWriteDenied: billing_stored_files - ein angelegter Eintrag bleibt unveraendert."));
    }
}

TEST(VeylFieldRulesTest, approved_operating_points_need_the_owner)
{
    const VeylMap point{{"A", "Hamburg-Harburg"}};
    for (const VeylRole role : {VeylRole::user, VeylRole::admin, VeylRole::dispatcher}) {
        SCOPED_TRACE(VeylRoles::code(role).toStdString());
        const VeylSession who = session("t1", "u1", {role});
        EXPECT_EQ(outcomeOf(collections::betriebsstellenShared, QStringLiteral("AH"), std::nullopt, point, who),
                  Outcome::missingRole);
        EXPECT_EQ(outcomeOf(collections::betriebsstellenShared, QStringLiteral("AH"), point, point, who),
                  Outcome::missingRole);
        EXPECT_THROW(VeylFieldRules::checkRemove(collections::betriebsstellenShared, QStringLiteral("AH"), point, who),
                     VeylWriteDenied);
        EXPECT_EQ(outcomeOf(collections::betriebsstellenUnderTenant, QStringLiteral("AH"), point, point, who),
                  Outcome::allowed);
    }
    const VeylSession owner = session("t1", "o1", {VeylRole::owner});
    EXPECT_EQ(outcomeOf(collections::betriebsstellenShared, QStringLiteral("AH"), point, {{"A", "Harburg"}}, owner),
              Outcome::allowed);
    EXPECT_NO_THROW(VeylFieldRules::checkRemove(collections::betriebsstellenShared, QStringLiteral("AH"), point, owner));
}

} // namespace
} // namespace veyl
