#include "damage_protocol_codec.h"

#include "collection/veyl_collections.h"

#include <algorithm>

namespace veyl {

namespace protocol_fields {

using damage::DamageCause;
using damage::DamageHandover;
using damage::DamageSampleSheet;

const QString kProtokollNr = QStringLiteral("protokollNr");
const QString kSchaeden = QStringLiteral("schaeden");
const QString kSchadcode = QStringLiteral("schadcode");
const QString kMangel = QStringLiteral("mangel");
const QString kNeuAlt = QStringLiteral("neuAlt");
const QString kMusterVorgefunden = QStringLiteral("musterVorgefunden");
const QString kMusterErfolgt = QStringLiteral("musterErfolgt");
const QString kLadezustand = QStringLiteral("ladezustand");
const QString kWerkstattzufuehrung = QStringLiteral("werkstattzufuehrung");
const QString kDatumVorgefundeneBezettelung = QStringLiteral("datumVorgefundeneBezettelung");
const QString kAttachedImageUrls = QStringLiteral("attachedImageUrls");
const QString kCreatedAt = QStringLiteral("createdAt");
const QString kUserId = QStringLiteral("userId");

struct CauseKey {
    const char16_t* key;
    DamageCause cause;
};
// In the order the causes are read.
constexpr CauseKey kCauseKeys[] = {
    {u"ursacheGewaltschaden", DamageCause::force},
    {u"ursacheVerschleiss", DamageCause::wear},
    {u"ursacheDritter", DamageCause::thirdParty},
    {u"ursacheNichtErmittelbar", DamageCause::unknown},
};

struct HandoverKey {
    const char16_t* key;
    DamageHandover handover;
};
constexpr HandoverKey kHandoverKeys[] = {
    {u"avvEvuUebernahme", DamageHandover::avvRailUndertaking},
    {u"nichtAvvEvuUebernahme", DamageHandover::nonAvvRailUndertaking},
    {u"anschlussbahnUebernahme", DamageHandover::sidingRailway},
};

// The optional texts written as the empty text when absent, in stored
// order, with their members.
using TextMember = std::optional<QString> damage::DamageProtocol::*;
struct TextKey {
    const char16_t* key;
    TextMember member;
};
constexpr TextKey kTextKeys[] = {
    {u"ortSchadensfeststellung", &damage::DamageProtocol::ortSchadensfeststellung},
    {u"schadenFestgestelltAm", &damage::DamageProtocol::schadenFestgestelltAm},
    {u"versandbahnhof", &damage::DamageProtocol::versandbahnhof},
    {u"empfangsbahnhof", &damage::DamageProtocol::empfangsbahnhof},
    {u"versanddatum", &damage::DamageProtocol::versanddatum},
    {u"zugNr", &damage::DamageProtocol::zugNr},
    {u"sendungsNr", &damage::DamageProtocol::sendungsNr},
    {u"halter", &damage::DamageProtocol::halter},
    {u"halterAdresseEmail", &damage::DamageProtocol::halterAdresseEmail},
    {u"verwendendesEvu", &damage::DamageProtocol::verwendendesEvu},
    {u"evuBezettelungVorgenommen", &damage::DamageProtocol::evuBezettelungVorgenommen},
    {u"unternehmenUebernahme", &damage::DamageProtocol::unternehmenUebernahme},
    {u"nameAdresseDritter", &damage::DamageProtocol::nameAdresseDritter},
};
constexpr TextKey kTrailingTextKeys[] = {
    {u"zusaetzlicheBemerkungen", &damage::DamageProtocol::zusaetzlicheBemerkungen},
};
constexpr TextKey kUserTextKeys[] = {
    {u"kontaktNutzer", &damage::DamageProtocol::kontaktNutzer},
    {u"ortDatumNuter", &damage::DamageProtocol::ortDatumNuter},
};

QString keyOf(const char16_t* key)
{
    return QString::fromUtf16(key);
}

// The value's text form as stored, the empty text for none.
QString textFormOf(const VeylValue& value)
{
    return value.textForm().value_or(QString());
}

QList<damage::DamageEntry> readEntries(const VeylDocument& document)
{
    QList<damage::DamageEntry> entries;
    const VeylValue& stored = document.data().value(kSchaeden);
    if (!stored.isList())
        return entries;
    for (const VeylValue& item : stored.toList()) {
        if (!item.isMap())
            continue;
        const VeylMap& line = item.toMap();
        damage::DamageEntry entry;
        entry.code = textFormOf(line.value(kSchadcode)).trimmed();
        entry.defect = textFormOf(line.value(kMangel));
        if (entry.code.isEmpty() && entry.defect.trimmed().isEmpty())
            continue;
        entry.age = textFormOf(line.value(kNeuAlt)) == damage::storedCode(damage::DamageAge::existing)
            ? damage::DamageAge::existing
            : damage::DamageAge::fresh;
        entries.append(entry);
    }
    return entries;
}

// The labels whose stored text maps to exactly true; texts like "true" do
// not count.
std::set<DamageSampleSheet> readSheets(const VeylDocument& document, const QString& key)
{
    std::set<DamageSampleSheet> sheets;
    const std::optional<VeylMap> stored = document.map(key);
    if (!stored)
        return sheets;
    for (const DamageSampleSheet sheet : damage::kDamageSampleSheets)
        if (stored->value(damage::storedLabel(sheet)).isTrue())
            sheets.insert(sheet);
    return sheets;
}

VeylMap writeSheets(const std::set<DamageSampleSheet>& sheets)
{
    VeylMap map;
    for (const DamageSampleSheet sheet : damage::kDamageSampleSheets)
        map.insert(damage::storedLabel(sheet), sheets.count(sheet) > 0);
    return map;
}

QStringList readImages(const VeylDocument& document)
{
    QStringList images;
    const VeylValue& stored = document.data().value(kAttachedImageUrls);
    if (!stored.isList())
        return images;
    for (const VeylValue& item : stored.toList()) {
        const QString text = textFormOf(item);
        if (!text.isEmpty())
            images.append(text);
    }
    return images;
}

void writeTexts(VeylMap& map, const damage::DamageProtocol& protocol, const auto& keys)
{
    for (const TextKey& text : keys)
        map.insert(keyOf(text.key), (protocol.*text.member).value_or(QString()));
}

void readTexts(const VeylDocument& document, damage::DamageProtocol& protocol, const auto& keys)
{
    for (const TextKey& text : keys)
        protocol.*text.member = document.string(keyOf(text.key));
}

} // namespace

damage::DamageProtocol DamageProtocolCodec::read(const VeylDocument& document) const
{
    damage::DamageProtocol protocol;
    protocol.id = document.id();
    protocol.protocolNumber = document.requireString(protocol_fields::kProtokollNr);
    protocol.wagonNumber = document.string(QStringLiteral("wagennummer")).value_or(QString());
    protocol.entries = protocol_fields::readEntries(document);
    protocol.sheetsFound = protocol_fields::readSheets(document, protocol_fields::kMusterVorgefunden);
    protocol.sheetsApplied = protocol_fields::readSheets(document, protocol_fields::kMusterErfolgt);
    for (const protocol_fields::CauseKey& cause : protocol_fields::kCauseKeys)
        if (document.boolean(protocol_fields::keyOf(cause.key)).value_or(false))
            protocol.causes.insert(cause.cause);
    for (const protocol_fields::HandoverKey& handover : protocol_fields::kHandoverKeys)
        if (document.boolean(protocol_fields::keyOf(handover.key)).value_or(false))
            protocol.handovers.insert(handover.handover);
    if (const std::optional<QString> state = document.string(protocol_fields::kLadezustand))
        protocol.loadState = damage::loadStateFromCode(*state);
    if (const std::optional<QString> timing = document.string(protocol_fields::kWerkstattzufuehrung))
        protocol.workshopTiming = damage::workshopTimingFromCode(*timing);
    protocol_fields::readTexts(document, protocol, protocol_fields::kTextKeys);
    protocol.datumVorgefundeneBezettelung = document.string(protocol_fields::kDatumVorgefundeneBezettelung);
    protocol_fields::readTexts(document, protocol, protocol_fields::kTrailingTextKeys);
    protocol.attachedImageUrls = protocol_fields::readImages(document);
    protocol.attachmentsEnclosed = document.boolean(QStringLiteral("anlagenBeigefuegt")).value_or(false);
    protocol_fields::readTexts(document, protocol, protocol_fields::kUserTextKeys);
    return protocol;
}

VeylMap DamageProtocolCodec::write(const damage::DamageProtocol& protocol) const
{
    VeylMap map;
    map.reserve(40);
    map.insert(QStringLiteral("id"), protocol.id);
    map.insert(protocol_fields::kProtokollNr, protocol.protocolNumber);
    map.insert(QStringLiteral("wagennummer"), protocol.wagonNumber);
    VeylList lines;
    for (const damage::DamageEntry& entry : protocol.entries)
        lines.push_back(VeylMap{{protocol_fields::kSchadcode, entry.code}, {protocol_fields::kMangel, entry.defect}, {protocol_fields::kNeuAlt, damage::storedCode(entry.age)}});
    map.insert(protocol_fields::kSchaeden, std::move(lines));
    map.insert(protocol_fields::kMusterVorgefunden, protocol_fields::writeSheets(protocol.sheetsFound));
    map.insert(protocol_fields::kMusterErfolgt, protocol_fields::writeSheets(protocol.sheetsApplied));
    for (const protocol_fields::CauseKey& cause : protocol_fields::kCauseKeys)
        map.insert(protocol_fields::keyOf(cause.key), protocol.causes.count(cause.cause) > 0);
    for (const protocol_fields::HandoverKey& handover : protocol_fields::kHandoverKeys)
        map.insert(protocol_fields::keyOf(handover.key), protocol.handovers.count(handover.handover) > 0);
    if (protocol.loadState)
        map.insert(protocol_fields::kLadezustand, damage::storedCode(*protocol.loadState));
    if (protocol.workshopTiming)
        map.insert(protocol_fields::kWerkstattzufuehrung, damage::storedCode(*protocol.workshopTiming));
    protocol_fields::writeTexts(map, protocol, protocol_fields::kTextKeys);
    map.insert(protocol_fields::kDatumVorgefundeneBezettelung, protocol.datumVorgefundeneBezettelung
                                                  ? VeylValue(*protocol.datumVorgefundeneBezettelung)
                                                  : VeylValue());
    protocol_fields::writeTexts(map, protocol, protocol_fields::kTrailingTextKeys);
    VeylList images;
    for (const QString& url : protocol.attachedImageUrls)
        images.push_back(url);
    map.insert(protocol_fields::kAttachedImageUrls, std::move(images));
    map.insert(QStringLiteral("anlagenBeigefuegt"), protocol.attachmentsEnclosed);
    protocol_fields::writeTexts(map, protocol, protocol_fields::kUserTextKeys);
    return map;
}

std::optional<QString> DamageProtocolCodec::idOf(const damage::DamageProtocol& protocol) const
{
    if (protocol.id.isEmpty())
        return std::nullopt;
    return protocol.id;
}

const DamageProtocolCodec& damageProtocolCodec()
{
    static const DamageProtocolCodec codec;
    return codec;
}

// --- Repository ----------------------------------------------------------------

DamageProtocolRepository::DamageProtocolRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                                   UnreadableDocument onUnreadable)
    : VeylRepository<damage::DamageProtocol>(store, sessionSource, collections::damageProtocols,
                                             &damageProtocolCodec()),
      m_onUnreadable(std::move(onUnreadable))
{
}

