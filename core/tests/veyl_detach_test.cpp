// Tasks started without being awaited: failures reach the reporter while
// the context lives and are dropped quietly once it is gone.
#include "async/veyl_detach.h"

#include "errors/errors.h"

#include "run_task.h"

#include <QCoroSignal>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace veyl {
namespace {

struct Report {
    QString where;
    QString message;
};

// Waits for the gate, then fails with the text (or succeeds without one).
QCoro::Task<int> afterGate(QTimer* gate, QString failure, bool* finished)
{
    co_await qCoro(gate, &QTimer::timeout);
    *finished = true;
    if (!failure.isEmpty())
        throw StateError(failure);
    co_return 7;
}

QCoro::Task<void> failingAtOnce()
{
    throw StateError(QStringLiteral("sofort"));
    co_return;
}

class DetachTest : public ::testing::Test {
protected:
    DetachTest() { gate.setSingleShot(true); }

    VeylFailureReporter reporter()
    {
        return [this](const QString& where, std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const VeylError& e) {
                reports.push_back({where, e.message()});
            }
        };
    }

    void openGateAndWait(const bool& finished)
    {
        gate.start(0);
        ASSERT_TRUE(testing::waitUntil([&] { return finished; }));
        QCoreApplication::processEvents();
    }

    QTimer gate;
    std::vector<Report> reports;
};

TEST_F(DetachTest, a_failure_reaches_the_reporter_once_with_where_it_happened)
{
    QObject context;
    bool finished = false;
    detach(afterGate(&gate, QStringLiteral("kaputt"), &finished), &context, QStringLiteral("Laden"), reporter());
    EXPECT_TRUE(reports.empty());
    openGateAndWait(finished);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, QStringLiteral("Laden"));
    EXPECT_EQ(reports[0].message, QStringLiteral("kaputt"));
}

TEST_F(DetachTest, a_task_that_fails_before_its_first_suspension_is_reported_too)
{
    QObject context;
    detach(failingAtOnce(), &context, QStringLiteral("Start"), reporter());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, QStringLiteral("sofort"));
}

TEST_F(DetachTest, a_failure_after_the_context_is_gone_stays_silent)
{
    auto context = std::make_unique<QObject>();
    bool finished = false;
    detach(afterGate(&gate, QStringLiteral("kaputt"), &finished), context.get(), QStringLiteral("Laden"), reporter());
    context.reset();
    openGateAndWait(finished);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DetachTest, a_task_tied_to_no_context_always_reports)
{
    bool finished = false;
    detach(afterGate(&gate, QStringLiteral("kaputt"), &finished), nullptr, QStringLiteral("Beenden"), reporter());
    openGateAndWait(finished);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, QStringLiteral("Beenden"));
}

TEST_F(DetachTest, a_task_that_succeeds_runs_to_its_end_and_reports_nothing)
{
    QObject context;
    bool finished = false;
    detach(afterGate(&gate, QString(), &finished), &context, QStringLiteral("Laden"), reporter());
    openGateAndWait(finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace veyl
