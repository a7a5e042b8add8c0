#include "home/start_cards/readers/home_readers.h"

#include "identity/identity.h"

namespace veyl::start_cards::readers {

HomeReaders HomeReaders::overStore(VeylStore* store, const VeylSessionSource* sessions)
{
    HomeReaders readers;
    readers.signedIn = [store, sessions] {
        return store != nullptr && sessions != nullptr && sessions->sessionOrNull().has_value();
    };
    readers.roster = std::make_shared<DienstplanDaten>(store, sessions);
    readers.chats = std::make_shared<StoreChatListReader>(store, sessions);
    readers.vehicles = std::make_shared<MyVehicleRepository>(store, sessions);
    return readers;
}

} // namespace veyl::start_cards::readers
