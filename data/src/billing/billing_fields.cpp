#include "billing_fields.h"

#include "document/veyl_field_error.h"

namespace veyl {

BillingMetadata BillingMetadata::copyWith(std::optional<DateTime> archivedAt, std::optional<QString> archivedBy,
                                          std::optional<QString> correctionReason) const
{
    BillingMetadata copy = *this;
    copy.archivedAt = archivedAt;
    copy.archivedBy = std::move(archivedBy);
    copy.correctionReason = std::move(correctionReason);
    return copy;
}

void BillingValues::set(const BillingField& field, const VeylValue& value)
{
    if (field.dateOnly && value.isTimestamp()) {
        const DateTime local = value.toTimestamp()->toLocal();
        m_map.insert(field.key, DateTime::utc(local.year(), local.month(), local.day()));
        return;
    }
    m_map.insert(field.key, value);
}

void BillingReader::wrongType(const BillingField& field, const QString& typeName, const VeylValue& found) const
{
    throw VeylFieldError(m_document.path(), m_document.id(), field.key, QStringLiteral("Erwartet ") + typeName, found);
}

void BillingReader::missing(const BillingField& field) const
{
    throw VeylFieldError(m_document.path(), m_document.id(), field.key, QStringLiteral("Pflichtfeld fehlt"));
}

} // namespace veyl
