#pragma once

#include "home/shell_account.h"

#include <optional>

namespace veyl::testing {

// A shell account whose session the test sets; notifies on every change.
class FakeShellAccount : public VeylShellAccount {
public:
    std::optional<VeylSession> session;
    std::optional<QString> name;

    void setSession(std::optional<VeylSession> next)
    {
        session = std::move(next);
        Q_EMIT changed();
    }
    std::optional<VeylSession> sessionOrNull() const override { return session; }
    std::optional<QString> displayName() const override { return name; }
    bool restoredSession() const override { return true; }
    QCoro::Task<VeylAccountCheck> verifyAccount() override { co_return VeylAccountCheck::ok; }
    QCoro::Task<void> signOut() override
    {
        setSession(std::nullopt);
        co_return;
    }
    void dispose() override {}
};

} // namespace veyl::testing
