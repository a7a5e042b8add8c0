#include "train_list_codec.h"

#include "wagons/wagon_codec.h"

#include "collection/veyl_collections.h"

#include <cmath>
#include <limits>

namespace veyl {

namespace train_list_fields {

const QString kHeader = QStringLiteral("header");
const QString kWagons = QStringLiteral("wagons");
const QString kLok = QStringLiteral("lok");
const QString kCreatedAt = QStringLiteral("createdAt");
const QString kMindestbremshundertstel = QStringLiteral("mindestbremshundertstel");

// Position keys.
const QString kGewichtLadung = QStringLiteral("Gewicht Ladung");
const QString kIsBrakeCutOff = QStringLiteral("isBrakeCutOff");
const QString kIndividuelleBremsstellung = QStringLiteral("individuelleBremsstellung");
const QString kVersandKuerzel = QStringLiteral("Versandbahnhof Kürzel");
const QString kBestimmungKuerzel = QStringLiteral("Bestimmungsbahnhof Kürzel");
const QString kSonstigesRid = QStringLiteral("Sonstiges RID");
const QString kSchadcodes = QStringLiteral("Schadcodes");
const QString kUnNummer = QStringLiteral("UN Nummer");

// Locomotive keys.
const QString kNummer = QStringLiteral("nummer");
const QString kBremssohle = QStringLiteral("bremssohle");
const QString kFeststellbremseKn = QStringLiteral("feststellbremseKn");
const QString kEigengewicht = QStringLiteral("eigengewicht");
const QString kBremsgewichtG = QStringLiteral("bremsgewichtG");
const QString kBremsgewichtP = QStringLiteral("bremsgewichtP");
const QString kAchsen = QStringLiteral("achsen");
const QString kLaenge = QStringLiteral("laengeUeberPuffer");

template <typename T>
void insertPresent(VeylMap& map, const QString& key, const std::optional<T>& value)
{
    if (value)
        map.insert(key, VeylValue(*value));
}

// Rounded to the nearest whole number, halves away from zero; none when the
// result does not fit.
std::optional<int> roundedWhole(const std::optional<double>& value)
{
    if (!value)
        return std::nullopt;
    const double rounded = std::round(*value);
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(rounded);
}

rail::Locomotive readLocomotive(const VeylDocument& lok)
{
    rail::Locomotive locomotive;
    if (const std::optional<QString> number = lok.string(kNummer))
        locomotive.number = rail::WagonNumber::tryParse(*number);
    locomotive.brakeBlock = lok.string(kBremssohle);
    locomotive.handbrakeForce = lok.number(kFeststellbremseKn);
    locomotive.tare = lok.number(kEigengewicht);
    locomotive.brakedG = lok.number(kBremsgewichtG);
    locomotive.brakedP = lok.number(kBremsgewichtP);
    locomotive.axles = roundedWhole(lok.number(kAchsen));
    locomotive.lengthOverBuffers = lok.number(kLaenge);
    locomotive.minimumBrakePercentage = lok.number(kMindestbremshundertstel);
    return locomotive;
}

VeylMap writeLocomotive(const rail::Locomotive& locomotive)
{
    VeylMap map;
    if (locomotive.number)
        map.insert(kNummer, locomotive.number->digits());
    insertPresent(map, kBremssohle, locomotive.brakeBlock);
    insertPresent(map, kFeststellbremseKn, locomotive.handbrakeForce);
    insertPresent(map, kEigengewicht, locomotive.tare);
    insertPresent(map, kBremsgewichtG, locomotive.brakedG);
    insertPresent(map, kBremsgewichtP, locomotive.brakedP);
    insertPresent(map, kAchsen, locomotive.axles);
    insertPresent(map, kLaenge, locomotive.lengthOverBuffers);
    insertPresent(map, kMindestbremshundertstel, locomotive.minimumBrakePercentage);
    return map;
}

void readHeader(const VeylDocument& header, rail::TrainList& list)
{
    rail::TrainListHeader& h = list.header;
    h.trainNumber = header.firstOf<QString>({QStringLiteral("zugnummer"), QStringLiteral("zugNr")}, &VeylDocument::string);
    h.date = header.timestamp(QStringLiteral("datum"));
    h.departure = header.firstOf<QString>(
        {QStringLiteral("von"), QStringLiteral("versandBhfHeader"), QStringLiteral("abgangsbetriebsstelle")},
        &VeylDocument::string);
    h.destination = header.firstOf<QString>(
        {QStringLiteral("nach"), QStringLiteral("bestimmungBhfHeader"), QStringLiteral("bestimmungsbahnhof")},
        &VeylDocument::string);
    h.departureCode = header.string(QStringLiteral("kurzAbgangsbetriebsstelle"));
    h.destinationCode = header.string(QStringLiteral("kurzBestimmungsbahnhof"));
    h.trainManager = header.string(QStringLiteral("zugfuehrer"));
    h.preparedBy = header.string(QStringLiteral("erstellung"));
    h.remarks = header.firstOf<QString>({QStringLiteral("bemerkung"), QStringLiteral("bemerkungen")},
                                        &VeylDocument::string);
    h.dangerousGoods = header.string(QStringLiteral("gefahrgut"));
    h.requiredBrakePercentage = header.number(kMindestbremshundertstel);
    list.brakePosition = parseTimetableBrakePosition(header.string(QStringLiteral("bremsstellung")));
}

VeylMap writeHeader(const rail::TrainList& list)
{
    const rail::TrainListHeader& h = list.header;
    VeylMap map;
    const auto both = [&map](const QString& first, const QString& second, const std::optional<QString>& value) {
        insertPresent(map, first, value);
        insertPresent(map, second, value);
    };
    both(QStringLiteral("zugnummer"), QStringLiteral("zugNr"), h.trainNumber);
    if (h.date)
        map.insert(QStringLiteral("datum"), VeylDocument::germanDate(*h.date));
    both(QStringLiteral("von"), QStringLiteral("versandBhfHeader"), h.departure);
    both(QStringLiteral("nach"), QStringLiteral("bestimmungBhfHeader"), h.destination);
    insertPresent(map, QStringLiteral("kurzAbgangsbetriebsstelle"), h.departureCode);
    insertPresent(map, QStringLiteral("kurzBestimmungsbahnhof"), h.destinationCode);
    insertPresent(map, QStringLiteral("zugfuehrer"), h.trainManager);
    insertPresent(map, QStringLiteral("erstellung"), h.preparedBy);
    insertPresent(map, QStringLiteral("bemerkung"), h.remarks);
    insertPresent(map, QStringLiteral("gefahrgut"), h.dangerousGoods);
    if (h.requiredBrakePercentage)
        map.insert(kMindestbremshundertstel, doubleTextForm(*h.requiredBrakePercentage));
    map.insert(QStringLiteral("bremsstellung"), rail::code(list.brakePosition));
    map.insert(QStringLiteral("anzahlWagen"), QString::number(list.length()));
    return map;
}

// The position of one stored wagon map; none when the wagon has no valid
// number.
std::optional<rail::TrainPosition> readPosition(const VeylDocument& list, const VeylMap& item)
{
    const QString id = VeylDocument::stringOf(item.value(WagonCodec::kRawNumber)).value_or(QString());
    const VeylDocument wagon(list.path(), id, item);
    std::optional<rail::TrainPosition> position;
    try {
        position.emplace(rail::TrainPosition{wagonCodec().read(wagon)});
    } catch (const VeylFieldError&) {
        return std::nullopt;
    }
    position->loadTonnes = wagon.number(kGewichtLadung).value_or(0);
    position->isBrakeCutOff = wagon.boolean(kIsBrakeCutOff).value_or(false);
    position->brakePosition = rail::tryParseVehicleBrakePosition(wagon.string(kIndividuelleBremsstellung));
    position->departureCode = wagon.string(kVersandKuerzel);
    position->destinationCode = wagon.string(kBestimmungKuerzel);
    position->otherRid = wagon.string(kSonstigesRid);
    position->damageCodes = wagon.string(kSchadcodes);
    position->unNumber = wagon.string(kUnNummer);
    return position;
}

VeylMap writePosition(const rail::TrainPosition& position)
{
    VeylMap map;
    // Inside a list absent members are simply left out.
    for (const auto& [key, value] : wagonCodec().write(position.wagon))
        if (!value.isDelete())
            map.insert(key, value);
    map.insert(WagonCodec::kRawNumber, position.wagon.documentId());
    map.insert(kGewichtLadung, position.loadTonnes);
    map.insert(kIsBrakeCutOff, position.isBrakeCutOff);
    if (position.brakePosition)
        map.insert(kIndividuelleBremsstellung, rail::code(*position.brakePosition));
    insertPresent(map, kVersandKuerzel, position.departureCode);
    insertPresent(map, kBestimmungKuerzel, position.destinationCode);
    insertPresent(map, kSonstigesRid, position.otherRid);
    insertPresent(map, kSchadcodes, position.damageCodes);
    insertPresent(map, kUnNummer, position.unNumber);
    return map;
}

} // namespace

rail::TimetableBrakePosition parseTimetableBrakePosition(const std::optional<QString>& text)
{
    if (text && text->trimmed().toUpper().startsWith(u'G'))
        return rail::TimetableBrakePosition::g;
    return rail::TimetableBrakePosition::p;
}

rail::TrainList TrainListCodec::read(const VeylDocument& document) const
{
    rail::TrainList list;
    list.id = document.id();
    const VeylDocument header(document.path(), document.id(), document.map(train_list_fields::kHeader).value_or(VeylMap()));
    list.kind = rail::trainListKindFromName(document.string(QStringLiteral("type")).value_or(QString()));
    list.createdAt = document.timestamp(train_list_fields::kCreatedAt);
    if (const std::optional<VeylMap> lok = document.map(train_list_fields::kLok))
        list.locomotive = train_list_fields::readLocomotive(VeylDocument(document.path(), document.id(), *lok));
    train_list_fields::readHeader(header, list);
    for (const VeylMap& item : document.maps(train_list_fields::kWagons))
        if (std::optional<rail::TrainPosition> position = train_list_fields::readPosition(document, item))
            list.positions.push_back(std::move(*position));
    return list;
}

VeylMap TrainListCodec::write(const rail::TrainList& list) const
{
    VeylMap map;
    map.insert(QStringLiteral("type"), rail::name(list.kind));
    map.insert(QStringLiteral("formatVersion"), QStringLiteral("1.0"));
    map.insert(train_list_fields::kCreatedAt, list.createdAt.value_or(DateTime::now()));
    map.insert(train_list_fields::kHeader, train_list_fields::writeHeader(list));
    VeylList wagons;
    wagons.reserve(list.positions.size());
    for (const rail::TrainPosition& position : list.positions)
        wagons.push_back(train_list_fields::writePosition(position));
    map.insert(train_list_fields::kWagons, std::move(wagons));
    map.insert(QStringLiteral("extra"), VeylMap{{QStringLiteral("anzahlWagen"), list.length()}});
    if (list.locomotive.isNotEmpty())
        map.insert(train_list_fields::kLok, train_list_fields::writeLocomotive(list.locomotive));
    return map;
}

VeylMap TrainListCodec::writeReplacing(const rail::TrainList& list) const
{
    // Every key a stored header or locomotive may hold, the fallbacks included.
    static const QStringList headerKeys{
        QStringLiteral("zugnummer"), QStringLiteral("zugNr"), QStringLiteral("datum"), QStringLiteral("von"),
        QStringLiteral("versandBhfHeader"), QStringLiteral("abgangsbetriebsstelle"), QStringLiteral("nach"),
        QStringLiteral("bestimmungBhfHeader"), QStringLiteral("bestimmungsbahnhof"),
        QStringLiteral("kurzAbgangsbetriebsstelle"), QStringLiteral("kurzBestimmungsbahnhof"),
        QStringLiteral("zugfuehrer"), QStringLiteral("erstellung"), QStringLiteral("bemerkung"),
        QStringLiteral("bemerkungen"), QStringLiteral("gefahrgut"), train_list_fields::kMindestbremshundertstel};
    static const QStringList lokKeys{train_list_fields::kNummer, train_list_fields::kBremssohle,
                                     train_list_fields::kFeststellbremseKn, train_list_fields::kEigengewicht,
                                     train_list_fields::kBremsgewichtG, train_list_fields::kBremsgewichtP,
                                     train_list_fields::kAchsen, train_list_fields::kLaenge,
                                     train_list_fields::kMindestbremshundertstel};
    VeylMap map = write(list);
    VeylMap header = map.value(train_list_fields::kHeader).toMap();
    for (const QString& key : headerKeys)
        if (!header.contains(key))
            header.insert(key, VeylDelete{});
    map.insert(train_list_fields::kHeader, std::move(header));
    if (list.locomotive.isEmpty()) {
        map.insert(train_list_fields::kLok, VeylDelete{});
    } else {
        VeylMap lok = map.value(train_list_fields::kLok).toMap();
        for (const QString& key : lokKeys)
            if (!lok.contains(key))
                lok.insert(key, VeylDelete{});
        map.insert(train_list_fields::kLok, std::move(lok));
    }
    return map;
}

std::optional<QString> TrainListCodec::idOf(const rail::TrainList& list) const
{
    if (list.id.isEmpty())
        return std::nullopt;
    return list.id;
}

const TrainListCodec& trainListCodec()
{
    static const TrainListCodec codec;
    return codec;
}

TrainListRepository::TrainListRepository(VeylStore* store, const VeylSessionSource* sessionSource)
    : VeylRepository<rail::TrainList>(store, sessionSource, collections::unifiedWagonLists, &trainListCodec())
{
}

QCoro::Task<QString> TrainListRepository::saveReplacing(rail::TrainList list)
{
    if (list.id.isEmpty())
        co_return co_await save(std::move(list));
    const VeylSession current = session();
    VeylMap map = trainListCodec().writeReplacing(list);
    co_await store().write(collection(), list.id, std::move(map), current);
    co_return list.id;
}

VeylQuery TrainListRepository::query(QList<VeylFilter> filters, QList<VeylOrder>, std::optional<int>) const
{
    return VeylQuery::of(collection(), session(), std::move(filters), {VeylOrder{train_list_fields::kCreatedAt, true}}, kListLimit);
}

} // namespace veyl
