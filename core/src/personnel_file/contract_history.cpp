#include "contract_history.h"

#include "calendar/calendar_zone.h"
#include "contract_fields.inc"
#include "day_document/legacy_store_values.h"
#include "format_error.h"
#include "stored_kinds.h"

namespace veyl::personnel_file {

namespace {

using day_document::FieldTypeError;

const calendar::CalendarZone& tenantZone()
{
    static const calendar::CalendarZone zone = calendar::CalendarZone::of(QStringLiteral("Europe/Berlin"));
    return zone;
}

QString unreadable()
{
    return QStringLiteral("Der Vertragsverlauf ist nicht lesbar.");
}

QString incomplete()
{
    return QStringLiteral("Der Vertragsverlauf ist unvollständig.");
}

int wholeNumber(const VeylValue& v, const QString& key)
{
    if (!v.isNumber())
        throw FieldTypeError(key, QStringLiteral("Zahl"), v);
    return kinds::Truncated::read(v, key, 0);
}

} // namespace

const QStringList& contractConditionKeys()
{
#define VEYL_CONDITION_KEY(key) QStringLiteral(#key),
    static const QStringList keys{VEYL_CONTRACT_CONDITION_KEYS(VEYL_CONDITION_KEY)};
#undef VEYL_CONDITION_KEY
    return keys;
}

VeylMap contractConditions(const VeylMap& map)
{
    VeylMap out;
    out.reserve(contractConditionKeys().size());
    for (const QString& key : contractConditionKeys())
        out.insert(key, map.value(key));
    return out;
}

DateTime contractMonthStart(const DateTime& date)
{
    const DateTime wall = tenantZone().wallClock(date);
    return tenantZone().instantOf(wall.year(), wall.month(), 1, 0).toLocal();
}

ContractVersion ContractVersion::fromMap(const VeylMap& map, const QString& path)
{
    ContractVersion out;
    out.validFrom = day_document::SafeDateParser::parse(map.value(u"validFrom"));
    const DateTime wall = tenantZone().wallClock(out.validFrom);
    if (wall.day() != 1 || wall.hour() != 0 || wall.minute() != 0)
        throw FormatError(QStringLiteral("Vertragsbeginn muss der erste Tag eines Monats sein."));
    const VeylValue& conditions = map.value(u"conditions");
    if (!conditions.isMap())
        throw FieldTypeError(path + QStringLiteral(".conditions"), QStringLiteral("Map"), conditions);
    out.conditions = conditions.toMap();
    out.revision = wholeNumber(map.value(u"revision"), path + QStringLiteral(".revision"));
    out.recordedAt = day_document::SafeDateParser::parse(map.value(u"recordedAt"));
    const VeylValue& by = map.value(u"recordedByUid");
    if (!by.isText())
        throw FieldTypeError(path + QStringLiteral(".recordedByUid"), QStringLiteral("Text"), by);
    out.recordedByUid = by.toText();
    return out;
}

VeylMap ContractVersion::toMap() const
{
    return VeylMap{
        {QStringLiteral("validFrom"), day_document::Timestamp::fromDate(validFrom).toValue()},
        {QStringLiteral("conditions"), conditions},
        {QStringLiteral("revision"), revision},
        {QStringLiteral("recordedAt"), day_document::Timestamp::fromDate(recordedAt).toValue()},
        {QStringLiteral("recordedByUid"), recordedByUid},
    };
}

ContractHistory::ContractHistory(VeylMap baseline, std::vector<ContractVersion> versions)
    : m_baseline(std::move(baseline))
    , m_versions(std::make_shared<const std::vector<ContractVersion>>(std::move(versions)))
{
}

ContractHistory ContractHistory::fromMap(const VeylMap& document)
{
    const VeylValue* stored = document.find(u"contractHistory");
    if (!stored)
        return ContractHistory(contractConditions(document), {});
    const VeylValue& schema = document.value(u"contractHistorySchema");
    const VeylValue& baseline = document.value(u"contractHistoryBaseline");
    if (!schema.isNumber() || schema.toDouble() != 1 || !baseline.isMap())
        throw FormatError(unreadable());
    if (!stored->isList())
        throw FieldTypeError(QStringLiteral("contractHistory"), QStringLiteral("Liste"), *stored);
    std::vector<ContractVersion> versions;
    versions.reserve(stored->toList().size());
    for (size_t i = 0; i < stored->toList().size(); ++i) {
        const VeylValue& element = stored->toList()[i];
        const QString path = QStringLiteral("contractHistory[%1]").arg(i);
        if (!element.isMap())
            throw FieldTypeError(path, QStringLiteral("Map"), element);
        versions.push_back(ContractVersion::fromMap(element.toMap(), path));
    }
    const VeylValue& revision = document.value(u"contractRevision");
    if (!revision.isNumber() || kinds::Truncated::read(revision, QStringLiteral("contractRevision"), 0) != int(versions.size()))
        throw FormatError(incomplete());
    for (size_t i = 0; i < versions.size(); ++i) {
        if (versions[i].revision != int(i) + 1)
            throw FormatError(incomplete());
    }
    return ContractHistory(baseline.toMap(), std::move(versions));
}

VeylMap ContractHistory::toMap() const
{
    VeylList list;
    list.reserve(m_versions->size());
    for (const ContractVersion& version : *m_versions)
        list.emplace_back(version.toMap());
    return VeylMap{
        {QStringLiteral("contractHistorySchema"), 1},
        {QStringLiteral("contractHistoryBaseline"), m_baseline},
        {QStringLiteral("contractHistory"), VeylValue(std::move(list))},
        {QStringLiteral("contractRevision"), revision()},
    };
}

const ContractVersion* ContractHistory::versionAt(const DateTime& date) const
{
    const DateTime monthStart = contractMonthStart(date);
    const ContractVersion* best = nullptr;
    for (const ContractVersion& version : *m_versions) {
        if (version.validFrom.isAfter(monthStart))
            continue;
        if (!best || version.validFrom.isAfter(best->validFrom)
            || (version.validFrom.isAtSameMomentAs(best->validFrom) && version.revision > best->revision))
            best = &version;
    }
    return best;
}

VeylMap ContractHistory::at(const DateTime& date) const
{
    const ContractVersion* version = versionAt(date);
    return contractConditions(version ? version->conditions : m_baseline);
}

ContractHistory ContractHistory::append(const VeylMap& conditions, const DateTime& recordedAt,
                                        const QString& recordedByUid, const DateTime& day) const
{
    if (tenantZone().wallClock(day).day() != 1)
        throw ArgumentError(QStringLiteral("Neue Konditionen gelten ab Monatsbeginn."), QStringLiteral("validFrom"),
                            day.toIso8601String());
    const DateTime monthStart = contractMonthStart(day);
    VeylMap reduced = contractConditions(conditions);
    if (reduced == at(monthStart))
        return *this;
    std::vector<ContractVersion> versions = *m_versions;
    versions.push_back(ContractVersion{monthStart, std::move(reduced), revision() + 1, recordedAt, recordedByUid});
    return ContractHistory(m_baseline, std::move(versions));
}

VeylMap effectiveContractMap(const VeylMap& document, const DateTime& date)
{
    const VeylMap conditions = ContractHistory::fromMap(document).at(date);
    VeylMap out = document;
    for (const auto& [key, value] : conditions)
        out.insert(key, value);
    return out;
}

} // namespace veyl::personnel_file
