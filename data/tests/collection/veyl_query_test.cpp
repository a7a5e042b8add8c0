#include "query/veyl_query.h"

#include "collection/veyl_collections.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

VeylSession sessionWith(QSet<VeylRole> roles)
{
    return VeylSession(TenantId("t1"), UserId("u1"), std::move(roles));
}

TEST(VeylQueryTest, a_query_carries_its_scope_filters_and_path)
{
    const VeylSession session = sessionWith({VeylRole::user});
    struct ScopeCase {
        const char* name;
        const VeylCollection& collection;
        const char* expected;
    };
    const ScopeCase cases[] = {
        {"shared", collections::wagons, "VeylQuery(wagons)"},
        {"per_tenant", collections::users, "VeylQuery(users | tenantId == t1)"},
        {"per_user", collections::expenses, "VeylQuery(expenses | tenantId == t1 | userId == u1)"},
        {"tenant_or_global", collections::regulations, "VeylQuery(regulations | tenantId in [null, t1])"},
        {"members", collections::chats, "VeylQuery(chats | tenantId == t1 | participants array-contains u1)"},
        {"under_user", collections::dailyEntries, "VeylQuery(users/u1/dailyEntries)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeylQuery::of(c.collection, session).debugText(), QString::fromUtf8(c.expected));
    }
    const VeylQuery query = VeylQuery::of(collections::errorReports, session,
                                          {VeylFilter{"createdAt", VeylOp::isGreaterThanOrEqualTo, 5}},
                                          {VeylOrder{"createdAt", true}}, 20);
    EXPECT_EQ(query.debugText(),
              QStringLiteral("VeylQuery(error_reports | tenantId == t1 | createdAt >= 5 | sortiert createdAt abwaerts | max 20)"));
    EXPECT_EQ(query.allFilters().size(), 2);
    EXPECT_EQ(query.tenant(), TenantId("t1"));
    EXPECT_FALSE(query.isAcrossAllTenants());
    EXPECT_EQ(opDebugText(VeylOp::whereIn), QStringLiteral("VeylOp.whereIn"));
}

TEST(VeylQueryTest, across_all_tenants_only_for_an_owner_and_top_level_collections)
{
    const VeylSession owner = sessionWith({VeylRole::owner});
    const VeylQuery query = VeylQuery::acrossAllTenants(collections::regulations, owner);
    EXPECT_EQ(query.debugText(), QStringLiteral("VeylQuery(regulations [ueber alle Mandanten])"));
    EXPECT_FALSE(query.tenant().has_value());

    struct RefusalCase {
        const char* name;
        const VeylCollection& collection;
        VeylSession session;
        const char* message;
    };
    const RefusalCase cases[] = {
        {"not_owner", collections::users, sessionWith({VeylRole::admin, VeylRole::user}),
         "Mandantenuebergreifende Abfrage auf users ohne die Rolle owner. Vorhanden: admin, user"},
        {"members", collections::chats, owner,
         "chats liest nur, wer Mitglied ist. Ueber alle Mandanten hinweg gibt es das nicht."},
        {"under_user", collections::dailyEntries, owner,
         "dailyEntries liegt unter einem Nutzerdokument. Ueber alle Mandanten hinweg gibt es diesen Pfad nicht."},
        {"under_tenant", collections::hotelsUnderTenant, owner,
         "hotels liegt unter einem Mandantendokument. Ueber alle Mandanten hinweg gibt es diesen Pfad nicht."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            VeylQuery::acrossAllTenants(c.collection, c.session);
            ADD_FAILURE() << "no refusal";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

} // namespace
} // namespace veyl
