#include "legacy/tf_admin/train_driver_provider.h"
#include "legacy/tf_admin/train_driver_service.h"

#include "collection/veyl_collections.h"
#include "errors/errors.h"
#include "legacy/compat/legacy_di.h"
#include "store/veyl_store.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace veyl;
using namespace veyl::legacy::tf_admin;
using veyl::compat::LegacyDi;
using veyl::personnel_file::TrainDriver;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

namespace train_driver_provider_test {
namespace {

using Drivers = QList<TrainDriver>;
using veyl::testing::PrintTo;

TrainDriver driverRecord(const char* id, const char* account)
{
    TrainDriver driver;
    driver.id = QString::fromUtf8(id);
    driver.firebaseUserId = QString::fromUtf8(account);
    return driver;
}

QStringList idsOf(const Drivers& drivers)
{
    QStringList ids;
    for (const TrainDriver& driver : drivers)
        ids.append(driver.id);
    ids.sort();
    return ids;
}

// ---- the service over the store ---------------------------------------------

class TrainDriverServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store);
        LegacyDi::registerSingleton<VeylSessionSource>(&dispatcher);
        store.seedAll(QStringLiteral("train_drivers"),
                      {{QStringLiteral("d1"), VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firebaseUserId"), "u1"}}},
                       {QStringLiteral("d2"), VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firebaseUserId"), "  "}}},
                       {QStringLiteral("d3"), VeylMap{{QStringLiteral("tenantId"), "t1"}}},
                       {QStringLiteral("d4"), VeylMap{{QStringLiteral("tenantId"), "t2"}, {QStringLiteral("firebaseUserId"), "x"}}}});
    }
    void TearDown() override { LegacyDi::clear(); }

    // The lists a stream gave until it stood still.
    std::vector<Drivers> listsOf(std::optional<QString> tenantId)
    {
        auto lists = std::make_shared<std::vector<Drivers>>();
        VeylSubscription subscription =
            service.getTrainDriversStream(std::move(tenantId)).listen([lists](const Drivers& d) { lists->push_back(d); });
        waitUntil([&] { return !lists->empty(); });
        return *lists;
    }

    veyl::testing::TenantTestStore store;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession nobody{std::nullopt};
    TrainDriverService service;
};

TEST_F(TrainDriverServiceTest, only_linked_records_of_the_own_tenant)
{
    for (const std::optional<QString>& tenant : {std::optional<QString>(), std::optional<QString>(QString()),
                                                 std::optional<QString>(QStringLiteral("t1"))}) {
        const std::vector<Drivers> lists = listsOf(tenant);
        ASSERT_FALSE(lists.empty());
        EXPECT_EQ(idsOf(lists.back()), QStringList{QStringLiteral("d1")});
    }
    const std::vector<Drivers> foreign = listsOf(QStringLiteral("t2"));
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_TRUE(foreign.front().isEmpty());

    LegacyDi::registerSingleton<VeylSessionSource>(&nobody);
    const std::vector<Drivers> signedOut = listsOf(std::nullopt);
    ASSERT_EQ(signedOut.size(), 1u);
    EXPECT_TRUE(signedOut.front().isEmpty());
    LegacyDi::unregister<VeylStore>();
    LegacyDi::registerSingleton<VeylSessionSource>(&dispatcher);
    EXPECT_EQ(listsOf(std::nullopt).size(), 1u);
}

TEST_F(TrainDriverServiceTest, writes_follow_the_live_list)
{
    std::vector<Drivers> lists;
    VeylSubscription subscription =
        service.getTrainDriversStream(std::nullopt).listen([&](const Drivers& d) { lists.push_back(d); });
    ASSERT_TRUE(waitUntil([&] { return !lists.empty(); }));

    // A new record gets a generated id, not the one it carries.
    TrainDriver added = driverRecord("d1", "u9");
    added.firstName = QStringLiteral("Neu");
    runTask(service.addTrainDriver(added));
    ASSERT_TRUE(waitUntil([&] { return lists.back().size() == 2; }));
    QString newId;
    for (const TrainDriver& driver : lists.back())
        if (driver.firebaseUserId == QStringLiteral("u9"))
            newId = driver.id;
    EXPECT_FALSE(newId.isEmpty());
    EXPECT_NE(newId, QStringLiteral("d1"));
    EXPECT_EQ(store.peek(QStringLiteral("train_drivers"), QStringLiteral("d1"))->data().value(u"firebaseUserId").toText(),
              QStringLiteral("u1"));

    TrainDriver linked = driverRecord("d3", "u3");
    runTask(service.updateTrainDriver(linked));
    ASSERT_TRUE(waitUntil([&] { return lists.back().size() == 3; }));
    runTask(service.deleteTrainDriver(QStringLiteral("d1")));
    ASSERT_TRUE(waitUntil([&] { return lists.back().size() == 2; }));
    EXPECT_FALSE(store.peek(QStringLiteral("train_drivers"), QStringLiteral("d1")));
}

TEST_F(TrainDriverServiceTest, writes_need_store_session_and_role)
{
    const auto stateError = [](auto call) {
        try {
            runTask(call());
        } catch (const StateError& error) {
            return error.message();
        }
        return QString();
    };
    LegacyDi::registerSingleton<VeylSessionSource>(&nobody);
    EXPECT_EQ(stateError([&] { return service.addTrainDriver(driverRecord("", "u5")); }),
              QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    EXPECT_EQ(stateError([&] { return service.deleteTrainDriver(QStringLiteral("d1")); }),
              QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    LegacyDi::unregister<VeylStore>();
    EXPECT_EQ(stateError([&] { return service.updateTrainDriver(driverRecord("d1", "u5")); }),
              QStringLiteral("Kein Speicher eingetragen."));

    LegacyDi::registerSingleton<VeylStore>(&store);
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    LegacyDi::registerSingleton<VeylSessionSource>(&driver);
    EXPECT_THROW(runTask(service.updateTrainDriver(driverRecord("d1", "u5"))), VeylWriteDenied);
    EXPECT_EQ(store.peek(QStringLiteral("train_drivers"), QStringLiteral("d1"))->data().value(u"firebaseUserId").toText(),
              QStringLiteral("u1"));
}

// ---- the provider -------------------------------------------------------------

// A live list whose answers the test gives by hand. Cancelling does not stop
// an answer already on its way: a late answer still reaches the listener.
struct HandSource {
    struct Answer {
        std::optional<QString> tenantId;
        VeylStream<Drivers>::OnData onData;
        VeylStream<Drivers>::OnError onError;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Answer>> answers;
    bool throwAtOnce = false;

    TrainDriverProvider::Source source()
    {
        return [this](std::optional<QString> tenantId) {
            if (throwAtOnce)
                throw StateError(QStringLiteral("kaputt"));
            auto answer = std::make_shared<Answer>();
            answer->tenantId = tenantId;
            answers.push_back(answer);
            return VeylStream<Drivers>([answer](VeylStream<Drivers>::OnData onData, VeylStream<Drivers>::OnError onError) {
                answer->onData = std::move(onData);
                answer->onError = std::move(onError);
                return VeylSubscription([answer] { answer->cancelled = true; });
            });
        };
    }
};

TEST(TrainDriverProviderTest, a_late_answer_of_an_older_subscription_is_dropped)
{
    HandSource hand;
    TrainDriverProvider provider(hand.source(), nullptr);
    EXPECT_FALSE(provider.isLoading());
    provider.updateTenant(QStringLiteral("t1"), false);
    ASSERT_EQ(hand.answers.size(), 1u);
    EXPECT_TRUE(provider.isLoading());
    provider.updateTenant(QStringLiteral("t2"), false);
    ASSERT_EQ(hand.answers.size(), 2u);
    EXPECT_TRUE(hand.answers[0]->cancelled);
    EXPECT_EQ(hand.answers[1]->tenantId, QStringLiteral("t2"));

    hand.answers[1]->onData({driverRecord("new", "u2")});
    EXPECT_FALSE(provider.isLoading());
    hand.answers[0]->onData({driverRecord("old", "u1")});
    hand.answers[0]->onError(std::make_exception_ptr(StateError(QStringLiteral("permission-denied"))));
    EXPECT_EQ(idsOf(provider.drivers()), QStringList{QStringLiteral("new")});
    EXPECT_FALSE(provider.ladeFehler());

    // An error of the current subscription empties the list; its next list
    // clears the error.
    hand.answers[1]->onError(std::make_exception_ptr(StateError(QStringLiteral("permission-denied"))));
    EXPECT_TRUE(provider.drivers().isEmpty());
    EXPECT_TRUE(provider.ladeFehler());
    hand.answers[1]->onData({driverRecord("again", "u2")});
    EXPECT_FALSE(provider.ladeFehler());
    EXPECT_EQ(idsOf(provider.drivers()), QStringList{QStringLiteral("again")});
}

TEST(TrainDriverProviderTest, subscribes_again_only_on_a_change_or_reload)
{
    HandSource hand;
    TrainDriverProvider provider(hand.source(), nullptr);
    provider.updateTenant(QStringLiteral("t1"), false, QStringLiteral("s1"));
    provider.updateTenant(QStringLiteral("t1"), false, QStringLiteral("s1"));
    provider.updateTenant(QStringLiteral("t1"), false);
    EXPECT_EQ(hand.answers.size(), 1u);
    provider.updateTenant(QStringLiteral("t1"), true);
    EXPECT_EQ(hand.answers.size(), 2u);
    EXPECT_EQ(hand.answers[1]->tenantId, QStringLiteral("t1"));
    provider.updateTenant(QStringLiteral("t1"), true, QStringLiteral("s2"));
    EXPECT_EQ(hand.answers.size(), 3u);
    hand.answers[2]->onData({driverRecord("d1", "u1")});
    provider.neuLaden();
    EXPECT_EQ(hand.answers.size(), 4u);
    EXPECT_TRUE(provider.isLoading());
    EXPECT_TRUE(provider.drivers().isEmpty());
}

TEST(TrainDriverProviderTest, loading_is_announced_once_the_turn_ends)
{
    HandSource hand;
    TrainDriverProvider provider(hand.source(), nullptr);
    QSignalSpy changed(&provider, &TrainDriverProvider::changed);
    provider.updateTenant(QStringLiteral("t1"), false);
    provider.neuLaden();
    EXPECT_EQ(changed.count(), 0);
    // Only the newest subscription's announcement is sent.
    ASSERT_TRUE(waitUntil([&] { return changed.count() >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
}

TEST(TrainDriverProviderTest, a_source_that_fails_at_once_fails_after_the_turn)
{
    HandSource hand;
    hand.throwAtOnce = true;
    TrainDriverProvider provider(hand.source(), nullptr);
    provider.updateTenant(QStringLiteral("t1"), false);
    EXPECT_TRUE(provider.isLoading());
    EXPECT_FALSE(provider.ladeFehler());
    ASSERT_TRUE(waitUntil([&] { return provider.ladeFehler().has_value(); }));
    EXPECT_FALSE(provider.isLoading());
    EXPECT_EQ(*provider.ladeFehler(), QStringLiteral("Mitarbeiter konnten nicht geladen werden. Möglicherweise enthält "
                                                     "eine Lokführerakte ein ungültiges Datenformat."));
}

TEST(TrainDriverProviderTest, an_unreadable_record_fails_the_list_with_the_format_text)
{
    LegacyDi::clear();
    veyl::testing::TenantTestStore store;
    store.seedAll(QStringLiteral("train_drivers"),
                  {{QStringLiteral("bad"), VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("vehicleSeries"), "185"}}}});
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    LegacyDi::registerSingleton<VeylStore>(&store);
    LegacyDi::registerSingleton<VeylSessionSource>(&dispatcher);
    {
        TrainDriverProvider provider;
        provider.updateTenant(QStringLiteral("t1"), false);
        ASSERT_TRUE(waitUntil([&] { return !provider.isLoading(); }));
        EXPECT_TRUE(provider.drivers().isEmpty());
        EXPECT_EQ(provider.ladeFehler(), QStringLiteral("Mitarbeiter konnten nicht geladen werden. Möglicherweise "
                                                        "enthält eine Lokführerakte ein ungültiges Datenformat."));
    }
    LegacyDi::clear();
}

struct ErrorTextCase {
    const char* name;
    std::exception_ptr error;
    const char* text;
};

class LoadErrorTextTest : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(LoadErrorTextTest, text_of_the_error)
{
    EXPECT_EQ(TrainDriverProvider::ladeFehlerText(GetParam().error), QString::fromUtf8(GetParam().text));
}

const char* const kDenied = "Mitarbeiter konnten nicht geladen werden: Zugriff verweigert (permission-denied). Bitte "
                            "Anmeldung und Mandantenzuordnung prüfen.";
const char* const kUnavailable =
    "Mitarbeiter konnten nicht geladen werden: der Datenspeicher ist nicht erreichbar. Bitte die Verbindung prüfen.";
const char* const kUnknown = "Mitarbeiter konnten nicht geladen werden (Datenspeicher: unknown).";
const char* const kFormat =
    "Mitarbeiter konnten nicht geladen werden. Möglicherweise enthält eine Lokführerakte ein ungültiges Datenformat.";

std::exception_ptr failure(const char* text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

INSTANTIATE_TEST_SUITE_P(
    cases, LoadErrorTextTest,
    ::testing::Values(ErrorTextCase{"denied_before_firebase", failure("[firebase] permission-denied"), kDenied},
                      ErrorTextCase{"unavailable_before_cloud_firestore", failure("cloud_firestore: unavailable"), kUnavailable},
                      ErrorTextCase{"firebase_only", failure("firebase: internal"), kUnknown},
                      ErrorTextCase{"cloud_firestore_only", failure("cloud_firestore/aborted"), kUnknown},
                      ErrorTextCase{"decoding", failure("Feld firstName: erwartet Text"), kFormat},
                      ErrorTextCase{"case_counts", failure("Firebase: Unavailable"), kFormat},
                      ErrorTextCase{"store_refusal", std::make_exception_ptr(VeylReadDenied(QStringLiteral("train_drivers"))), kDenied},
                      ErrorTextCase{"store_timeout", std::make_exception_ptr(VeylTimeout(QStringLiteral("zu langsam"))), kUnavailable}),
    veyl::testing::RowName());

} // namespace
} // namespace train_driver_provider_test
