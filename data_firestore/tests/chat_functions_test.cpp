#include "chat_functions.h"

#include "firebase_callables.h"
#include "firebase_chat_moderation.h"
#include "firebase_file_store.h"
#include "firestore_store.h"

#include "chat/chat_repository.h"

#include "run_task.h"
#include "temp_folder.h"

#include "docdb/database.h"
#include "functions/function_host.h"
#include "identity/auth_client.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"

#include <gtest/gtest.h>

namespace veyl::chat_functions_test {
namespace {

using testing::runTask;

const QString kPassword = QStringLiteral("Geheim-Wort-42");

// Anna, Bernd and Cem work for tenant t1; the operator ("chef") moderates.
// Chats go through the repository over the database store, reports and
// decisions through the callable client into the function host.
class ChatFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = docdb::Database::open(dir.file(QStringLiteral("store.sqlite")));
        accounts = identity::IdentityStore::open(dir.file(QStringLiteral("store.sqlite")));
        files = std::make_unique<FirebaseFileStore>(dir.file(QStringLiteral("dateien")));
        store = std::make_unique<FirestoreStore>(*db, files.get());
        host = std::make_unique<functions::FunctionHost>(*accounts);
        registerChatFunctions(*host, *db, *files);
        anna = account("anna", "Anna", "user");
        bernd = account("bernd", "Bernd", "user");
        cem = account("cem", "Cem", "user");
        chef = account("chef", "Chef", "owner");
        auth = std::make_unique<identity::AuthClient>(*accounts, device);
        auth->start();
    }

    QString account(const char* login, const char* name, const char* role)
    {
        const QString email = QString::fromUtf8(login) + QStringLiteral("@example.org");
        const QString uid = accounts->createAccount(email, kPassword).uid;
        db->set(QStringLiteral("users/") + uid,
                VeylMap{{"tenantId", "t1"}, {"displayName", name}, {"roles", VeylList{role}}});
        db->set(QStringLiteral("tenants/t1/kollegen/") + uid, VeylMap{{"displayName", name}});
        return uid;
    }

    // The moderation client of the signed-in login.
    FirebaseChatModeration as(const char* login)
    {
        auth->signOut();
        auth->signIn(QString::fromUtf8(login) + QStringLiteral("@example.org"), kPassword);
        return FirebaseChatModeration(functionHostCallable(*host, authTokenGetter(*auth)));
    }

    VeylSession sessionOf(const QString& uid) { return VeylSession(TenantId(QStringLiteral("t1")), UserId(uid), {VeylRole::user}); }

    VeylMap at(const QString& path) { return db->get(path).data; }

    testing::TempFolder dir;
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    std::unique_ptr<FirebaseFileStore> files;
    std::unique_ptr<FirestoreStore> store;
    std::unique_ptr<functions::FunctionHost> host;
    prefs::MemoryPreferences device;
    std::unique_ptr<identity::AuthClient> auth;
    QString anna, bernd, cem, chef;
};

