#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QTimer>

#include <memory>
#include <optional>

namespace veyl::compat {

// One pending or finished load that several callers wait for: the first
// caller starts the work, every later one awaits the same result. Held by
// shared pointer in a cache entry and by every waiter, so the signal that
// wakes the waiters outlives them (core/src/async/README.md, rule 8).
template <typename T>
class GeteilteLadung {
public:
    GeteilteLadung() { m_fertig.setSingleShot(true); }

    bool istFertig() const { return m_ergebnis.has_value(); }

    // Sets the result and wakes every waiter (once).
    void abschliessen(T ergebnis)
    {
        if (m_ergebnis)
            return;
        m_ergebnis = std::move(ergebnis);
        m_fertig.start(0);
    }

    // The result, at once when finished, else once abschliessen was called.
    static QCoro::Task<T> abwarten(std::shared_ptr<GeteilteLadung> ladung)
    {
        if (!ladung->m_ergebnis)
            co_await qCoro(&ladung->m_fertig, &QTimer::timeout);
        // A copy: QCoro moves from what co_return names.
        T kopie = *ladung->m_ergebnis;
        co_return kopie;
    }

private:
    std::optional<T> m_ergebnis;
    QTimer m_fertig;
};

} // namespace veyl::compat
