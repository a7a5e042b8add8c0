#include "pro_daten.h"

#include "geraete_wagenbestand.h"
#include "wagen_abgleich_service.h"
#include "wagon_lookup_service.h"

#include "legacy/compat/compat_log.h"

#include "async/veyl_detach.h"
#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "store/memory_store.h"
#include "store/veyl_store.h"
#include "wagons/wagon_repository.h"

#include "errors/errors.h"
#include "errors/failure_text.h"

// The facade's device stock and the master data of wagons.

namespace veyl::legacy::wagon_list_pro {
namespace {

QString psText(const char* text)
{
    return QString::fromUtf8(text);
}

void psLog(const QString& prefix, std::exception_ptr error)
{
    compat::compatLog(prefix + veylFailureText(error));
}

template <typename T>
QCoro::Task<T> psValue(T value)
{
    co_return value;
}

QCoro::Task<QList<VeylDocument>> psChanged(VeylStore* store, const VeylSessionSource* sessions,
                                           std::optional<DateTime> since)
{
    WagonRepository wagons(store, sessions);
    QList<VeylDocument> documents = co_await wagons.documentsChangedSince(since);
    co_return documents;
}

QCoro::Task<VeylMap> psMasterData(VeylStore* store, std::shared_ptr<FixedSession> own, QString number)
{
    try {
        WagonLookup::Fehler report = [](const VeylCollection& collection, std::exception_ptr error) {
            psLog(QStringLiteral("Fehler ") + collection.name() + QStringLiteral(": "), error);
        };
        const WagonLookup lookup(store, own.get(), std::move(report));
        const std::optional<VeylDocument> found = co_await lookup.documentByNumber(number);
        if (found)
            co_return found->data();
    } catch (...) {
        psLog(psText("Fehler wagons: "), std::current_exception());
    }
    co_return VeylMap();
}

QCoro::Task<bool> psWrite(VeylStore* store, const VeylSessionSource* sessions, QString number, VeylMap fields,
                          bool onlyUpdate)
{
    VeylMap copy = fields;
    const VeylValue* given = copy.find(psText("updatedBySource"));
    const QString source =
        given && !given->isNull() ? given->textForm().value_or(QString()) : psText("WagonListPro");
    for (const char* key : {"updatedBySource", "lastUpdated", "updatedBy", "createdBy", "createdAt"})
        copy.remove(psText(key));
    WagonRepository wagons(store, sessions);
    const KastelorWrite written = co_await wagons.mergeMasterData(number, copy, onlyUpdate, source);
    if (!written.skippedKeys.isEmpty())
        compat::compatLog(psText("Nicht in die gemeinsame Sammlung geschrieben (") + number + psText("): ")
                          + written.skippedKeys.join(psText(", ")));
    co_return written.written;
}

QCoro::Task<WagonNumberVerdict> psDeviceVerdict(std::shared_ptr<MemoryStore> device, const VeylSessionSource* sessions,
                                                QString number)
{
    WagonRepository wagons(device.get(), sessions);
    WagonNumberCheck check(wagons);
    const WagonNumberVerdict verdict = co_await check.verdictFor(number);
    co_return verdict;
}

QCoro::Task<WagonNumberVerdict> psCloudVerdict(VeylStore* store, const VeylSessionSource* sessions, QString number)
{
    WagonRepository wagons(store, sessions);
    WagonNumberCheck check(wagons);
    const WagonNumberVerdict verdict = co_await check.verdictFor(number);
    co_return verdict;
}

QCoro::Task<bool> psKnown(VeylStore* store, const VeylSessionSource* sessions, QString number)
{
    try {
        std::shared_ptr<MemoryStore> device = GeraeteWagenbestand::instanz().laden();
        if (device) {
            const WagonNumberVerdict onDevice = co_await psDeviceVerdict(device, sessions, number);
            if (onDevice == WagonNumberVerdict::known)
                co_return true;
            if (onDevice == WagonNumberVerdict::unknown) {
                const WagonNumberVerdict inCloud = co_await psCloudVerdict(store, sessions, number);
                co_return inCloud == WagonNumberVerdict::known;
            }
        }
    } catch (...) {
        psLog(psText("Gegenprobe auf dem Geraet nicht moeglich: "), std::current_exception());
    }
    try {
        const WagonNumberVerdict inCloud = co_await psCloudVerdict(store, sessions, number);
        co_return inCloud != WagonNumberVerdict::unknown;
    } catch (...) {
        psLog(psText("Gegenprobe nicht moeglich: "), std::current_exception());
    }
    co_return true;
}

QCoro::Task<std::optional<VeylMap>> psTemplate(VeylStore* store, const VeylSessionSource* sessions, QString digits)
{
    WagonRepository wagons(store, sessions);
    const std::optional<VeylDocument> found = co_await wagons.templateDocumentForType(digits);
    if (!found)
        co_return std::nullopt;
    co_return found->data();
}

QCoro::Task<std::optional<VeylMap>> psDeviceTemplate(const VeylSessionSource* sessions, QString digits)
{
    try {
        std::optional<VeylMap> found = co_await GeraeteWagenbestand::instanz().bauartVorlage(digits, sessions);
        co_return found;
    } catch (...) {
        psLog(psText("Bauart-Vorlage auf dem Geraet nicht moeglich: "), std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace

QList<VeylMap> ProDaten::geraeteBestand() const
{
    WagenAbgleichService& stock = WagenAbgleichService::instanz();
    QList<VeylMap> list = stock.alsListe();
    if (eigeneSitzung())
        detach(stock.abgleichWennSinnvoll(), nullptr, psText("Wagenabgleich"));
    return list;
}

QCoro::Task<QList<VeylDocument>> ProDaten::wagenGeaendertSeit(std::optional<DateTime> since) const
{
    if (!eigeneSitzung())
        throw StateError(niemandAngemeldet());
    return psChanged(speicher(), sitzungsquelle(), since);
}

QCoro::Task<VeylMap> ProDaten::wagenStammdaten(QString number) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session)
        return psValue(VeylMap());
    return psMasterData(speicher(), std::make_shared<FixedSession>(session), std::move(number));
}

QCoro::Task<bool> ProDaten::schreibeWagenStammdaten(QString number, VeylMap fields) const
{
    if (!eigeneSitzung())
        return psValue(false);
    return psWrite(speicher(), sitzungsquelle(), std::move(number), std::move(fields), false);
}

QCoro::Task<bool> ProDaten::schreibeWagenZusatzangaben(QString number, VeylMap fields) const
{
    if (!eigeneSitzung())
        return psValue(false);
    return psWrite(speicher(), sitzungsquelle(), std::move(number), std::move(fields), true);
}

QCoro::Task<bool> ProDaten::wagenGiltAlsBekannt(QString number) const
{
    if (!eigeneSitzung())
        return psValue(true);
    return psKnown(speicher(), sitzungsquelle(), std::move(number));
}

QCoro::Task<std::optional<VeylMap>> ProDaten::bauartVorlage(QString typeDigits) const
{
    if (!eigeneSitzung())
        return psValue<std::optional<VeylMap>>(std::nullopt);
    return psTemplate(speicher(), sitzungsquelle(), std::move(typeDigits));
}

QCoro::Task<std::optional<VeylMap>> ProDaten::bauartVorlageAufDemGeraet(QString typeDigits) const
{
    const VeylSessionSource* sessions = sitzungsquelle();
    if (!sessions || !sessions->sessionOrNull())
        return psValue<std::optional<VeylMap>>(std::nullopt);
    return psDeviceTemplate(sessions, std::move(typeDigits));
}

} // namespace veyl::legacy::wagon_list_pro
