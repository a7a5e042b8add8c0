#include "directory_functions.h"

#include "firebase_callables.h"
#include "firebase_owner_operations.h"
#include "firebase_partner_reads.h"
#include "firestore_store.h"

#include "directory/partner_directory.h"
#include "directory/railway_undertaking_contacts.h"
#include "letterhead/partner_sharing.h"

#include "run_task.h"
#include "temp_folder.h"

#include "docdb/database.h"
#include "functions/function_host.h"
#include "identity/auth_client.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"

#include "admin/owner_operations.h"

#include <gtest/gtest.h>

namespace veyl::directory_functions_test {
namespace {

using testing::runTask;

const QString kColleagues = QStringLiteral("tenants/t1/kollegen");

class ColleagueDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = docdb::Database::open(dir.file(QStringLiteral("store.sqlite")));
        db->set(QStringLiteral("tenants/t1"), VeylMap{{"name", "Nord"}});
    }

    void user(const QString& uid, VeylMap data) { db->set(QStringLiteral("users/") + uid, data); }

    QMap<QString, VeylMap> colleagues(const QString& path = kColleagues) const
    {
        docdb::Query query;
        query.collectionPath = path;
        QMap<QString, VeylMap> entries;
        for (const docdb::DocSnapshot& entry : db->query(query))
            entries.insert(entry.id, entry.data);
        return entries;
    }

    static VeylMap entry(const char* name, const char* function, bool deployable)
    {
        return {{"displayName", name}, {"function", function}, {"deployable", deployable}};
    }

    testing::TempFolder dir;
    std::unique_ptr<docdb::Database> db;
};

TEST_F(ColleagueDirectoryTest, entries_come_from_the_accounts_and_train_driver_records)
{
    user("u1", {{"tenantId", "t1"}, {"displayName", " Anna "}, {"roles", VeylList{"user"}}, {"function", "shunter"},
                {"email", "anna@example.org"}});
    user("u2", {{"tenantId", "t1"}, {"displayName", "Bernd"}, {"roles", VeylList{"user"}}});
    user("u3", {{"tenantId", "t1"}, {"displayName", "Cem"}, {"roles", VeylList{"driver"}}, {"deployable", true}});
    user("u4", {{"tenantId", "t1"}, {"displayName", "Dora"}, {"roles", VeylList{"user"}}, {"isAccessLocked", true}});
    user("u5", {{"tenantId", "t2"}, {"displayName", "Fremd"}, {"roles", VeylList{"user"}}});
    user("u6", {{"tenantId", "t1"}, {"displayName", "Eva"}, {"roles", VeylList{"user"}}, {"function", "pilot"}});
    db->set(QStringLiteral("train_drivers/d1"), VeylMap{{"tenantId", "t1"}, {"firebaseUserId", "u2"}});
    db->set(QStringLiteral("train_drivers/d2"), VeylMap{{"tenantId", "t2"}, {"firebaseUserId", "u6"}});
    db->set(kColleagues + QStringLiteral("/alt"), entry("Weg", "other", false));

    EXPECT_EQ(rebuildColleagueDirectory(*db, QStringLiteral("t1")), (DirectoryRebuildCount{4, 1}));
    const QMap<QString, VeylMap> expected{
        {"u1", entry("Anna", "shunter", false)},
        {"u2", entry("Bernd", "trainDriver", true)},
        {"u3", entry("Cem", "trainDriver", true)},
        {"u6", entry("Eva", "other", false)},
    };
    EXPECT_EQ(colleagues(), expected) << "locked accounts and other tenants stay out; no e-mail";
    EXPECT_EQ(rebuildColleagueDirectory(*db, QStringLiteral("t1")), (DirectoryRebuildCount{0, 0})) << "nothing changed";

    db->set(QStringLiteral("train_drivers/d1"), VeylMap{{"tenantId", "t1"}, {"firebaseUserId", "u2"}, {"deployable", false}});
    db->remove(QStringLiteral("users/u6"));
    EXPECT_EQ(rebuildColleagueDirectory(*db, QStringLiteral("t1")), (DirectoryRebuildCount{1, 1}));
    EXPECT_EQ(colleagues().value("u2"), entry("Bernd", "trainDriver", false));
    EXPECT_FALSE(colleagues().contains("u6"));
}

