// The weekly plan state over the roster administration's data access: pages
// for all employees with their neighbour days, row and cell reloads, fresh
// reads of an action that a slower page read never overwrites.
#include "legacy/weekly_plan/wochenplan_stand.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "async/veyl_completion.h"
#include "errors/errors.h"
#include "store/memory_store.h"
#include "store/veyl_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::stand_test {
namespace {

using compat::LegacyDi;
using ::veyl::roster_admin::WochenplanAnsicht;
using ::veyl::roster_admin::WochenplanDatum::tag;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kAnnaTage = QStringLiteral("users/anna/dailyEntries");
const QString kBenTage = QStringLiteral("users/ben/dailyEntries");
const DateTime kMontag = DateTime::local(2025, 3, 24);
const DateTime kSonntag = DateTime::local(2025, 3, 30);

VeylMap tagMit(const char* remarks)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("remarks"), remarks}};
}

VeylMap konto(const char* name, VeylList roles)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), roles},
                   {QStringLiteral("displayName"), name}};
}

class WochenplanStandTest : public veyl::testing::StoreSuite {
protected:
    WochenplanStandTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("Ben Kurz", {"kastelor"}));
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
        QObject::connect(&stand, &WochenplanStand::geaendert, [this] { ++meldungen; });
    }
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store());
    }
    void TearDown() override { LegacyDi::clear(); }

    QString woche() const { return WochenplanStand::seitenSchluessel(WochenplanAnsicht::woche, kMontag); }
    void seiteLesen(bool erzwingen = false) { runTask(stand.seiteLaden(woche(), kMontag, kSonntag, erzwingen)); }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    WochenplanStand stand{WochenplanStand::DienstplanVerwaltungDaten(compat::Ruduvuza(&sitzung)),
                          [] { return DateTime::local(2025, 3, 26, 9); }};
    int meldungen = 0;
};

TEST_P(WochenplanStandTest, a_page_is_read_for_all_employees_with_its_neighbour_days)
{
    seed(kAnnaTage, QStringLiteral("20250323"), tagMit("Vortag"));
    seed(kAnnaTage, QStringLiteral("20250326"), tagMit("Mitte"));
    seed(kBenTage, QStringLiteral("20250331"), tagMit("Folgetag"));

    // Nothing is read before the employees are known.
    seiteLesen();
    EXPECT_FALSE(stand.seite(woche()));

    runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
    ASSERT_FALSE(stand.mitarbeiterLaedt());
    ASSERT_EQ(stand.mitarbeiter().size(), 2);
    seiteLesen();
    const auto lage = stand.seite(woche());
    ASSERT_TRUE(lage);
    EXPECT_TRUE(lage->geladen);
    EXPECT_FALSE(lage->laedt);
    EXPECT_TRUE(lage->fehler.isEmpty());

    EXPECT_EQ(stand.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 26, 15)).bemerkung, QStringLiteral("Mitte"));
    EXPECT_EQ(stand.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 23)).bemerkung, QStringLiteral("Vortag"));
    EXPECT_EQ(stand.tag(QStringLiteral("ben"), DateTime::local(2025, 3, 31)).bemerkung, QStringLiteral("Folgetag"));
    // A day without document is read; a day outside the range is not.
    EXPECT_TRUE(stand.geladen(QStringLiteral("ben"), kMontag));
    EXPECT_FALSE(stand.tag(QStringLiteral("ben"), kMontag).hatInhalt());
    EXPECT_FALSE(stand.geladen(QStringLiteral("ben"), DateTime::local(2025, 4, 1)));
    EXPECT_TRUE(stand.bekannt(woche(), QStringLiteral("ben"), kMontag));
    EXPECT_FALSE(stand.seiteLeer(::veyl::roster_admin::WochenplanDatum::tageDerSeite(WochenplanAnsicht::woche, kMontag, 1000)));
    EXPECT_TRUE(stand.seiteLeer({DateTime::local(2025, 3, 25)}));

    // A page read is kept: a second call reads nothing new.
    seed(kAnnaTage, QStringLiteral("20250325"), tagMit("später"));
    seiteLesen();
    EXPECT_FALSE(stand.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 25)).hatInhalt());
    seiteLesen(true);
    EXPECT_EQ(stand.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 25)).bemerkung, QStringLiteral("später"));
}

