#pragma once

#include "identity/identity.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace veyl {

// The named clean-ups that run around every sign-out, so that no data of one
// user stays on the device for the next. Services register theirs at
// start-up; the registries live for the whole process. Registering a name a
// second time replaces its operation and keeps its place.
class VeylSignOutCleanup {
public:
    using Cleanup = std::function<QCoro::Task<void>(std::optional<VeylSession>)>;

    // Runs before the sign-in service signs out (the user can still read and write).
    static Cleanup registerCleanup(const QString& name, Cleanup cleanup);
    // Runs after the sign-out.
    static Cleanup registerAfterSignOut(const QString& name, Cleanup cleanup);

    // Each clean-up in order, one after the other; without a session nothing
    // runs. A failing clean-up is printed and the next one runs.
    [[nodiscard]] static QCoro::Task<void> run(std::optional<VeylSession> session);
    [[nodiscard]] static QCoro::Task<void> runAfterSignOut(std::optional<VeylSession> session);

    // The registered names in order (for diagnostics and tests).
    static QStringList names();
    static QStringList namesAfterSignOut();

    // A clean-up that counts as done when it has not finished in time.
    static Cleanup withTimeLimit(Cleanup cleanup, std::chrono::milliseconds limit);
};

} // namespace veyl
