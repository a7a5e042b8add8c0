#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace veyl::reading {

enum class FuelKind { diesel, petrol, lpg, cng, electricity, adBlue };

QString toString(FuelKind kind);

// What a fuel receipt says, as far as it could be read. Every figure may be
// missing.
struct FuelReceipt {
    std::optional<QDate> date;
    std::optional<double> litres;
    std::optional<double> amount;          // euro
    std::optional<double> pricePerLitre;   // euro per litre
    bool priceFromReceipt = false;         // printed on the receipt, not derived
    std::optional<FuelKind> kind;

    // Date, litres, amount and price per litre all missing.
    bool isEmpty() const;

    // "FuelReceipt(<date>, <litres> l, <amount> EUR, <price> EUR/l, <kind>)",
    // for logs.
    QString toString() const;
    bool operator==(const FuelReceipt&) const = default;
};

// Reads the recognised lines of a German fuel receipt, so the fleet can
// check it against the logged refuelling. Every pattern is bounded or
// anchored; the work grows in proportion to the text.
class FuelReceiptParser {
public:
    FuelReceiptParser() = delete;

    // The receipt read from the lines in their order.
    static FuelReceipt parse(const QStringList& lines);

    // The fuel kind of a vehicle's fuel description (absent for none, for an
    // AdBlue text, and for a text that names no fuel).
    static std::optional<FuelKind> kindOfVehicle(const std::optional<QString>& text);
};

} // namespace veyl::reading