TEST_F(ChatFunctionsTest, a_reported_message_is_removed_with_its_files_by_the_operator)
{
    const FixedSession annaSession(sessionOf(anna));
    const ChatRepository chats(*store, &annaSession, files.get());
    const QString chatId = chats.directChatId(bernd);
    runTask(chats.openDirect(chatId, QStringLiteral("Anna")));
    const VeylStoredFile photo = runTask(chats.uploadAttachment(chatId, "bild", QStringLiteral("foto.jpg"), QStringLiteral("image/jpeg")));
    const VeylMap attachment{{"storedName", photo.ref.name()}, {"fileName", "foto.jpg"}};
    const QString messageId = runTask(chats.send(
        chatId, VeylMap{{"text", "Unverschämt"}, {"attachments", VeylList{attachment}}}, QStringLiteral("Anna")));
    const FixedSession berndSession(sessionOf(bernd));
    ASSERT_TRUE(runTask(ChatRepository(*store, &berndSession, files.get()).readAttachment(chatId, photo.ref.name())));

    // Cem is no member of the chat: he cannot report it.
    try {
        runTask(as("cem").report(chatId, messageId, QStringLiteral("x")));
        FAIL() << "not a participant";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nur Teilnehmer des Chats melden seine Nachrichten."));
    }
    EXPECT_THROW(runTask(as("bernd").report(chatId, QStringLiteral("fehlt"), QString())), StateError);

    const QString reportId = runTask(as("bernd").report(chatId, messageId, QStringLiteral("  beleidigend ")));
    ASSERT_FALSE(reportId.isEmpty());
    const VeylMap report = at(QStringLiteral("chat_meldungen/") + reportId);
    EXPECT_EQ(report.value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(report.value(u"reporterId"), VeylValue(bernd));
    EXPECT_EQ(report.value(u"reporterName"), VeylValue("Bernd"));
    EXPECT_EQ(report.value(u"senderName"), VeylValue("Anna"));
    EXPECT_EQ(report.value(u"text"), VeylValue("Unverschämt"));
    EXPECT_EQ(report.value(u"anhaenge"), VeylValue(VeylList{"foto.jpg"}));
    EXPECT_EQ(report.value(u"grund"), VeylValue("beleidigend"));
    EXPECT_EQ(report.value(u"status"), VeylValue("offen"));
    EXPECT_TRUE(report.value(u"createdAt").isTimestamp());

    // Only the operator decides.
    EXPECT_THROW(runTask(as("bernd").resolve(reportId, true)), StateError);
    EXPECT_TRUE(db->exists(QStringLiteral("chats/") + chatId + QStringLiteral("/messages/") + messageId));

    runTask(as("chef").resolve(reportId, true));
    EXPECT_FALSE(db->exists(QStringLiteral("chats/") + chatId + QStringLiteral("/messages/") + messageId));
    EXPECT_EQ(runTask(ChatRepository(*store, &berndSession, files.get()).readAttachment(chatId, photo.ref.name())),
              std::nullopt)
        << "the file went with the message";
    EXPECT_EQ(at(QStringLiteral("chats/") + chatId).value(u"lastMessage"), VeylValue("Nachricht entfernt"));
    const VeylMap decided = at(QStringLiteral("chat_meldungen/") + reportId);
    EXPECT_EQ(decided.value(u"status"), VeylValue("entfernt"));
    EXPECT_EQ(decided.value(u"bearbeitetVon"), VeylValue(chef));
    EXPECT_TRUE(decided.value(u"bearbeitetAm").isTimestamp());

    try {
        runTask(as("chef").resolve(reportId, false));
        FAIL() << "decided once";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Die Meldung ist schon bearbeitet."));
    }
    EXPECT_EQ(at(QStringLiteral("chat_meldungen/") + reportId).value(u"status"), VeylValue("entfernt"));
}

TEST_F(ChatFunctionsTest, a_rejected_report_leaves_the_message)
{
    const FixedSession annaSession(sessionOf(anna));
    const ChatRepository chats(*store, &annaSession, files.get());
    const QString group = runTask(chats.createGroup({bernd, cem}, QStringLiteral("Anna"), QStringLiteral("Team")));
    const QString messageId = runTask(chats.send(group, VeylMap{{"text", "Harmlos"}}, QStringLiteral("Anna")));
    const QString reportId = runTask(as("cem").report(group, messageId, QString()));

    runTask(as("chef").resolve(reportId, false));
    EXPECT_TRUE(db->exists(QStringLiteral("chats/") + group + QStringLiteral("/messages/") + messageId));
    EXPECT_EQ(at(QStringLiteral("chats/") + group).value(u"lastMessage"), VeylValue("Harmlos"));
    EXPECT_EQ(at(QStringLiteral("chat_meldungen/") + reportId).value(u"status"), VeylValue("abgelehnt"));
    EXPECT_EQ(at(QStringLiteral("chat_meldungen/") + reportId).value(u"grund"), VeylValue(""));
}

} // namespace
} // namespace veyl::chat_functions_test
