#include "privacy/privacy_acknowledgement_repository.h"

#include "tenant_test_store.h"

#include "identity/identity.h"
#include "retention/veyl_retention.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <chrono>

namespace veyl {
namespace {

using testing::runTask;
using testing::TenantTestStore;

VeylSession personOf(const char* user, const char* tenant = "t1")
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QString::fromLatin1(user)), {VeylRole::driver});
}

QString recordPath(const char* user)
{
    return QStringLiteral("users/") + QString::fromLatin1(user) + QStringLiteral("/datenschutz_kenntnis");
}

TEST(PrivacyAcknowledgementTest, the_notice_version_carries_the_retention_table_label)
{
    EXPECT_TRUE(privacyNoticeVersion.startsWith(QStringLiteral("2026-10-23a_")));
    EXPECT_TRUE(privacyNoticeVersion.endsWith(QString::fromUtf16(VeylRetention::kVersion)));
    EXPECT_NO_THROW(PrivacyAcknowledgementRepository::checkVersion(privacyNoticeVersion));
}

TEST(PrivacyAcknowledgementTest, a_version_must_be_usable_as_a_document_id)
{
    for (const char* version : {"", "   ", "2026/10"}) {
        try {
            PrivacyAcknowledgementRepository::checkVersion(QString::fromLatin1(version));
            ADD_FAILURE() << version;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("keine gueltige Fassung"));
            EXPECT_EQ(e.name(), QStringLiteral("version"));
            EXPECT_EQ(e.value().toString(), QString::fromLatin1(version));
        }
    }
}

TEST(PrivacyAcknowledgementTest, only_the_current_version_counts)
{
    TenantTestStore store;
    store.seedAll(recordPath("u1"), {{QStringLiteral("2025-01-01a_alt"), {{"version", "2025-01-01a_alt"}}}});
    FixedSession sessions(personOf("u1"));
    EXPECT_FALSE(runTask(PrivacyAcknowledgementRepository(store, sessions).isAcknowledged()));
}

TEST(PrivacyAcknowledgementTest, a_version_is_acknowledged_once_per_person)
{
    // The store's server time, moved on by the test between the confirmations.
    DateTime now = DateTime::local(2024, 3, 31, 1, 30);
    TenantTestStore store([&] { return now; });
    FixedSession first(personOf("u1"));
    FixedSession colleague(personOf("u2"));
    PrivacyAcknowledgementRepository repository(store, first);

    runTask(repository.acknowledge());
    EXPECT_TRUE(runTask(repository.isAcknowledged()));
    EXPECT_FALSE(runTask(PrivacyAcknowledgementRepository(store, colleague).isAcknowledged()));

    const std::optional<VeylDocument> record = store.peek(recordPath("u1"), privacyNoticeVersion);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->data().value(u"version"), VeylValue(privacyNoticeVersion));
    const std::optional<DateTime> readAt = record->data().value(u"readAt").toTimestamp();
    ASSERT_TRUE(readAt) << "the server time is stored as a time";
    EXPECT_TRUE(readAt->isAtSameMomentAs(now));

    // A second confirmation an hour later.
    const DateTime firstReadAt = now;
    now = now.add(std::chrono::hours(1));
    runTask(repository.acknowledge());
    const std::optional<VeylDocument> again = store.peek(recordPath("u1"), privacyNoticeVersion);
    ASSERT_TRUE(again);
    const std::optional<DateTime> readAgain = again->data().value(u"readAt").toTimestamp();
    ASSERT_TRUE(readAgain);
    EXPECT_TRUE(readAgain->isAtSameMomentAs(firstReadAt)) << "the first confirmation time stays";
    EXPECT_EQ(store.sets, 1);
}

TEST(PrivacyAcknowledgementTest, without_a_session_both_operations_fail_before_reading)
{
    TenantTestStore store;
    FixedSession nobody(std::nullopt);
    PrivacyAcknowledgementRepository repository(store, nobody);
    EXPECT_THROW(runTask(repository.isAcknowledged()), StateError);
    EXPECT_THROW(runTask(repository.acknowledge()), StateError);
    EXPECT_EQ(store.reads + store.transactions, 0);
}

TEST(PrivacyAcknowledgementTest, store_failures_reach_the_caller)
{
    TenantTestStore store;
    FixedSession sessions(personOf("u1"));
    PrivacyAcknowledgementRepository repository(store, sessions);
    store.failReads = true;
    EXPECT_THROW(runTask(repository.isAcknowledged()), StateError);
    store.failTransactions = true;
    EXPECT_THROW(runTask(repository.acknowledge()), StateError);
}

} // namespace
} // namespace veyl
