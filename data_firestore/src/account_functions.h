#pragma once

#include "time/date_time.h"

#include <functional>

namespace veyl::docdb {
class Database;
}
namespace veyl::identity {
class IdentityStore;
}
namespace veyl::functions {
class FunctionHost;
}

namespace veyl {

// The account functions of this installation, run in the function host over
// the database and the sign-in accounts, for callers whose user document
// gives a session with the owner role ("permission-denied" otherwise):
// - "kontoAnlegen" {"email", "password", "displayName"}: creates the sign-in
//   account and answers {"uid"}. The address and the password must pass the
//   administration's rules ("invalid-argument"); a taken address is
//   "already-exists". The login has no user document yet and so no access:
//   the caller writes that document next.
// - "kontoAnlegen" {"zuruecknehmen": uid}: takes back such a login when the
//   document step failed. A login whose user document names a tenant is a
//   finished account and is refused ("failed-precondition"); it is deleted
//   with "kontoLoeschen".
// - "kontoLoeschen" {"uid"}: removes the sign-in account with all its
//   sign-ins, so it cannot sign in again and the address is free, and then
//   marks the user document with "accountDeletedAt" (server time); the
//   profile stays for records and personnel files. Calling it again
//   finishes an interrupted deletion. The caller's own account and owner
//   accounts are refused.
// The database and the accounts must outlive the host.
void registerAccountFunctions(functions::FunctionHost& host, docdb::Database& db, identity::IdentityStore& accounts,
                              std::function<DateTime()> clock = &DateTime::now);

} // namespace veyl
