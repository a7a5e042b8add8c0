#pragma once

#include "roster_admin/time_off_request.h"

#include "day_document/day_status.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace veyl::roster_admin {

// What setting a day status writes into one day document. Planned only:
// the caller decides, shows and writes.
struct StatusTagPlan {
    QDate tag;
    // "yyyyMMdd".
    QString schluessel;
    // Writing `daten` changes the day.
    bool geaendert = false;
    // The stored day already had a shift with content (no document: no).
    bool hatSchichten = false;
    // The keys to merge over the day document; empty when nothing changes.
    VeylMap daten;
};

// Setting a day status over one day or a range of days, one day at a time.
namespace TagesstatusBereich {

// The plan for one day from its stored map (none: the day has no document).
// Entering vacation or sickness puts the standard times into an empty first
// shift, leaving them takes exactly those away; then the whole day is
// written, else only the status. The confirmation and the acknowledgement are
// always reset; a blank tenant id is not written. A stored map that does not
// read as a day fails with the reader's error.
StatusTagPlan planen(const QDate& tag, day_document::DayStatus status, const std::optional<QString>& tenantId,
                     const std::optional<VeylMap>& gespeichert);

// The calendar days from the first to the last, both included; empty when the
// last lies before the first.
std::vector<QDate> tage(const QDate& von, const QDate& bis);

} // namespace TagesstatusBereich

// The status of one employee on one day as the month editor shows it, with
// the kinds of the requests still waiting for that day.
struct TagesstatusAnzeige {
    day_document::DayStatus status = day_document::DayStatus::none;
    // In the order urlaub, wunschfrei, krank; each at most once.
    std::vector<RequestType> offeneArten;

    // Sickness (the stored status and waiting sick reports) only for a viewer
    // who may see it; for anyone else a sick day shows as a plain day.
    static TagesstatusAnzeige aus(const QList<TimeOffRequest>& antraege, bool krankSichtbar, const QString& userId,
                                  day_document::DayStatus gespeichert, const QDate& tag);
};

} // namespace veyl::roster_admin
