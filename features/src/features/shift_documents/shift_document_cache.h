#pragma once

#include "shift_documents/shift_document.h"

#include "identity/identity.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace veyl::shift_documents {

// The device copies of opened shift papers, so that a paper opens again
// without a download while its shift day lasts. The copies live in the
// program's private temporary folder under "schichtpapiere", one folder per
// tenant and user ("<tenant>_<user>"), in it one folder per copy named by
// its expiry in milliseconds since the epoch, "_" and the paper id, holding
// the one file under the paper's cleaned name. The expiry in the folder name
// is the whole index: nothing needs locking, and the sweep removes what has
// expired or does not follow the layout. The stored file stays the
// reference; nothing else is written under the root. The cache never
// raises: failures are logged and answered with none (or the count so far).
class ShiftDocumentCache {
public:
    // The cache root; throws when it cannot be had (a link in place of the
    // temporary folder, say).
    using Root = std::function<QString()>;
    using Clock = std::function<DateTime()>;

    // Seams for tests; production never changes them. An empty function
    // restores the default (the private temporary folder, the system clock).
    static void setRoot(Root root);
    static void setClock(Clock clock);

    static DateTime now();

    // The end of the paper's day (local midnight after it), or the shift end
    // when that is later; now when the day key is no real day.
    static DateTime keepUntil(const QString& dayKey, const std::optional<DateTime>& shiftEnd = std::nullopt);

    // Writes a copy that expires at keepUntil (now when that has passed, so a
    // past day's copy expires at once); the file's path, or none on failure.
    static std::optional<QString> write(const ShiftDocument& paper, const QByteArray& bytes,
                                        const VeylSession& session, const DateTime& keepUntil);
    // A live copy of the paper for the session's user; expired copies met on
    // the way are deleted.
    static std::optional<QString> find(const ShiftDocument& paper, const VeylSession& session);
    // Deletes, in every user folder of the device, every entry that has
    // expired or whose name carries no expiry; gives how many went. Files
    // directly under the root and emptied user folders stay.
    static int sweep();
    // The sweep, once per process (the first paper list starts it).
    static void sweepOncePerProcess();

    // Characters outside A-Z, a-z, 0-9, "_" and "-" become "_".
    static QString segment(const QString& text);
};

} // namespace veyl::shift_documents
