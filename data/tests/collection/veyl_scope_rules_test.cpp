#include "collection/veyl_scope_rules.h"
#include "collection/veyl_collections.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

VeylSession sessionWith(QSet<VeylRole> roles)
{
    return VeylSession(TenantId("t1"), UserId("u1"), std::move(roles));
}

TEST(VeylScopeRulesTest, stamps_replace_what_the_caller_put_there)
{
    const VeylSession admin = sessionWith({VeylRole::admin});
    const VeylSession owner = sessionWith({VeylRole::owner});
    struct StampCase {
        const char* name;
        const VeylCollection& collection;
        const VeylSession& session;
        VeylMap written;
        VeylMap expected;
    };
    const StampCase cases[] = {
        {"per_tenant_foreign_tenant", collections::users, admin, {{"tenantId", "t9"}, {"a", 1}},
         {{"tenantId", "t1"}, {"a", 1}}},
        {"per_user_foreign_user", collections::expenses, admin, {{"userId", "u9"}, {"a", 1}},
         {{"userId", "u1"}, {"a", 1}, {"tenantId", "t1"}}},
        {"owner_global_regulation", collections::regulations, owner, {{"titel", "StVO"}},
         {{"titel", "StVO"}, {"tenantId", nullptr}}},
        {"owner_keeps_own_tenant", collections::regulations, owner, {{"tenantId", "t7"}}, {{"tenantId", "t7"}}},
        {"admin_regulation_gets_own_tenant", collections::regulations, admin, {{"titel", "StVO"}},
         {{"titel", "StVO"}, {"tenantId", "t1"}}},
        {"members_scope", collections::chats, admin, {{"participants", VeylList{"u1"}}},
         {{"participants", VeylList{"u1"}}, {"tenantId", "t1"}}},
        {"path_scopes_stamp_nothing", collections::hotelsUnderTenant, admin, {{"tenantId", "t9"}}, {{"tenantId", "t9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VeylMap stamped = VeylScopeRules::stamp(c.collection, c.written, c.session);
        EXPECT_EQ(stamped, c.expected);
        EXPECT_EQ(stamped.keys(), c.expected.keys());
    }
}

TEST(VeylScopeRulesTest, belonging_and_changing)
{
    const VeylSession admin = sessionWith({VeylRole::admin});
    const VeylSession owner = sessionWith({VeylRole::owner});
    struct BelongCase {
        const char* name;
        const VeylCollection& collection;
        const VeylSession& session;
        VeylMap data;
        bool belongs;
        bool mayChange;
    };
    const BelongCase cases[] = {
        {"own_tenant", collections::users, admin, {{"tenantId", " t1 "}}, true, true},
        {"foreign_tenant", collections::users, admin, {{"tenantId", "t2"}}, false, false},
        {"without_tenant_invisible", collections::users, admin, {}, false, false},
        {"per_user_other_user", collections::expenses, admin, {{"tenantId", "t1"}, {"userId", "u2"}}, false, false},
        {"global_regulation_admin", collections::regulations, admin, {{"tenantId", nullptr}}, true, false},
        {"global_regulation_owner", collections::regulations, owner, {}, true, true},
        {"foreign_regulation_owner", collections::regulations, owner, {{"tenantId", "t2"}}, false, true},
        {"chat_member", collections::chats, admin, {{"tenantId", "t1"}, {"participants", VeylList{"u2", "u1"}}}, true, true},
        {"chat_without_participants", collections::chats, admin, {{"tenantId", "t1"}}, false, false},
        {"chat_participants_not_a_list", collections::chats, admin, {{"tenantId", "t1"}, {"participants", "u1"}}, false, false},
        {"chat_owner_is_no_member", collections::chats, owner, {{"tenantId", "t1"}, {"participants", VeylList{"u2"}}}, false, false},
        {"path_scope_always", collections::hotelsUnderTenant, admin, {{"tenantId", "t2"}}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeylScopeRules::belongs(c.collection, c.data, c.session), c.belongs);
        EXPECT_EQ(VeylScopeRules::mayChange(c.collection, c.data, c.session), c.mayChange);
    }
}

} // namespace
} // namespace veyl