QCoro::Task<QString> DamageProtocolRepository::record(damage::DamageProtocol protocol)
{
    const QString id = protocol.id.trimmed();
    if (id.isEmpty())
        throw ArgumentError(QStringLiteral("Ein Protokoll braucht eine Kennung"), QStringLiteral("id"), protocol.id);
    protocol.id = id;
    const VeylSession current = session();
    VeylMap map = codec().write(protocol);

    // Offline the existing document may not be known; then the protocol is
    // written without stamps rather than not at all.
    bool known = true;
    try {
        co_await store().read(collection(), id, current);
    } catch (...) {
        known = false;
    }
    if (!known) {
        co_await store().write(collection(), id, std::move(map), current);
        co_return id;
    }
    // The stamps follow the document as the write's own transaction reads
    // it, so a recording in between cannot lose its first stamps; another
    // tenant's document is refused there (foreignDocument).
    const QString user = current.user().value();
    VeylWriteDecision decide = [map = std::move(map), user](const std::optional<VeylDocument>& stored) {
        VeylMap out = map;
        if (!stored || !stored->has(protocol_fields::kCreatedAt) || stored->data().value(protocol_fields::kCreatedAt).isNull())
            out.insert(protocol_fields::kCreatedAt, VeylServerTime{});
        if (!stored || !stored->string(protocol_fields::kUserId))
            out.insert(protocol_fields::kUserId, user);
        return std::optional<VeylMap>(std::move(out));
    };
    co_await store().writeChecked(collection(), id, current, std::move(decide));
    co_return id;
}

