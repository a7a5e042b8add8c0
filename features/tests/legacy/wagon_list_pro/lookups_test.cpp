#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/gelieferte_datei.h"
#include "legacy/wagon_list_pro/geraete_wagenbestand.h"
#include "legacy/wagon_list_pro/verbindungsart.h"
#include "legacy/wagon_list_pro/wagen_abgleich_service.h"
#include "legacy/wagon_list_pro/wagenliste_nachschlagen.h"
#include "legacy/wagon_list_pro/wagon_lookup_service.h"

#include "data/wagon_asset.h"

#include "document/veyl_document.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "store_suite.h"
#include "temp_folder.h"
#include "tenant_test_store.h"

#include <QCoroSignal>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using testing::LogProbe;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

class MobileOnly final : public VeylVerbindung {
public:
    Verbindungsart art() const override { return Verbindungsart::mobil; }
};

QCoro::Task<QList<VeylDocument>> nothingFetched(std::optional<DateTime>)
{
    co_return QList<VeylDocument>{};
}

// The device stock of the tests: the given shipped wagons, no state file
// and never a synchronisation; registered with its device store.
class DeviceWorld {
public:
    explicit DeviceWorld(const char* shippedWagons)
    {
        WagenAbgleichService::Umgebung umgebung;
        const QByteArray json = QByteArray("{\"wagen\": ") + shippedWagons + "}";
        umgebung.grundbestand = [json] { return data_files::WagonAsset::parse(json); };
        umgebung.ablageOrdner = [] { return std::optional<QString>(); };
        umgebung.verbindung = std::make_shared<MobileOnly>();
        umgebung.abrufen = &nothingFetched;
        service = std::make_unique<WagenAbgleichService>(std::move(umgebung));
        device = std::make_unique<GeraeteWagenbestand>(*service);
        compat::LegacyDi::registerSingleton<WagenAbgleichService>(service.get());
        compat::LegacyDi::registerSingleton<GeraeteWagenbestand>(device.get());
    }
    std::unique_ptr<WagenAbgleichService> service;
    std::unique_ptr<GeraeteWagenbestand> device;
};

void writeFile(const veyl::testing::TempFolder& folder, const char* name, const char* json)
{
    QFile file(folder.file(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
}

class LookupsTest : public veyl::testing::StoreSuite {
protected:
    LookupsTest()
        : world(store(), sessionOf("t1", "u1", {VeylRole::driver})),
          device("{\"37804660123\": {\"Gattung\": \"Geraet\", \"Halter\": \"Geraet\", \"Bemerkung\": \"Zug\"},"
                 " \"33806652007\": {\"Gattung\": \"Geraet\"}}")
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        writeFile(files, "betriebsstellen_mit_koordinaten.json",
                  R"({"bahnhof": [{"A": "Zwickau", "B": "dz "}, {"A": "Ölwitz", "B": "XO"}, {"A": "Ohne Code"}, 5,
                                   {"A": "aachen Datei", "B": "KA", "lat": 50.7}]})");
        writeFile(files, "rid_2023.json", R"([{"un": "9991"}, "kein Eintrag", {"un": "9992"}])");
        GelieferteDatei::setOrdner(files.path());
    }
    ~LookupsTest() override { GelieferteDatei::setOrdner(QString()); }

    ProDaten daten() const { return world.daten(); }

    FacadeWorld world;
    DeviceWorld device;
    veyl::testing::TempFolder files;
};

// ---- master data ------------------------------------------------------------