TEST_F(ColleagueDirectoryTest, the_keeper_rebuilds_after_account_changes)
{
    user("u1", {{"tenantId", "t1"}, {"displayName", "Anna"}, {"roles", VeylList{"user"}}});
    ColleagueDirectoryKeeper keeper(*db);
    ASSERT_TRUE(testing::waitUntil([&] { return colleagues().contains("u1"); }));
    user("u2", {{"tenantId", "t1"}, {"displayName", "Bernd"}, {"roles", VeylList{"user"}}});
    ASSERT_TRUE(testing::waitUntil([&] { return colleagues().contains("u2"); }));
    db->set(QStringLiteral("train_drivers/d1"), VeylMap{{"tenantId", "t1"}, {"firebaseUserId", "u1"}});
    ASSERT_TRUE(testing::waitUntil(
        [&] { return colleagues().value("u1").value(u"function") == VeylValue("trainDriver"); }));
    // A tenant whose last account went keeps no stale entries.
    db->remove(QStringLiteral("train_drivers/d1"));
    db->remove(QStringLiteral("users/u1"));
    db->remove(QStringLiteral("users/u2"));
    ASSERT_TRUE(testing::waitUntil([&] { return colleagues().isEmpty(); }));
}

TEST_F(ColleagueDirectoryTest, the_owner_rebuilds_every_directory_through_the_function)
{
    const QString file = dir.file(QStringLiteral("store.sqlite"));
    std::unique_ptr<identity::IdentityStore> accounts = identity::IdentityStore::open(file);
    functions::FunctionHost host(*accounts);
    registerDirectoryFunctions(host, *db);
    const QString password = QStringLiteral("Geheim-Wort-42");
    const QString ownerUid = accounts->createAccount(QStringLiteral("chef@example.org"), password).uid;
    const QString clerkUid = accounts->createAccount(QStringLiteral("buero@example.org"), password).uid;
    user(ownerUid, {{"tenantId", "t1"}, {"displayName", "Chef"}, {"roles", VeylList{"owner"}}});
    user(clerkUid, {{"tenantId", "t1"}, {"displayName", "Büro"}, {"roles", VeylList{"admin"}}});
    user("u5", {{"tenantId", "t2"}, {"displayName", "Fremd"}, {"roles", VeylList{"user"}}});
    prefs::MemoryPreferences device;
    identity::AuthClient auth(*accounts, device);
    auth.start();

    auth.signIn(QStringLiteral("buero@example.org"), password);
    FirebaseOwnerOperations asClerk(functionHostCallable(host, authTokenGetter(auth)));
    EXPECT_THROW(runTask(asClerk.rebuildDirectories()), UserAdminException);
    EXPECT_TRUE(colleagues().isEmpty()) << "a refused call builds nothing";

    auth.signOut();
    auth.signIn(QStringLiteral("chef@example.org"), password);
    FirebaseOwnerOperations asOwner(functionHostCallable(host, authTokenGetter(auth)));
    const DirectoryRebuildReport report = runTask(asOwner.rebuildDirectories());
    EXPECT_EQ(report, (DirectoryRebuildReport{2, 3, 0})) << "nothing released, no partner entries";
    EXPECT_TRUE(colleagues().contains(ownerUid) && colleagues().contains(clerkUid));
    EXPECT_EQ(colleagues().size(), 2);
    EXPECT_EQ(colleagues(QStringLiteral("tenants/t2/kollegen")).keys(), QStringList{QStringLiteral("u5")});
}

// --- Partners ------------------------------------------------------------------

using letterhead::PartnerAudience;
using letterhead::PartnerShareArea;
using letterhead::PartnerShareKey;
using letterhead::PartnerSharing;

class PartnerFunctionsTest : public ColleagueDirectoryTest {
protected:
    void SetUp() override
    {
        ColleagueDirectoryTest::SetUp();
        accounts = identity::IdentityStore::open(dir.file(QStringLiteral("store.sqlite")));
        host = std::make_unique<functions::FunctionHost>(*accounts);
        registerDirectoryFunctions(*host, *db);
        readerUid = accounts->createAccount(QStringLiteral("leser@example.org"), kPassword).uid;
        user(readerUid, {{"tenantId", "t1"}, {"displayName", "Leser"}, {"roles", VeylList{"driver"}}});
        sharing("t1", {"t2", "t3"}, {});
        auth = std::make_unique<identity::AuthClient>(*accounts, device);
        auth->start();
        auth->signIn(QStringLiteral("leser@example.org"), kPassword);
        reads = std::make_unique<FirebasePartnerReads>(functionHostCallable(*host, authTokenGetter(*auth)));
        store = std::make_unique<FirestoreStore>(*db);
    }

    void sharing(const char* tenant, QStringList partners, std::set<PartnerShareKey> released,
                 std::map<PartnerShareArea, PartnerAudience> audience = {})
    {
        VeylMap data = PartnerSharing(partners, std::move(released), audience).toStored();
        data.insert(QStringLiteral("name"), QString::fromLatin1(tenant).toUpper());
        db->set(QStringLiteral("tenants/") + tenant, data, true);
    }

