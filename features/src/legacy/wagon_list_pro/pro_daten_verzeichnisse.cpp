#include "pro_daten.h"

#include "gelieferte_datei.h"

#include "legacy/compat/compat_log.h"

#include "collection/veyl_collections.h"
#include "damage/damage_history.h"
#include "directory/railway_undertaking_contacts.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "own_records/own_record_kinds.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"
#include "store/veyl_time_limit.h"
#include "tenant/tenant_profile_repository.h"
#include "wagons/locomotive_records.h"

#include "errors/errors.h"
#include "errors/failure_text.h"
#include "number/veyl_number.h"

#include <exception>
#include <memory>

// The facade's directories and reference data: train operating companies,
// locomotives, the tenant profile, the own duty phone, the damage history
// and the damage codes.

namespace veyl::legacy::wagon_list_pro {
namespace {

QString pvText(const char* text)
{
    return QString::fromUtf8(text);
}

void pvLog(const char* prefix, std::exception_ptr error)
{
    compat::compatLog(pvText(prefix) + veylFailureText(error));
}

template <typename T>
QCoro::Task<T> pvValue(T value)
{
    co_return value;
}

QCoro::Task<void> pvNothing()
{
    co_return;
}

QCoro::Task<QList<EvuContact>> pvContacts(VeylStore* store, const VeylSessionSource* sessions)
{
    try {
        RailwayUndertakingContactRepository contacts(store, sessions);
        QList<EvuContact> sorted = co_await contacts.sortedByName();
        co_return sorted;
    } catch (...) {
        pvLog("EVU-Verzeichnis nicht lesbar: ", std::current_exception());
    }
    co_return QList<EvuContact>{};
}

QCoro::Task<bool> pvSaveContact(VeylStore* store, const VeylSessionSource* sessions, EvuContact contact)
{
    // Always a new entry from the cloud directory, whatever the caller held.
    const EvuContact fresh(QString(), contact.name(), contact.vkm(), contact.emails(), contact.phones(),
                           contact.contactPersons(), {}, EvuContact::kDefaultSource);
    try {
        RailwayUndertakingContactRepository contacts(store, sessions);
        [[maybe_unused]] const QString id = co_await contacts.save(fresh);
    } catch (const VeylWriteDenied&) {
        co_return false;
    }
    co_return true;
}

VeylMap pvLocomotiveMap(const rail::LocomotiveRecord& record)
{
    VeylMap map;
    map.insert(pvText("Loknummer"), record.locomotiveNumber);
    map.insert(pvText("Baureihennummer"), record.series);
    if (record.axles)
        map.insert(pvText("Anzahl der Achsen"), *record.axles);
    if (record.tare)
        map.insert(pvText("Eigengewicht [t]"), *record.tare);
    if (record.lengthOverBuffers)
        map.insert(pvText("Länge über Puffer [m,dm]"), *record.lengthOverBuffers);
    if (record.brakedWeightG)
        map.insert(pvText("Bremsgewicht in G [t]"), *record.brakedWeightG);
    if (record.brakedWeightP)
        map.insert(pvText("Bremsgewicht in P [t]"), *record.brakedWeightP);
    return map;
}

rail::LocomotiveRecord pvLocomotiveRecord(const VeylMap& map)
{
    const auto value = [&map](const char* key) -> const VeylValue& { return map.value(pvText(key)); };
    rail::LocomotiveRecord record;
    record.locomotiveNumber = value("Loknummer").textForm().value_or(QString()).trimmed();
    record.series = value("Baureihennummer").textForm().value_or(QString()).trimmed();
    if (const std::optional<qint64> axles = VeylNumber::tryParseInt(value("Anzahl der Achsen")))
        record.axles = int(*axles);
    record.tare = VeylNumber::tryParseDynamic(value("Eigengewicht [t]"));
    record.lengthOverBuffers = VeylNumber::tryParseDynamic(value("Länge über Puffer [m,dm]"));
    record.brakedWeightG = VeylNumber::tryParseDynamic(value("Bremsgewicht in G [t]"));
    record.brakedWeightP = VeylNumber::tryParseDynamic(value("Bremsgewicht in P [t]"));
    return record;
}

QCoro::Task<QList<VeylMap>> pvLocomotives(VeylStore* store, const VeylSessionSource* sessions)
{
    LocomotiveRecordRepository locomotives(store, sessions);
    const QList<rail::LocomotiveRecord> records = co_await locomotives.all();
    QList<VeylMap> maps;
    maps.reserve(records.size());
    for (const rail::LocomotiveRecord& record : records)
        maps.append(pvLocomotiveMap(record));
    co_return maps;
}

QCoro::Task<LokNeuanlage> pvSaveLocomotive(VeylStore* store, const VeylSessionSource* sessions, VeylMap map)
{
    LocomotiveRecordRepository locomotives(store, sessions);
    const rail::LocomotiveRecord record = pvLocomotiveRecord(map);
    LocomotiveCreation created = LocomotiveCreation::undetermined;
    try {
        created = co_await locomotives.create(record);
    } catch (const VeylWriteDenied&) {
        co_return LokNeuanlage::nurFuerZettel;
    }
    switch (created) {
    case LocomotiveCreation::created:
        co_return LokNeuanlage::gespeichert;
    case LocomotiveCreation::alreadyExists:
        co_return LokNeuanlage::gibtEsSchon;
    case LocomotiveCreation::undetermined:
        break;
    }
    co_return LokNeuanlage::nurFuerZettel;
}

// The tenant profile, read anew; none signed out, missing or unreadable.
QCoro::Task<std::optional<letterhead::TenantProfile>> pvProfile(VeylStore* store, const VeylSessionSource* sessions)
{
    if (!store || !sessions || !sessions->sessionOrNull())
        co_return std::nullopt;
    try {
        TenantProfileRepository profiles(store, sessions);
        std::optional<letterhead::TenantProfile> profile = co_await profiles.own();
        co_return profile;
    } catch (...) {
        pvLog("Mandantenprofil nicht lesbar: ", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> pvLogoUrl(VeylStore* store, const VeylSessionSource* sessions)
{
    const std::optional<letterhead::TenantProfile> profile = co_await pvProfile(store, sessions);
    co_return profile ? profile->logoUrl : std::nullopt;
}

QCoro::Task<QString> pvCompanyName(VeylStore* store, const VeylSessionSource* sessions)
{
    const std::optional<letterhead::TenantProfile> profile = co_await pvProfile(store, sessions);
    co_return profile ? profile->issuerName() : QString();
}

DamageHistorySettings pvSettingsOf(const std::optional<letterhead::TenantProfile>& profile)
{
    DamageHistorySettings settings;
    if (profile) {
        settings.sharesHistory = profile->shareDamageHistory;
        settings.namesRecorders = profile->damageHistoryInternalDeanonymize;
    }
    return settings;
}

QCoro::Task<DamageHistorySettings> pvSettings(VeylStore* store, const VeylSessionSource* sessions)
{
    const std::optional<letterhead::TenantProfile> profile = co_await pvProfile(store, sessions);
    co_return pvSettingsOf(profile);
}

QCoro::Task<QString> pvDutyPhone(VeylStore* store, const VeylSessionSource* sessions,
                                 std::shared_ptr<std::optional<QString>> cache)
{
    if (*cache)
        co_return **cache;
    if (!store || !sessions || !sessions->sessionOrNull())
        co_return QString();
    try {
        OwnProfileRepository profile(*store, *sessions);
        const std::optional<VeylMap> fields = co_await profile.read();
        const QString phone =
            fields ? fields->value(pvText("phoneNumber")).textForm().value_or(QString()).trimmed() : QString();
        *cache = phone;
        co_return phone;
    } catch (...) {
        pvLog("Eigene Telefonnummer nicht lesbar: ", std::current_exception());
    }
    co_return QString();
}

// The first failed read of a history collection, kept for the caller.
using HistoryFailure = std::shared_ptr<std::exception_ptr>;

DamageHistoryRepository pvHistory(VeylStore* store, const VeylSessionSource* sessions,
                                  DamageHistoryRepository::Clock clock, HistoryFailure failure = {})
{
    auto report = [failure](const VeylCollection& collection, std::exception_ptr error) {
        compat::compatLog(pvText("Schadhistorie (") + collection.name() + pvText("): ")
                          + veylFailureText(error));
        // The tenant profile only decides about names: without it the
        // history is still whole.
        const bool historyRead =
            collection == collections::sharedDamageHistory || collection == collections::damageHistoryPrivate;
        if (failure && historyRead && !*failure)
            *failure = error;
    };
    return DamageHistoryRepository(store, sessions, report, std::move(clock));
}

QCoro::Task<void> pvRecordDamage(VeylStore* store, const VeylSessionSource* sessions,
                                 std::shared_ptr<std::optional<QString>> phoneCache, DamageHistoryRepository::Clock clock,
                                 QString recorderName, QString damageCode, QString wagonNumber)
{
    try {
        const QString phone = co_await pvDutyPhone(store, sessions, phoneCache);
        const std::optional<letterhead::TenantProfile> profile = co_await pvProfile(store, sessions);
        DamageHistoryRepository history = pvHistory(store, sessions, std::move(clock));
        [[maybe_unused]] const bool recorded =
            co_await history.record(damageCode, wagonNumber, recorderName, phone, profile);
    } catch (...) {
        pvLog("DamageHistory.recordDamage Fehler: ", std::current_exception());
    }
}

std::optional<QString> pvNotEmpty(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

QCoro::Task<QList<DamageHistoryEntry>> pvDamageHistory(VeylStore* store, const VeylSessionSource* sessions,
                                                       DamageHistoryRepository::Clock clock, QString wagonNumber)
{
    const HistoryFailure failure = std::make_shared<std::exception_ptr>();
    DamageHistoryRepository history = pvHistory(store, sessions, std::move(clock), failure);
    const QList<veyl::DamageHistoryEntry> stored = co_await history.forWagon(wagonNumber);
    // The repository counts a failed read as an empty half; an inspector
    // must not take a history that could not be read for a clean one.
    if (*failure)
        std::rethrow_exception(*failure);
    QList<DamageHistoryEntry> entries;
    entries.reserve(stored.size());
    for (const veyl::DamageHistoryEntry& entry : stored)
        entries.append({entry.damageCode, entry.date, entry.isPrivate, pvNotEmpty(entry.recordedByName),
                        pvNotEmpty(entry.recordedByPhone)});
    co_return entries;
}

QCoro::Task<QList<VeylDocument>> pvFetchCodes(VeylStore* store, VeylQuery query)
{
    QList<VeylDocument> documents = co_await store->fetch(std::move(query));
    co_return documents;
}

QCoro::Task<QList<VeylMap>> pvAvvCodes(VeylStore* store, std::optional<VeylSession> session,
                                       ProDaten::AvvFallback fallback, std::chrono::milliseconds limit)
{
    if (store && session) {
        try {
            QCoro::Task<QList<VeylDocument>> fetching =
                pvFetchCodes(store, VeylQuery::of(collections::avvSchadcodes, *session));
            const QList<VeylDocument> documents = co_await withTimeLimit(std::move(fetching), limit);
            if (!documents.isEmpty()) {
                QList<VeylMap> codes;
                codes.reserve(documents.size());
                for (const VeylDocument& document : documents)
                    codes.append(document.data());
                co_return codes;
            }
        } catch (...) {
            pvLog("avv_schadcodes nicht lesbar, nehme die Datei: ", std::current_exception());
        }
    }
    co_return fallback ? fallback() : QList<VeylMap>{};
}

QList<VeylMap> pvShippedCodes()
{
    const VeylValue file = GelieferteDatei::json(pvText("avv_schadcodes.json"));
    if (!file.isList())
        throw StateError(pvText("avv_schadcodes.json ist keine Liste"));
    QList<VeylMap> codes;
    for (const VeylValue& item : file.toList())
        if (item.isMap())
            codes.append(item.toMap());
    return codes;
}

QCoro::Task<QList<VeylMap>> pvLoadCodes(std::shared_ptr<const ProDaten> daten)
{
    ProDaten::AvvFallback fallback = &pvShippedCodes;
    QList<VeylMap> codes = co_await daten->avvSchadcodes(std::move(fallback));
    co_return codes;
}

} // namespace

QCoro::Task<QList<EvuContact>> ProDaten::evuKontakte() const
{
    if (!eigeneSitzung())
        return pvValue(QList<EvuContact>{});
    return pvContacts(speicher(), sitzungsquelle());
}

QCoro::Task<bool> ProDaten::speichereEvuKontakt(EvuContact contact) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session || !collections::evuContactsV2.mayWrite(*session))
        return pvValue(false);
    return pvSaveContact(speicher(), sitzungsquelle(), std::move(contact));
}

QCoro::Task<QList<VeylMap>> ProDaten::loks() const
{
    if (!eigeneSitzung())
        return pvValue(QList<VeylMap>{});
    return pvLocomotives(speicher(), sitzungsquelle());
}

QCoro::Task<LokNeuanlage> ProDaten::speichereLok(VeylMap lok) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session || !collections::locomotives.mayWrite(*session))
        return pvValue(LokNeuanlage::nurFuerZettel);
    return pvSaveLocomotive(speicher(), sitzungsquelle(), std::move(lok));
}

QCoro::Task<std::optional<QString>> ProDaten::logoUrl() const
{
    return pvLogoUrl(speicher(), sitzungsquelle());
}

QCoro::Task<QString> ProDaten::firmenname() const
{
    return pvCompanyName(speicher(), sitzungsquelle());
}

QCoro::Task<DamageHistorySettings> ProDaten::schadhistorieEinstellungen() const
{
    return pvSettings(speicher(), sitzungsquelle());
}

QCoro::Task<QString> ProDaten::eigenesDiensttelefon() const
{
    const std::shared_ptr<Cache> cache = m_cache;
    // The cache entry lives as long as the facade's copies and its calls.
    std::shared_ptr<std::optional<QString>> phone(cache, &cache->diensttelefon);
    return pvDutyPhone(speicher(), sitzungsquelle(), std::move(phone));
}

QCoro::Task<void> ProDaten::schadenErfassen(QString recorderName, QString damageCode, QString wagonNumber) const
{
    const std::shared_ptr<Cache> cache = m_cache;
    std::shared_ptr<std::optional<QString>> phone(cache, &cache->diensttelefon);
    const ProDaten self = *this;
    DamageHistoryRepository::Clock clock = [self] { return self.jetzt(); };
    if (!eigeneSitzung())
        return pvNothing();
    return pvRecordDamage(speicher(), sitzungsquelle(), std::move(phone), std::move(clock), std::move(recorderName),
                          std::move(damageCode), std::move(wagonNumber));
}

QCoro::Task<QList<DamageHistoryEntry>> ProDaten::schadhistorie(QString wagonNumber) const
{
    if (!eigeneSitzung())
        return pvValue(QList<DamageHistoryEntry>{});
    const ProDaten self = *this;
    DamageHistoryRepository::Clock clock = [self] { return self.jetzt(); };
    return pvDamageHistory(speicher(), sitzungsquelle(), std::move(clock), std::move(wagonNumber));
}

QCoro::Task<QList<VeylMap>> ProDaten::avvSchadcodes(AvvFallback fallback) const
{
    return pvAvvCodes(speicher(), eigeneSitzung(), std::move(fallback), m_avvZeitlimit);
}

QCoro::Task<QList<VeylMap>> ladeAvvSchadcodes(std::shared_ptr<const ProDaten> daten)
{
    if (!daten)
        daten = std::make_shared<const ProDaten>();
    return pvLoadCodes(std::move(daten));
}

} // namespace veyl::legacy::wagon_list_pro
