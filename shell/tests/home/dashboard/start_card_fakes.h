#pragma once

#include "home/start_cards/readers/home_readers.h"

#include "errors/errors.h"

#include <QList>

#include <memory>
#include <optional>
#include <utility>

namespace veyl::testing {

using start_cards::readers::HomeReaders;
using start_cards::readers::RosterDays;
using start_cards::readers::SavedWagonList;

// Roster days handed out from memory, or a failure.
class FakeRoster : public start_cards::readers::RosterDayReader {
public:
    QCoro::Task<RosterDays> ladeZeitraum(QDate from, QDate to) override
    {
        calls.append({from, to});
        if (fail)
            throw StateError(QStringLiteral("offline"));
        RosterDays result;
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            if (it.key() >= from && it.key() < to)
                result.insert(it.key(), it.value());
        co_return result;
    }

    RosterDays days;
    bool fail = false;
    QList<std::pair<QDate, QDate>> calls;
};

class FakeChats : public start_cards::readers::ChatListReader {
public:
    VeylStream<QList<VeylRecord>> watchMine() override { return controller.stream(); }
    QString ownId() const override { return QStringLiteral("me"); }
    VeylStreamController<QList<VeylRecord>> controller;
};

class FakeWagonLists : public start_cards::readers::WagonListReader {
public:
    VeylStream<QList<SavedWagonList>> gespeicherteListen(bool isReceived, std::optional<int> max) override
    {
        received = isReceived;
        limit = max;
        return controller.stream();
    }
    VeylStreamController<QList<SavedWagonList>> controller;
    std::optional<bool> received;
    std::optional<int> limit;
};

class FakeVehicles : public start_cards::readers::MyVehicleReader {
public:
    VeylStream<QList<VeylRecord>> watchMine() override { return controller.stream(); }
    VeylStreamController<QList<VeylRecord>> controller;
};

struct FakeSources {
    std::shared_ptr<FakeRoster> roster = std::make_shared<FakeRoster>();
    std::shared_ptr<FakeChats> chats = std::make_shared<FakeChats>();
    std::shared_ptr<FakeWagonLists> wagonLists = std::make_shared<FakeWagonLists>();
    std::shared_ptr<FakeVehicles> vehicles = std::make_shared<FakeVehicles>();
    bool signedIn = true;

    HomeReaders readers()
    {
        HomeReaders r;
        r.signedIn = [this] { return signedIn; };
        r.roster = roster;
        r.chats = chats;
        r.wagonLists = wagonLists;
        r.vehicles = vehicles;
        return r;
    }
};

} // namespace veyl::testing
