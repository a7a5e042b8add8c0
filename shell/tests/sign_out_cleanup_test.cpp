#include "privacy/sign_out_cleanup.h"

#include "run_task.h"

#include <QCoroSignal>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;
using namespace std::chrono_literals;

namespace {

QStringList g_messages;

void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}

VeylSession sessionOf(const char* user)
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QString::fromLatin1(user)), {VeylRole::user});
}

} // namespace

TEST(SignOutCleanupTest, runs_in_registration_order_with_the_ending_session_and_survives_failures)
{
    QStringList ran;
    std::vector<std::optional<VeylSession>> seen;
    auto recorder = [&](const QString& name) {
        return [&ran, &seen, name](std::optional<VeylSession> s) -> QCoro::Task<void> {
            ran.append(name);
            seen.push_back(s);
            co_return;
        };
    };
    for (const char* name : {"push", "kalenderTelefon", "geraeteablagen", "dispoStartseite", "kalender", "kenntnisnahme"})
        VeylSignOutCleanup::registerCleanup(QString::fromLatin1(name), recorder(QString::fromLatin1(name)));
    // A failing clean-up is printed with its name; the rest still run.
    VeylSignOutCleanup::registerCleanup(QStringLiteral("geraeteablagen"),
                                        [&](std::optional<VeylSession>) -> QCoro::Task<void> {
                                            ran.append(QStringLiteral("geraeteablagen"));
                                            throw std::runtime_error("Platte voll");
                                            co_return;
                                        });
    g_messages.clear();
    const auto previous = qInstallMessageHandler(captureMessages);
    veyl::testing::runTask(VeylSignOutCleanup::run(sessionOf("u1")));
    qInstallMessageHandler(previous);

    const QStringList expected{QStringLiteral("push"),     QStringLiteral("kalenderTelefon"), QStringLiteral("geraeteablagen"),
                               QStringLiteral("dispoStartseite"), QStringLiteral("kalender"), QStringLiteral("kenntnisnahme")};
    EXPECT_EQ(ran, expected);
    // Replacing "geraeteablagen" kept its place.
    EXPECT_EQ(VeylSignOutCleanup::names().mid(0, 6), expected);
    for (const auto& s : seen)
        EXPECT_EQ(s, sessionOf("u1"));
    EXPECT_TRUE(g_messages.contains(QStringLiteral("Abmelden: Aufraeumen \"geraeteablagen\" gescheitert: Platte voll")))
        << g_messages.join(u'\n').toStdString();

    ran.clear();
    veyl::testing::runTask(VeylSignOutCleanup::run(std::nullopt));
    EXPECT_TRUE(ran.isEmpty());
}

TEST(SignOutCleanupTest, a_clean_up_over_its_time_limit_counts_as_done)
{
    // The clean-up waits for a gate that opens only when the test says so:
    // it cannot finish before the time limit, however slow the machine.
    QTimer gate;
    gate.setSingleShot(true);
    QStringList events;
    auto slow = VeylSignOutCleanup::withTimeLimit(
        [&](std::optional<VeylSession>) -> QCoro::Task<void> {
            co_await qCoro(&gate, &QTimer::timeout);
            events.append(QStringLiteral("clean-up finished"));
        },
        100ms);
    // Due long after the limit: the limit has to end the wait before it.
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&] { events.append(QStringLiteral("twenty times the limit")); });
    later.start(2s);
    veyl::testing::runTask(slow(sessionOf("u1")));
    events.append(QStringLiteral("counted as done"));
    EXPECT_EQ(events, QStringList{QStringLiteral("counted as done")}) << events.join(u'|').toStdString();

    // Let go, the clean-up still ends in the background; its late end changes nothing.
    gate.start(0);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return events.contains(QStringLiteral("clean-up finished")); }));
    later.stop();
    EXPECT_EQ(events, (QStringList{QStringLiteral("counted as done"), QStringLiteral("clean-up finished")}))
        << events.join(u'|').toStdString();

    auto quickFailure = VeylSignOutCleanup::withTimeLimit(
        [](std::optional<VeylSession>) -> QCoro::Task<void> {
            throw std::runtime_error("kaputt");
            co_return;
        },
        1s);
    EXPECT_THROW(veyl::testing::runTask(quickFailure(sessionOf("u1"))), std::runtime_error);
}
