#include "wagon_list_test_support.h"

#include "legacy/compat/geteilte_ladung.h"
#include "legacy/wagon_list_pro/geraete_wagenbestand.h"
#include "legacy/wagon_list_pro/verbindungsart.h"
#include "legacy/wagon_list_pro/wagen_abgleich_service.h"

#include "data/wagon_asset.h"

#include "document/veyl_document.h"
#include "store/memory_store.h"
#include "wagons/wagon_repository.h"

#include "run_task.h"
#include "store_suite.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::jsonMap;
using testing::LogProbe;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;
using namespace std::chrono_literals;

class FakeVerbindung final : public VeylVerbindung {
public:
    Verbindungsart art() const override
    {
        if (unknown)
            throw StateError(QStringLiteral("kein Netzdienst"));
        return value;
    }
    Verbindungsart value = Verbindungsart::wlan;
    bool unknown = false;
};

VeylDocument wagonDocument(const char* id, const char* json, const DateTime& updated)
{
    VeylMap data = jsonMap(json);
    data.insert(QStringLiteral("lastUpdated"), updated);
    return VeylDocument(QStringLiteral("wagons"), QString::fromUtf8(id), data);
}

// The stock with its seams: the shipped stock, the state file folder, a
// fixed clock, a fake connection and a fetch that records what it was asked.
class DeviceStockTest : public ::testing::Test {
protected:
    DeviceStockTest() { now = DateTime::local(2026, 3, 10, 9, 0); }

    std::unique_ptr<WagenAbgleichService> makeService()
    {
        WagenAbgleichService::Umgebung umgebung;
        umgebung.grundbestand = [this] {
            return data_files::WagonAsset::parse(shipped.toUtf8());
        };
        umgebung.ablageOrdner = [this] { return std::optional<QString>(folder.path()); };
        umgebung.verbindung = verbindung;
        umgebung.uhr = [this] { return now; };
        umgebung.abrufen = [this](std::optional<DateTime> since) { return fetch(since); };
        return std::make_unique<WagenAbgleichService>(std::move(umgebung));
    }

    QCoro::Task<QList<VeylDocument>> fetch(std::optional<DateTime> since)
    {
        asked.append(since);
        if (failure)
            std::rethrow_exception(failure);
        if (pending)
            return compat::GeteilteLadung<QList<VeylDocument>>::abwarten(pending);
        return answerNow(answer);
    }
    static QCoro::Task<QList<VeylDocument>> answerNow(QList<VeylDocument> documents) { co_return documents; }

    void shipWithDate(const char* iso)
    {
        shipped = QStringLiteral(R"({"stand": "%1", "wagen": {"338066520077": {"Gattung": "Sgns", "Halter": "Basis", "LüP": 19.74},
            "31804500417": {"Gattung": "Eanos"}}})")
                      .arg(QString::fromUtf8(iso));
    }

    veyl::testing::TempFolder folder;
    QString shipped = QStringLiteral(R"({"wagen": {}})");
    std::shared_ptr<FakeVerbindung> verbindung = std::make_shared<FakeVerbindung>();
    DateTime now;
    QList<std::optional<DateTime>> asked;
    QList<VeylDocument> answer;
    std::exception_ptr failure;
    std::shared_ptr<compat::GeteilteLadung<QList<VeylDocument>>> pending;
};

TEST_F(DeviceStockTest, a_fresh_stock_ten_days_old_asks_only_for_changes)
{
    shipWithDate("2026-02-28T09:00:00Z");
    auto service = makeService();
    runTask(service->abgleichWennSinnvoll());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0), DateTime::utc(2026, 2, 28, 9));
    EXPECT_FALSE(service->vollabgleich());
    EXPECT_EQ(service->stand(), DateTime::utc(2026, 2, 28, 9));
}

