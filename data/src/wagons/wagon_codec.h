#pragma once

#include "document/veyl_codec.h"

#include "rail/wagon.h"
#include "value/veyl_value.h"

#include <QStringList>

#include <optional>

namespace veyl {

// The stored form of a wagon of the shared wagon database ("wagons") and of
// each wagon inside a train list. The keys keep the German display names of
// the older wagon lists ("Wagennummer_RAW_11_DIGIT", "Gattung", "LüP", …).
// A document is unreadable only without a valid UIC number (VeylFieldError
// on "Wagennummer_RAW_11_DIGIT", "keine gueltige UIC-Fahrzeugnummer");
// every other field reads as absent when missing or malformed.
class WagonCodec final : public VeylCodec<rail::Wagon> {
public:
    static inline const QString kRawNumber = QStringLiteral("Wagennummer_RAW_11_DIGIT");

    rail::Wagon read(const VeylDocument& document) const override;
    // The number three times (11 digits under "Wagennummer_RAW_11_DIGIT" and
    // "wagennummer", the grouped form under "Wagennummer"), then every
    // member. An absent member is written as VeylDelete, so merging a wagon
    // into its document removes an outdated value instead of keeping it.
    VeylMap write(const rail::Wagon& wagon) const override;
    // The number without check digit, never none: saving always merges into
    // the wagon's own document.
    std::optional<QString> idOf(const rail::Wagon& wagon) const override;
};

const WagonCodec& wagonCodec();

// The keys of a wagon document that describe the wagon in one train and are
// never master data.
// A stored whole number as an int; none when absent or outside its range.
std::optional<int> storedWholeNumber(const std::optional<qint64>& value);

namespace KastelorFields {

// The 15 train-specific keys ("Gewicht Ladung", "Schadcodes", …).
const QStringList& trainSpecificKeys();
// The 41 keys that a merge of master data accepts, in their fixed order.
const QStringList& masterDataKeys();
// A copy of the map without the train-specific keys, in the given order.
VeylMap withoutTrainData(const VeylMap& map);

} // namespace KastelorFields

} // namespace veyl
