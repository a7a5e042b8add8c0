#include "async/veyl_stream_join.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace veyl;

namespace {

struct Joined {
    VeylStreamController<int> first;
    VeylStreamController<int> second;
    std::vector<int> sums;
    std::vector<std::string> errors;
    VeylSubscription subscription;

    void listen()
    {
        const auto stream = veylJoinStreams<int>({first.stream(), second.stream()}, [](const std::vector<int>& v) {
            if (v[0] < 0)
                throw std::runtime_error("negativ");
            return v[0] + v[1];
        });
        subscription = stream.listen([this](const int& sum) { sums.push_back(sum); },
                                     [this](std::exception_ptr error) {
                                         try {
                                             std::rethrow_exception(error);
                                         } catch (const std::exception& e) {
                                             errors.push_back(e.what());
                                         }
                                     });
    }
};

} // namespace

TEST(VeylStreamJoinTest, yields_only_once_every_source_has_delivered_then_on_every_value)
{
    Joined joined;
    joined.listen();
    joined.first.add(1);
    joined.first.add(2);
    EXPECT_TRUE(joined.sums.empty());
    joined.second.add(10);
    joined.first.add(3);
    joined.second.add(20);
    EXPECT_EQ(joined.sums, std::vector<int>({12, 13, 23}));
}

TEST(VeylStreamJoinTest, source_errors_and_combine_failures_become_errors_and_the_join_goes_on)
{
    Joined joined;
    joined.listen();
    joined.second.addError(std::make_exception_ptr(std::runtime_error("offline")));
    joined.second.add(1);
    joined.first.add(-1);
    joined.first.add(4);
    EXPECT_EQ(joined.errors, std::vector<std::string>({"offline", "negativ"}));
    EXPECT_EQ(joined.sums, std::vector<int>({5}));
}

TEST(VeylStreamJoinTest, cancelling_cancels_every_source)
{
    Joined joined;
    joined.listen();
    EXPECT_TRUE(joined.first.hasListener());
    EXPECT_TRUE(joined.second.hasListener());
    joined.subscription.cancel();
    EXPECT_FALSE(joined.first.hasListener());
    EXPECT_FALSE(joined.second.hasListener());
    joined.first.add(1);
    joined.second.add(2);
    EXPECT_TRUE(joined.sums.empty());
}