TEST_F(DeviceStockTest, an_old_or_undated_stock_is_renewed_in_full)
{
    for (const char* stock : {"{\"stand\": \"2026-01-29T09:00:00Z\", \"wagen\": {\"33806652007\": {}}}",
                              "{\"wagen\": {\"33806652007\": {}}}"}) {
        shipped = QString::fromUtf8(stock);
        asked.clear();
        answer = {wagonDocument("11111111111", "{'Gattung': 'Tads'}", DateTime::utc(2026, 3, 1, 12)),
                  wagonDocument("22222222222", "{'Gattung': 'Rils'}", DateTime::utc(2026, 3, 3, 12))};
        auto service = makeService();
        const WagenAbgleichErgebnis outcome = runTask(service->abgleichen());
        ASSERT_EQ(asked.size(), 1) << stock;
        EXPECT_FALSE(asked.at(0)) << stock;
        EXPECT_EQ(service->stand(), DateTime::utc(2026, 3, 3, 12));
        EXPECT_EQ(service->vollabgleich(), now);
        EXPECT_TRUE(outcome.erfolgreich);
        EXPECT_EQ(outcome.empfangen, 2);
        EXPECT_EQ(outcome.bestand, 3);
        EXPECT_EQ(service->fassung(), 1);
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
    }
}

TEST_F(DeviceStockTest, synchronising_waits_a_day_and_for_an_unmetered_connection)
{
    LogProbe log;
    shipWithDate("2026-03-09T09:00:00Z");
    now = DateTime::utc(2026, 3, 10, 8);
    auto service = makeService();
    runTask(service->abgleichWennSinnvoll());
    EXPECT_TRUE(asked.isEmpty()) << "23 hours";

    now = DateTime::utc(2026, 3, 10, 10);
    verbindung->value = Verbindungsart::mobil;
    runTask(service->abgleichWennSinnvoll());
    EXPECT_TRUE(asked.isEmpty()) << "mobile only";

    verbindung->unknown = true;
    runTask(service->abgleichWennSinnvoll());
    EXPECT_TRUE(asked.isEmpty()) << "unknown connection";
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Wagenabgleich: Verbindungsart unbekannt: ")));

    verbindung->unknown = false;
    verbindung->value = Verbindungsart::ethernet;
    runTask(service->abgleichWennSinnvoll());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0), DateTime::utc(2026, 3, 9, 9));
}

TEST_F(DeviceStockTest, a_monthly_full_renewal_replaces_the_additions_unless_it_brings_nothing)
{
    shipWithDate("2026-03-01T00:00:00Z");
    answer = {wagonDocument("44444444444", "{'Gattung': 'Alt'}", DateTime::utc(2026, 3, 2))};
    auto service = makeService();
    (void)runTask(service->abgleichen());
    ASSERT_TRUE(service->wagen(QStringLiteral("44444444444")));

    now = now.add(std::chrono::hours(24 * 31));
    answer = {};
    (void)runTask(service->abgleichen());
    EXPECT_FALSE(asked.last()) << "full renewal";
    EXPECT_TRUE(service->wagen(QStringLiteral("44444444444"))) << "an empty answer keeps the additions";

    now = now.add(std::chrono::hours(24 * 31));
    answer = {wagonDocument("55555555555", "{'Gattung': 'Neu'}", DateTime::utc(2026, 5, 1))};
    (void)runTask(service->abgleichen());
    EXPECT_FALSE(asked.last());
    EXPECT_FALSE(service->wagen(QStringLiteral("44444444444")));
    EXPECT_TRUE(service->wagen(QStringLiteral("55555555555")));
}

