#include "async/veyl_stream.h"

#include <gtest/gtest.h>

using namespace veyl;

TEST(VeylStreamTest, listeners_get_values_until_they_cancel)
{
    VeylStreamController<int> controller;
    std::vector<int> a, b;
    auto subA = controller.stream().listen([&](const int& v) { a.push_back(v); });
    {
        auto subB = controller.stream().listen([&](const int& v) { b.push_back(v); });
        controller.add(1);
    }
    controller.add(2);
    subA.cancel();
    controller.add(3);
    EXPECT_EQ(a, std::vector<int>({1, 2}));
    EXPECT_EQ(b, std::vector<int>({1}));
    EXPECT_FALSE(controller.hasListener());
}

TEST(VeylStreamTest, a_listener_cancelled_during_delivery_is_not_called)
{
    VeylStreamController<int> controller;
    VeylSubscription second;
    int secondCalls = 0;
    auto first = controller.stream().listen([&](const int&) { second.cancel(); });
    second = controller.stream().listen([&](const int&) { ++secondCalls; });
    controller.add(1);
    EXPECT_EQ(secondCalls, 0);
}

TEST(VeylStreamTest, map_turns_thrown_failures_into_errors)
{
    VeylStreamController<int> controller;
    int errors = 0;
    std::vector<int> seen;
    auto sub = controller.stream()
                   .map([](const int& v) {
                       if (v < 0)
                           throw std::runtime_error("negative");
                       return v * 2;
                   })
                   .listen([&](const int& v) { seen.push_back(v); }, [&](std::exception_ptr) { ++errors; });
    controller.add(2);
    controller.add(-1);
    EXPECT_EQ(seen, std::vector<int>({4}));
    EXPECT_EQ(errors, 1);
}

TEST(VeylStreamTest, first_and_last_listener_hooks)
{
    VeylStreamController<int> controller;
    int starts = 0, stops = 0;
    controller.setOnFirstListen([&] { ++starts; });
    controller.setOnLastCancel([&] { ++stops; });
    auto a = controller.stream().listen([](const int&) {});
    auto b = controller.stream().listen([](const int&) {});
    a.cancel();
    EXPECT_EQ(stops, 0);
    b.cancel();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
}
