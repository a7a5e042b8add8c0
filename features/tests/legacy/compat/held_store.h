#pragma once

#include "tenant_test_store.h"

#include <QCoroSignal>
#include <QTimer>

namespace veyl::testing {

// The counting store, with the answer to a read of one document id held
// until the gate opens (gate.start(0)): the document is read at once and
// handed over late, as an answer on its way over a slow network.
class HeldStore : public TenantTestStore {
public:
    QString heldId;
    QTimer gate;

    HeldStore() { gate.setSingleShot(true); }

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        const bool held = !heldId.isEmpty() && id == heldId;
        std::optional<VeylDocument> answer = co_await TenantTestStore::rawGet(std::move(path), std::move(id));
        if (held)
            co_await qCoro(&gate, &QTimer::timeout);
        co_return answer;
    }
};

} // namespace veyl::testing
