#include "app/network_watch.h"

#include "errors/errors.h"

#include "fake_connectivity.h"
#include "run_task.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::FakeConnectivity;
using testing::runTask;

TEST(NetworkWatchTest, the_network_is_there_when_any_kind_is_not_none_or_the_question_fails)
{
    struct Case {
        QStringList kinds;
        bool fail;
        bool there;
    };
    const Case cases[] = {
        {{QStringLiteral("none")}, false, false},
        {{}, false, false},
        {{QStringLiteral("wifi")}, false, true},
        {{QStringLiteral("none"), QStringLiteral("mobile")}, false, true},
        {{QStringLiteral("none")}, true, true},
    };
    for (const Case& c : cases) {
        FakeConnectivity network;
        network.kinds = c.kinds;
        network.failCheck = c.fail;
        EXPECT_EQ(runTask(veylNetworkThere(network)), c.there) << c.kinds.join(',').toStdString() << c.fail;
    }
}

TEST(NetworkWatchTest, each_new_state_with_a_connection_calls_once_and_repeats_are_passed_over)
{
    FakeConnectivity network;
    QObject context;
    int calls = 0;
    ASSERT_TRUE(veylOnNetworkReturn(network, &context, [&calls] { ++calls; }));
    network.report({QStringLiteral("none")});
    EXPECT_EQ(calls, 0);
    network.report({QStringLiteral("wifi")});
    EXPECT_EQ(calls, 1);
    network.report({QStringLiteral("wifi")});
    EXPECT_EQ(calls, 1);
    // Another kind of connection is a new state.
    network.report({QStringLiteral("wifi"), QStringLiteral("ethernet")});
    EXPECT_EQ(calls, 2);
    network.report({QStringLiteral("none")});
    network.report({QStringLiteral("ethernet")});
    EXPECT_EQ(calls, 3);
}

TEST(NetworkWatchTest, the_first_reported_state_counts_when_it_has_a_connection)
{
    FakeConnectivity network;
    QObject context;
    int calls = 0;
    veylOnNetworkReturn(network, &context, [&calls] { ++calls; });
    network.report({QStringLiteral("mobile")});
    EXPECT_EQ(calls, 1);
}

TEST(NetworkWatchTest, without_change_reports_nothing_is_watched)
{
    FakeConnectivity network;
    network.offersChanges = false;
    QObject context;
    EXPECT_FALSE(veylOnNetworkReturn(network, &context, [] { FAIL(); }));
}

} // namespace
} // namespace veyl