TEST_F(DeviceStockTest, the_cloud_wins_field_by_field_and_keys_come_from_the_number_field)
{
    shipWithDate("2026-03-09T00:00:00Z");
    answer = {wagonDocument("338066520077", "{'Halter': 'Cloud', 'Bremsgewicht (leer)': 21}", DateTime::utc(2026, 3, 9, 5)),
              wagonDocument("x1", "{'Wagennummer': '37 80 4660 123-4', 'Gattung': 'Habbins'}", DateTime::utc(2026, 3, 9, 6)),
              wagonDocument("x2", "{'Gattung': 'ohne Nummer'}", DateTime::utc(2026, 3, 9, 7))};
    now = DateTime::utc(2026, 3, 11);
    auto service = makeService();
    (void)runTask(service->abgleichen());
    const VeylMap merged = *service->wagen(QStringLiteral("33 80 6652 007-7"));
    EXPECT_EQ(merged.value(QStringLiteral("Halter")).toText(), QStringLiteral("Cloud"));
    EXPECT_EQ(merged.value(QStringLiteral("Gattung")).toText(), QStringLiteral("Sgns"));
    EXPECT_TRUE(service->wagen(QStringLiteral("37804660123")));
    EXPECT_FALSE(service->wagen(QStringLiteral("3780466012")));
    // A document without a key is skipped altogether.
    EXPECT_EQ(service->stand(), DateTime::utc(2026, 3, 9, 6));

    const QList<std::pair<QString, VeylMap>> all = service->alleDokumente();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.at(2).first, QStringLiteral("37804660123"));
    const QList<VeylMap> list = service->alsListe();
    ASSERT_EQ(list.size(), 3);
    const VeylMap& first = list.at(0).value(QStringLiteral("wagennummer")).toText() == QStringLiteral("33806652007")
        ? list.at(0)
        : list.at(1);
    EXPECT_EQ(first.value(QStringLiteral("verwendendesEvu")).toText(), QStringLiteral("Cloud"));
    EXPECT_EQ(first.value(QStringLiteral("bremsgewichtLeerLast")).toText(), QStringLiteral("21"));
    EXPECT_EQ(first.value(QStringLiteral("laengeUeberPuffer")).toText(), QStringLiteral("19.74"));
    EXPECT_EQ(first.keys().size(), 12);
}

TEST_F(DeviceStockTest, the_state_file_round_trips_and_is_replaced_whole)
{
    shipWithDate("2026-03-01T00:00:00Z");
    answer = {wagonDocument("11111111111", "{'Gattung': 'Tads'}", DateTime::utc(2026, 3, 5, 6))};
    auto first = makeService();
    (void)runTask(first->abgleichen());
    (void)runTask(first->abgleichen());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"wagen_abgleich.json"});
    const VeylMap state = VeylJson::parseObject(
        [&] { QFile f(folder.file(QStringLiteral("wagen_abgleich.json"))); f.open(QIODevice::ReadOnly); return f.readAll(); }());
    EXPECT_EQ(state.keys(), (QStringList{"stand", "vollabgleich", "wagen"}));
    EXPECT_EQ(state.value(QStringLiteral("wagen")).toMap().value(QStringLiteral("11111111111")).toMap()
                  .value(QStringLiteral("lastUpdated")).toText(),
              QStringLiteral("2026-03-05T06:00:00.000Z"));
    EXPECT_FALSE(state.value(QStringLiteral("wagen")).toMap().contains(QStringLiteral("33806652007")))
        << "the shipped stock is never written";

    auto second = makeService();
    EXPECT_EQ(second->stand(), std::nullopt);
    second->laden();
    EXPECT_EQ(second->stand(), DateTime::utc(2026, 3, 5, 6));
    EXPECT_EQ(second->vollabgleich(), first->vollabgleich());
    EXPECT_EQ(second->wagen(QStringLiteral("11111111111"))->value(QStringLiteral("Gattung")).toText(),
              QStringLiteral("Tads"));
}

