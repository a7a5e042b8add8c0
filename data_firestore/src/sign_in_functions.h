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

// The sign-in functions of this installation:
// - "anmeldungMelden" {"app", "appVersion", "appBuild", "platform",
//   "osVersion", "deviceModel", "deviceKind"}: any caller whose user
//   document gives a session records the state of his installation in
//   "users/<uid>/sign_in_states/<app>" with "lastSignInAt" (the time of the
//   report) and "lastOpenedOn" (its local day, "yyyy-MM-dd"). Texts are
//   cleaned and cut as the client does; an unknown application is
//   "invalid-argument". A user document with "signInReportObjection" true
//   stores nothing, whatever the client did.
// - "anmeldestaendeLesen" {"uids": at most 1000 texts}: the owner only;
//   answers {"konten": {uid: {"auth": {"lastSignInAt", "createdAt",
//   "disabled"} or {"missing": true}, "apps": {app: state}}}}. Ids that are
//   no path segment are left out. Times travel as ISO-8601 text in UTC.
// The database and the accounts must outlive the host.
void registerSignInFunctions(functions::FunctionHost& host, docdb::Database& db, identity::IdentityStore& accounts,
                             std::function<DateTime()> clock = &DateTime::now);

} // namespace veyl
