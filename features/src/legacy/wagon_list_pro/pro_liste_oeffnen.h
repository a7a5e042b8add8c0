#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

class WagonListProPageState;

// Taking a stored list into the full editor and the header's load preset
// for all wagons: the rules without the page.
class ProListeOeffnen {
public:
    ProListeOeffnen() = delete;

    // A wagon record of a stored list in today's keys: "Gewicht Ladung"
    // (else "Ladung"), "Leergewicht" (else "Gewicht Wagen"), "LüP" (else
    // "Laenge"), "Feststellbremse kN" (else "kN") as numbers, 0 when missing;
    // "Max Ladung", from the master data of its number when the record has
    // none; "Achsen" a whole number, 4 when missing or unreadable; "Gattung"
    // a text. The older keys stay as they were.
    static VeylMap normalisieren(const VeylMap& wagen, const QMap<QString, VeylMap>& stammdaten);
    // Whether the wagons carry loads that differ from each other, so a
    // preset for all would overwrite loads entered one by one.
    static bool ladungenUnterschiedlich(const WagonListProPageState& z);
    // The question before the preset overwrites differing loads.
    static QString ladungFrage(int anzahl, double ladung);
};

// The load preset's "Setzen" and Enter: an empty field does nothing;
// differing loads are confirmed first. `bestaetigen` asks (title, text,
// confirm label); the program's confirmation dialog by default.
using LadungBestaetigen = std::function<QCoro::Task<bool>(QWidget*, QString, QString, QString)>;
[[nodiscard]] QCoro::Task<void> ladungFuerAlleSetzen(QPointer<QWidget> kontext, WagonListProPageState* z,
                                                     QString text, LadungBestaetigen bestaetigen = {});

} // namespace veyl::legacy::wagon_list_pro
