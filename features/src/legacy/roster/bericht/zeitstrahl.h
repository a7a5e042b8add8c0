#pragma once

#include "time/date_time.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace veyl::day_document {
struct ShiftSpecificData;
enum class DayStatus;
} // namespace veyl::day_document

namespace veyl::legacy::roster::bericht {

// The lanes of a timeline, top to bottom; the declared order is the drawing
// order and the second sort key of segments.
enum class ZeitstrahlSpur { reise, dienst, zugfahrten, taetigkeiten, pausen };

// "Reise", "Dienst", "Zugfahrten", "Tätigkeiten", "Pausen / Standzeiten".
QString bezeichnung(ZeitstrahlSpur spur);
// The value name ("pausen").
QString name(ZeitstrahlSpur spur);
// "ZeitstrahlSpur.pausen".
QString textForm(ZeitstrahlSpur spur);

// The colour key of service kinds and of the bars inside a shift. The first
// seven are service kinds of a shift (only they have a light tint); `reise`
// to `standzeit` colour segments; `frei` is for callers that show days
// without duty. The declared order is the order of every legend.
enum class Farbschluessel {
    regeldienst,
    bereitschaft,
    gastfahrt,
    schulung,
    wartezeit,
    simulator,
    ausfall,
    reise,
    zugfahrt,
    taetigkeit,
    pause,
    standzeit,
    frei,
};

// Every key in declared order.
const std::vector<Farbschluessel>& alleFarbschluessel();
// AARRGGBB; regular duty is black, not a grey.
std::uint32_t argb(Farbschluessel key);
// The light tint of a service kind; none for the other keys.
std::optional<std::uint32_t> hellArgb(Farbschluessel key);
// The legend label ("Regeldienst", "Reise (An-/Abreise)", …).
QString bezeichnung(Farbschluessel key);
// "#" and the low 24 bits as six upper-case hex digits ("#BDBDBD").
QString hex(Farbschluessel key);
// The light tint in the same form; none without one.
std::optional<QString> hellHex(Farbschluessel key);
QString name(Farbschluessel key);
// "Farbschluessel.pause".
QString textForm(Farbschluessel key);

// The colour of a shift's service kind on a day of the given status:
// cancelled days and shifts are `ausfall`; a shift without service type is
// `bereitschaft` when its customer, activity or remark mentions it, else
// regular duty; otherwise by service type.
Farbschluessel fuerSchicht(const day_document::ShiftSpecificData& shift, day_document::DayStatus status);

// One bar of a timeline; `bis` lies after `von`.
struct ZeitstrahlSegment {
    ZeitstrahlSpur spur = ZeitstrahlSpur::dienst;
    Farbschluessel farbe = Farbschluessel::regeldienst;
    DateTime von;
    DateTime bis;
    QString text;

    // ZeitstrahlSegment(dienst, regeldienst, <von>–<bis>, "Regeldienst")
    QString toString() const;
    bool operator==(const ZeitstrahlSegment&) const = default;
};

// The timeline of one shift: its segments sorted by start and, for equal
// starts, by lane, and the hour axis they are drawn on. Pure data: all
// times are the day document's own, nothing is stored or shown here.
//
// A time entered without date change (a run 01:30 on the shift's first date,
// an end before its start) moves to the next day at the same clock time,
// as everywhere on the roster, so bars keep their clock times across a
// clock-change night; the axis itself runs in real hours.
class Zeitstrahl {
public:
    // Sorts a copy of the segments; the caller's list is not kept.
    explicit Zeitstrahl(std::vector<ZeitstrahlSegment> segmente = {});

    // The timeline of a shift on a day of the given status.
    static Zeitstrahl schicht(const day_document::ShiftSpecificData& shift, day_document::DayStatus status);
    // Appends the shift's plausible segments to `ziel` (the workbook's
    // timeline sheet builds its own list with it).
    static void segmenteAnhaengen(const day_document::ShiftSpecificData& shift, day_document::DayStatus status,
                                  std::vector<ZeitstrahlSegment>& ziel);

    const std::vector<ZeitstrahlSegment>& segmente() const { return m_segmente; }
    bool leer() const { return m_segmente.empty(); }

    // The keys and lanes that at least one segment uses, in declared order.
    std::vector<Farbschluessel> legende() const;
    std::vector<ZeitstrahlSpur> spuren() const;

    // The axis; StateError on an empty timeline (test `leer` first).
    DateTime beginn() const;
    DateTime ende() const;
    // `beginn` cut down to its full hour.
    DateTime achseVon() const;
    // `achseVon` plus whole hours reaching `ende`; at least one hour.
    DateTime achseBis() const;
    qint64 achsenMinuten() const;
    int stunden() const;
    // `achseVon` + i hours for i = 0 … stunden, both ends included.
    std::vector<DateTime> stundenMarken() const;
    // Whole minutes from `achseVon`, truncated toward zero; negative before it.
    qint64 minutenAb(const DateTime& zeit) const;

private:
    std::vector<ZeitstrahlSegment> m_segmente;
};

} // namespace veyl::legacy::roster::bericht
