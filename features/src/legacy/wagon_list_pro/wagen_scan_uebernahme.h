#pragma once

#include "value/veyl_value.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

// The inscriptions of a freight wagon that the guided scan leads along, in
// the order of the walk.
enum class Anschrift {
    wagennummer,
    halter,
    leergewicht,
    maxLadung,
    laenge,
    lastwechsel,
    bremssohle,
    revision,
    gefahrgut,
};

// Files the values read from one inscription into a wagon map (display
// keys), after checking that they occur on a freight wagon; a refused value
// writes nothing at all. Never fails on bad values: unreadable numbers count
// as 0, missing texts as empty.
class WagenScanUebernahme {
public:
    WagenScanUebernahme() = delete;

    static inline const QString kIntervallNichtErkannt = QStringLiteral("Intervall nicht erkannt");
    // Where a revision whose interval could not be read keeps its last
    // revision and its marking (the next revision then stays empty).
    static inline const QString kLetzteRevision = QStringLiteral("Datum letzte Revision");
    static inline const QString kRevisionHinweis = QStringLiteral("Revision Hinweis");

    using Heute = std::function<QDate()>;

    // Yes when the entries were written. `heute` dates two-digit years
    // (default: the system's date).
    static bool inWagenMap(Anschrift anschrift, const VeylMap& werte, VeylMap& wagen, const Heute& heute = {});

    // A last revision read as "dd.MM.yyyy", else "dd.MM.yy"; a two-digit year
    // gets the century that puts it at most one year ahead of `heute`.
    static std::optional<QDate> letztesRevisionsdatum(const QString& gelesen, const QDate& heute);

    // "leerKg" in tonnes, rounded half away from zero to 100 kg.
    static double leergewichtTonnen(const VeylMap& werte);

    static bool _revision(const VeylMap& werte, VeylMap& wagen, const Heute& heute = {});
    static bool _bremstafel(const VeylMap& werte, VeylMap& wagen);
};

} // namespace veyl::legacy::wagon_list_pro