TEST_P(LookupsTest, master_data_merges_the_master_list_under_the_shared_collection)
{
    seed(QStringLiteral("wagons_master_list"), QStringLiteral("33806652007"),
         {{QStringLiteral("Halter"), "Liste"}, {QStringLiteral("Gattung"), "Sgns"}});
    seed(QStringLiteral("wagons"), QStringLiteral("33806652007"),
         {{QStringLiteral("Halter"), "Gemeinsam"}, {QStringLiteral("Bemerkung"), "Zug 1"}});
    const VeylMap found = runTask(daten().wagenStammdaten(QStringLiteral("33 80 6652 007-7")));
    EXPECT_EQ(found.value(QStringLiteral("Halter")).toText(), QStringLiteral("Gemeinsam"));
    EXPECT_EQ(found.value(QStringLiteral("Gattung")).toText(), QStringLiteral("Sgns"));
    EXPECT_FALSE(found.contains(QStringLiteral("Bemerkung")));
    EXPECT_TRUE(runTask(daten().wagenStammdaten(QStringLiteral("338066520070"))).isEmpty()) << "wrong check digit";
    EXPECT_FALSE(runTask(daten().wagenStammdaten(QStringLiteral("33806652007"))).isEmpty());
    world.sessions.set(std::nullopt);
    EXPECT_TRUE(runTask(daten().wagenStammdaten(QStringLiteral("33806652007"))).isEmpty());
}

TEST_P(LookupsTest, master_data_and_additional_data_are_written_by_their_rules)
{
    LogProbe log;
    VeylMap additional = jsonMap("{'halterEmail': 'a@b.de'}");
    EXPECT_FALSE(runTask(daten().schreibeWagenZusatzangaben(QStringLiteral("33806652007"), additional)));
    EXPECT_FALSE(peek(QStringLiteral("wagons"), QStringLiteral("33806652007")));

    VeylMap master = jsonMap("{'gattung': 'Sgns', 'Bemerkung': 'nicht hier', 'createdBy': 'jemand',"
                             " 'updatedBySource': 'WagonDetailPage'}");
    EXPECT_TRUE(runTask(daten().schreibeWagenStammdaten(QStringLiteral("33806652007"), master)));
    VeylMap stored = fieldsOf(QStringLiteral("wagons"), QStringLiteral("33806652007"));
    EXPECT_EQ(stored.value(QStringLiteral("gattung")).toText(), QStringLiteral("Sgns"));
    EXPECT_EQ(stored.value(QStringLiteral("updatedBySource")).toText(), QStringLiteral("WagonDetailPage"));
    EXPECT_EQ(stored.value(QStringLiteral("createdBy")).toText(), QStringLiteral("u1"));
    EXPECT_TRUE(stored.contains(QStringLiteral("createdAt")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Bemerkung")));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Nicht in die gemeinsame Sammlung geschrieben (33806652007): Bemerkung")));

    EXPECT_TRUE(runTask(daten().schreibeWagenZusatzangaben(QStringLiteral("33806652007"), additional)));
    stored = fieldsOf(QStringLiteral("wagons"), QStringLiteral("33806652007"));
    EXPECT_EQ(stored.value(QStringLiteral("halterEmail")).toText(), QStringLiteral("a@b.de"));
    EXPECT_EQ(stored.value(QStringLiteral("updatedBySource")).toText(), QStringLiteral("WagonListPro"));
}

TEST_P(LookupsTest, a_number_counts_as_known_on_the_device_or_in_the_cloud)
{
    seed(QStringLiteral("wagons"), QStringLiteral("11111111111"), {{QStringLiteral("Gattung"), "Tads"}});
    EXPECT_TRUE(runTask(daten().wagenGiltAlsBekannt(QStringLiteral("37804660123")))) << "on the device";
    EXPECT_TRUE(runTask(daten().wagenGiltAlsBekannt(QStringLiteral("11111111111")))) << "in the cloud only";
    EXPECT_FALSE(runTask(daten().wagenGiltAlsBekannt(QStringLiteral("21804500417")))) << "nowhere";
    world.sessions.set(std::nullopt);
    EXPECT_TRUE(runTask(daten().wagenGiltAlsBekannt(QStringLiteral("21804500417"))));
}