TEST_F(DeviceStockTest, a_corrupt_state_file_drops_the_additions_but_keeps_the_shipped_date)
{
    LogProbe log;
    shipWithDate("2026-03-05T00:00:00Z");
    QFile file(folder.file(QStringLiteral("wagen_abgleich.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"stand\": \"2026-03-08T00:00:00Z\", \"wagen\": {\"11111111111\": {\"Gat");
    file.close();
    auto service = makeService();
    service->laden();
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Wagenabgleich: Bestand nicht lesbar: ")));
    EXPECT_FALSE(service->stand());
    EXPECT_FALSE(service->wagen(QStringLiteral("11111111111")));
    EXPECT_EQ(service->wirksamerStand(), DateTime::utc(2026, 3, 5));
    (void)runTask(service->abgleichen());
    EXPECT_EQ(asked.last(), DateTime::utc(2026, 3, 5)) << "a change query, the shipped date still counts";
}

TEST_F(DeviceStockTest, one_synchronisation_at_a_time_and_failures_become_outcome_texts)
{
    pending = std::make_shared<compat::GeteilteLadung<QList<VeylDocument>>>();
    auto service = makeService();
    QCoro::Task<WagenAbgleichErgebnis> a = service->abgleichen();
    QCoro::Task<WagenAbgleichErgebnis> b = service->abgleichen();
    EXPECT_EQ(asked.size(), 1);
    pending->abschliessen({wagonDocument("11111111111", "{}", DateTime::utc(2026, 3, 1))});
    const WagenAbgleichErgebnis first = runTask(std::move(a));
    EXPECT_EQ(runTask(std::move(b)), first);
    EXPECT_EQ(first.empfangen, 1);
    EXPECT_EQ(service->fassung(), 1);

    pending.reset();
    struct FailureCase {
        std::exception_ptr error;
        const char* text;
    };
    const FailureCase cases[] = {
        {std::make_exception_ptr(StateError(QStringLiteral("[cloud_firestore/permission-denied] nein"))),
         "Keine Berechtigung für die Wagendatenbank."},
        {std::make_exception_ptr(VeylTimeout(QStringLiteral("weg"))), "Keine Verbindung zum Server."},
        {std::make_exception_ptr(StateError(QStringLiteral("Niemand angemeldet"))), "Der Abgleich ist fehlgeschlagen."},
    };
    for (const FailureCase& c : cases) {
        failure = c.error;
        const WagenAbgleichErgebnis outcome = runTask(service->abgleichen());
        EXPECT_FALSE(outcome.erfolgreich);
        EXPECT_EQ(outcome.fehler, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(service->fassung(), 1);
}

TEST_F(DeviceStockTest, the_device_store_follows_the_version_and_never_waits)
{
    shipWithDate("2026-03-01T00:00:00Z");
    auto service = makeService();
    GeraeteWagenbestand device(*service);
    EXPECT_FALSE(device.sofort()) << "nothing built yet";
    ASSERT_TRUE(waitUntil([&] { return device.sofort() != nullptr; }));
    const std::shared_ptr<MemoryStore> first = device.sofort();
    EXPECT_EQ(device.laden(), first);
    EXPECT_EQ(device.fassung(), 0);

    answer = {wagonDocument("11111111111", "{'Gattung': 'Tads', 'Bemerkung': 'Zug 4711'}", DateTime::utc(2026, 3, 5))};
    (void)runTask(service->abgleichen());
    EXPECT_EQ(device.sofort(), first) << "the older store until the rebuild";
    ASSERT_TRUE(waitUntil([&] { return device.sofort() != first; }));
    EXPECT_EQ(device.fassung(), 1);

    FixedSession session(sessionOf("t1", "u1", {VeylRole::driver}));
    std::optional<GeraeteWagenbestand::Pruefung> check = device.pruefungSofort(&session);
    ASSERT_TRUE(check);
    EXPECT_EQ(runTask(check->check->verdictFor(QStringLiteral("11111111111"))), WagonNumberVerdict::known);
    EXPECT_EQ(runTask(check->check->verdictFor(QStringLiteral("33 80 6652 007-7"))), WagonNumberVerdict::known);
    EXPECT_EQ(runTask(check->check->verdictFor(QStringLiteral("31804500417"))), WagonNumberVerdict::known);
    EXPECT_EQ(runTask(check->check->verdictFor(QStringLiteral("21804500417"))), WagonNumberVerdict::unknown);

    const VeylMap document = device.dokument(QStringLiteral("111111111116"));
    EXPECT_EQ(document.value(QStringLiteral("Gattung")).toText(), QStringLiteral("Tads"));
    EXPECT_FALSE(document.contains(QStringLiteral("Bemerkung")));
    EXPECT_TRUE(device.dokument(QStringLiteral("1234")).isEmpty());

    EXPECT_FALSE(runTask(device.bauartVorlage(QStringLiteral("11111"), &session)));
    EXPECT_FALSE(runTask(device.bauartVorlage(QStringLiteral("111111111111"), &session)));
    const std::optional<VeylMap> type = runTask(device.bauartVorlage(QStringLiteral("338066"), &session));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->value(QStringLiteral("Gattung")).toText(), QStringLiteral("Sgns"));
}

TEST_F(DeviceStockTest, a_state_file_that_cannot_be_written_is_logged_and_the_state_kept)
{
    LogProbe log;
    QFile blocker(folder.file(QStringLiteral("kein_ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WagenAbgleichService::Umgebung umgebung;
    umgebung.grundbestand = [] { return data_files::WagonAsset{}; };
    umgebung.ablageOrdner = [this] { return std::optional<QString>(folder.file(QStringLiteral("kein_ordner"))); };
    umgebung.uhr = [this] { return now; };
    umgebung.abrufen = [this](std::optional<DateTime> since) { return fetch(since); };
    WagenAbgleichService service(std::move(umgebung));
    answer = {wagonDocument("11111111111", "{}", DateTime::utc(2026, 3, 1))};
    EXPECT_TRUE(runTask(service.abgleichen()).erfolgreich);
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Wagenabgleich: Bestand nicht schreibbar: ")));
    EXPECT_TRUE(service.wagen(QStringLiteral("11111111111")));
}

TEST_F(DeviceStockTest, the_facade_hands_out_the_list_and_starts_a_sensible_synchronisation)
{
    shipWithDate("2026-02-01T00:00:00Z");
    auto service = makeService();
    MemoryStore store;
    testing::FacadeWorld world(store, std::nullopt);
    compat::LegacyDi::registerSingleton<WagenAbgleichService>(service.get());
    EXPECT_EQ(world.daten().geraeteBestand().size(), 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty()) << "nobody signed in";
    world.sessions.set(sessionOf("t1", "u1", {VeylRole::driver}));
    EXPECT_EQ(world.daten().geraeteBestand().size(), 2);
    EXPECT_TRUE(waitUntil([&] { return asked.size() == 1; }));
}

TEST_F(DeviceStockTest, an_empty_stock_builds_no_store)
{
    auto service = makeService();
    GeraeteWagenbestand device(*service);
    EXPECT_FALSE(device.laden());
    EXPECT_EQ(device.fassung(), -1);
}

// The real fetch through the facade, over each store.
class DeviceStockStoresTest : public veyl::testing::StoreSuite {};

TEST_P(DeviceStockStoresTest, the_facade_fetches_all_or_the_changes_without_train_data)
{
    seed(QStringLiteral("wagons"), QStringLiteral("11111111111"),
         {{QStringLiteral("Gattung"), "Tads"}, {QStringLiteral("Bemerkung"), "Zug"},
          {QStringLiteral("lastUpdated"), DateTime::utc(2026, 3, 1)}});
    seed(QStringLiteral("wagons"), QStringLiteral("22222222222"),
         {{QStringLiteral("Gattung"), "Rils"}, {QStringLiteral("lastUpdated"), DateTime::utc(2026, 3, 5)}});
    testing::FacadeWorld world(store(), std::nullopt);
    const ProDaten daten = world.daten();
    EXPECT_THROW((void)runTask(daten.wagenGeaendertSeit(std::nullopt)), StateError);
    world.sessions.set(sessionOf("t1", "u1", {VeylRole::driver}));
    const QList<VeylDocument> all = runTask(daten.wagenGeaendertSeit(std::nullopt));
    ASSERT_EQ(all.size(), 2);
    for (const VeylDocument& document : all)
        EXPECT_FALSE(document.data().contains(QStringLiteral("Bemerkung")));
    const QList<VeylDocument> changed = runTask(daten.wagenGeaendertSeit(DateTime::utc(2026, 3, 1)));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).id(), QStringLiteral("22222222222"));

    veyl::testing::TempFolder folder;
    WagenAbgleichService::Umgebung umgebung;
    umgebung.grundbestand = [] { return data_files::WagonAsset{}; };
    umgebung.ablageOrdner = [&folder] { return std::optional<QString>(folder.path()); };
    WagenAbgleichService service(std::move(umgebung));
    const WagenAbgleichErgebnis outcome = runTask(service.abgleichen());
    EXPECT_TRUE(outcome.erfolgreich);
    EXPECT_EQ(outcome.bestand, 2);
    ASSERT_TRUE(service.stand());
    EXPECT_TRUE(service.stand()->isAtSameMomentAs(DateTime::utc(2026, 3, 5)));
}

INSTANTIATE_TEST_SUITE_P(Stores, DeviceStockStoresTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::wagon_list_pro
