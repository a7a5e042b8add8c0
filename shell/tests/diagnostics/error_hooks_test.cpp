#include "diagnostics/veyl_error_hooks.h"
#include "diagnostics/veyl_error_reporter.h"

#include "collection/veyl_collections.h"
#include "prefs/preferences.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <stdexcept>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::waitUntil;

// A signed-in reporter over an in-memory store, installed as the process's
// error reporting. After every delivery it prints what the store now holds
// ("stored: <errorType> <source>"), which is all a child process that dies
// can tell its parent.
struct ReportingWorld {
    MemoryStore store;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::user})};
    prefs::MemoryPreferences preferences;
    ErrorReportRepository repository{store, sessions};
    std::unique_ptr<VeylErrorReporter> reporter;

    ReportingWorld()
    {
        VeylErrorReporter::Options options;
        options.networkProbe = []() -> QCoro::Task<bool> { co_return true; };
        auto delivery = [this](ErrorReportDraft draft) -> QCoro::Task<void> {
            co_await repository.report(draft);
            const auto owner = sessionOf("t1", "olga", {VeylRole::owner});
            const QList<VeylDocument> stored = co_await store.fetch(VeylQuery::of(collections::errorReports, owner));
            for (const VeylDocument& document : stored)
                std::fprintf(stderr, "stored: %s %s\n", qPrintable(document.data().value(u"errorType").toText()),
                             qPrintable(document.data().value(u"source").toText()));
            std::fflush(stderr);
        };
        reporter = std::make_unique<VeylErrorReporter>(delivery, sessions, PreferencesErrorReportStore(preferences), options);
        reporter->install();
        reporter->markReady();
        waitUntil([&] { return reporter->inFlight() == 0; });
    }
    ~ReportingWorld()
    {
        reporter.reset();
        VeylErrorHooks::setFrameworkHandler({});
        VeylErrorHooks::setPlatformHandler({});
    }
};

void throwRuntimeError()
{
    throw std::runtime_error("niemand faengt mich");
}

// Nobody above catches: std::terminate with the exception still current.
void throwOutOfNoexcept() noexcept
{
    volatile auto thrower = &throwRuntimeError;
    thrower();
}

class ErrorHooksDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ErrorHooksDeathTest, uncaught_exception_reaches_the_store_before_the_process_ends)
{
    EXPECT_DEATH(
        {
            ReportingWorld world;
            throwOutOfNoexcept();
        },
        "stored: std::runtime_error uncaught");
}

TEST_F(ErrorHooksDeathTest, qt_fatal_message_reaches_the_store_before_the_process_ends)
{
    EXPECT_DEATH(
        {
            ReportingWorld world;
            qFatal("Zustand kaputt");
        },
        "stored: QtFatalMsg uncaught");
}

TEST_F(ErrorHooksDeathTest, without_a_reporter_the_process_still_ends_as_before)
{
    EXPECT_DEATH(
        {
            VeylErrorHooks::installProcessHandlers();
            throwOutOfNoexcept();
        },
        "");
}

// An object whose event handler throws, as a slot or an override may.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::out_of_range("Zeile 12");
        return QObject::event(event);
    }
};

TEST(ErrorHooksTest, exception_from_an_event_handler_is_caught_and_reported)
{
    ReportingWorld world;
    ThrowingObject object;
    QEvent event(QEvent::User);
    const bool handled = VeylApplicationCore::guarded([&] { return QCoreApplication::sendEvent(&object, &event); },
                                                      "ThrowingObject", int(QEvent::User));
    EXPECT_FALSE(handled);
    ASSERT_TRUE(waitUntil([&] { return world.reporter->inFlight() == 0; }));
    const auto owner = sessionOf("t1", "olga", {VeylRole::owner});
    const QList<VeylDocument> stored = runTask(world.store.fetch(VeylQuery::of(collections::errorReports, owner)));
    ASSERT_EQ(stored.size(), 1);
    const VeylMap& data = stored[0].data();
    EXPECT_EQ(data.value(u"errorType").toText(), "std::out_of_range");
    EXPECT_EQ(data.value(u"source").toText(), "framework");
    EXPECT_EQ(data.value(u"library").toText(), "Qt event dispatch");
    EXPECT_EQ(data.value(u"topFrame").toText(), "ThrowingObject::event(QEvent::Type 1000)");
    EXPECT_FALSE(data.value(u"stack").toText().contains(u"Zeile")) << "the message never enters a report";
}

} // namespace
} // namespace veyl
