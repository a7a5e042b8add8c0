#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

class ProDaten;

// The look-ups of an edited wagon list: a wagon's master data (the cloud
// first, then the device stock, then the suggestion list), the master data
// of all wagons of a list, the stations from the shipped file, the shared
// collection and the tenant's own, and the dangerous goods of the RID list.
class WagenlisteNachschlagen {
public:
    WagenlisteNachschlagen() = delete;

    // At most this many master-data look-ups run at the same time.
    static constexpr int kGleichzeitig = 6;

    // Normalised master data with "Wagennummer_RAW_11_DIGIT" set, or none
    // for fewer than 11 digits or a wagon found nowhere.
    [[nodiscard]] static QCoro::Task<std::optional<VeylMap>> stammdaten(ProDaten daten, QString nummer,
                                                                        QList<VeylMap> vorschlaege);
    // Eleven digits → master data for every number found; each wagon asked once.
    [[nodiscard]] static QCoro::Task<QMap<QString, VeylMap>> stammdatenFuerAlle(ProDaten daten, QStringList nummern,
                                                                               QList<VeylMap> vorschlaege);
    // The merged stations; `frueh` gets the file's stations at once, before
    // the collections answer (not called when the file gives none).
    [[nodiscard]] static QCoro::Task<QList<VeylMap>> bahnhoefe(ProDaten daten,
                                                               std::function<void(QList<VeylMap>)> frueh);
    // The shipped RID list; empty when it is unreadable or no list.
    static QList<VeylMap> rid();

    // One station per short code ("B" trimmed, upper case; without one the
    // station is dropped), a later list's station replacing an earlier one
    // whole; sorted by the lower-case name in plain character order.
    static QList<VeylMap> zusammen(const QList<QList<VeylMap>>& listen);
};

} // namespace veyl::legacy::wagon_list_pro