TEST_P(WochenplanStandTest, stale_pages_and_row_reloads)
{
    runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
    seiteLesen();
    const QString andere = WochenplanStand::seitenSchluessel(WochenplanAnsicht::woche, tag(kMontag, 7));
    runTask(stand.seiteLaden(andere, tag(kMontag, 7), tag(kSonntag, 7)));

    seed(kAnnaTage, QStringLiteral("20250327"), tagMit("neu"));
    runTask(stand.zeileNeuLaden(QStringLiteral("anna"), woche(), kMontag, kSonntag));
    EXPECT_EQ(stand.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 27)).bemerkung, QStringLiteral("neu"));
    EXPECT_FALSE(stand.seite(woche())->veraltet);
    EXPECT_TRUE(stand.seite(andere)->veraltet);

    stand.alleVeraltet();
    EXPECT_TRUE(stand.seite(woche())->veraltet);
    // A new employee read marks every page stale too.
    seiteLesen();
    EXPECT_FALSE(stand.seite(woche())->veraltet);
    runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
    EXPECT_TRUE(stand.seite(woche())->veraltet);
}

TEST_P(WochenplanStandTest, cell_reloads_take_the_stored_state_and_skip_a_blank_id)
{
    seed(kAnnaTage, QStringLiteral("20250326"), tagMit("alt"));
    runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
    seiteLesen();
    const DateTime mittwoch = DateTime::local(2025, 3, 26);
    stand.tagEintragen(QStringLiteral("anna"), mittwoch, tagMit("frisch"));
    EXPECT_EQ(stand.tag(QStringLiteral("anna"), mittwoch).bemerkung, QStringLiteral("frisch"));

    // A reload after a write takes the stored state.
    seed(kAnnaTage, QStringLiteral("20250326"), tagMit("geschrieben"));
    runTask(stand.tageNeuLaden({{mittwoch, QStringLiteral("anna")}, {mittwoch, QString()}}));
    EXPECT_EQ(stand.tag(QStringLiteral("anna"), mittwoch).bemerkung, QStringLiteral("geschrieben"));
    // An employee without id is never read and counts as read without document.
    EXPECT_TRUE(stand.geladen(QString(), mittwoch));
    EXPECT_FALSE(stand.roh(QString(), mittwoch));
}

TEST_P(WochenplanStandTest, own_company_names_and_approvals_rebuild_the_day_models)
{
    EXPECT_EQ(stand.freigabenVon(QStringLiteral("anna")).lage(), ::veyl::roster_admin::FreigabenLage::laedt);
    runTask(stand.freigabenLaden());
    EXPECT_FALSE(stand.freigabenLaedt());
    EXPECT_NE(stand.freigabenVon(QStringLiteral("anna")).lage(), ::veyl::roster_admin::FreigabenLage::laedt);

    stand.setEigeneBetriebe({QStringLiteral(" Eigen "), QStringLiteral(" ")});
    EXPECT_EQ(stand.eigeneBetriebe(), QStringList{QStringLiteral("Eigen")});
    const int vorher = meldungen;
    stand.setEigeneBetriebe({QStringLiteral("Eigen  ")});
    EXPECT_EQ(meldungen, vorher);

    stand.dispose();
    stand.tagEintragen(QStringLiteral("anna"), kMontag, tagMit("nach dem Schliessen"));
    EXPECT_EQ(meldungen, vorher);
    EXPECT_FALSE(stand.geladen(QStringLiteral("anna"), kMontag));
}

