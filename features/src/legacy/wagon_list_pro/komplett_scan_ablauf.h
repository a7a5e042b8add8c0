#pragma once

#include "legacy/wagon_list_pro/anschrift_katalog.h"
#include "legacy/wagon_list_pro/scan_flow_runner.h"
#include "legacy/wagon_list_pro/wagen_scan_uebernahme.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

// The choice of the step dialog and of the preview dialog.
enum class ScanWahl { scannen, ueberspringen, beenden };
enum class VorschauWahl { uebernehmen, wiederholen, verwerfen };

// One step of a guided scan, made by the caller: either the flow reads the
// inscription and shows a preview whose acceptance `uebernehmen` files
// (yes: taken over, no: refused), or the step scans the wagon number itself
// and `ergebnis` gives the text shown afterwards.
struct KomplettScanSchritt {
    using Uebernehmen = std::function<bool(const VeylMap& werte, bool viaAi)>;

    Anschrift anschrift = Anschrift::wagennummer;
    std::function<QCoro::Task<void>()> scannen;
    std::function<std::optional<QString>()> ergebnis;
    Uebernehmen uebernehmen;

    static KomplettScanSchritt mitVorschau(Anschrift anschrift, Uebernehmen uebernehmen);
    static KomplettScanSchritt traegtSelbstEin(std::function<std::optional<QString>()> ergebnis,
                                               std::function<QCoro::Task<void>()> scannen);
};

// The dialogs of the guided scan; each gives none when closed without a choice.
// A run fills a missing one with the program's own (`standard`).
struct KomplettScanDialoge {
    // The step at `position` with the results so far.
    std::function<QCoro::Task<std::optional<ScanWahl>>(QPointer<QWidget>, QList<ScanSchritt>, int,
                                                       QList<std::optional<QString>>)>
        schritt;
    // What was read (the preview text) and whether the AI read it.
    std::function<QCoro::Task<std::optional<VorschauWahl>>(QPointer<QWidget>, ScanSchritt, QString, bool)> vorschau;
    // After a refused value: yes to scan the step again.
    std::function<QCoro::Task<bool>(QPointer<QWidget>, ScanSchritt)> verworfen;

    // KomplettScanDialog, ScanVorschauDialog and the question "Wert nicht
    // übernommen" (komplett_scan_dialog).
    static KomplettScanDialoge standard();
};

// Leads along the inscriptions of one wagon, one step after the other.
class KomplettScanAblauf {
public:
    KomplettScanAblauf() = delete;

    // The AI photo question of an inscription (the wagon AI service's).
    using KiLeserFuer = std::function<ScanFlowRunner::KiLeser(Anschrift)>;

    static inline const QString kAbgeschlossen = QStringLiteral("Komplett-Scan abgeschlossen - Wagen aufgenommen.");
    static inline const QString kNichtsUebernommen = QStringLiteral("Komplett-Scan beendet – nichts übernommen.");
    static inline const QColor kGruen{0x2E, 0x7D, 0x32};

    // Runs the steps in order. Ends at once, without a closing message, on
    // "beenden", a dialog closed without choice or a screen that is gone;
    // after the last step the closing message says whether any step
    // produced a result.
    [[nodiscard]] static QCoro::Task<void> starten(QPointer<QWidget> context, std::shared_ptr<const KiFehlerAuskunft> ki,
                                                   KiLeserFuer kiLeser, ScanFlowRunner::Fehler onError,
                                                   QList<KomplettScanSchritt> schritte,
                                                   ScanFlowRunner::Beschaeftigt onBusy,
                                                   KomplettScanDialoge dialoge = {});

    // The values read from one inscription with "_viaAi", or none (nothing
    // read; the wagon number and the keeper marking are never read here).
    [[nodiscard]] static QCoro::Task<std::optional<VeylMap>> erfassen(QPointer<QWidget> context,
                                                                      std::shared_ptr<const KiFehlerAuskunft> ki,
                                                                      KiLeserFuer kiLeser, Anschrift anschrift,
                                                                      ScanFlowRunner::Fehler onError,
                                                                      ScanFlowRunner::Beschaeftigt onBusy);
};

} // namespace veyl::legacy::wagon_list_pro
