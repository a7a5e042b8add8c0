#pragma once

#include "app/network_watch.h"

#include "errors/errors.h"

namespace veyl::testing {

// A connectivity whose state and change reports the test sets.
class FakeConnectivity : public VeylConnectivity {
public:
    QStringList kinds{kNone};
    bool failCheck = false;
    bool offersChanges = true;
    std::function<void(QStringList)> listener;

    QCoro::Task<QStringList> check() override
    {
        if (failCheck)
            throw StateError(QStringLiteral("kein Netzstatus"));
        co_return kinds;
    }
    bool subscribe(QObject*, std::function<void(QStringList)> onChange) override
    {
        if (!offersChanges)
            return false;
        listener = std::move(onChange);
        return true;
    }
    void report(QStringList next)
    {
        kinds = next;
        if (listener)
            listener(next);
    }
};

} // namespace veyl::testing
