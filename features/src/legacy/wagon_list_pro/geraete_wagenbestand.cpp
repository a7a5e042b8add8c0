#include "geraete_wagenbestand.h"

#include "wagen_abgleich_service.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "document/veyl_document.h"
#include "store/memory_store.h"
#include "wagons/wagon_codec.h"
#include "wagons/wagon_repository.h"

#include "errors/failure_text.h"

#include <QTimer>

namespace veyl::legacy::wagon_list_pro {
namespace {

QCoro::Task<std::optional<VeylMap>> gbTemplate(std::shared_ptr<MemoryStore> store, const VeylSessionSource* sessions,
                                               QString digits)
{
    WagonRepository wagons(store.get(), sessions);
    const std::optional<VeylDocument> found = co_await wagons.templateDocumentForType(digits);
    if (!found)
        co_return std::nullopt;
    co_return found->data();
}

QCoro::Task<std::optional<VeylMap>> gbNone()
{
    co_return std::nullopt;
}

} // namespace

GeraeteWagenbestand::Pruefung::Pruefung() = default;
GeraeteWagenbestand::Pruefung::~Pruefung() = default;
GeraeteWagenbestand::Pruefung::Pruefung(Pruefung&&) noexcept = default;

GeraeteWagenbestand::GeraeteWagenbestand(WagenAbgleichService& dienst)
    : m_dienst(dienst), m_lebt(std::make_shared<bool>(true))
{
}

GeraeteWagenbestand::~GeraeteWagenbestand()
{
    *m_lebt = false;
}

GeraeteWagenbestand& GeraeteWagenbestand::instanz()
{
    if (GeraeteWagenbestand* registered = compat::LegacyDi::find<GeraeteWagenbestand>())
        return *registered;
    static GeraeteWagenbestand process(WagenAbgleichService::instanz());
    return process;
}

std::shared_ptr<MemoryStore> GeraeteWagenbestand::laden()
{
    if (m_store && m_fassung == m_dienst.fassung())
        return m_store;
    try {
        const QList<std::pair<QString, VeylMap>> all = m_dienst.alleDokumente();
        const int version = m_dienst.fassung();
        if (all.isEmpty())
            return nullptr;
        MemoryStore::Seed seed;
        seed.reserve(all.size());
        for (const auto& [key, fields] : all)
            seed.append({key, KastelorFields::withoutTrainData(fields)});
        auto store = std::make_shared<MemoryStore>();
        store->seedAll(QStringLiteral("wagons"), seed);
        m_store = std::move(store);
        m_fassung = version;
        return m_store;
    } catch (const std::exception& e) {
        compat::compatLog(QStringLiteral("Geraete-Wagenbestand nicht aufbaubar: ") + veylFailureText(e));
    }
    return nullptr;
}

std::shared_ptr<MemoryStore> GeraeteWagenbestand::sofort()
{
    if (m_store && m_fassung == m_dienst.fassung())
        return m_store;
    if (!m_geplant) {
        m_geplant = true;
        std::weak_ptr<bool> lebt = m_lebt;
        QTimer::singleShot(0, [this, lebt] {
            const std::shared_ptr<bool> alive = lebt.lock();
            if (!alive || !*alive)
                return;
            m_geplant = false;
            laden();
        });
    }
    return m_store;
}

std::optional<GeraeteWagenbestand::Pruefung> GeraeteWagenbestand::pruefungSofort(const VeylSessionSource* sessions)
{
    std::shared_ptr<MemoryStore> store = sofort();
    if (!store)
        return std::nullopt;
    Pruefung pruefung;
    pruefung.store = std::move(store);
    pruefung.wagons = std::make_unique<WagonRepository>(pruefung.store.get(), sessions);
    pruefung.check = std::make_unique<WagonNumberCheck>(*pruefung.wagons);
    return pruefung;
}

VeylMap GeraeteWagenbestand::dokument(const QString& nummer)
{
    const std::optional<QString> key = WagenAbgleichService::schluessel(nummer);
    if (!key)
        return {};
    const std::optional<VeylMap> wagon = m_dienst.wagen(*key);
    return wagon ? KastelorFields::withoutTrainData(*wagon) : VeylMap();
}

QCoro::Task<std::optional<VeylMap>> GeraeteWagenbestand::bauartVorlage(QString ziffern,
                                                                       const VeylSessionSource* sessions)
{
    std::shared_ptr<MemoryStore> store = laden();
    if (!store || !sessions)
        return gbNone();
    return gbTemplate(std::move(store), sessions, std::move(ziffern));
}

} // namespace veyl::legacy::wagon_list_pro
