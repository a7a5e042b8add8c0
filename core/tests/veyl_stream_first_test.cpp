// The first value of a live read, awaited: at once or later, errors thrown,
// the read cancelled afterwards.
#include "async/veyl_stream_first.h"
#include "async/veyl_stream_once.h"

#include "errors/errors.h"

#include "run_task.h"

#include <QCoroTask>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl {
namespace {

QCoro::Task<int> firstOf(VeylStream<int> stream)
{
    auto first = veylFirstValue(std::move(stream));
    const int value = co_await first;
    co_return value;
}

TEST(VeylStreamFirstTest, a_value_given_on_listening_is_taken_at_once)
{
    EXPECT_EQ(testing::runTask(firstOf(veylStreamOf(7))), 7);
    EXPECT_EQ(testing::runTask(firstOf(VeylStream<int>())), 0) << "no stream: an empty value";
}

TEST(VeylStreamFirstTest, a_later_value_resumes_and_the_read_is_cancelled)
{
    VeylStreamController<int> controller;
    QTimer::singleShot(0, [&] {
        controller.add(3);
        controller.add(4);
    });
    EXPECT_EQ(testing::runTask(firstOf(controller.stream())), 3);
    EXPECT_FALSE(controller.hasListener());
}

TEST(VeylStreamFirstTest, the_streams_error_is_thrown)
{
    EXPECT_THROW(testing::runTask(firstOf(veylFailedStream<int>(std::make_exception_ptr(StateError(QStringLiteral("weg")))))),
                 StateError);
    VeylStreamController<int> controller;
    QTimer::singleShot(0, [&] { controller.addError(std::make_exception_ptr(ArgumentError(QStringLiteral("x")))); });
    EXPECT_THROW(testing::runTask(firstOf(controller.stream())), ArgumentError);
}

} // namespace
} // namespace veyl
