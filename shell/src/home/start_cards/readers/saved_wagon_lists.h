#pragma once

#include "async/veyl_stream.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl::start_cards::readers {

// A wagon list the user saved, as far as the start page shows it.
struct SavedWagonList {
    QString id;
    // None when the document has no readable "createdAt".
    std::optional<DateTime> createdAt;
    // The list's header entries ("zugnummer" or the older "zugNr", "von",
    // "nach", …).
    VeylMap header;
    int wagonCount = 0;

    bool operator==(const SavedWagonList&) const = default;
};

// The user's own saved wagon lists, live. The start page's wagon list card
// reads through this: the wagon-list features' storage facade implements
// it and start-up hands it over (VeylApplication::setWagonListReader), so
// the card and the editors read one way; tests hand it a fake.
class WagonListReader {
public:
    virtual ~WagonListReader() = default;

    // The lists of the signed-in user whose "isReceived" equals `received`,
    // newest first; with a limit only that many of the newest.
    virtual VeylStream<QList<SavedWagonList>> gespeicherteListen(bool received, std::optional<int> limit) = 0;
};

} // namespace veyl::start_cards::readers
