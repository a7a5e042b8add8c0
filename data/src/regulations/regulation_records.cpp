#include "regulation_records.h"

#include "collection/veyl_collections.h"

namespace veyl {

regulations::Regulation RegulationCodec::read(const VeylDocument& document) const
{
    regulations::Regulation regulation;
    regulation.id = document.id();
    regulation.title = document.requireString(QStringLiteral("title"));
    regulation.description = document.string(QStringLiteral("description")).value_or(QString());
    regulation.pdfUrl = document.string(QStringLiteral("pdfUrl")).value_or(QString());
    regulation.version = document.string(QStringLiteral("version")).value_or(QString());
    regulation.uploadedAt = document.timestamp(QStringLiteral("uploadedAt"));
    if (const std::optional<DateTime> validFrom = document.timestamp(QStringLiteral("validFrom"))) {
        const DateTime local = validFrom->toLocal();
        regulation.validFrom = QDate(local.year(), local.month(), local.day());
    }
    regulation.isVisible = document.boolean(QStringLiteral("isVisible")).value_or(true);
    regulation.acknowledgementRequired = document.boolean(QStringLiteral("acknowledgementRequired"));
    return regulation;
}

VeylMap RegulationCodec::write(const regulations::Regulation&) const
{
    throw StateError(QStringLiteral("Regelwerke schreibt nur die Regelwerk-Bibliothek."));
}

std::optional<QString> RegulationCodec::idOf(const regulations::Regulation&) const
{
    throw StateError(QStringLiteral("Regelwerke schreibt nur die Regelwerk-Bibliothek."));
}

const RegulationCodec& regulationCodec()
{
    static const RegulationCodec codec;
    return codec;
}

RegulationRepository::RegulationRepository(VeylStore* store, const VeylSessionSource* sessionSource)
    : VeylRepository<regulations::Regulation>(store, sessionSource, collections::regulations, &regulationCodec())
{
}

} // namespace veyl
