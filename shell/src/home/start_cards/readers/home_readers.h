#pragma once

#include "home/start_cards/readers/chat_list.h"
#include "home/start_cards/readers/my_vehicle.h"
#include "home/start_cards/readers/roster_days.h"
#include "home/start_cards/readers/saved_wagon_lists.h"

#include <functional>
#include <memory>

namespace veyl::start_cards::readers {

// Everything the start page's cards read, in one bundle: whether someone is
// signed in, and one reader per card. A member may be null; a card without
// its reader shows nothing, as it does when nobody is signed in.
struct HomeReaders {
    // Yes when a store is there and the session source has a session.
    std::function<bool()> signedIn;
    std::shared_ptr<RosterDayReader> roster;
    std::shared_ptr<ChatListReader> chats;
    std::shared_ptr<WagonListReader> wagonLists;
    std::shared_ptr<MyVehicleReader> vehicles;

    bool isSignedIn() const { return signedIn && signedIn(); }

    // The readers over the store and the session source (both kept by
    // pointer, so they must outlive the bundle; either may be null). The
    // wagon lists are read by the wagon-list features' facade, which
    // start-up sets; here they stay empty.
    static HomeReaders overStore(VeylStore* store, const VeylSessionSource* sessions);
};

} // namespace veyl::start_cards::readers
