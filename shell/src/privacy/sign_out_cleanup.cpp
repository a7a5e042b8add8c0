#include "sign_out_cleanup.h"

#include "log/shell_log.h"

#include "errors/failure_text.h"

#include <QCoroSignal>
#include <QTimer>

#include <memory>
#include <vector>

namespace veyl {

namespace {

struct Registry {
    std::vector<std::pair<QString, VeylSignOutCleanup::Cleanup>> entries;

    VeylSignOutCleanup::Cleanup put(const QString& name, VeylSignOutCleanup::Cleanup cleanup)
    {
        for (auto& e : entries) {
            if (e.first == name) {
                e.second = cleanup;
                return cleanup;
            }
        }
        entries.emplace_back(name, cleanup);
        return cleanup;
    }

    QStringList names() const
    {
        QStringList out;
        for (const auto& e : entries)
            out.append(e.first);
        return out;
    }
};

Registry& before()
{
    static Registry r;
    return r;
}

Registry& after()
{
    static Registry r;
    return r;
}

QCoro::Task<void> runRegistry(Registry& registry, QString prefix, std::optional<VeylSession> session)
{
    if (!session)
        co_return;
    // A copy: a clean-up may register further ones without disturbing this run.
    const auto entries = registry.entries;
    for (const auto& [name, cleanup] : entries) {
        std::exception_ptr failure;
        try {
            co_await cleanup(session);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            veylLogFailure(veylShellLog(), prefix + QStringLiteral(" \"") + name + QStringLiteral("\" gescheitert"), failure);
    }
}

} // namespace

VeylSignOutCleanup::Cleanup VeylSignOutCleanup::registerCleanup(const QString& name, Cleanup cleanup)
{
    return before().put(name, std::move(cleanup));
}

VeylSignOutCleanup::Cleanup VeylSignOutCleanup::registerAfterSignOut(const QString& name, Cleanup cleanup)
{
    return after().put(name, std::move(cleanup));
}

QCoro::Task<void> VeylSignOutCleanup::run(std::optional<VeylSession> session)
{
    return runRegistry(before(), QStringLiteral("Abmelden: Aufraeumen"), std::move(session));
}

QCoro::Task<void> VeylSignOutCleanup::runAfterSignOut(std::optional<VeylSession> session)
{
    return runRegistry(after(), QStringLiteral("Abmelden: Aufraeumen danach"), std::move(session));
}

QStringList VeylSignOutCleanup::names()
{
    return before().names();
}

QStringList VeylSignOutCleanup::namesAfterSignOut()
{
    return after().names();
}

VeylSignOutCleanup::Cleanup VeylSignOutCleanup::withTimeLimit(Cleanup cleanup, std::chrono::milliseconds limit)
{
    return [cleanup = std::move(cleanup), limit](std::optional<VeylSession> session) -> QCoro::Task<void> {
        struct State {
            bool finished = false;
            std::exception_ptr error;
        };
        auto state = std::make_shared<State>();
        // Fires when time is up, or at once when the clean-up finishes first.
        auto deadline = std::make_shared<QTimer>();
        deadline->setSingleShot(true);
        deadline->start(limit);
        auto work = [](Cleanup c, std::optional<VeylSession> s, std::shared_ptr<State> st,
                       std::shared_ptr<QTimer> t) -> QCoro::Task<void> {
            try {
                co_await c(std::move(s));
            } catch (...) {
                st->error = std::current_exception();
            }
            st->finished = true;
            t->start(0);
        };
        // When time is up the clean-up goes on in the background; its late
        // result is dropped.
        auto pending = work(cleanup, std::move(session), state, deadline);
        if (!state->finished)
            co_await qCoro(deadline.get(), &QTimer::timeout);
        if (state->finished && state->error)
            std::rethrow_exception(state->error);
    };
}

} // namespace veyl
