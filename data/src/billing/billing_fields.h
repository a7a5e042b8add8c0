#pragma once

#include "document/veyl_document.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>
#include <type_traits>

namespace veyl {

// A stored field of a billing record: its key, and whether it holds a
// calendar day only (written as UTC midnight of the local day, so the day
// survives every time zone).
struct BillingField {
    QString key;
    bool dateOnly = false;
};

// The bookkeeping marks every billing record carries besides its own fields.
// Archiving replaces deletion: an archived record keeps its data and names
// when, by whom and why it was taken out of use.
struct BillingMetadata {
    std::optional<DateTime> archivedAt;
    std::optional<QString> archivedBy;
    std::optional<QString> correctionReason;

    // A copy with the archive marks replaced.
    BillingMetadata copyWith(std::optional<DateTime> archivedAt, std::optional<QString> archivedBy,
                             std::optional<QString> correctionReason) const;

    bool operator==(const BillingMetadata&) const = default;
};

// The field map a billing codec writes.
class BillingValues {
public:
    // Puts the value under the field's key; a date-only field's date-time is
    // stored as UTC midnight of its local calendar day.
    void set(const BillingField& field, const VeylValue& value);
    const VeylMap& map() const { return m_map; }

private:
    VeylMap m_map;
};

// Typed reads of one stored billing document for the codecs' readers.
class BillingReader {
public:
    explicit BillingReader(const VeylDocument& document) : m_document(document) {}

    const VeylDocument& document() const { return m_document; }

    // None for a missing or null value. A date-only field gives local
    // midnight of the stored UTC calendar day; an integer is accepted where
    // a floating-point number is asked for. Anything else of the wrong kind:
    // VeylFieldError "Erwartet " and the expected type's name.
    template <typename T>
    std::optional<T> optional(const BillingField& field) const
    {
        const VeylValue& value = m_document.data().value(field.key);
        if (value.isNull())
            return std::nullopt;
        if constexpr (std::is_same_v<T, DateTime>) {
            if (value.isTimestamp()) {
                const DateTime stored = *value.toTimestamp();
                if (!field.dateOnly)
                    return stored;
                const DateTime utc = stored.toUtc();
                return DateTime::local(utc.year(), utc.month(), utc.day());
            }
        } else if constexpr (std::is_same_v<T, double>) {
            if (value.isNumber())
                return value.toDouble();
        } else if constexpr (std::is_same_v<T, qint64>) {
            if (value.isInt())
                return value.toInt();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value.isBool())
                return value.toBool();
        } else if constexpr (std::is_same_v<T, QString>) {
            if (value.isText())
                return value.toText();
        } else if constexpr (std::is_same_v<T, VeylMap>) {
            if (value.isMap())
                return value.toMap();
        } else if constexpr (std::is_same_v<T, VeylList>) {
            if (value.isList())
                return value.toList();
        } else {
            static_assert(std::is_same_v<T, VeylValue>, "BillingReader reads the kinds of stored values");
            return value;
        }
        wrongType(field, veylTypeName<T>(), value);
    }

    // As optional; a missing value is VeylFieldError "Pflichtfeld fehlt".
    template <typename T>
    T required(const BillingField& field) const
    {
        if (std::optional<T> value = optional<T>(field))
            return std::move(*value);
        missing(field);
    }

private:
    [[noreturn]] void wrongType(const BillingField& field, const QString& typeName, const VeylValue& found) const;
    [[noreturn]] void missing(const BillingField& field) const;

    const VeylDocument& m_document;
};

} // namespace veyl
