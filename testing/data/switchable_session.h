#pragma once

#include "identity/identity.h"

#include "async/veyl_stream.h"
#include "errors/errors.h"

#include <map>
#include <optional>

namespace veyl::testing {

// A session source whose session the test sets; every set() notifies the
// listeners, as a sign-in, sign-out or change of user would.
class SwitchableSession : public VeylSessionSource {
public:
    explicit SwitchableSession(std::optional<VeylSession> session = {}) : m_session(std::move(session)) {}

    void set(std::optional<VeylSession> session)
    {
        m_session = std::move(session);
        const auto listeners = m_listeners;
        for (const auto& [id, listener] : listeners)
            if (m_listeners.count(id))
                listener();
    }

    std::optional<VeylSession> sessionOrNull() const override { return m_session; }
    VeylSession requireSession() const override
    {
        if (!m_session)
            throw StateError(QStringLiteral("Niemand angemeldet"));
        return *m_session;
    }
    VeylSubscription onChanged(std::function<void()> listener) const override
    {
        const int id = m_nextListener++;
        m_listeners[id] = std::move(listener);
        return VeylSubscription([this, id] { m_listeners.erase(id); });
    }

private:
    std::optional<VeylSession> m_session;
    mutable std::map<int, std::function<void()>> m_listeners;
    mutable int m_nextListener = 0;
};

} // namespace veyl::testing
