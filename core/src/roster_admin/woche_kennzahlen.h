#pragma once

#include "time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace veyl::day_document {
class DayData;
}

namespace veyl::roster_admin {

// Where a week lies against the reference time.
enum class WochenLage { vorbei, laufend, kommend };
// How far the days of a week are known: still being read, present, or the
// read of the days outside the loaded month failed.
enum class WochenDatenStand { laedt, geladen, fehler };

// "WochenLage.vorbei", "WochenDatenStand.laedt", …
QString toString(WochenLage lage);
QString toString(WochenDatenStand stand);

// The figures of one employee's roster week, Monday to Sunday, as the status
// line of the month editor shows them. Shifts and hours count only working
// days (no status) and leave out cancelled and standby shifts; a shift's
// time is its actual span when both actual times are recorded, else the
// planned one, with breaks of at least 15 minutes taken off, the same way
// the working-time notes reckon.
struct WochenKennzahlen {
    // The answer of a day source: the day document of that date, or null
    // when there is none. The pointer is read only during the call.
    using TagQuelle = std::function<const day_document::DayData*(const QDate&)>;

    QDate montag;
    // ISO week of the Monday.
    int kalenderwoche = 0;
    WochenLage lage = WochenLage::kommend;
    // Counted shifts, those whose work period has ended at the reference
    // time, and of those the ones with both actual times recorded.
    int schichten = 0;
    int schichtenBeendet = 0;
    int beendetMitIst = 0;
    Duration geplanteZeit = Duration::zero();
    Duration bisherZeit = Duration::zero();
    QList<QDate> freieTage;
    QList<QDate> wunschfreiTage;
    // Days with at least one standby shift, and the working time of those
    // shifts.
    QList<QDate> bereitschaftsTage;
    Duration bereitschaftsZeit = Duration::zero();

    // The figures of the week that holds `tag`, at the reference time `jetzt`.
    static WochenKennzahlen rechnen(const DateTime& jetzt, const QDate& tag, const TagQuelle& quelle);
    // The seven dates Monday to Sunday of the date's week.
    static QList<QDate> tageDerWoche(const QDate& tag);
    // A shift that the figures count as standby: its activity names a
    // standby (any case, blanks around ignored) or its service type is standby.
    static bool istBereitschaft(const QString& taetigkeit, bool dienstartBereitschaft);

    QDate sonntag() const { return montag.addDays(6); }
    bool operator==(const WochenKennzahlen&) const = default;
};

} // namespace veyl::roster_admin
