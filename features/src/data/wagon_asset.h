#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace veyl::data_files {

struct WagonAssetInfo {
    std::optional<DateTime> stand; // when the stock was taken
};

// The wagon stock shipped as "wagons_stand.json": {"wagen": {number: {fields}},
// "stand": ISO date-time}. The device's wagon stock copies it as its base.
struct WagonAsset {
    static constexpr const char* kFileName = "wagons_stand.json";

    WagonAssetInfo info;
    QMap<QString, VeylMap> wagen;

    static WagonAsset load(const QString& folder = {});
    // Anything but an object, or a wagon that is no object: VeylJsonError.
    static WagonAsset parse(const QByteArray& json);
};

// How an entry of the damage catalogue's data was made, stored as
// "clean-room" or "generiert-aus-struktur".
enum class Verfahren { cleanRoom, generiertAusStruktur };

namespace VerfahrenText {
// Exact text; anything else: VeylJsonError "Unbekanntes Verfahren: " + text.
Verfahren vonJson(const QString& text);
QString toJson(Verfahren verfahren);
} // namespace VerfahrenText

} // namespace veyl::data_files