TEST_P(LookupsTest, type_templates_from_the_cloud_and_the_device)
{
    seed(QStringLiteral("wagons"), QStringLiteral("33806652007"),
         {{QStringLiteral("Gattung"), "Sgns"}, {QStringLiteral("Schadcodes"), "6.1"}});
    const std::optional<VeylMap> cloud = runTask(daten().bauartVorlage(QStringLiteral("338066")));
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->value(QStringLiteral("Gattung")).toText(), QStringLiteral("Sgns"));
    EXPECT_FALSE(cloud->contains(QStringLiteral("Schadcodes")));
    EXPECT_FALSE(runTask(daten().bauartVorlage(QStringLiteral("99999"))));
    const std::optional<VeylMap> onDevice = runTask(daten().bauartVorlageAufDemGeraet(QStringLiteral("378046")));
    ASSERT_TRUE(onDevice);
    EXPECT_EQ(onDevice->value(QStringLiteral("Halter")).toText(), QStringLiteral("Geraet"));
    EXPECT_FALSE(onDevice->contains(QStringLiteral("Bemerkung")));
}

TEST_P(LookupsTest, the_printed_list_look_up_asks_the_device_first)
{
    seed(QStringLiteral("wagons"), QStringLiteral("37804660123"), {{QStringLiteral("Gattung"), "Cloud"}});
    seed(QStringLiteral("wagons"), QStringLiteral("11111111111"),
         {{QStringLiteral("Max. Ldg.(t)"), "25,5"}, {QStringLiteral("gattung"), "tads"}});
    const std::optional<VeylMap> device = runTask(WagonLookupService::instance().lookupWagon(QStringLiteral("378046601234")));
    ASSERT_TRUE(device);
    EXPECT_EQ(device->value(QStringLiteral("Gattung")).toText(), QStringLiteral("Geraet"));
    const std::optional<VeylMap> cloud = runTask(WagonLookupService::instance().lookupWagon(QStringLiteral("11111111111")));
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->value(QStringLiteral("Max Ladung")).toDouble(), 25.5);
    EXPECT_EQ(cloud->value(QStringLiteral("Achsen")).toInt(), 4);
    EXPECT_EQ(cloud->value(QStringLiteral("Gattung")).toText(), QStringLiteral("tads"));
    EXPECT_EQ(cloud->value(QStringLiteral("Wagennummer")).toText(), QStringLiteral("11 11 1111 111-3"));
    EXPECT_EQ(cloud->value(QStringLiteral("Wagennummer_RAW_11_DIGIT")).toText(), QStringLiteral("11111111111"));
    EXPECT_FALSE(runTask(WagonLookupService::instance().lookupWagon(QStringLiteral("1111111111"))));
    EXPECT_FALSE(runTask(WagonLookupService::instance().lookupWagon(QStringLiteral("21804500417"))));
}

// ---- look-ups of an edited list ----------------------------------------------

TEST_P(LookupsTest, a_wagons_master_data_comes_from_cloud_then_device_then_suggestions)
{
    seed(QStringLiteral("wagons"), QStringLiteral("33806652007"),
         {{QStringLiteral("gattung"), "Cloud"}, {QStringLiteral("laengeUeberPuffer"), "19,7"}});
    const QList<VeylMap> suggestions{jsonMap("{'wagennummer': '21804500417', 'gattung': 'Vorschlag'}")};
    const std::optional<VeylMap> spaced =
        runTask(WagenlisteNachschlagen::stammdaten(daten(), QStringLiteral("33 80 6652 007-7"), suggestions));
    const std::optional<VeylMap> plain =
        runTask(WagenlisteNachschlagen::stammdaten(daten(), QStringLiteral("33806652007"), suggestions));
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced, plain);
    EXPECT_EQ(spaced->value(QStringLiteral("Gattung")).toText(), QStringLiteral("Cloud"));
    EXPECT_DOUBLE_EQ(spaced->value(QStringLiteral("LüP")).toDouble(), 19.7);
    EXPECT_EQ(spaced->value(QStringLiteral("Wagennummer_RAW_11_DIGIT")).toText(), QStringLiteral("33806652007"));

    const std::optional<VeylMap> device =
        runTask(WagenlisteNachschlagen::stammdaten(daten(), QStringLiteral("37804660123"), suggestions));
    EXPECT_EQ(device->value(QStringLiteral("Gattung")).toText(), QStringLiteral("Geraet"));
    const std::optional<VeylMap> suggested =
        runTask(WagenlisteNachschlagen::stammdaten(daten(), QStringLiteral("218045004170"), suggestions));
    EXPECT_EQ(suggested->value(QStringLiteral("Gattung")).toText(), QStringLiteral("Vorschlag"));
    EXPECT_FALSE(runTask(WagenlisteNachschlagen::stammdaten(daten(), QStringLiteral("9999999999"), suggestions)));
    EXPECT_FALSE(runTask(WagenlisteNachschlagen::stammdaten(daten(), QStringLiteral("99999999999"), suggestions)));

    const QMap<QString, VeylMap> all = runTask(WagenlisteNachschlagen::stammdatenFuerAlle(
        daten(),
        {QStringLiteral("33 80 6652 007-7"), QStringLiteral("33806652007"), QStringLiteral("37804660123"),
         QStringLiteral("123"), QStringLiteral("99999999999")},
        suggestions));
    EXPECT_EQ(all.keys(), (QStringList{"33806652007", "37804660123"}));
}

