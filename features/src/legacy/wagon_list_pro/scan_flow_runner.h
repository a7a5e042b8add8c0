#pragma once

#include "legacy/compat/bild_wahl.h"
#include "legacy/wagon_list_pro/pro_scan.h"

#include "value/veyl_value.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace veyl {
class VeylAiError;
}

namespace veyl::legacy::wagon_list_pro {

// What the scan flow reads of the caller's wagon AI service after its
// question failed: the failure the question recorded, and the user's
// message for it. The wagon AI service answers both.
class KiFehlerAuskunft {
public:
    virtual ~KiFehlerAuskunft() = default;
    // The failure recorded by the last question; null after a success.
    virtual const VeylAiError* lastError() const = 0;
    // The user's message for a failure, without the leading "Error: ".
    virtual QString meldungFuer(const VeylAiError& failure) const = 0;
};

// The steps of one inscription scan.
class ScanFlowRunner {
public:
    ScanFlowRunner() = delete;

    // One of the wagon AI service's photo questions: the answer text, or a
    // failure text containing "Error".
    using KiLeser = std::function<QCoro::Task<QString>(compat::GewaehlteDatei foto)>;
    using Ergebnis = std::function<void(const VeylMap& werte, bool viaAi)>;
    using Fehler = std::function<void(std::exception_ptr failure)>;
    using Beschaeftigt = std::function<void(bool busy)>;

    static inline const QColor kRot{0xC6, 0x28, 0x28};

    // Opens the scanner; values the device read under `datenSchluessel` are
    // handed over as they are, otherwise the photo goes to `kiLeser` and its
    // JSON object is handed over (viaAi). A refusal of the AI (not on this
    // device, unavailable, not allowed, quota) is shown once as a red
    // message while the screen is still shown; every other failure goes to
    // `onError`. `onBusy` brackets the work after the scanner returned, yes
    // once and no once, also when a callback fails (its failure is passed on).
    [[nodiscard]] static QCoro::Task<void> run(std::shared_ptr<const KiFehlerAuskunft> ki, KiLeser kiLeser,
                                               Ergebnis onResult, QPointer<QWidget> context, QString logPrefix,
                                               QString datenSchluessel, Fehler onError, QString failureText,
                                               ScanType type, Beschaeftigt onBusy);

    // Yes for the AI failures the user is told about rather than shown as a
    // scan error.
    static bool istAblehnung(const VeylAiError* failure);
};

} // namespace veyl::legacy::wagon_list_pro
