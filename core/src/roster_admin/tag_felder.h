#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace veyl {
class VeylValue;
}

namespace veyl::roster_admin {

// The named key sets of a roster day document that dispatch and the
// employee share: what dispatch plans, what the system knows, and what a
// status plan may write. Built once, on first use.
namespace TagFelder {
// The eleven keys of the day's plan, in order: "dayStatus", the hotel and
// next-hotel fields, "showNextHotel", "remarks".
const QStringList& planTag();
// The fifteen keys of a shift's plan, in order: customer and phone,
// activity, place and DS100, contact and phone, remarks, planned start and
// end, duty start and end place, cancelled, service type, EVU customer.
const QStringList& planSchicht();
// Every day key the system knows.
const QSet<QString>& bekanntTag();
// Every shift key the system knows.
const QSet<QString>& bekanntSchicht();
// The day keys a status plan may write.
const QSet<QString>& planSchreibbar();
// The five billing keys of a day: per diem, expenses, attachments and the
// two per-diem flags.
const QStringList& abrechnung();

// The value a day plan key takes when the plan is empty ("none" for
// "dayStatus", no for "showNextHotel", else the empty text).
VeylValue leerTag(const QString& key);
// The value a shift plan key takes when the plan is empty (none for the
// times, places, DS100, service type and EVU customer, no for cancelled,
// else the empty text).
VeylValue leerSchicht(const QString& key);
} // namespace TagFelder

} // namespace veyl::roster_admin