TEST_P(LookupsTest, stations_merge_file_shared_and_tenant_and_sort_by_character_codes)
{
    seed(QStringLiteral("betriebsstellen"), QStringLiteral("DZ"), {{QStringLiteral("A"), "Zwickau Gemeinsam"}});
    seed(QStringLiteral("betriebsstellen"), QStringLiteral("AA"), {{QStringLiteral("A"), "aachen"}});
    seed(QStringLiteral("tenants/t1/betriebsstellen"), QStringLiteral("DZ"),
         {{QStringLiteral("A"), "Zwickau"}, {QStringLiteral("B"), "DZ"}, {QStringLiteral("mapLink"), "https://k.example"}});
    QList<QList<VeylMap>> early;
    const QList<VeylMap> stations =
        runTask(WagenlisteNachschlagen::bahnhoefe(daten(), [&early](QList<VeylMap> s) { early.append(s); }));
    ASSERT_EQ(early.size(), 1);
    EXPECT_EQ(early.at(0).size(), 3);
    QStringList names;
    for (const VeylMap& station : stations)
        names.append(station.value(QStringLiteral("A")).toText());
    EXPECT_EQ(names, (QStringList{"aachen", "aachen Datei", "Zwickau", "Ölwitz"}));
    const VeylMap& zwickau = stations.at(2);
    EXPECT_TRUE(zwickau.value(QStringLiteral("nurMandant")).isTrue());
    EXPECT_EQ(zwickau.value(QStringLiteral("mapLink")).toText(), QStringLiteral("https://k.example"));
    EXPECT_EQ(zwickau.value(QStringLiteral("lat")).toDouble(), 0.0);
    EXPECT_EQ(stations.at(0).value(QStringLiteral("lat")).toDouble(), 0.0);
}

TEST_P(LookupsTest, signed_out_the_files_stations_are_offered_early_and_as_the_answer)
{
    world.sessions.set(std::nullopt);
    QList<QList<VeylMap>> early;
    const QList<VeylMap> stations =
        runTask(WagenlisteNachschlagen::bahnhoefe(daten(), [&early](QList<VeylMap> s) { early.append(s); }));
    ASSERT_EQ(early.size(), 1);
    EXPECT_EQ(stations, early.at(0));
    EXPECT_EQ(stations.size(), 3);
    EXPECT_THROW((void)runTask(daten().bahnhofVorschlagen({})), StateError);
}

