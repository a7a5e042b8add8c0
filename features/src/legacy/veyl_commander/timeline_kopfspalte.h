#pragma once

#include "dispatch_timeline/timeline_geometrie.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
}

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::veyl_commander {

// The lane header column of the timeline's lane modes: per lane its name
// and, for a driver lane, the driver's state on the chosen day, whether the
// plan of that day was seen or confirmed, and the hours of train runs and
// guest travel in the loaded window. Pure reading of the raw day documents;
// the painted canvas draws what these return.

// Colours as 0xAARRGGBB.
inline constexpr quint32 kKopfHintergrund = 0xFF101018;
inline constexpr quint32 kKopfLinie = 0x1AFFFFFF;

// The first line of the driver block: the day's state.
struct KopfZustand {
    QString text;
    quint32 farbe = 0;
    bool operator==(const KopfZustand&) const = default;
};

// The plan mark after the state.
enum class KopfPlanArt { keine, bestaetigt, gesehen, nichtGesehen };
struct KopfPlanMarke {
    KopfPlanArt art = KopfPlanArt::keine;
    QString tooltip;
    bool operator==(const KopfPlanMarke&) const = default;
};

struct KopfFahrerBlock {
    KopfZustand zustand;
    KopfPlanMarke marke;
    double fahrtStunden = 0;
    double reiseStunden = 0;
};

// Colour and upper-case label of a day status ("urlaub" → "URLAUB", blue);
// any other text is its own label in grey. Shared by the roster layer's
// day boxes and the month grid.
KopfZustand tagesStatusAnzeige(const QString& status);

// The state of the chosen day; `tag` is none without a day document.
KopfZustand kopfTagesZustand(const VeylMap* tag);
// Confirmed beats seen; a day document without either is "not seen yet";
// no document, no mark. A stamp that does not read still counts, without
// its time in the tooltip.
KopfPlanMarke kopfPlanMarke(const VeylMap* tag);
// Hours of the reported runs of all days (day key → day document): whole
// minutes from departure to arrival; an arrival before the departure is the
// same wall-clock time on the next calendar day.
double kopfFahrtStunden(const VeylMap& tage);
// Hours of the guest journeys before and after the shifts of all days; the
// same journey (equal start and end) counts once per day document.
double kopfReiseStunden(const VeylMap& tage);
// "12.5h".
QString kopfStundenText(double stunden);

// The driver block of a lane, or none: not for "Unzugewiesen", locomotive or
// compact lanes, lanes without a driver record, or a driver without day
// documents in the window. Each lane reads its own driver's days (by user
// id), so two drivers of one name keep their own figures.
std::optional<KopfFahrerBlock> kopfFahrerBlock(const dispatch_timeline::Spur& spur,
                                               const QList<personnel_file::TrainDriver>& fahrer,
                                               const VeylMap* tageJeFahrer, const QDate& gewaehlterTag);

// ---- Last locations ----------------------------------------------------------
// Nothing on this desktop writes an employee's last location, so the view
// shows no location button; the reader of the accounts' "lastLocation" is
// kept for when something does.

// Account id → "lastLocation" map, for every account whose "lastLocation"
// is a map with a "lat" and a "lon" that are both present.
QMap<QString, VeylMap> standorteAus(const QList<VeylDocument>& konten);
// Equal when both hold the same accounts with equal "lat" and "lon".
bool standorteGleich(const QMap<QString, VeylMap>& alt, const QMap<QString, VeylMap>& neu);
// The web map's search page for a position ("…/maps/search/?api=1&query=lat,lon").
QString standortAdresse(double lat, double lon);

} // namespace veyl::veyl_commander
