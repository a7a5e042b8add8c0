#include "wagon_list_test_support.h"

#include "document/veyl_document.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "store_suite.h"
#include "tenant_test_store.h"

#include <QCoroSignal>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using testing::LogProbe;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

class ProDatenReferenceTest : public veyl::testing::StoreSuite {
protected:
    ProDatenReferenceTest() : world(store(), sessionOf("t1", "u1", {VeylRole::dispatcher}))
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("phoneNumber"), " 0171 1 "}});
        seed(QStringLiteral("users"), QStringLiteral("d1"), {{QStringLiteral("tenantId"), "t1"}});
    }
    void asDriver() { world.sessions.set(sessionOf("t1", "d1", {VeylRole::driver})); }
    ProDaten daten() const { return world.daten(); }

    FacadeWorld world;
};

TEST_P(ProDatenReferenceTest, directory_entries_are_added_by_the_keeping_roles_only)
{
    const EvuContact contact(QStringLiteral("alt-id"), QStringLiteral("Zeta Rail"), QStringLiteral("ZR"),
                             {QStringLiteral("dispo@zeta.example")}, {}, {},
                             {directory::MailingList(QStringLiteral("Liste"), {QStringLiteral("a@zeta.example")})},
                             QStringLiteral("Lokal"));
    EXPECT_TRUE(runTask(daten().speichereEvuKontakt(contact)));
    EXPECT_TRUE(runTask(daten().speichereEvuKontakt(contact)));
    EXPECT_TRUE(runTask(daten().speichereEvuKontakt(EvuContact(QString(), QStringLiteral("alpha")))));
    const QList<EvuContact> contacts = runTask(daten().evuKontakte());
    ASSERT_EQ(contacts.size(), 3);
    EXPECT_EQ(contacts.at(0).name(), QStringLiteral("alpha"));
    EXPECT_EQ(contacts.at(1).source(), QStringLiteral("Cloud"));
    EXPECT_TRUE(contacts.at(1).mailingLists().isEmpty());
    EXPECT_NE(contacts.at(1).id(), QStringLiteral("alt-id"));

    asDriver();
    EXPECT_FALSE(runTask(daten().speichereEvuKontakt(contact)));
    EXPECT_EQ(runTask(daten().evuKontakte()).size(), 3);
}

TEST_P(ProDatenReferenceTest, locomotives_are_stored_once_and_only_by_the_keeping_roles)
{
    const VeylMap lok = jsonMap("{'Loknummer': ' 185 123-4 ', 'Baureihennummer': '185', 'Eigengewicht [t]': 84.5,"
                                " 'Anzahl der Achsen': 4.7}");
    asDriver();
    EXPECT_EQ(runTask(daten().speichereLok(lok)), LokNeuanlage::nurFuerZettel);
    EXPECT_TRUE(runTask(daten().loks()).isEmpty());

    world.sessions.set(sessionOf("t1", "u1", {VeylRole::dispatcher}));
    EXPECT_EQ(runTask(daten().speichereLok(lok)), LokNeuanlage::gespeichert);
    EXPECT_EQ(runTask(daten().speichereLok(lok)), LokNeuanlage::gibtEsSchon);
    EXPECT_THROW((void)runTask(daten().speichereLok(jsonMap("{'Loknummer': ' ', 'Baureihennummer': '185'}"))),
                 ArgumentError);
    EXPECT_EQ(runTask(daten().speichereLok(jsonMap("{'Loknummer': '9', 'Baureihennummer': '193'}"))),
              LokNeuanlage::gespeichert);
    const QList<VeylMap> loks = runTask(daten().loks());
    ASSERT_EQ(loks.size(), 2);
    const VeylMap& first = loks.at(0).value(QStringLiteral("Loknummer")).toText() == QStringLiteral("185 123-4")
        ? loks.at(0)
        : loks.at(1);
    EXPECT_EQ(first.value(QStringLiteral("Anzahl der Achsen")).toInt(), 4);
    EXPECT_EQ(first.value(QStringLiteral("Eigengewicht [t]")).toDouble(), 84.5);
    const VeylMap& second = &first == &loks.at(0) ? loks.at(1) : loks.at(0);
    EXPECT_FALSE(second.contains(QStringLiteral("Anzahl der Achsen")));
    EXPECT_EQ(second.keys(), (QStringList{"Loknummer", "Baureihennummer"}));
}

TEST_P(ProDatenReferenceTest, the_tenant_profile_gives_logo_company_name_and_switches)
{
    EXPECT_EQ(runTask(daten().firmenname()), QString());
    EXPECT_EQ(runTask(daten().schadhistorieEinstellungen()), DamageHistorySettings{});
    seed(QStringLiteral("tenants"), QStringLiteral("t1"),
         {{QStringLiteral("name"), " Betrieb "}, {QStringLiteral("companyName"), "  "},
          {QStringLiteral("logoUrl"), "https://logo.example/l.png"}, {QStringLiteral("damageHistoryInternalDeanonymize"), true}});
    EXPECT_EQ(runTask(daten().firmenname()), QStringLiteral("Betrieb"));
    EXPECT_EQ(runTask(daten().logoUrl()), QStringLiteral("https://logo.example/l.png"));
    EXPECT_EQ(runTask(daten().schadhistorieEinstellungen()), (DamageHistorySettings{false, true}));
}

