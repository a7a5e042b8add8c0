#pragma once

#include "legacy/wagon_list_pro/pro_scan.h"
#include "legacy/wagon_list_pro/scan_flow_runner.h"
#include "legacy/wagon_list_pro/wagen_scan_uebernahme.h"

#include "value/veyl_value.h"

#include <QString>

#include <memory>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

class WagonAiService;

// The example drawings of the guided scan's dialogs, one per inscription.
enum class AnschriftBild {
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

// One step as the guided scan's dialogs show it: title, where on the wagon
// the inscription is found, the icon (a name of the icon font) and the
// example drawing.
struct ScanSchritt {
    QString titel;
    QString fundort;
    QString symbol;
    AnschriftBild bild = AnschriftBild::wagennummer;

    bool operator==(const ScanSchritt&) const = default;
};

// What the guided scan knows of one inscription: the step's title and where
// it is found, and how it is read (scan kind, data key of values read on the
// device, start of the failure message). The wagon number and the keeper
// marking are not read by the inscription scan: they have no scan kind.
struct AnschriftEintrag {
    QString titel;
    QString fundort;
    std::optional<ScanType> scanTyp;
    QString datenSchluessel;
    QString fehlerText;
};

class AnschriftKatalog {
public:
    AnschriftKatalog() = delete;

    static AnschriftEintrag eintrag(Anschrift anschrift);
    // The step's description for the dialogs.
    static ScanSchritt schritt(Anschrift anschrift);
    // "Anschrift." and the member name.
    static QString text(Anschrift anschrift);
    // The short text of read values shown for confirmation ("21,3 t,  22,9 kN").
    static QString beschreibe(Anschrift anschrift, const VeylMap& werte);
    // The wagon AI service's question for the inscription, bound to the
    // service (scan_ki_anbindung). The wagon number and the keeper marking
    // are not read by the scan flow: a StateError.
    static ScanFlowRunner::KiLeser kiLeser(Anschrift anschrift, std::shared_ptr<WagonAiService> dienst);
};

} // namespace veyl::legacy::wagon_list_pro