QCoro::Task<QList<damage::DamageProtocol>> DamageProtocolRepository::newestFirst(std::optional<int> limit)
{
    QList<damage::DamageProtocol> protocols = co_await all();
    QList<std::pair<std::optional<DateTime>, damage::DamageProtocol>> keyed;
    keyed.reserve(protocols.size());
    for (damage::DamageProtocol& protocol : protocols)
        keyed.append({protocol.recordedAt(), std::move(protocol)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        return a.first->isAfter(*b.first);
    });
    QList<damage::DamageProtocol> sorted;
    const qsizetype count = limit ? std::min<qsizetype>(std::max(0, *limit), keyed.size()) : keyed.size();
    sorted.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        sorted.append(std::move(keyed[i].second));
    co_return sorted;
}

bool DamageProtocolRepository::mayDelete() const
{
    return VeylWriteRules::maintenance.allows(session());
}

QCoro::Task<bool> DamageProtocolRepository::remove(QString id)
{
    const VeylSession current = session();
    if (!VeylWriteRules::maintenance.allows(current))
        throw VeylWriteDenied(collection().name(), VeylWriteDenialReason::missingRole, VeylWriteRules::maintenance,
                              current.roles());
    co_return co_await store().remove(collection(), std::move(id), current);
}

void DamageProtocolRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    if (m_onUnreadable)
        m_onUnreadable(document, error);
}

} // namespace veyl
