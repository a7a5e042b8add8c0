#include "identity/identity.h"

#include "errors/errors.h"
#include "value/veyl_value.h"

#include <gtest/gtest.h>

using namespace veyl;

TEST(IdentityTest, ids_are_trimmed_and_blank_ones_refused)
{
    EXPECT_EQ(TenantId::tryParse(QStringLiteral("  t1 "))->value(), QStringLiteral("t1"));
    EXPECT_FALSE(TenantId::tryParse(QStringLiteral("   ")));
    EXPECT_FALSE(TenantId::tryParse(std::nullopt));
    EXPECT_FALSE(UserId::tryParse(QString()));
    try {
        const TenantId id{QStringLiteral(" ")};
        (void)id;
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keine gueltige Mandantenkennung"));
        EXPECT_EQ(e.name(), QStringLiteral("raw"));
    }
    EXPECT_THROW(UserId{QString()}, ArgumentError);
}

TEST(IdentityTest, role_codes_are_exact)
{
    EXPECT_EQ(VeylRoles::tryParse(QStringLiteral(" admin ")), VeylRole::admin);
    EXPECT_FALSE(VeylRoles::tryParse(QStringLiteral("Admin")));
    EXPECT_FALSE(VeylRoles::tryParse(QStringLiteral("ADMIN")));
    EXPECT_FALSE(VeylRoles::tryParse(std::nullopt));
    const VeylList raw{"admin", "x", 7, "admin"};
    EXPECT_EQ(VeylRoles::parseAll(raw), QSet<VeylRole>({VeylRole::admin}));
}

TEST(IdentityTest, narrowing_needs_an_office_role_and_keeps_the_first_clerk)
{
    const VeylSession driver(TenantId(QStringLiteral("t")), UserId(QStringLiteral("d")), {VeylRole::driver});
    try {
        driver.forEmployee(UserId(QStringLiteral("e")));
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fremde Akten oeffnet nur die Verwaltung. Vorhanden: driver"));
    }
    const VeylSession lead(TenantId(QStringLiteral("t")), UserId(QStringLiteral("lead")), {VeylRole::teamLead});
    const VeylSession once = lead.forEmployee(UserId(QStringLiteral("e1")));
    EXPECT_EQ(once.user().value(), QStringLiteral("e1"));
    EXPECT_EQ(once.clerk()->value(), QStringLiteral("lead"));
    const VeylSession twice = once.forEmployee(UserId(QStringLiteral("e2")));
    EXPECT_EQ(twice.clerk()->value(), QStringLiteral("lead"));
    EXPECT_EQ(twice.tenant(), lead.tenant());
}

TEST(IdentityTest, session_equality_ignores_role_order_but_not_the_clerk)
{
    const TenantId t(QStringLiteral("t"));
    const UserId u(QStringLiteral("u"));
    QSet<VeylRole> a;
    a.insert(VeylRole::admin);
    a.insert(VeylRole::user);
    QSet<VeylRole> b;
    b.insert(VeylRole::user);
    b.insert(VeylRole::admin);
    const VeylSession s1(t, u, a), s2(t, u, b);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(qHash(s1), qHash(s2));
    const VeylSession withClerk(t, u, a, UserId(QStringLiteral("c")));
    EXPECT_FALSE(s1 == withClerk);
    EXPECT_EQ(withClerk.debugText(), QStringLiteral("VeylSession(tenant: t, user: u, roles: admin, user, clerk: c)"));
}

TEST(IdentityTest, fixed_session_without_session_refuses)
{
    FixedSession none(std::nullopt);
    EXPECT_FALSE(none.sessionOrNull());
    try {
        none.requireSession();
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Niemand angemeldet"));
    }
}
