#pragma once

#include "brake_weight_calculator.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// The braked weight on wagon maps. A figure the wagon lacks (0 or
// unreadable) is taken from the wagon's master-data record when one is
// given; the load always comes from the wagon. Flags may be stored as
// booleans or as the texts "true"/"false" in any case.
class WagenBremsrechnung {
public:
    WagenBremsrechnung() = delete;

    // Action of bremseUmstellen that switches the brake off or on.
    static constexpr const char* kAus = "OFF";
    static constexpr const char* kUmschalten = "TOGGLE";

    static Bremsergebnis fuerWagen(const VeylMap& wagen, const VeylMap* stammdaten);
    // fuerWagen, with the braked weight written under "Bremsgewicht (berechnet)".
    static Bremsergebnis eintragen(VeylMap& wagen, const VeylMap* stammdaten);
    // "OFF" and "TOGGLE" switch the brake (and the cut-off marker of
    // "Sonstiges RID"); any other text switches a cut-off brake on and
    // becomes the wagon's own brake position. Then eintragen.
    static void bremseUmstellen(VeylMap& wagen, const QString& aktion, const VeylMap* stammdaten);
    // 0-based positions of the wagons whose brake is not cut off and lacks
    // its change-over weight; the cache maps the eleven digits to master data.
    static QList<int> ohneUmstellgewicht(const QList<VeylMap>& wagen, const QMap<QString, VeylMap>& cache);
};

} // namespace veyl::legacy::wagon_list_pro
