#include "locomotive_records.h"
#include "wagon_codec.h"

#include "collection/veyl_collections.h"

#include <limits>

namespace veyl {

namespace locomotive_fields {

const QString kLoknummer = QStringLiteral("Loknummer");
const QString kBaureihe = QStringLiteral("Baureihennummer");
const QString kAchsen = QStringLiteral("Anzahl der Achsen");
const QString kEigengewicht = QStringLiteral("Eigengewicht [t]");
const QString kEigengewichtKurz = QStringLiteral("Eigengew. [t]");
const QString kLaenge = QStringLiteral("Länge über Puffer [m,dm]");
const QString kBremsgewichtG = QStringLiteral("Bremsgewicht in G [t]");
const QString kBremsgewichtP = QStringLiteral("Bremsgewicht in P [t]");

template <typename T>
void insertPresent(VeylMap& map, const QString& key, const std::optional<T>& value)
{
    if (value)
        map.insert(key, VeylValue(*value));
}

} // namespace

rail::LocomotiveRecord LocomotiveRecordCodec::read(const VeylDocument& document) const
{
    rail::LocomotiveRecord record;
    record.id = document.id();
    record.locomotiveNumber = document.string(locomotive_fields::kLoknummer).value_or(QString());
    record.series = document.string(locomotive_fields::kBaureihe).value_or(QString());
    if (record.locomotiveNumber.isEmpty() && record.series.isEmpty()) {
        throw VeylFieldError(document.path(), document.id(), locomotive_fields::kLoknummer,
                             QStringLiteral("weder Loknummer noch Baureihe"),
                             document.has(locomotive_fields::kLoknummer) ? std::optional<VeylValue>(document.data().value(locomotive_fields::kLoknummer))
                                                      : std::nullopt);
    }
    record.axles = storedWholeNumber(document.integer(locomotive_fields::kAchsen));
    record.tare = document.firstOf<double>({locomotive_fields::kEigengewicht, locomotive_fields::kEigengewichtKurz}, &VeylDocument::number);
    record.lengthOverBuffers = document.number(locomotive_fields::kLaenge);
    record.brakedWeightG = document.number(locomotive_fields::kBremsgewichtG);
    record.brakedWeightP = document.number(locomotive_fields::kBremsgewichtP);
    return record;
}

VeylMap LocomotiveRecordCodec::write(const rail::LocomotiveRecord& record) const
{
    VeylMap map;
    map.insert(locomotive_fields::kLoknummer, record.locomotiveNumber);
    map.insert(locomotive_fields::kBaureihe, record.series);
    locomotive_fields::insertPresent(map, locomotive_fields::kAchsen, record.axles);
    locomotive_fields::insertPresent(map, locomotive_fields::kEigengewicht, record.tare);
    locomotive_fields::insertPresent(map, locomotive_fields::kLaenge, record.lengthOverBuffers);
    locomotive_fields::insertPresent(map, locomotive_fields::kBremsgewichtG, record.brakedWeightG);
    locomotive_fields::insertPresent(map, locomotive_fields::kBremsgewichtP, record.brakedWeightP);
    return map;
}

std::optional<QString> LocomotiveRecordCodec::idOf(const rail::LocomotiveRecord& record) const
{
    if (record.id.isEmpty())
        return std::nullopt;
    return record.id;
}

const LocomotiveRecordCodec& locomotiveRecordCodec()
{
    static const LocomotiveRecordCodec codec;
    return codec;
}

LocomotiveRecordRepository::LocomotiveRecordRepository(VeylStore* store, const VeylSessionSource* sessionSource)
    : VeylRepository<rail::LocomotiveRecord>(store, sessionSource, collections::locomotives, &locomotiveRecordCodec())
{
}

bool LocomotiveRecordRepository::mayCreate() const
{
    return collection().mayWrite(session());
}

QString LocomotiveRecordRepository::idFor(const QString& locomotiveNumber)
{
    QString id;
    id.reserve(locomotiveNumber.size());
    for (const QChar c : locomotiveNumber)
        if (!c.isSpace() && c != u'-')
            id.append(c);
    return id;
}

QCoro::Task<LocomotiveCreation> LocomotiveRecordRepository::create(rail::LocomotiveRecord record)
{
    const VeylSession current = session();
    if (!collection().mayWrite(current))
        throw VeylWriteDenied(collection().name(), VeylWriteDenialReason::missingRole, collection().writeAccess(),
                              current.roles());
    const QString id = idFor(record.locomotiveNumber);
    if (id.isEmpty() || id.contains(u'/'))
        throw ArgumentError(QStringLiteral("Keine Loknummer"), QStringLiteral("vehicleNumber"),
                            record.locomotiveNumber);
    const VeylPresence presence = co_await store().presence(collection(), id, current);
    if (presence == VeylPresence::present)
        co_return LocomotiveCreation::alreadyExists;
    if (presence == VeylPresence::unknown)
        co_return LocomotiveCreation::undetermined;
    co_await store().write(collection(), id, codec().write(record), current);
    co_return LocomotiveCreation::created;
}

} // namespace veyl
