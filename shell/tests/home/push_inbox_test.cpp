#include "home/push/veyl_push_inbox.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl {
namespace {

TEST(VeylPushInboxTest, take_gives_the_target_of_its_kind_only)
{
    auto& inbox = VeylPushInbox::instance();
    QSignalSpy spy(&inbox, &VeylPushInbox::changed);
    inbox.setTarget(VeylPushTarget{QStringLiteral("dienstplan"), QStringLiteral("20240331")});
    EXPECT_EQ(spy.count(), 1);

    EXPECT_EQ(inbox.take(QStringLiteral("chat")), std::nullopt);
    EXPECT_TRUE(inbox.target().has_value()) << "a target of another kind stays for its own page";
    EXPECT_EQ(spy.count(), 1);

    const auto taken = inbox.take(QStringLiteral("dienstplan"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->ziel, QStringLiteral("20240331"));
    EXPECT_FALSE(inbox.target().has_value());
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(inbox.take(QStringLiteral("dienstplan")), std::nullopt);
}

} // namespace
} // namespace veyl
