#pragma once

#include "value/veyl_value.h"

#include <QString>

namespace veyl::legacy::wagon_list_pro {

// Helpers over wagon maps: master-data records into display keys, values
// into what a JSON writer takes, and the brake cut-off marker of a remark.
class WagonDataUtils {
public:
    WagonDataUtils() = delete;

    // The marker of a cut-off brake in "Sonstiges RID", and the two older
    // markers that are still recognised and removed.
    static constexpr const char* kBrakeCutOffMarker = "Schad K+R1";
    static constexpr const char* kOlderMarkerLong = "Bremse aus! Schad K+R1";
    static constexpr const char* kOlderMarkerShort = "Bremse aus!";

    // A copy of the map whose display keys ("Max Ladung", "LüP", "Achsen",
    // "Datum Revision", …) hold the first usable of their alternative keys,
    // converted: numbers as numbers, texts trimmed. A value counts as usable
    // when its text is neither blank nor "null". The alternative keys stay.
    static VeylMap normalizeWagonData(const VeylMap& wagon);

    // For local drafts: times as ISO 8601 text, lists and maps converted
    // element by element, the store's write markers (server time, delete)
    // as "ServerTimestamp_Placeholder"; every other value unchanged, user
    // text included whatever it says.
    static VeylValue makeJsonEncodable(const VeylValue& value);

    // Whether the remark carries one of the markers, in any letter case.
    static bool containsBrakeCutOffMarker(const QString& text);
    // The trimmed remark with the marker added ("; " before it when the
    // remark is not empty; unchanged when a marker is there) or with every
    // marker and its separator removed, in any letter case.
    static QString toggleBrakeRemark(const QString& text, bool on);
};

} // namespace veyl::legacy::wagon_list_pro
