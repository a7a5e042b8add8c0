#pragma once

#include "legacy/wagon_list_pro/komplett_scan_ablauf.h"
#include "legacy/wagon_list_pro/pro_scan.h"
#include "legacy/wagon_list_pro/scan_flow_runner.h"
#include "legacy/wagon_list_pro/wagon_number_recognition.h"

#include <functional>
#include <memory>

namespace veyl::legacy::wagon_list_pro {

class WagonAiService;

// One wagon AI service behind every seam of the scans: the wagon-number
// question, the photo question of each scan kind, the failure the scan flow
// reads after a question failed, and the guided scan's question per
// inscription. A hosting screen makes one with `ueber` and passes its parts
// on. Where the device has no AI the questions answer with the service's
// not-on-this-device text, and no gateway is asked (so no consent notice).
struct ScanKiAnbindung {
    std::shared_ptr<WagonAiService> dienst;
    std::shared_ptr<const KiFehlerAuskunft> auskunft;
    WagennummerKiFrage wagennummer;
    // The photo question of a scan kind; empty for a kind without one.
    std::function<ScanFlowRunner::KiLeser(ScanType)> fotoFrage;
    KomplettScanAblauf::KiLeserFuer kiLeserFuer;

    static ScanKiAnbindung ueber(std::shared_ptr<WagonAiService> dienst);
    // Over a service of its own.
    static ScanKiAnbindung neu();
};

// The service's photo question for a scan kind, bound to the service; empty
// for a kind the service has no photo question for.
ScanFlowRunner::KiLeser fotoFrageFuer(ScanType type, std::shared_ptr<WagonAiService> dienst);

} // namespace veyl::legacy::wagon_list_pro
