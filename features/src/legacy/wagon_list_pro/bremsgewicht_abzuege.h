#pragma once

#include "rail/brake_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

// The brake position of the train in the timetable and the one set on a
// vehicle: core's positions under the wagon list's names.
using FahrplanBremsstellung = rail::TimetableBrakePosition;
using FahrzeugBremsstellung = rail::VehicleBrakePosition;

// "FahrplanBremsstellung.g", "FahrzeugBremsstellung.p".
QString toString(FahrplanBremsstellung stellung);
QString toString(FahrzeugBremsstellung stellung);

// The leading wagons of a heavy train that run in G, and the brakes they
// hold together.
struct BremsenInG {
    int anzahlWagen = 0;
    int anzahlBremsen = 0;

    // The explanation shown with the rule.
    QString begruendung() const;
    bool operator==(const BremsenInG&) const = default;
};

// The deductions of the brake rules on the wagon list: factors by position
// and train length (core's), the positions of the wagons, the leading brakes
// of heavy trains in G and the locomotive's braked weight. Weights in
// tonnes, lengths in metres; the locomotive is not part of the length.
class BremsgewichtAbzuege {
public:
    BremsgewichtAbzuege() = delete;

    // Trimmed and upper-cased: "G…" gives g, anything else (none too) p.
    static FahrplanBremsstellung fahrplanAus(const std::optional<QString>& text);
    static double faktor(FahrplanBremsstellung fahrplan, FahrzeugBremsstellung fahrzeug, double laenge);
    // One position per entry of `bremsen` (control valves per wagon); in a P
    // train above 1200 t the leading wagons holding five brakes run in G
    // unless they have their own position.
    static QList<FahrzeugBremsstellung> bremsstellungJeWagen(const QList<int>& bremsen, FahrplanBremsstellung fahrplan,
                                                             const QList<std::optional<QString>>& eigene,
                                                             double gewicht);
    static FahrzeugBremsstellung bremsstellungEinesWagens(FahrplanBremsstellung fahrplan, int index,
                                                          const std::optional<QString>& eigene, int wagenInG);
    static BremsenInG ersteBremsenInG(const QList<int>& bremsen);
    static double lokBremsgewicht(FahrplanBremsstellung fahrplan, double lokG, double lokP, double gewicht,
                                  double laenge);
};

} // namespace veyl::legacy::wagon_list_pro