    static inline const QString kPassword = QStringLiteral("Geheim-Wort-42");
    std::unique_ptr<identity::IdentityStore> accounts;
    std::unique_ptr<functions::FunctionHost> host;
    QString readerUid;
    prefs::MemoryPreferences device;
    std::unique_ptr<identity::AuthClient> auth;
    std::unique_ptr<FirebasePartnerReads> reads;
    std::unique_ptr<FirestoreStore> store;
};

TEST_F(PartnerFunctionsTest, the_partner_directory_carries_the_released_fields_and_key)
{
    user("p1", {{"tenantId", "t2"}, {"displayName", "Paul"}, {"roles", VeylList{"user"}}, {"phoneNumber", "0401"},
                {"email", "paul@zwei.de"}});
    sharing("t2", {"t1"}, {PartnerShareKey::contactNames}, {{PartnerShareArea::contacts, PartnerAudience::all}});
    EXPECT_EQ(rebuildPartnerDirectory(*db, QStringLiteral("t2")), (DirectoryRebuildCount{1, 0}));
    const QString path = QStringLiteral("tenants/t2/partner_verzeichnis");
    EXPECT_EQ(colleagues(path).value("p1"),
              (VeylMap{{"displayName", "Paul"}, {"sharingKey", "ntruepfalseefalse"}}));

    FixedSession sessions(VeylSession(TenantId(QStringLiteral("t1")), UserId(readerUid), {VeylRole::driver}));
    PartnerDirectoryRepository directory(store.get(), &sessions, reads.get());
    EXPECT_EQ(runTask(directory.all()), (QList<PartnerContact>{{"t2", "p1", "Paul", std::nullopt, std::nullopt}}));

    // Phones released too: the old documents stay hidden until the rebuild.
    sharing("t2", {"t1"}, {PartnerShareKey::contactNames, PartnerShareKey::contactPhones},
            {{PartnerShareArea::contacts, PartnerAudience::all}});
    EXPECT_TRUE(runTask(directory.all()).isEmpty());
    rebuildPartnerDirectory(*db, QStringLiteral("t2"));
    EXPECT_EQ(runTask(directory.all()), (QList<PartnerContact>{{"t2", "p1", "Paul", "0401", std::nullopt}}));

    // Nothing released any more: the directory is emptied.
    sharing("t2", {"t1"}, {});
    db->set(QStringLiteral("tenants/t2"), VeylMap{{"partnerSharing", PartnerSharing({"t1"}, {}).toStored().value(u"partnerSharing")}}, true);
    EXPECT_EQ(rebuildPartnerDirectory(*db, QStringLiteral("t2")), (DirectoryRebuildCount{0, 1}));
}

TEST_F(PartnerFunctionsTest, the_server_answers_mutual_partners_only_and_within_the_audience)
{
    sharing("t2", {"t1"}, {PartnerShareKey::evuContacts});
    sharing("t3", {}, {PartnerShareKey::evuContacts}, {{PartnerShareArea::evuDirectory, PartnerAudience::all}});
    db->set(QStringLiteral("tenants/t2"), VeylMap{{"companyIban", "DE02120300000000202051"}}, true);
    db->set(QStringLiteral("evu_contacts_v2/e1"), VeylMap{{"tenantId", "t2"}, {"name", "Nordbahn"}, {"internal", "x"}});
    db->set(QStringLiteral("evu_contacts_v2/e2"), VeylMap{{"tenantId", "t3"}, {"name", "Geheim"}});

    const std::optional<VeylDocument> partner = runTask(reads->tenant(QStringLiteral("t2")));
    ASSERT_TRUE(partner);
    EXPECT_FALSE(partner->has(QStringLiteral("companyIban"))) << "only names and sharing leave the server";
    EXPECT_THROW(runTask(reads->tenant(QStringLiteral("t3"))), VeylReadDenied) << "t3 does not list t1";
    EXPECT_THROW(runTask(reads->tenant(QStringLiteral("t9"))), VeylReadDenied) << "t1 does not list t9";
    EXPECT_THROW(runTask(reads->evuContacts(QStringLiteral("t2"))), VeylReadDenied) << "dispatch only";

    FixedSession sessions(VeylSession(TenantId(QStringLiteral("t1")), UserId(readerUid), {VeylRole::driver}));
    RailwayUndertakingContactRepository contacts(store.get(), &sessions, {}, reads.get());
    EXPECT_TRUE(runTask(contacts.ofPartners()).isEmpty());
    sharing("t2", {"t1"}, {PartnerShareKey::evuContacts}, {{PartnerShareArea::evuDirectory, PartnerAudience::all}});
    const QList<PartnerEvuContact> seen = runTask(contacts.ofPartners());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().contact.name(), QStringLiteral("Nordbahn"));
    EXPECT_EQ(seen.first().partnerName, QStringLiteral("T2"));
}

} // namespace
} // namespace veyl::directory_functions_test
