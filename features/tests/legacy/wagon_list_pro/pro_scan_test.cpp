// The scanner's number check: over the device's wagon stock when it is
// loaded, else over the shared wagon collection, none without a store.
#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/geraete_wagenbestand.h"
#include "legacy/wagon_list_pro/pro_scan.h"
#include "legacy/wagon_list_pro/verbindungsart.h"
#include "legacy/wagon_list_pro/wagen_abgleich_service.h"

#include "data/wagon_asset.h"

#include "wagons/wagon_repository.h"

#include "run_task.h"
#include "temp_folder.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

class Offline final : public VeylVerbindung {
public:
    Verbindungsart art() const override { return Verbindungsart::keine; }
};

class ProScanStockTest : public ::testing::Test {
protected:
    std::unique_ptr<WagenAbgleichService> stockOf(QString shipped)
    {
        WagenAbgleichService::Umgebung umgebung;
        umgebung.grundbestand = [shipped] { return data_files::WagonAsset::parse(shipped.toUtf8()); };
        umgebung.ablageOrdner = [this] { return std::optional<QString>(folder.path()); };
        umgebung.verbindung = std::make_shared<Offline>();
        umgebung.uhr = [] { return testing::fixedNow(); };
        umgebung.abrufen = [](std::optional<DateTime>) -> QCoro::Task<QList<VeylDocument>> { co_return {}; };
        return std::make_unique<WagenAbgleichService>(std::move(umgebung));
    }

    veyl::testing::TempFolder folder;
    veyl::testing::TenantTestStore store;
};

TEST_F(ProScanStockTest, no_check_without_store_or_session_source)
{
    compat::LegacyDi::clear();
    EXPECT_FALSE(ProScan::bestand().has_value());
    compat::LegacyDi::registerSingleton<VeylStore>(&store);
    EXPECT_FALSE(ProScan::bestand().has_value()) << "no session source";
    compat::LegacyDi::clear();
}

TEST_F(ProScanStockTest, a_loaded_device_stock_is_checked_without_reading_the_store)
{
    FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::kastelor}));
    auto service = stockOf(QStringLiteral(R"({"wagen": {"33806652007": {"Gattung": "Sgns"}}})"));
    GeraeteWagenbestand stock(*service);
    compat::LegacyDi::registerSingleton<GeraeteWagenbestand>(&stock);
    ASSERT_TRUE(stock.laden());

    std::optional<GeraeteWagenbestand::Pruefung> check = ProScan::bestand();
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(runTask(check->check->verdictFor(QStringLiteral("338066520077"))), WagonNumberVerdict::known);
    EXPECT_EQ(runTask(check->check->verdictFor(QStringLiteral("318049521236"))), WagonNumberVerdict::unknown);
    EXPECT_EQ(store.reads + store.fetches, 0);
}

TEST_F(ProScanStockTest, without_a_device_stock_the_shared_collection_is_asked)
{
    FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::kastelor}));
    auto service = stockOf(QStringLiteral(R"({"wagen": {}})"));
    GeraeteWagenbestand stock(*service);
    compat::LegacyDi::registerSingleton<GeraeteWagenbestand>(&stock);

    std::optional<GeraeteWagenbestand::Pruefung> check = ProScan::bestand();
    ASSERT_TRUE(check.has_value());
    EXPECT_FALSE(check->store) << "not the device's store";
    EXPECT_EQ(runTask(check->check->verdictFor(QStringLiteral("338066520077"))), WagonNumberVerdict::withoutStock);
    EXPECT_GT(store.reads + store.fetches, 0);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
