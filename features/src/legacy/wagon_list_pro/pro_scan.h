#pragma once

#include "legacy/compat/bild_wahl.h"
#include "legacy/wagon_list_pro/geraete_wagenbestand.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

// What a photo scan is taken of; compared by identity only.
enum class ScanType {
    wagonNumber,
    wagonLength,
    revision,
    maxLoad,
    loadLimit,
    dangerousGoodsPlacard,
    brakeSwitch,
    brakeBlock,
    printedWagonList,
    document,
    vkmMarking,
    halterEmail,
};

// "ScanType." and the member name.
QString scanTypeText(ScanType type);

// What a photo scanner hands back: the photo, the user's wish for the AI
// service, and what the device read itself.
struct ScanErgebnis {
    std::optional<compat::GewaehlteDatei> image;
    bool useAi = false;
    std::optional<QString> number;
    std::optional<QString> gattung;
    bool doppeltBestaetigt = false;
    std::optional<QString> email;
    std::optional<QString> vkm;
    // The values of one inscription read on the device, under its data key
    // ("revisionData", "maxLoadData", "brakeData", "wagonLengthData",
    // "loadLimitData", "placardData", "brakeBlockData"), in the form of the
    // matching AI answer.
    QMap<QString, VeylMap> daten;
};

// The device's photo scanner (camera, framing, reading on the device).
// This desktop has none: nothing registers one in the legacy locator.
class VeylFotoScanner {
public:
    virtual ~VeylFotoScanner() = default;
    // None when the user cancels.
    [[nodiscard]] virtual QCoro::Task<std::optional<ScanErgebnis>> scannen(QPointer<QWidget> context, ScanType type,
                                                                           QStringList liste, bool mitKi) = 0;
};

// Opens the photo scanner and checks wagon numbers against the wagon stock.
class ProScan {
public:
    ProScan() = delete;

    static inline const QString kNichtVerfuegbar = QStringLiteral(
        "Den Bildscan gibt es auf diesem Gerät nicht - er braucht die Kamera und die Texterkennung des Telefons. "
        "Bitte die Werte von Hand eintragen.");

    // The scan's result, or none (cancelled, or no scanner: then the user is
    // told so first).
    [[nodiscard]] static QCoro::Task<std::optional<ScanErgebnis>> oeffnen(QPointer<QWidget> context, ScanType type,
                                                                          QStringList liste = {}, bool mitKi = true);
    // Without a scanner: tells the user for 5 seconds (replacing the message
    // on screen) and answers yes. With one: no, and shows nothing.
    static bool meldeFallsNichtVerfuegbar(QWidget* context);
    // The number check over the device's wagon stock when it is loaded, else
    // over the shared wagon collection; none without a store or session source.
    static std::optional<GeraeteWagenbestand::Pruefung> bestand();
};

} // namespace veyl::legacy::wagon_list_pro
