#pragma once

#include "logbook/logbook_outbox.h"

#include "collection/veyl_collection.h"
#include "errors/errors.h"
#include "json/veyl_json.h"

#include <QHash>
#include <QStringList>

#include <coroutine>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace veyl::logbook::fakes {

// The device storage in memory, counting writes; a switch makes writes fail.
class MemoryOutboxStorage : public LogbookOutboxStorage {
public:
    std::map<QString, std::variant<QString, QStringList>> values;
    int writes = 0;
    bool failWrites = false;

    std::optional<QString> readString(const QString& key) const override
    {
        const auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<QString>(it->second))
            return std::nullopt;
        return std::get<QString>(it->second);
    }
    void writeString(const QString& key, const QString& text) override
    {
        write();
        values[key] = text;
    }
    QStringList readList(const QString& key) const override
    {
        const auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<QStringList>(it->second))
            return {};
        return std::get<QStringList>(it->second);
    }
    void writeList(const QString& key, const QStringList& list) override
    {
        write();
        values[key] = list;
    }
    QStringList keys() const override
    {
        QStringList all;
        for (const auto& [key, _] : values)
            all.append(key);
        return all;
    }

private:
    void write()
    {
        if (failWrites)
            throw StateError(QStringLiteral("Geraetespeicher voll"));
        ++writes;
    }
};

// A signal that coroutines wait for until the test opens it.
class Gate {
public:
    bool open = true;
    void close() { open = false; }
    void release()
    {
        open = true;
        const std::vector<std::coroutine_handle<>> wake = std::exchange(m_waiting, {});
        for (std::coroutine_handle<> h : wake)
            h.resume();
    }

    struct Awaiter {
        Gate* gate;
        bool await_ready() const noexcept { return gate->open; }
        void await_suspend(std::coroutine_handle<> h) { gate->m_waiting.push_back(h); }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
    int waiting() const { return int(m_waiting.size()); }

private:
    std::vector<std::coroutine_handle<>> m_waiting;
};

// The server in memory. Saves and deletions wait at the gate, then fail as
// told or take effect; every call is counted.
class FakeRemote : public LogbookRemote {
public:
    enum class Failure { none, network, denied };

    QHash<QString, VeylMap> server;
    QStringList saves;   // ids in the order the uploads started
    QStringList removes;
    int liveReads = 0;
    Failure failure = Failure::none;
    bool failLiveRead = false;
    bool failFetch = false;
    QString deniedText = QStringLiteral("[permission-denied] Missing or insufficient permissions.");
    Gate gate;

    QCoro::Task<QList<VeylRecord>> fetchAll() override { return fetchAllOf(this); }
    QCoro::Task<std::optional<VeylMap>> readLive(QString id) override { return readLiveOf(this, std::move(id)); }
    QCoro::Task<void> save(QString id, VeylMap data) override { return saveOf(this, std::move(id), std::move(data)); }
    QCoro::Task<void> remove(QString id) override { return removeOf(this, std::move(id)); }

private:
    void fail() const
    {
        if (failure == Failure::network)
            throw StateError(QStringLiteral("[unavailable] Netz weg"));
        if (failure == Failure::denied)
            throw StateError(deniedText);
    }
    static QCoro::Task<QList<VeylRecord>> fetchAllOf(FakeRemote* self)
    {
        if (self->failFetch)
            throw StateError(QStringLiteral("[unavailable] offline"));
        QList<VeylRecord> all;
        for (auto it = self->server.cbegin(); it != self->server.cend(); ++it)
            all.append({it.key(), it.value()});
        std::sort(all.begin(), all.end(), [](const VeylRecord& a, const VeylRecord& b) { return a.id < b.id; });
        co_return all;
    }
    static QCoro::Task<std::optional<VeylMap>> readLiveOf(FakeRemote* self, QString id)
    {
        ++self->liveReads;
        if (self->failLiveRead)
            throw StateError(QStringLiteral("[unavailable] offline"));
        if (!self->server.contains(id))
            co_return std::nullopt;
        co_return self->server.value(id);
    }
    static QCoro::Task<void> saveOf(FakeRemote* self, QString id, VeylMap data)
    {
        self->saves.append(id);
        co_await self->gate.wait();
        self->fail();
        self->server.insert(id, data);
    }
    static QCoro::Task<void> removeOf(FakeRemote* self, QString id)
    {
        self->removes.append(id);
        co_await self->gate.wait();
        self->fail();
        self->server.remove(id);
    }
};

inline VeylMap trip(const char* id, const char* updatedAt = nullptr, int km = 10)
{
    VeylMap map{{QStringLiteral("id"), QString::fromUtf8(id)}, {QStringLiteral("startKm"), km}};
    if (updatedAt)
        map.insert(QStringLiteral("updatedAt"), QString::fromUtf8(updatedAt));
    return map;
}

inline QStringList idsOf(const QList<VeylMap>& records)
{
    QStringList ids;
    for (const VeylMap& record : records)
        ids.append(record.value(u"id").toText());
    return ids;
}

} // namespace veyl::logbook::fakes
