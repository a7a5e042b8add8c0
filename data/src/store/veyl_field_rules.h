#pragma once

#include "collection/veyl_collection.h"

#include "identity/identity.h"
#include "value/veyl_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {

// The access rules that the store applies on every write path, against the
// document as stored in the same transaction; without them the collection
// rules alone would leave privileged data open.
//
// Field rules: who may change which fields of the two collections whose
// documents make the session itself, "users" (roles, locks, validity,
// termination and deletion marks, and the tenant the session belongs to:
// "tenantId" and "customerId") and "tenants" (feature switches, roster,
// sharing, letterhead, privacy and payroll settings, the operator's switches
// and partner links). Both are writable by everyone by their collection
// rule, so without these rules any user could grant himself roles, move into
// another tenant or switch on his tenant's features.
//
// Records kept as created: acknowledgements (of regulations, roster
// changes and the privacy notice), payroll receipts and the archived
// billing originals are proof of what was known, paid or issued at a time.
// The program creates them and never changes or removes them. An
// acknowledgement is created only by the person himself: under an id that
// begins with his user id and "_", naming him in "userId" (a privacy
// acknowledgement lies under his own user document), never through a
// narrowed session.
//
// Reading: a tenant document (names, bank data, tax ids, switches, partner
// links) is read only by its own tenant's sessions and the operator.
//
// Recipients' documents: a shift paper is created, changed, removed and
// read by the office (admin, dispatcher, owner); its recipient ("userId")
// reads it and sets "readAt" once, to the server's time, while it is in
// place (not "pending"); nobody else touches it.
//
// Swap records: the details of a shift swap are written and removed by the
// planning office (admin, dispatcher, owner) and by the swap's two people
// only. A new record names its writer as "offererId"; a colleague becomes
// the taker of an untaken swap by naming himself as "takerId", and only the
// taker gives the take back (removes "takerId"); nobody but the office
// changes the offerer or names another taker. A writer without session (the
// repositories' own transactions, the retention sweep) is not checked.
//
// Operator collections: the shared list of approved operating points is
// written by the owner role only, though everyone reads it.
//
// Collections of tenants that opted in: the shared damage history carries
// what a tenant decided to share with all others, so only a tenant whose
// document holds the switch "shareDamageHistory" as exactly true writes or
// removes there. The check reads the tenant document in the same
// transaction as the write.
namespace VeylFieldRules {

// Whether some document of the collection falls under a rule.
bool governs(const VeylCollection& collection);
// Whether the document (id empty for a new id) falls under a rule: its
// writes need the stored document, read in the same transaction.
bool governs(const VeylCollection& collection, const QString& id);
// The governed collection whose documents lie at the collection path (as
// pathFor gives it for any session), none for a path without rules.
const VeylCollection* governedAt(const QString& path);
// Whether the collection path has rules (governedAt finds a collection).
bool governsPath(const QString& path);
// Whether the collection's rules depend on who writes (field rules,
// operator collections, tenant switches): a write without a session cannot
// be checked.
bool needsSession(const VeylCollection& collection);

// The switch of the tenant document that must be on before the session's
// tenant writes into the collection; none for collections without one.
std::optional<QString> tenantSwitchOf(const VeylCollection& collection);
// Refuses a write or removal into a collection with a tenant switch
// (VeylWriteDenied notMember, with the collection's rule) unless the
// session's tenant document (none when missing) holds the switch as exactly
// true. Nothing for other collections.
void checkTenantSwitch(const VeylCollection& collection, const std::optional<VeylMap>& tenant,
                       const VeylSession& session);

// Refuses a write of the map into the document (id empty for a document
// under a new id; stored none when missing) with VeylWriteDenied:
// missingRole (rule owner) for an operator collection written without the
// owner role; foreignDocument for a document the session may not touch at
// all (a narrowed session's employee's user document counts as someone
// else's) and for a new acknowledgement not of the session's own user;
// missingRole (with the rule of the field) for a field it may not change;
// writeOnce for a record kept as created that the map would change.
// A field counts as changed when the map would give it another value than
// the stored one (VeylDelete removes it, VeylServerTime always changes it),
// so writing a document back unchanged passes; a kept record is created
// freely when none is stored.
void checkWrite(const VeylCollection& collection, const QString& id, const std::optional<VeylMap>& stored,
                const VeylMap& map, const VeylSession& session);

// Refuses the removal of a stored document: it changes every field it
// holds, and a kept record is never removed (writeOnce).
void checkRemove(const VeylCollection& collection, const QString& id, const VeylMap& stored,
                 const VeylSession& session);

// The same for a writer without session (raw transactions): only the rules
// that do not depend on the writer, the denial names no roles; a new
// acknowledgement, which needs its writer, is refused (foreignDocument). A
// collection that needsSession must be refused by the caller before.
void checkWriteWithoutSession(const VeylCollection& collection, const QString& id,
                              const std::optional<VeylMap>& stored, const VeylMap& map);
void checkRemoveWithoutSession(const VeylCollection& collection, const QString& id, const VeylMap& stored);

// Whether the session may read the document of the collection: a tenant
// document only the own tenant's sessions and the owner role; every other
// document whenever its scope lets the session see it.
bool mayRead(const VeylCollection& collection, const QString& id, const VeylSession& session);

// Whether the session may read the stored document's data: for recipients'
// documents the office and the recipient only; true elsewhere.
bool mayReadDocument(const VeylCollection& collection, const VeylMap& data, const VeylSession& session);

// The rule a field of the collection falls under, none when any writer of
// the document may change it. For tables and tests.
const VeylWriteAccess* ruleOf(const VeylCollection& collection, const QString& field);

} // namespace VeylFieldRules
} // namespace veyl