TEST_P(ProDatenReferenceTest, damages_are_recorded_as_the_tenant_switched_it)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("name"), "Betrieb"}});
    runTask(daten().schadenErfassen(QStringLiteral("Anna"), QStringLiteral("6.1"), QStringLiteral("33806652007")));
    EXPECT_TRUE(runTask(daten().schadhistorie(QStringLiteral("33806652007"))).isEmpty());

    seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("damageHistoryInternalDeanonymize"), true}});
    runTask(daten().schadenErfassen(QStringLiteral("Anna"), QStringLiteral("6.1"), QStringLiteral("33806652007")));
    const QList<DamageHistoryEntry> entries = runTask(daten().schadhistorie(QStringLiteral("33806652007")));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.at(0).code, QStringLiteral("6.1"));
    EXPECT_TRUE(entries.at(0).fromOwnTenant);
    EXPECT_EQ(entries.at(0).recorderName, QStringLiteral("Anna"));
    EXPECT_EQ(entries.at(0).recorderPhone, QStringLiteral("0171 1"));
}

TEST_P(ProDatenReferenceTest, damage_codes_come_from_the_store_else_from_the_shipped_file)
{
    const QList<VeylMap> shipped = runTask(ladeAvvSchadcodes(std::make_shared<const ProDaten>(daten())));
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_TRUE(shipped.at(0).contains(QStringLiteral("code")));
    seed(QStringLiteral("avv_schadcodes"), QStringLiteral("1.1"), {{QStringLiteral("text"), "eins"}});
    seed(QStringLiteral("avv_schadcodes"), QStringLiteral("6.1"), {{QStringLiteral("text"), "sechs"}});
    const QList<VeylMap> stored = runTask(ladeAvvSchadcodes(std::make_shared<const ProDaten>(daten())));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(0), (VeylMap{{QStringLiteral("text"), "eins"}}));
    world.sessions.set(std::nullopt);
    EXPECT_EQ(runTask(ladeAvvSchadcodes(std::make_shared<const ProDaten>(daten()))), shipped);
}

TEST_P(ProDatenReferenceTest, signed_out_the_reference_data_is_empty)
{
    world.sessions.set(std::nullopt);
    EXPECT_TRUE(runTask(daten().evuKontakte()).isEmpty());
    EXPECT_FALSE(runTask(daten().speichereEvuKontakt(EvuContact(QString(), QStringLiteral("x")))));
    EXPECT_EQ(runTask(daten().speichereLok(jsonMap("{'Loknummer': '1'}"))), LokNeuanlage::nurFuerZettel);
    EXPECT_TRUE(runTask(daten().loks()).isEmpty());
    EXPECT_FALSE(runTask(daten().logoUrl()));
    EXPECT_EQ(runTask(daten().eigenesDiensttelefon()), QString());
    EXPECT_TRUE(runTask(daten().schadhistorie(QStringLiteral("33806652007"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, ProDatenReferenceTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(ProDatenDutyPhoneTest, a_failed_read_is_not_kept_and_a_good_one_is_kept_for_the_facade)
{
    LogProbe log;
    veyl::testing::TenantTestStore store;
    FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::driver}));
    store.seedAll(QStringLiteral("users"),
                  {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("phoneNumber"), 171}}}});
    const ProDaten daten = world.daten();
    store.failReads = true;
    EXPECT_EQ(runTask(daten.eigenesDiensttelefon()), QString());
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Eigene Telefonnummer nicht lesbar: ")));
    store.failReads = false;
    EXPECT_EQ(runTask(daten.eigenesDiensttelefon()), QStringLiteral("171"));
    const int reads = store.reads;
    store.seedAll(QStringLiteral("users"),
                  {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("phoneNumber"), 999}}}});
    EXPECT_EQ(runTask(daten.eigenesDiensttelefon()), QStringLiteral("171"));
    EXPECT_EQ(store.reads, reads);
    EXPECT_EQ(runTask(world.daten().eigenesDiensttelefon()), QStringLiteral("999"));
}

// A store whose damage codes arrive only after a while.
class SlowCodesStore : public MemoryStore {
public:
    int finishedFetches = 0;

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        return slowFetch(this, std::move(path), std::move(filters), std::move(orders), limit);
    }

private:
    static QCoro::Task<QList<VeylDocument>> slowFetch(SlowCodesStore* self, QString path, QList<VeylFilter> filters,
                                                      QList<VeylOrder> orders, std::optional<int> limit)
    {
        QTimer late;
        late.setSingleShot(true);
        late.start(300);
        co_await qCoro(&late, &QTimer::timeout);
        QList<VeylDocument> documents =
            co_await self->MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
        ++self->finishedFetches;
        co_return documents;
    }
};

TEST(ProDatenDamageCodesTest, a_store_slower_than_the_limit_gives_the_fallback)
{
    LogProbe log;
    SlowCodesStore store;
    FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::driver}));
    store.seedAll(QStringLiteral("avv_schadcodes"), {{QStringLiteral("1.1"), {{QStringLiteral("text"), "eins"}}}});
    ProDaten daten = world.daten();
    daten.setAvvZeitlimit(std::chrono::milliseconds(20));
    const QList<VeylMap> fallback{VeylMap{{QStringLiteral("code"), "datei"}}};
    EXPECT_EQ(runTask(daten.avvSchadcodes([fallback] { return fallback; })), fallback);
    EXPECT_TRUE(LogProbe::has(QStringLiteral("avv_schadcodes nicht lesbar, nehme die Datei: ")));
    // The late answer still arrives and is dropped.
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return store.finishedFetches == 1; }));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
