#pragma once

#include "dispatch/train_run.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::day_document {
class DayData;
}

namespace veyl::veyl_commander {

// What the planner's staff and locomotive lists show, and the responsive cell
// grid; pure rules, drawn by DriverStatusList, LocoStatusList and Raster.

enum class StatusFarbe { grau, blau, rot, gruen, orange, lila };

struct FahrerStatus {
    QString text;
    StatusFarbe farbe = StatusFarbe::grau;
    bool operator==(const FahrerStatus&) const = default;
};

// The day status of a driver card: no day, leave, sick, off, cancellation
// (with the distinct train numbers), the first shift's times, else no duty.
FahrerStatus fahrerTagesStatus(const day_document::DayData* tag);

// Whether the EU licence runs out within 90 days of `jetzt` (or already has).
bool lizenzLaeuftAb(const std::optional<DateTime>& gueltigBis, const DateTime& jetzt);

// The first five vehicle series, and whether there are more.
struct SerienTags {
    QStringList tags;
    bool mehr = false;
};
SerienTags serienTags(const QStringList& serien);

// One locomotive document as a record of its fields plus "id".
struct LokEintrag {
    VeylMap felder;
    QString nummerText() const;
    // "BR: <series> • <weight> t", missing values as "N/A" and "?".
    QString zeile() const;
};

// One line of the locomotive list.
struct LokZeile {
    enum class Art { ueberschrift, lok, hinweis, luecke };
    Art art = Art::lok;
    QString text;
    LokEintrag lok;
    // The train of the first run that uses the locomotive; none when free.
    std::optional<QString> zug;
};
// The own fleet (under "Eigene Flotte", only when there is one), a gap, then
// "Globaler Pool / Andere" with the first 20 others and a hint for the rest.
std::vector<LokZeile> lokZeilen(const QList<VeylMap>& loks, const QString& mandant,
                                const std::vector<dispatch::TrainRun>& fahrten);

// The responsive cell grid: for a width and at most `maxSpalten` columns,
// the first of m, 4 (when m is 5 or more) and 2 columns whose width is at
// least 180; when none fits, 2 columns, but never more than m.
struct RasterMass {
    int spalten = 1;
    int spaltenBreite = 0;
    bool operator==(const RasterMass&) const = default;
};
inline constexpr int kRasterAbstand = 16;
inline constexpr int kRasterMindestBreite = 180;
RasterMass rasterMass(int breite, int maxSpalten);
// The width of a cell spanning `spanne` columns; a span below 1 or above the
// column count takes the whole row.
int zellBreite(int spanne, const RasterMass& mass);

} // namespace veyl::veyl_commander
