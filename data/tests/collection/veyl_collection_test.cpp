#include "collection/veyl_collection.h"
#include "collection/veyl_collections.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <map>

namespace veyl {
namespace {

VeylSession sessionWith(QSet<VeylRole> roles, const char* tenant = "t1", const char* user = "u1")
{
    return VeylSession(TenantId(QString::fromUtf8(tenant)), UserId(QString::fromUtf8(user)), std::move(roles));
}

TEST(VeylCollectionsTest, the_table_holds_118_descriptors_with_two_names_twice)
{
    EXPECT_EQ(collections::kAll.size(), 118u);
    QSet<VeylCollection> distinct;
    QHash<QString, int> names;
    for (const VeylCollection* c : collections::kAll) {
        distinct.insert(*c);
        ++names[c->name()];
    }
    EXPECT_EQ(distinct.size(), 118);
    QStringList twice;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() > 1)
            twice.append(it.key());
    twice.sort();
    EXPECT_EQ(twice, QStringList({"betriebsstellen", "hotels"}));
}

TEST(VeylCollectionsTest, scopes_and_write_rules_add_up_as_in_the_table)
{
    // (scope, rule) → number of descriptors; catches a row copied wrongly.
    std::map<std::pair<QString, QString>, int> counts;
    for (const VeylCollection* c : collections::kAll)
        ++counts[{scopeName(c->scope()), c->writeAccess().debugText()}];
    const QString billing = "owner, admin, accounting";
    const QString office = "owner, admin, dispatcher, teamLead, accounting";
    const QString maintenance = "admin, dispatcher, owner";
    const std::map<std::pair<QString, QString>, int> expected{
        {{"underTenant", billing}, 23},  {{"perTenant", "jeder"}, 17},     {{"underTenant", "jeder"}, 13},
        {{"underUser", "jeder"}, 12},    {{"shared", "niemand"}, 9},       {{"perTenant", office}, 9},
        {{"shared", "jeder"}, 6},        {{"underTenant", "niemand"}, 5},  {{"perUser", "jeder"}, 4},
        {{"underTenant", office}, 3},    {{"underUser", "niemand"}, 2},    {{"perTenant", "niemand"}, 2},
        {{"perTenant", maintenance}, 2}, {{"underUser", "owner, admin, dispatcher, accounting"}, 1},
        {{"underUser", office}, 1},      {{"underUser", billing}, 1},      {{"underTenantUser", "jeder"}, 1},
        {{"underTenant", "owner"}, 1},   {{"underTenant", maintenance}, 1}, {{"tenantOrGlobal", office}, 1},
        {{"shared", maintenance}, 1},    {{"shared", "owner"}, 1},         {{"perTenant", billing}, 1},
        {{"perTenantMembers", "jeder"}, 1},
    };
    EXPECT_EQ(counts, expected);
}

TEST(VeylCollectionsTest, only_two_descriptors_await_confirmation_and_one_names_its_entry_collection)
{
    QStringList unconfirmed, withEntry;
    for (const VeylCollection* c : collections::kAll) {
        if (!c->confirmed())
            unconfirmed.append(c->name());
        if (c->entryCollection())
            withEntry.append(c->name() + u':' + *c->entryCollection());
    }
    EXPECT_EQ(unconfirmed, QStringList({"betriebsstellen_links", "note_logs"}));
    EXPECT_EQ(withEntry, QStringList({"wtu_protokolle:eintraege"}));
}

TEST(VeylCollectionTest, equality_is_by_name_and_scope_only)
{
    constexpr VeylCollection a{u"hotels", VeylScope::shared, VeylWriteRules::everyone, true, u"eine Notiz"};
    EXPECT_EQ(a, collections::hotelsShared);
    EXPECT_EQ(qHash(a), qHash(collections::hotelsShared));
    EXPECT_NE(collections::hotelsShared, collections::hotelsUnderTenant);
    EXPECT_NE(collections::betriebsstellenShared, collections::betriebsstellenUnderTenant);
    EXPECT_EQ(collections::hotelsShared.debugText(), QStringLiteral("hotels (shared)"));
}

TEST(VeylCollectionTest, paths_follow_the_scope)
{
    constexpr VeylCollection ownEntries{u"protokolle", VeylScope::underTenantUser, VeylWriteRules::everyone, true, {},
                                        u"seiten"};
    constexpr VeylCollection defaultEntries{u"protokolle", VeylScope::underTenantUser, VeylWriteRules::everyone};
    const VeylSession session = sessionWith({VeylRole::user});
    struct PathCase {
        const char* name;
        const VeylCollection& collection;
        const char* expected;
    };
    const PathCase cases[] = {
        {"shared", collections::appReleases, "app_releases"},
        {"per_tenant", collections::users, "users"},
        {"per_user", collections::expenses, "expenses"},
        {"tenant_or_global", collections::regulations, "regulations"},
        {"per_tenant_members", collections::chats, "chats"},
        {"under_user", collections::calendarEvents, "users/u1/calendar_events"},
        {"under_tenant", collections::hotelsUnderTenant, "tenants/t1/hotels"},
        {"under_tenant_user_named", collections::wtuProtokolle, "tenants/t1/wtu_protokolle/u1/eintraege"},
        {"under_tenant_user_default", defaultEntries, "tenants/t1/protokolle/u1/eintraege"},
        {"under_tenant_user_own_entry", ownEntries, "tenants/t1/protokolle/u1/seiten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.collection.pathFor(session), QString::fromUtf8(c.expected));
    }
}

TEST(VeylCollectionTest, an_id_with_a_slash_cannot_become_a_path_segment)
{
    const VeylSession badTenant = sessionWith({VeylRole::user}, "t1/../t2");
    const VeylSession badUser = sessionWith({VeylRole::user}, "t1", "u1/x");
    for (const auto& [collection, session] : {std::pair{&collections::hotelsUnderTenant, &badTenant},
                                              std::pair{&collections::calendarEvents, &badUser},
                                              std::pair{&collections::wtuProtokolle, &badUser}}) {
        try {
            collection->pathFor(*session);
            ADD_FAILURE() << collection->debugText().toStdString();
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Eine Kennung mit Schraegstrich taugt nicht als Pfad."));
        }
    }
    // Scopes that do not put the id into the path do not mind.
    EXPECT_EQ(collections::users.pathFor(badTenant), QStringLiteral("users"));
}

TEST(VeylCollectionTest, write_rules_and_their_texts)
{
    EXPECT_EQ(VeylWriteRules::billing.debugText(), QStringLiteral("owner, admin, accounting"));
    EXPECT_EQ(VeylWriteRules::maintenance.debugText(), QStringLiteral("admin, dispatcher, owner"));
    EXPECT_EQ(VeylWriteRules::everyone.debugText(), QStringLiteral("jeder"));
    EXPECT_EQ(VeylWriteRules::nobody.debugText(), QStringLiteral("niemand"));

    const VeylSession user = sessionWith({VeylRole::user});
    const VeylSession accounting = sessionWith({VeylRole::user, VeylRole::accounting});
    EXPECT_FALSE(collections::billingCustomers.mayWrite(user));
    EXPECT_TRUE(collections::billingCustomers.mayWrite(accounting));
    EXPECT_TRUE(collections::users.mayWrite(user));
    EXPECT_FALSE(collections::appReleases.mayWrite(sessionWith({VeylRole::owner})));
}

TEST(VeylCollectionTest, write_denials_name_the_collection_and_the_reason)
{
    const VeylSession user = sessionWith({VeylRole::user});
    struct DenialCase {
        const char* name;
        VeylWriteDenialReason reason;
        const char* expected;
    };
    const DenialCase cases[] = {
        {"missing_role", VeylWriteDenialReason::missingRole,
         "VeylWriteDenied: billing_customers schreibt nur: owner, admin, accounting. Vorhanden: user"},
        {"foreign_document", VeylWriteDenialReason::foreignDocument,
         "VeylWriteDenied: billing_customers - die Kennung ist vergeben."},
        {"not_author", VeylWriteDenialReason::notAuthor,
         "VeylWriteDenied: billing_customers - aendern darf der Verfasser oder: owner, admin, accounting."},
        {"not_member", VeylWriteDenialReason::notMember, "VeylWriteDenied: billing_customers - nur fuer Mitglieder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VeylWriteDenied denied(collections::billingCustomers.name(), c.reason,
                                     collections::billingCustomers.writeAccess(), user.roles());
        EXPECT_EQ(denied.message(), QString::fromUtf8(c.expected));
        EXPECT_EQ(denied.reason(), c.reason);
    }
    EXPECT_EQ(VeylReadDenied("tenants/t1/hotels/h1").message(), QStringLiteral("VeylReadDenied(tenants/t1/hotels/h1)"));
}

} // namespace
} // namespace veyl
