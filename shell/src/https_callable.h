#pragma once

#include "firebase_callables.h"

#include <QString>
#include <QUrl>

namespace veyl {

// The callable protocol of cloud functions over HTTPS, for an installation
// that talks to a functions server:
// POST <functions address>/<name> with {"data": payload}, the identity token
// as "Bearer" authorisation, and the answer {"result": …} or
// {"error": {"status", "message", "details"}}.
//
// Each call has its own network client, closed at the end with its
// connections. The time limit applies to sending the request, to waiting for
// the answer and to reading it, each; the answer body is capped at
// kMaxResponseBytes. Redirects are not followed (the token goes to the
// address given, nowhere else). Failures: VeylCallableFailure
// "unauthenticated" without a token (nothing is sent), the server's own code,
// "deadline-exceeded" ("Zeitueberschreitung."), "unavailable" ("Keine
// Verbindung." when no answer came, "HTTP <status>" for an answer that is
// neither a result nor an error), "resource-exhausted" ("Antwort zu gross.");
// an answer that is not UTF-8 raises a StateError.
namespace HttpsCallable {

// The largest answer a callable function can send.
inline constexpr qint64 kMaxResponseBytes = 10 * 1024 * 1024;

// "https://<region>-<project>.cloudfunctions.net"
QUrl functionsAddress(const QString& region, const QString& projectId);

// ArgumentError "functionsAddress" unless the address is https, or http to
// a loopback address (a server on this machine).
VeylCallable at(VeylTokenGetter tokens, QUrl functionsAddress, qint64 maxResponseBytes = kMaxResponseBytes);

} // namespace HttpsCallable

// The callable of a cloud project's functions in its region.
VeylCallable httpsCallable(VeylTokenGetter tokens, const QString& projectId, const QString& region);

} // namespace veyl