TEST_P(LookupsTest, a_proposed_station_is_the_tenants_at_once)
{
    BetriebsstelleVorschlag vorschlag;
    vorschlag.kuerzel = QStringLiteral(" ab/c ");
    vorschlag.name = QStringLiteral("Anschluss");
    vorschlag.erstellerName = QStringLiteral(" Anna ");
    vorschlag.kontakte = {StationKontakt{QStringLiteral("Stellwerk"), {}, QStringLiteral("0123"), {}, {}, {}, {}},
                          StationKontakt{}};
    const BetriebsstelleVorschlag stored = runTask(daten().bahnhofVorschlagen(vorschlag));
    EXPECT_EQ(stored.kuerzel, QStringLiteral("AB-C"));
    EXPECT_EQ(stored.tenantId, QStringLiteral("t1"));
    EXPECT_EQ(stored.erstelltVon, QStringLiteral("u1"));
    EXPECT_EQ(stored.erstellerName, QStringLiteral("Anna"));
    EXPECT_EQ(stored.status, VorschlagStatus::offen);
    EXPECT_EQ(stored.kontakte.size(), 1);
    const QList<VeylMap> own = runTask(daten().mandantenBahnhoefe());
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.at(0).value(QStringLiteral("B")).toText(), QStringLiteral("AB-C"));
    EXPECT_TRUE(own.at(0).value(QStringLiteral("nurMandant")).isTrue());
    BetriebsstelleVorschlag blank;
    blank.kuerzel = QStringLiteral("  ");
    EXPECT_THROW((void)runTask(daten().bahnhofVorschlagen(blank)), ArgumentError);
}

INSTANTIATE_TEST_SUITE_P(Stores, LookupsTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(WagenlisteNachschlagenTest, the_rid_list_keeps_objects_and_an_unreadable_file_gives_nothing)
{
    LogProbe log;
    veyl::testing::TempFolder files;
    writeFile(files, "rid_2023.json", R"([{"un": "9991"}, "kein Eintrag", {"un": "9992"}])");
    GelieferteDatei::setOrdner(files.path());
    EXPECT_EQ(WagenlisteNachschlagen::rid().size(), 2);
    GelieferteDatei::setOrdner(QStringLiteral("/nicht/da"));
    EXPECT_TRUE(WagenlisteNachschlagen::rid().isEmpty());
    EXPECT_TRUE(LogProbe::has(QStringLiteral("RID-Datei nicht lesbar: ")));
    GelieferteDatei::setOrdner(QString());
    EXPECT_FALSE(WagenlisteNachschlagen::rid().isEmpty()) << "the shipped sample";
}

// A store whose single reads take a while and that counts how many run at once.
class CountingSlowStore : public MemoryStore {
public:
    int running = 0;
    int most = 0;
    int reads = 0;

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        return slowGet(this, std::move(path), std::move(id));
    }

private:
    static QCoro::Task<std::optional<VeylDocument>> slowGet(CountingSlowStore* self, QString path, QString id)
    {
        ++self->reads;
        self->most = std::max(self->most, ++self->running);
        QTimer late;
        late.setSingleShot(true);
        late.start(5);
        co_await qCoro(&late, &QTimer::timeout);
        std::optional<VeylDocument> document = co_await self->MemoryStore::rawGet(std::move(path), std::move(id));
        --self->running;
        co_return document;
    }
};

TEST(WagenlisteNachschlagenTest, a_long_list_runs_six_look_ups_at_a_time)
{
    CountingSlowStore store;
    FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::driver}));
    DeviceWorld device("{}");
    QStringList numbers;
    for (int i = 0; i < 20; ++i) {
        const QString key = QStringLiteral("3380665%1").arg(2000 + i);
        numbers.append(key);
        store.seedAll(QStringLiteral("wagons"), {{key, {{QStringLiteral("Gattung"), "Sgns"}}}});
    }
    const QMap<QString, VeylMap> all =
        runTask(WagenlisteNachschlagen::stammdatenFuerAlle(world.daten(), numbers, {}));
    EXPECT_EQ(all.size(), 20);
    EXPECT_EQ(store.most, WagenlisteNachschlagen::kGleichzeitig);
    EXPECT_EQ(store.reads, 40) << "master list and shared collection, once per wagon";
}

TEST(WagonLookupDeviceTest, an_empty_device_stock_and_an_unreachable_cloud_count_as_known)
{
    LogProbe log;
    veyl::testing::TenantTestStore store;
    FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::driver}));
    DeviceWorld device("{}");
    store.failReads = true;
    EXPECT_TRUE(runTask(world.daten().wagenGiltAlsBekannt(QStringLiteral("21804500417"))));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Gegenprobe nicht moeglich: ")));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