// The in-memory store whose day lists wait at a gate while one is set, so a
// page read can be held between taking its generation and storing its days.
class HaltendeStore : public MemoryStore {
public:
    std::shared_ptr<VeylCompletion> schleuse;
    // Day lists under this path fail.
    QString kaputt;

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (schleuse && path.endsWith(u"dailyEntries")) {
            const std::shared_ptr<VeylCompletion> warten = schleuse;
            co_await *warten;
        }
        if (!kaputt.isEmpty() && path == kaputt)
            throw VeylError(QStringLiteral("Lesefehler"));
        co_return co_await MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

TEST(WochenplanStandReihenfolgeTest, a_slow_page_read_never_overwrites_a_day_entered_after_it_started)
{
    HaltendeStore store;
    store.seedAll(kAnnaTage, {{QStringLiteral("20250326"), tagMit("alt")}});
    store.seedAll(QStringLiteral("users"), {{QStringLiteral("anna"), konto("Anna Berg", {"driver"})}});
    LegacyDi::clear();
    LegacyDi::registerSingleton<VeylStore>(&store);
    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    WochenplanStand stand(WochenplanStand::DienstplanVerwaltungDaten(compat::Ruduvuza(&sitzung)),
                          [] { return DateTime::local(2025, 3, 26, 9); });
    runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
    const QString seite = WochenplanStand::seitenSchluessel(WochenplanAnsicht::woche, kMontag);
    const DateTime mittwoch = DateTime::local(2025, 3, 26);

    store.schleuse = std::make_shared<VeylCompletion>();
    auto lesen = stand.seiteLaden(seite, kMontag, kSonntag);
    ASSERT_TRUE(stand.seite(seite)->laedt);
    // While the page read waits, the page reads the day afresh for an action.
    stand.tagEintragen(QStringLiteral("anna"), mittwoch, tagMit("frisch"));
    const auto schleuse = std::exchange(store.schleuse, nullptr);
    schleuse->finish();
    runTask(std::move(lesen));

    EXPECT_TRUE(stand.seite(seite)->geladen);
    EXPECT_EQ(stand.tag(QStringLiteral("anna"), mittwoch).bemerkung, QStringLiteral("frisch"));
    EXPECT_TRUE(stand.geladen(QStringLiteral("anna"), DateTime::local(2025, 3, 25)));
    LegacyDi::clear();
}

TEST(WochenplanStandReihenfolgeTest, a_row_that_fails_is_marked_and_a_row_reload_keeps_the_other_rows_errors)
{
    HaltendeStore store;
    store.seedAll(QStringLiteral("users"), {{QStringLiteral("anna"), konto("Anna Berg", {"driver"})},
                                            {QStringLiteral("ben"), konto("Ben Kurz", {"kastelor"})}});
    store.seedAll(kAnnaTage, {{QStringLiteral("20250326"), tagMit("da")}});
    LegacyDi::clear();
    LegacyDi::registerSingleton<VeylStore>(&store);
    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    WochenplanStand stand(WochenplanStand::DienstplanVerwaltungDaten(compat::Ruduvuza(&sitzung)),
                          [] { return DateTime::local(2025, 3, 26, 9); });
    runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
    const QString seite = WochenplanStand::seitenSchluessel(WochenplanAnsicht::woche, kMontag);
    const DateTime mittwoch = DateTime::local(2025, 3, 26);

    store.kaputt = kBenTage;
    runTask(stand.seiteLaden(seite, kMontag, kSonntag));
    EXPECT_TRUE(stand.zeileFehlerhaft(seite, QStringLiteral("ben")));
    EXPECT_FALSE(stand.zeileFehlerhaft(seite, QStringLiteral("anna")));
    EXPECT_FALSE(stand.bekannt(seite, QStringLiteral("ben"), mittwoch));
    EXPECT_TRUE(stand.bekannt(seite, QStringLiteral("anna"), mittwoch));
    EXPECT_EQ(stand.tag(QStringLiteral("anna"), mittwoch).bemerkung, QStringLiteral("da"));

    runTask(stand.zeileNeuLaden(QStringLiteral("anna"), seite, kMontag, kSonntag));
    EXPECT_TRUE(stand.zeileFehlerhaft(seite, QStringLiteral("ben")));

    store.kaputt.clear();
    runTask(stand.zeileNeuLaden(QStringLiteral("ben"), seite, kMontag, kSonntag));
    EXPECT_FALSE(stand.zeileFehlerhaft(seite, QStringLiteral("ben")));
    EXPECT_TRUE(stand.bekannt(seite, QStringLiteral("ben"), mittwoch));
    LegacyDi::clear();
}

INSTANTIATE_TEST_SUITE_P(Stores, WochenplanStandTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::weekly_plan::stand_test
