#include "legacy/compat/app_user.h"
#include "legacy/compat/document_snapshot.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"

#include "store/memory_store.h"
#include "value/veyl_value.h"

#include "session_of.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::sessionOf;

namespace {

VeylMap userMap(std::initializer_list<VeylMap::Entry> entries)
{
    return VeylMap(entries);
}

TEST(AppUserFromMap, single_role_field_reaches_the_role_set_only)
{
    const AppUser user = AppUser::fromMap(QStringLiteral("u1"), userMap({{QStringLiteral("role"), QStringLiteral("owner")}}));
    EXPECT_TRUE(user.roles.isEmpty());
    EXPECT_EQ(user.role(), QStringLiteral("user"));
    EXPECT_FALSE(user.isOwner());
    EXPECT_TRUE(user.effectiveRoles().contains(VeylRole::owner));
}

TEST(AppUserFromMap, admin_flag_goes_into_both)
{
    const AppUser user = AppUser::fromMap(
        QStringLiteral("u1"),
        userMap({{QStringLiteral("roles"), VeylList{QStringLiteral("driver")}}, {QStringLiteral("isAdmin"), true}}));
    EXPECT_EQ(user.roles, (QStringList{QStringLiteral("driver"), QStringLiteral("admin")}));
    EXPECT_TRUE(user.isAdmin());
    EXPECT_EQ(user.effectiveRoles(), (QSet<VeylRole>{VeylRole::driver, VeylRole::admin}));

    const AppUser text = AppUser::fromMap(QStringLiteral("u1"), userMap({{QStringLiteral("isAdmin"), QStringLiteral("true")}}));
    EXPECT_FALSE(text.isAdmin());
    EXPECT_FALSE(text.effectiveRoles().contains(VeylRole::admin));

    const AppUser noList = AppUser::fromMap(QStringLiteral("u1"), userMap({{QStringLiteral("roles"), QStringLiteral("admin")},
                                                                              {QStringLiteral("isAdmin"), true}}));
    EXPECT_EQ(noList.roles, QStringList{QStringLiteral("admin")});
}

TEST(AppUserFromMap, blank_tenant_odd_entries_and_flags)
{
    const AppUser user = AppUser::fromMap(
        QStringLiteral("u1"),
        userMap({{QStringLiteral("tenantId"), QStringLiteral("   ")},
                 {QStringLiteral("roles"), VeylList{QStringLiteral("driver"), 7, QStringLiteral("zauberer")}},
                 {QStringLiteral("displayName"), QStringLiteral(" Anna ")},
                 {QStringLiteral("email"), 5},
                 {QStringLiteral("isKastelor"), true},
                 {QStringLiteral("isDriver"), QStringLiteral("ja")},
                 {QStringLiteral("isAccessLocked"), 1},
                 {QStringLiteral("accessValidUntil"), QStringLiteral("2026-05-01T00:00:00")},
                 {QStringLiteral("accountDeletedAt"), QStringLiteral("kein Datum")}}));
    EXPECT_EQ(user.tenantId, QString());
    EXPECT_EQ(user.roles, (QStringList{QStringLiteral("driver"), QStringLiteral("zauberer")}));
    EXPECT_EQ(user.effectiveRoles(), (QSet<VeylRole>{VeylRole::driver, VeylRole::kastelor}));
    EXPECT_EQ(user.displayName, QStringLiteral(" Anna "));
    EXPECT_EQ(user.email, QString());
    EXPECT_FALSE(user.isAccessLocked);
    EXPECT_EQ(user.accessValidUntil, DateTime::local(2026, 5, 1));
    EXPECT_FALSE(user.accountDeletedAt);
    EXPECT_TRUE(user.isDeployable());
}

TEST(AppUserQuestions, role_questions_and_activity)
{
    AppUser user;
    user.roles = {QStringLiteral("user")};
    EXPECT_FALSE(user.hasRoleInfo());
    user.roles = {QStringLiteral("teamLead")};
    EXPECT_TRUE(user.hasRoleInfo());
    EXPECT_TRUE(user.isManagement());
    EXPECT_FALSE(user.canManageRoster());
    user.roles = {QStringLiteral("accounting")};
    EXPECT_TRUE(user.canManageHR());
    user.roles = {QStringLiteral("dispatcher")};
    EXPECT_TRUE(user.canManageRoster());

    const DateTime end = DateTime::local(2026, 5, 1);
    user.accessValidUntil = end;
    EXPECT_FALSE(user.isActiveAt(end));
    EXPECT_TRUE(user.isActiveAt(end.subtract(Duration(1))));
    user.accessValidUntil.reset();
    user.isAccessLocked = true;
    EXPECT_FALSE(user.isActiveAt(end));
}

TEST(DocumentSnapshotTest, owner_reference_chain)
{
    const DocumentSnapshot plain(QStringLiteral("d1"), VeylMap{{QStringLiteral("a"), 1}});
    EXPECT_EQ(plain.reference().id(), QString());
    EXPECT_FALSE(plain.reference().parent().parent());
    const DocumentSnapshot owned(QStringLiteral("d1"), std::nullopt, QStringLiteral("u7"));
    EXPECT_EQ(owned.reference().id(), QStringLiteral("d1"));
    ASSERT_TRUE(owned.reference().parent().parent());
    EXPECT_EQ(owned.reference().parent().parent()->id(), QStringLiteral("u7"));
    EXPECT_EQ(AppUser::fromFirestore(owned).id, QStringLiteral("d1"));
}

class RuduvuzaTest : public ::testing::Test {
protected:
    void SetUp() override { LegacyDi::clear(); }
    void TearDown() override { LegacyDi::clear(); }
    MemoryStore store;
};

TEST_F(RuduvuzaTest, signed_out_builds_nothing)
{
    FixedSession nobody(std::nullopt);
    LegacyDi::registerSingleton<VeylStore>(&store);
    LegacyDi::registerSingleton<VeylSessionSource>(&nobody);
    const Ruduvuza facade;
    bool called = false;
    EXPECT_FALSE(facade.zugang([&called](VeylStore&, const VeylSessionSource&) {
        called = true;
        return 1;
    }));
    EXPECT_FALSE(called);
    try {
        facade.zumSchreiben([](VeylStore&, const VeylSessionSource&) { return 1; });
        FAIL() << "no failure";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
    EXPECT_THROW(facade.akteVon(QStringLiteral("u2")), StateError);
    EXPECT_EQ(facade.geraeteSchluessel(QStringLiteral("evu_lokal_v1")), QStringLiteral("evu_lokal_v1"));
    EXPECT_FALSE(facade.kiVerfuegbar());
}

TEST_F(RuduvuzaTest, signed_in_keys_and_a_given_source_wins)
{
    FixedSession registered(sessionOf("t1", "u1", {VeylRole::driver}));
    FixedSession other(sessionOf("t9", "u9", {VeylRole::owner}));
    LegacyDi::registerSingleton<VeylStore>(&store);
    LegacyDi::registerSingleton<VeylSessionSource>(&registered);
    EXPECT_EQ(Ruduvuza().geraeteSchluessel(QStringLiteral("evu_lokal_v1")), QStringLiteral("evu_lokal_v1.t1.u1"));
    EXPECT_EQ(Ruduvuza(&other).geraeteSchluessel(QStringLiteral("x")), QStringLiteral("x.t9.u9"));
    const auto tenant = Ruduvuza().zugang(
        [](VeylStore&, const VeylSessionSource& source) { return source.requireSession().tenant().value(); });
    EXPECT_EQ(tenant, QStringLiteral("t1"));
    // A facade made before a registration sees it.
    LegacyDi::unregister<VeylSessionSource>();
    const Ruduvuza early;
    EXPECT_FALSE(early.sitzung());
    LegacyDi::registerSingleton<VeylSessionSource>(&registered);
    EXPECT_TRUE(early.sitzung());
}

TEST(RuduvuzaFiles, safe_names_and_content_types)
{
    EXPECT_EQ(Ruduvuza::sichererName(QStringLiteral("  Bericht März 2024.pdf ")), QStringLiteral("Bericht_M_rz_2024.pdf"));
    EXPECT_EQ(Ruduvuza::sichererName(QStringLiteral("../a..b")), QStringLiteral("._a.b"));
    EXPECT_EQ(Ruduvuza::sichererName(QStringLiteral("...")), QStringLiteral("datei"));
    EXPECT_EQ(Ruduvuza::sichererName(QString()), QStringLiteral("datei"));
    // Names the file store would refuse as a path segment.
    EXPECT_EQ(Ruduvuza::sichererName(QStringLiteral("CON.pdf")), QStringLiteral("_CON.pdf"));
    EXPECT_EQ(Ruduvuza::sichererName(QStringLiteral("bericht.")), QStringLiteral("bericht"));
    EXPECT_EQ(Ruduvuza::inhaltsTyp(QStringLiteral("SCAN.PDF")), QStringLiteral("application/pdf"));
    EXPECT_EQ(Ruduvuza::inhaltsTyp(QStringLiteral("notiz.txt")), QStringLiteral("image/jpeg"));
}

} // namespace
