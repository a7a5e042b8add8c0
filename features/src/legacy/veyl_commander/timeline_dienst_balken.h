#pragma once

#include "dispatch_timeline/timeline_geometrie.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::veyl_commander {

// The roster layer of the timeline's driver lanes: what each driver's roster
// day documents say about the window — one bar per shift, a small bar per
// run the driver reported, travel bars, a full-day box for a day status and
// a cancellation mark. Pure placement over the raw day documents; the
// painted canvas draws the items and opens the shift report on a tap.

enum class DienstElementArt { ausfallMarke, tagesStatus, schicht, gemeldeteFahrt, reise };

// Colours as 0xAARRGGBB.
inline constexpr quint32 kReiseFarbe = 0xFF80CBC4;
inline constexpr quint32 kDienstOrange = 0xFFFF9800;

// The 18 colours customers are told apart by; `kundenFarbe` picks one by a
// stable FNV-1a hash of the client name, the same on every pass.
quint32 kundenFarbe(const QString& kunde);

// The base colour of a shift bar (cancelled, service type, client, blue).
quint32 schichtGrundFarbe(const VeylMap& schicht, bool ausfall);

// One placed item of the layer, in the lane area's coordinates.
struct DienstElement {
    DienstElementArt art = DienstElementArt::schicht;
    dispatch_timeline::Rechteck lage;
    int spur = 0;
    QString spurName;
    // Day key of the day document the item comes from.
    QString tagesSchluessel;

    // Shift: base colour; reported run: fill; travel: the travel colour;
    // cancellation mark: orange. Day-status box: unused (the canvas takes
    // colour and label of `tagesStatus`).
    quint32 farbe = 0;
    // Reported run only.
    quint32 rahmenFarbe = 0;

    // Shift: "AUSFALL", the activity or "DIENST", upper-cased; reported run:
    // the train number or "???"; travel: "GAST VOR" / "GAST NACH";
    // cancellation mark: its caption; day-status box: empty.
    QString titel;
    // Shift: the client name; reported run: "from → to" for runs of more
    // than 20 minutes; travel: the route. Empty when there is none.
    QString zweiteZeile;
    // The day status of a day-status box.
    QString tagesStatus;

    bool ausfall = false;
    // Reported run: arrived more than 15 minutes after the planned arrival.
    bool verspaetet = false;
    // Train number (run) or client name (shift) struck through.
    bool durchgestrichen = false;

    QString tooltip;
    // A tap opens the shift report of `schicht` (the shift's map), with
    // `markierterZug` highlighted for a reported run.
    bool tippbar = false;
    VeylMap schicht;
    QString markierterZug;
};

struct DienstLage {
    DateTime fensterStart;
    double hourWidth = 140;
    double rowHeight = 85;
};

// The layer for the driver lanes. `tageJeFahrer`: user id → (day key → day
// document), in the order of the window's documents. Each lane shows the
// days of its own driver (`Spur::fahrerIndex`); "Unzugewiesen" and lanes
// without a driver or without days show nothing.
QList<DienstElement> dienstBalken(const QList<dispatch_timeline::Spur>& spuren, const VeylMap& tageJeFahrer,
                                  const QList<personnel_file::TrainDriver>& fahrer, const DienstLage& lage);

// At most one travel bar for a "travelBefore" / "travelAfter" map.
void reiseBalkenAnhaengen(QList<DienstElement>& elemente, const VeylValue* reise, int spur, const QString& spurName,
                          const QString& tagesSchluessel, bool davor, const DienstLage& lage);

// The cancellation mark over a lane's whole day. `ohneZeiten` are the
// cancelled shifts without times; when empty, the day was cancelled as a
// whole and all its shifts are considered.
DienstElement ausfallTagesMarkierung(const QList<VeylMap>& ohneZeiten, const VeylMap& tag, const QString& spurName,
                                     int spur, double tagLinks, const QString& tagesSchluessel,
                                     const DienstLage& lage);

} // namespace veyl::veyl_commander
