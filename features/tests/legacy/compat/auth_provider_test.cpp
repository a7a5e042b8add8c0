#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/personal_kern/holiday_helper.h"

#include "fake_shell_account.h"

#include "run_task.h"
#include "session_of.h"
#include "held_store.h"


#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
namespace HolidayHelper = veyl::personal_kern::HolidayHelper;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

using veyl::testing::HeldStore;

VeylMap tenantWithHoliday(const char* name)
{
    return VeylMap{{QStringLiteral("zusatzFeiertage"),
                    VeylList{VeylMap{{QStringLiteral("name"), QString::fromUtf8(name)},
                                     {QStringLiteral("monat"), 7},
                                     {QStringLiteral("tag"), 1}}}}};
}

class AuthProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        HolidayHelper::setzeZusatz({});
        store.seedTenant(QStringLiteral("t1"), tenantWithHoliday("Fest Eins"));
        store.seedTenant(QStringLiteral("t2"), tenantWithHoliday("Fest Zwei"));
        LegacyDi::registerSingleton<VeylStore>(&store);
    }
    void TearDown() override
    {
        LegacyDi::clear();
        HolidayHelper::setzeZusatz({});
    }
    QStringList installedNames() const
    {
        QStringList names;
        for (const auto& holiday : HolidayHelper::zusatz())
            names.append(holiday.name);
        return names;
    }

    HeldStore store;
    veyl::testing::FakeShellAccount account;
};

TEST_F(AuthProviderTest, signed_out_answers_nothing)
{
    // Signed out from the start: no tenant changed, nothing is installed.
    HolidayHelper::setzeZusatz({{QStringLiteral("Vorher"), 7, 1, std::nullopt, std::nullopt}});
    AuthProvider auth(account);
    runTask(auth.zusatzGeladen());
    EXPECT_FALSE(auth.appUser());
    EXPECT_FALSE(auth.isOwner());
    EXPECT_FALSE(auth.isAdmin());
    EXPECT_FALSE(auth.tenantId());
    EXPECT_TRUE(auth.kontoRollen().isEmpty());
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_FALSE(auth.darfVerzeichnissePflegen());
    EXPECT_EQ(installedNames(), QStringList{QStringLiteral("Vorher")});
}

TEST_F(AuthProviderTest, management_codes_reach_the_legacy_user)
{
    account.session = sessionOf("t1", "u1", {VeylRole::accounting, VeylRole::owner, VeylRole::driver});
    account.name = QStringLiteral("Anna");
    AuthProvider auth(account);
    const auto user = auth.appUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, QStringLiteral("u1"));
    EXPECT_EQ(user->tenantId, QStringLiteral("t1"));
    EXPECT_EQ(user->roles, (QStringList{QStringLiteral("owner"), QStringLiteral("accounting"), QStringLiteral("driver")}));
    EXPECT_EQ(user->displayName, QStringLiteral("Anna"));
    EXPECT_EQ(user->email, QString());
    EXPECT_FALSE(user->roleSet);
    EXPECT_TRUE(auth.isOwner());
    EXPECT_TRUE(auth.isAdmin());
    EXPECT_TRUE(user->canManageHR());
    EXPECT_TRUE(user->isManagement());
    EXPECT_TRUE(auth.darfVerzeichnissePflegen());
    EXPECT_EQ(auth.tenantId(), QStringLiteral("t1"));
    runTask(auth.zusatzGeladen());
    EXPECT_EQ(installedNames(), QStringList{QStringLiteral("Fest Eins")});
}

TEST_F(AuthProviderTest, a_late_read_of_the_previous_tenant_installs_nothing)
{
    store.heldId = QStringLiteral("t1");
    account.session = sessionOf("t1", "u1", {VeylRole::driver});
    AuthProvider auth(account);
    int notified = 0;
    QObject::connect(&auth, &AuthProvider::changed, [&notified] { ++notified; });
    account.setSession(sessionOf("t2", "u1", {VeylRole::driver}));
    EXPECT_EQ(notified, 1);
    ASSERT_TRUE(veyl::testing::waitUntil([this] { return installedNames() == QStringList{QStringLiteral("Fest Zwei")}; }));
    store.gate.start(0); // the read of t1 ends now
    runTask(auth.zusatzGeladen());
    EXPECT_EQ(installedNames(), QStringList{QStringLiteral("Fest Zwei")});
}

TEST_F(AuthProviderTest, sign_out_empties_and_a_failed_read_keeps)
{
    account.session = sessionOf("t1", "u1", {VeylRole::driver});
    AuthProvider auth(account);
    runTask(auth.zusatzGeladen());
    ASSERT_EQ(installedNames(), QStringList{QStringLiteral("Fest Eins")});

    store.failReads = true;
    account.setSession(sessionOf("t2", "u1", {VeylRole::driver}));
    runTask(auth.zusatzGeladen());
    EXPECT_EQ(installedNames(), QStringList{QStringLiteral("Fest Eins")});

    account.setSession(std::nullopt);
    runTask(auth.zusatzGeladen());
    EXPECT_TRUE(installedNames().isEmpty());
}

} // namespace
