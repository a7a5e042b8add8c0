#include "privacy/tenant_privacy.h"

#include "tenant_test_store.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"

#include "run_task.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::TenantTestStore;

VeylMap period(VeylValue years, VeylValue months, VeylValue days)
{
    return VeylMap{{"years", years}, {"months", months}, {"days", days}};
}

TenantPrivacyInfo readTenant(const VeylMap& data)
{
    return TenantPrivacyCodec::read(VeylDocument(QStringLiteral("tenants"), QStringLiteral("t1"), data));
}

TEST(TenantPrivacyCodecTest, only_readable_periods_become_overrides)
{
    const QString daily = TenantPrivacyInfo::retentionKey(collections::dailyEntries);
    const QString users = TenantPrivacyInfo::retentionKey(collections::users);
    EXPECT_EQ(daily, QStringLiteral("underUser_dailyEntries"));
    EXPECT_EQ(users, QStringLiteral("perTenant_users"));

    const TenantPrivacyInfo info = readTenant({{"retention", VeylMap{{daily, period(10, 0, 0)},
                                                                     {users, period(0, 0, 0)},
                                                                     {"perTenant_employees", 3},
                                                                     {"perTenant_vehicles", VeylMap{{"years", 1}, {"months", 0}}}}}});
    ASSERT_EQ(info.retention().size(), 1u);
    ASSERT_TRUE(info.overrideFor(collections::dailyEntries));
    EXPECT_EQ(info.overrideFor(collections::dailyEntries)->period, RetentionPeriod::ofYears(10));
    EXPECT_FALSE(info.overrideFor(collections::users));

    EXPECT_TRUE(readTenant({{"retention", VeylList{VeylValue(period(1, 0, 0))}}}).retention().empty());
}

TEST(TenantPrivacyCodecTest, texts_are_trimmed_and_never_absent)
{
    const TenantPrivacyInfo info = readTenant({{"companyName", "  Gleis GmbH "},
                                               {"companyStreet", "Hafenstr. 1"},
                                               {"companyZip", 6108},
                                               {"companyEmail", nullptr},
                                               {"privacyContact", " datenschutz@gleis.example "},
                                               {"supervisoryAuthority", "   "}});
    EXPECT_EQ(info.controllerName(), QStringLiteral("Gleis GmbH"));
    EXPECT_EQ(info.postcode(), QStringLiteral("6108")) << "read with the document's text reader";
    EXPECT_EQ(info.privacyContact(), QStringLiteral("datenschutz@gleis.example"));
    EXPECT_EQ(info.email(), QString());
    EXPECT_EQ(info.dataProtectionOfficer(), QString());
    EXPECT_EQ(info.supervisoryAuthority(), QString());
    EXPECT_FALSE(info.isEmpty());
}

struct AddressCase {
    const char* name;
    const char* street;
    const char* postcode;
    const char* city;
    const char* expected;
};

TEST(TenantPrivacyInfoTest, address_line_leaves_out_empty_parts)
{
    const AddressCase cases[] = {
        {"full", "Hafenstr. 1", "06108", "Halle", "Hafenstr. 1, 06108 Halle"},
        {"no_street", "", "06108", "Halle", "06108 Halle"},
        {"no_postcode", "Hafenstr. 1", "", "Halle", "Hafenstr. 1, Halle"},
        {"street_only", "Hafenstr. 1", "", "", "Hafenstr. 1"},
        {"postcode_only", "", "06108", "", "06108"},
        {"nothing", "", "", "", ""},
        {"blanks", "  ", " ", "  ", ""},
    };
    for (const auto& c : cases) {
        const TenantPrivacyInfo info(QString(), QString::fromUtf8(c.street), QString::fromUtf8(c.postcode),
                                     QString::fromUtf8(c.city), {}, {}, {}, {});
        EXPECT_EQ(info.addressLine(), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(TenantPrivacyInfoTest, field_names_read_as_their_debug_text)
{
    EXPECT_EQ(tenantPrivacyFieldDebugText(TenantPrivacyField::controllerName),
              QStringLiteral("TenantPrivacyField.controllerName"));
    EXPECT_EQ(tenantPrivacyFieldDebugText(TenantPrivacyField::supervisoryAuthority),
              QStringLiteral("TenantPrivacyField.supervisoryAuthority"));
}

TEST(TenantPrivacyRepositoryTest, reads_the_session_tenant_or_gives_the_empty_value)
{
    TenantTestStore store;
    store.seedTenant(QStringLiteral("t1"), {{"companyName", "Gleis GmbH"}, {"dataProtectionOfficer", "Frau Kern"}});
    const VeylSession driver(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::driver});

    FixedSession signedIn(driver);
    const TenantPrivacyInfo info = runTask(TenantPrivacyRepository(store, signedIn).own());
    EXPECT_EQ(info.controllerName(), QStringLiteral("Gleis GmbH"));
    EXPECT_EQ(info.dataProtectionOfficer(), QStringLiteral("Frau Kern"));

    FixedSession otherTenant(VeylSession(TenantId(QStringLiteral("t2")), UserId(QStringLiteral("u1")), {}));
    EXPECT_TRUE(runTask(TenantPrivacyRepository(store, otherTenant).own()).isEmpty());

    FixedSession signedOut(std::nullopt);
    store.reads = 0;
    EXPECT_TRUE(runTask(TenantPrivacyRepository(store, signedOut).own()).isEmpty());
    EXPECT_EQ(store.reads, 0) << "nothing is read without a session";

    store.failReads = true;
    EXPECT_THROW(runTask(TenantPrivacyRepository(store, signedIn).own()), StateError);
}

} // namespace
} // namespace veyl
