#include "chat/chat_repository.h"

#include "chat/chat_quota_repository.h"
#include "collection/veyl_collections.h"
#include "store/veyl_store.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "tenant_test_store.h"

#include "async/veyl_stream_once.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>
#include <vector>

namespace veyl::chat_repository_test {
namespace {

using testing::MemoryFileStore;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;
using testing::waitUntil;

const QString kChats = QStringLiteral("chats");
const QString kDirect = QStringLiteral("t1__u1_u2");
const QString kQuota = QStringLiteral("chat_kontingent");

QString messagesPath(const QString& chatId)
{
    return kChats + u'/' + chatId + QStringLiteral("/messages");
}

QString typingPath(const QString& chatId)
{
    return kChats + u'/' + chatId + QStringLiteral("/typing_status");
}

VeylMap textMessage(const QString& text)
{
    return VeylMap{{QStringLiteral("text"), text}, {QStringLiteral("senderName"), QStringLiteral("Anna")}};
}

VeylMap attachmentMessage(const QString& text, const QString& storedName)
{
    const VeylMap attachment{{QStringLiteral("storedName"), storedName}, {QStringLiteral("type"), QStringLiteral("image")}};
    return VeylMap{{QStringLiteral("text"), text}, {QStringLiteral("attachments"), VeylList{attachment}}};
}

QStringList textsOf(const VeylValue& value)
{
    QStringList texts;
    for (const VeylValue& item : value.toList())
        texts.append(item.toText());
    return texts;
}

// Everything a stream delivered, in order.
template <typename T>
struct Recorder {
    std::vector<T> values;
    int errors = 0;
    VeylSubscription subscription;

    void listen(const VeylStream<T>& stream)
    {
        subscription = stream.listen([this](const T& value) { values.push_back(value); },
                                     [this](std::exception_ptr) { ++errors; });
    }
};

VeylMap dataOf(const std::optional<VeylDocument>& document)
{
    return document ? document->data() : VeylMap();
}

QStringList idsOf(const QList<VeylRecord>& records)
{
    QStringList ids;
    for (const VeylRecord& record : records)
        ids.append(record.id);
    return ids;
}

// Anna (u1), Bernd (u2) and Cem (u3) are colleagues of tenant t1; Dora (u4)
// is not in the colleague list.
class ChatRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override
    {
        under = GetParam().make();
        for (const auto& [id, name] : {std::pair{"u1", "Anna"}, {"u2", "Bernd"}, {"u3", "Cem"}})
            under->seed(QStringLiteral("tenants/t1/kollegen"), QString::fromUtf8(id),
                        VeylMap{{"displayName", name}, {"function", "other"}});
        under->seed(QStringLiteral("tenants"), QStringLiteral("t1"), VeylMap{{"name", "Nord"}});
    }

    VeylStore& store() { return under->store(); }

    ChatRepository as(const FixedSession& sessions) { return ChatRepository(store(), &sessions, &files); }

    void enableReceipts()
    {
        under->seed(QStringLiteral("tenants"), QStringLiteral("t1"),
                    VeylMap{{"features", VeylMap{{"chatReceipts", true}}}});
    }

    VeylMap chat(const QString& id) { return dataOf(under->peek(kChats, id)); }
    QList<VeylDocument> messages(const QString& id) { return under->peekAll(messagesPath(id)); }

    std::unique_ptr<StoreUnderTest> under;
    MemoryFileStore files;
    const FixedSession anna{sessionOf("t1", "u1", {VeylRole::user})};
    const FixedSession bernd{sessionOf("t1", "u2", {VeylRole::user})};
    const FixedSession cem{sessionOf("t1", "u3", {VeylRole::user})};
};

TEST_P(ChatRepositoryTest, the_first_message_creates_the_direct_chat_with_preview_and_read_marks)
{
    const ChatRepository chats = as(anna);
    const QString messageId = runTask(chats.send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));

    const VeylMap stored = chat(kDirect);
    EXPECT_EQ(stored.value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(textsOf(stored.value(u"participants")), QStringList({"u1", "u2"}));
    EXPECT_EQ(stored.value(u"participantNames"), VeylValue(VeylMap{{"u1", "Anna"}, {"u2", "Bernd"}}));
    EXPECT_EQ(stored.value(u"isGroup"), VeylValue(false));
    EXPECT_EQ(stored.value(u"lastMessage"), VeylValue("Hallo"));
    EXPECT_EQ(stored.value(u"lastSenderId"), VeylValue("u1"));
    EXPECT_TRUE(stored.value(u"lastMessageTime").isTimestamp());
    EXPECT_EQ(stored.value(u"isReadBy_u1"), VeylValue(true));
    EXPECT_EQ(stored.value(u"isReadBy_u2"), VeylValue(false)) << "a first message is unread for the partner";

    const QList<VeylDocument> sent = messages(kDirect);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].id(), messageId);
    EXPECT_EQ(sent[0].data().value(u"senderId"), VeylValue("u1"));
    EXPECT_EQ(sent[0].data().value(u"isRead"), VeylValue(false));
    EXPECT_EQ(sent[0].data().value(u"text"), VeylValue("Hallo"));
    EXPECT_TRUE(sent[0].data().value(u"timestamp").isTimestamp());
    EXPECT_FALSE(sent[0].data().contains(u"senderName"));

    // Bernd reads, then Anna writes again: his mark goes back to false.
    runTask(as(bernd).markRead(kDirect));
    EXPECT_EQ(chat(kDirect).value(u"isReadBy_u2"), VeylValue(true));
    runTask(as(bernd).send(kDirect, textMessage(QStringLiteral("Ja?")), QStringLiteral("Bernd")));
    EXPECT_EQ(chat(kDirect).value(u"isReadBy_u1"), VeylValue(false));
    EXPECT_EQ(chat(kDirect).value(u"isReadBy_u2"), VeylValue(true));
    EXPECT_EQ(chat(kDirect).value(u"lastSenderId"), VeylValue("u2"));
    EXPECT_EQ(messages(kDirect).size(), 2);
}

TEST_P(ChatRepositoryTest, the_preview_names_an_attachment_or_stays_empty)
{
    struct Case {
        const char* name;
        VeylMap message;
        const char* preview;
    };
    const std::vector<Case> cases{
        {"text", textMessage(QStringLiteral("Hallo")), "Hallo"},
        {"attachment_without_text", attachmentMessage(QString(), QStringLiteral("u1_a.jpg")), "Anhang"},
        {"text_with_attachment", attachmentMessage(QStringLiteral("Foto"), QStringLiteral("u1_a.jpg")), "Foto"},
        {"nothing", VeylMap{{QStringLiteral("attachments"), VeylList{}}}, ""},
    };
    for (const Case& c : cases) {
        runTask(as(anna).send(kDirect, c.message, QStringLiteral("Anna")));
        EXPECT_EQ(chat(kDirect).value(u"lastMessage"), VeylValue(c.preview)) << c.name;
    }
}

TEST_P(ChatRepositoryTest, opening_a_direct_chat_marks_both_read_and_writes_nothing_when_it_exists)
{
    const ChatRepository chats = as(anna);
    runTask(chats.openDirect(chats.directChatId(QStringLiteral("u2 ")), QStringLiteral("Anna"), QStringLiteral(" Bernie ")));
    VeylMap stored = chat(kDirect);
    EXPECT_EQ(stored.value(u"isReadBy_u1"), VeylValue(true));
    EXPECT_EQ(stored.value(u"isReadBy_u2"), VeylValue(true));
    EXPECT_EQ(stored.value(u"lastMessage"), VeylValue(""));
    EXPECT_EQ(stored.value(u"participantNames"), VeylValue(VeylMap{{"u1", "Anna"}, {"u2", "Bernie"}}));
    EXPECT_TRUE(messages(kDirect).isEmpty());

    runTask(chats.send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));
    runTask(as(bernd).openDirect(kDirect, QStringLiteral("Bernd")));
    EXPECT_EQ(chat(kDirect).value(u"isReadBy_u2"), VeylValue(false)) << "opening a readable chat changes nothing";
}

TEST_P(ChatRepositoryTest, participants_must_be_colleagues_of_the_own_tenant)
{
    const ChatRepository chats = as(anna);
    try {
        runTask(chats.send(QStringLiteral("t1__u1_u4"), textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));
        FAIL() << "Dora is no colleague";
    } catch (const ChatParticipantRejected& e) {
        EXPECT_EQ(e.rejected(), QStringList{QStringLiteral("u4")});
        EXPECT_EQ(e.message(), QStringLiteral("ChatParticipantRejected: kein Kollege im eigenen Mandanten: u4"));
    }
    EXPECT_FALSE(under->peek(kChats, QStringLiteral("t1__u1_u4")));
    EXPECT_TRUE(messages(QStringLiteral("t1__u1_u4")).isEmpty());

    struct Case {
        const char* name;
        QStringList members;
        QStringList rejected;
    };
    const std::vector<Case> cases{
        {"only_the_own_id", {"u1", " u1 "}, {}},
        {"nobody", {}, {}},
        {"one_unknown", {"u2", "u4"}, {"u4"}},
    };
    for (const Case& c : cases) {
        try {
            runTask(chats.createGroup(c.members, QStringLiteral("Anna"), QStringLiteral("Team")));
            ADD_FAILURE() << c.name;
        } catch (const ChatParticipantRejected& e) {
            EXPECT_EQ(e.rejected(), c.rejected) << c.name;
        }
    }
    EXPECT_TRUE(under->peekAll(kChats).isEmpty()) << "nothing written";
}

TEST_P(ChatRepositoryTest, a_group_lists_its_checked_members_then_the_creator)
{
    const ChatRepository chats = as(anna);
    const QString id = runTask(chats.createGroup({" u3", "u2", "u3"}, QStringLiteral("Anna"), QStringLiteral(" Nachtschicht ")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^t1__g_[a-z0-9]{20}$")).match(id).hasMatch()) << id.toStdString();
    const VeylMap stored = chat(id);
    EXPECT_EQ(textsOf(stored.value(u"participants")), QStringList({"u3", "u2", "u1"}));
    EXPECT_EQ(stored.value(u"participantNames"), VeylValue(VeylMap{{"u3", "Cem"}, {"u2", "Bernd"}, {"u1", "Anna"}}));
    EXPECT_EQ(stored.value(u"groupName"), VeylValue("Nachtschicht"));
    EXPECT_EQ(stored.value(u"adminId"), VeylValue("u1"));
    EXPECT_EQ(stored.value(u"isGroup"), VeylValue(true));
    EXPECT_EQ(stored.value(u"lastMessage"), VeylValue("Gruppe erstellt"));
    EXPECT_EQ(stored.value(u"isReadBy_u1"), VeylValue(true));
    EXPECT_EQ(stored.value(u"isReadBy_u2"), VeylValue(false));
    EXPECT_EQ(stored.value(u"isReadBy_u3"), VeylValue(false));
    EXPECT_NE(runTask(chats.createGroup({"u2"}, QStringLiteral("Anna"), QStringLiteral("Zwei"))), id);

    // Bernd and Cem write into the group; nobody outside it does.
    runTask(as(cem).send(id, textMessage(QStringLiteral("Moin")), QStringLiteral("Cem")));
    EXPECT_EQ(chat(id).value(u"isReadBy_u1"), VeylValue(false));
    EXPECT_EQ(chat(id).value(u"isReadBy_u3"), VeylValue(true));
}

TEST_P(ChatRepositoryTest, nobody_writes_into_a_chat_he_is_not_in)
{
    const QString group = runTask(as(bernd).createGroup({"u3"}, QStringLiteral("Bernd"), QStringLiteral("Zu zweit")));
    const QString otherPair = QStringLiteral("t1__u2_u3");
    runTask(as(bernd).send(otherPair, textMessage(QStringLiteral("Hallo")), QStringLiteral("Bernd")));
    for (const QString& id : {group, otherPair}) {
        try {
            runTask(as(anna).send(id, textMessage(QStringLiteral("Ich auch")), QStringLiteral("Anna")));
            ADD_FAILURE() << id.toStdString();
        } catch (const VeylWriteDenied& e) {
            EXPECT_EQ(e.reason(), VeylWriteDenialReason::notMember);
            EXPECT_EQ(e.collection(), QStringLiteral("chats"));
        }
    }
    EXPECT_EQ(messages(otherPair).size(), 1);
    EXPECT_TRUE(messages(group).isEmpty());
    EXPECT_FALSE(textsOf(chat(otherPair).value(u"participants")).contains(QStringLiteral("u1")));

    for (const QString& invalid : {QString(), QStringLiteral(" t1__u1_u2"), QStringLiteral("t1/u1_u2")})
        EXPECT_THROW(runTask(as(anna).send(invalid, textMessage(QStringLiteral("x")), QStringLiteral("Anna"))),
                     ArgumentError);
    EXPECT_FALSE(runTask(as(anna).byId(group)));
    EXPECT_FALSE(runTask(as(anna).byId(QStringLiteral(" "))));
}

TEST_P(ChatRepositoryTest, a_member_who_left_a_direct_chat_returns_to_it_by_writing_again)
{
    runTask(as(anna).send(kDirect, textMessage(QStringLiteral("Erste")), QStringLiteral("Anna")));
    EXPECT_EQ(runTask(as(bernd).leave(kDirect)), ChatLeaveResult::left);
    EXPECT_FALSE(runTask(as(bernd).byId(kDirect)));

    runTask(as(bernd).send(kDirect, textMessage(QStringLiteral("Wieder da")), QStringLiteral("Bernd")));
    const VeylMap stored = chat(kDirect);
    EXPECT_EQ(textsOf(stored.value(u"participants")), QStringList({"u1", "u2"}));
    EXPECT_EQ(stored.value(u"participantNames"), VeylValue(VeylMap{{"u1", "Anna"}, {"u2", "Bernd"}}));
    EXPECT_EQ(stored.value(u"isReadBy_u2"), VeylValue(true));
    EXPECT_EQ(stored.value(u"isReadBy_u1"), VeylValue(false));
    EXPECT_EQ(stored.value(u"lastMessage"), VeylValue("Wieder da"));
    EXPECT_EQ(messages(kDirect).size(), 2) << "the history stays";
    EXPECT_TRUE(runTask(as(bernd).byId(kDirect)));
}

TEST_P(ChatRepositoryTest, a_chat_of_that_id_in_another_tenant_is_not_joined)
{
    under->seed(kChats, kDirect,
                VeylMap{{"tenantId", "t2"}, {"participants", VeylList{"u9"}}, {"lastMessage", "fremd"}});
    try {
        runTask(as(anna).send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));
        FAIL() << "another tenant's document";
    } catch (const VeylWriteDenied& e) {
        EXPECT_EQ(e.reason(), VeylWriteDenialReason::foreignDocument);
    }
    EXPECT_EQ(textsOf(chat(kDirect).value(u"participants")), QStringList{QStringLiteral("u9")});
    EXPECT_EQ(chat(kDirect).value(u"lastMessage"), VeylValue("fremd"));
    EXPECT_TRUE(messages(kDirect).isEmpty());
}

TEST_P(ChatRepositoryTest, read_receipts_mark_the_others_messages_and_the_chat_mark_always)
{
    for (const bool receipts : {false, true}) {
        SCOPED_TRACE(receipts ? "receipts" : "no receipts");
        const QString id = receipts ? kDirect : QStringLiteral("t1__u1_u3");
        const FixedSession& partner = receipts ? bernd : cem;
        if (receipts)
            enableReceipts();
        runTask(as(anna).send(id, textMessage(QStringLiteral("Eins")), QStringLiteral("Anna")));
        runTask(as(partner).send(id, textMessage(QStringLiteral("Zwei")), QStringLiteral("P")));
        EXPECT_EQ(runTask(as(partner).receiptsEnabled()), receipts);

        runTask(as(partner).markRead(id));
        for (const VeylDocument& message : messages(id)) {
            const bool annas = message.data().value(u"senderId") == VeylValue("u1");
            EXPECT_EQ(message.data().value(u"isRead"), VeylValue(receipts && annas))
                << message.data().value(u"text").toText().toStdString();
        }
        const QString partnerId = receipts ? QStringLiteral("u2") : QStringLiteral("u3");
        EXPECT_EQ(chat(id).value(ChatFields::readBy(partnerId)), VeylValue(true));
    }
    // Not a member: nothing happens.
    runTask(as(cem).markRead(kDirect));
    EXPECT_FALSE(chat(kDirect).contains(u"isReadBy_u3"));
}

TEST_P(ChatRepositoryTest, typing_needs_read_receipts_but_stopping_always_removes_the_status)
{
    runTask(as(anna).send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));
    runTask(as(bernd).setTyping(kDirect, true));
    EXPECT_TRUE(under->peekAll(typingPath(kDirect)).isEmpty()) << "receipts are off";
    under->seed(typingPath(kDirect), QStringLiteral("u2"), VeylMap{{"typing", true}});
    runTask(as(bernd).setTyping(kDirect, false));
    EXPECT_TRUE(under->peekAll(typingPath(kDirect)).isEmpty());

    Recorder<bool> off;
    off.listen(as(anna).watchTyping(kDirect, QStringLiteral("u2")));
    ASSERT_TRUE(waitUntil([&] { return !off.values.empty(); }));
    EXPECT_EQ(off.values, std::vector<bool>{false});

    enableReceipts();
    Recorder<bool> typing;
    typing.listen(as(anna).watchTyping(kDirect, QStringLiteral("u2")));
    ASSERT_TRUE(waitUntil([&] { return !typing.values.empty(); }));
    EXPECT_FALSE(typing.values.back());
    runTask(as(bernd).setTyping(kDirect, true));
    EXPECT_EQ(dataOf(under->peek(typingPath(kDirect), QStringLiteral("u2"))),
              (VeylMap{{"typing", true}}));
    ASSERT_TRUE(waitUntil([&] { return typing.values.back(); }));
    runTask(as(bernd).setTyping(kDirect, false));
    ASSERT_TRUE(waitUntil([&] { return !typing.values.back(); }));
    EXPECT_EQ(typing.errors, 0);

    // Outsiders and invalid ids.
    runTask(as(cem).setTyping(kDirect, true));
    EXPECT_TRUE(under->peekAll(typingPath(kDirect)).isEmpty());
    Recorder<bool> invalid;
    invalid.listen(as(anna).watchTyping(kDirect, QStringLiteral("u/2")));
    EXPECT_EQ(invalid.values, std::vector<bool>{false});
}

TEST_P(ChatRepositoryTest, only_the_sender_edits_or_deletes_a_message_and_deleting_takes_its_files)
{
    const ChatRepository chats = as(anna);
    runTask(chats.send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));
    const VeylStoredFile photo = runTask(chats.uploadAttachment(kDirect, "bild", QStringLiteral("a.jpg"), QStringLiteral("image/jpeg")));
    EXPECT_EQ(photo.ref.name(), QStringLiteral("u1_a.jpg"));
    const QString withFile = runTask(chats.send(kDirect, attachmentMessage(QString(), photo.ref.name()), QStringLiteral("Anna")));
    const QString bernds = runTask(as(bernd).send(kDirect, textMessage(QStringLiteral("Seins")), QStringLiteral("Bernd")));
    QString annas;
    for (const VeylDocument& message : messages(kDirect))
        if (message.data().value(u"text") == VeylValue("Hallo"))
            annas = message.id();

    EXPECT_FALSE(runTask(chats.editMessage(kDirect, bernds, QStringLiteral("geändert"))));
    EXPECT_FALSE(runTask(chats.deleteMessage(kDirect, bernds)));
    EXPECT_FALSE(runTask(as(cem).editMessage(kDirect, annas, QStringLiteral("fremd"))));
    EXPECT_FALSE(runTask(chats.editMessage(kDirect, QStringLiteral("fehlt"), QStringLiteral("x"))));
    EXPECT_FALSE(runTask(chats.editMessage(kDirect, QStringLiteral(".."), QStringLiteral("x"))));
    EXPECT_EQ(under->peek(messagesPath(kDirect), bernds)->data().value(u"text"), VeylValue("Seins"));

    EXPECT_TRUE(runTask(chats.editMessage(kDirect, annas, QStringLiteral("Hallo!"))));
    const VeylMap edited = under->peek(messagesPath(kDirect), annas)->data();
    EXPECT_EQ(edited.value(u"text"), VeylValue("Hallo!"));
    EXPECT_EQ(edited.value(u"isEdited"), VeylValue(true));
    EXPECT_TRUE(edited.value(u"editTimestamp").isTimestamp());

    ASSERT_EQ(files.files.size(), 1);
    EXPECT_TRUE(runTask(chats.deleteMessage(kDirect, withFile)));
    EXPECT_FALSE(under->peek(messagesPath(kDirect), withFile));
    EXPECT_TRUE(files.files.isEmpty()) << "the attachment went with its message";
    EXPECT_EQ(messages(kDirect).size(), 2);

    // A file that cannot be deleted does not keep the next one.
    const VeylStoredFile stuck = runTask(chats.uploadAttachment(kDirect, "a", QStringLiteral("a.pdf"), QStringLiteral("application/pdf")));
    const VeylStoredFile next = runTask(chats.uploadAttachment(kDirect, "b", QStringLiteral("b.pdf"), QStringLiteral("application/pdf")));
    VeylMap two = attachmentMessage(QString(), stuck.ref.name());
    two.insert(QStringLiteral("attachments"),
               VeylList{two.value(u"attachments").toList()[0], VeylMap{{"storedName", next.ref.name()}}});
    const QString withTwo = runTask(chats.send(kDirect, two, QStringLiteral("Anna")));
    files.failingPaths.insert(stuck.path);
    EXPECT_TRUE(runTask(chats.deleteMessage(kDirect, withTwo)));
    EXPECT_EQ(files.files.keys(), QStringList{stuck.path});
}

TEST_P(ChatRepositoryTest, leaving_keeps_the_chat_for_the_others_and_the_last_member_deletes_it)
{
    enableReceipts();
    const QString group = runTask(as(anna).createGroup({"u2", "u3"}, QStringLiteral("Anna"), QStringLiteral("Team")));
    const VeylStoredFile file = runTask(as(bernd).uploadAttachment(group, "pdf", QStringLiteral("plan.pdf"), QStringLiteral("application/pdf")));
    runTask(as(bernd).send(group, attachmentMessage(QStringLiteral("Plan"), file.ref.name()), QStringLiteral("Bernd")));
    runTask(as(anna).send(group, textMessage(QStringLiteral("Danke")), QStringLiteral("Anna")));
    runTask(as(cem).setTyping(group, true));
    runTask(as(anna).setTyping(group, true));

    EXPECT_EQ(runTask(as(anna).leave(group)), ChatLeaveResult::left);
    VeylMap stored = chat(group);
    EXPECT_EQ(textsOf(stored.value(u"participants")), QStringList({"u2", "u3"}));
    EXPECT_EQ(stored.value(u"participantNames"), VeylValue(VeylMap{{"u2", "Bernd"}, {"u3", "Cem"}}));
    EXPECT_FALSE(stored.contains(u"isReadBy_u1"));
    EXPECT_FALSE(under->peek(typingPath(group), QStringLiteral("u1"))) << "the leaver's typing status goes";
    EXPECT_EQ(messages(group).size(), 2);
    EXPECT_EQ(runTask(as(anna).leave(group)), ChatLeaveResult::notMember);

    EXPECT_EQ(runTask(as(bernd).leave(group)), ChatLeaveResult::left);
    EXPECT_EQ(runTask(as(cem).leave(group)), ChatLeaveResult::deleted);
    EXPECT_FALSE(under->peek(kChats, group));
    EXPECT_TRUE(messages(group).isEmpty());
    EXPECT_TRUE(under->peekAll(typingPath(group)).isEmpty());
    EXPECT_TRUE(files.files.isEmpty());
    EXPECT_EQ(runTask(as(cem).leave(QStringLiteral("kein/chat"))), ChatLeaveResult::notMember);
}

TEST_P(ChatRepositoryTest, the_message_stream_empties_when_the_user_leaves)
{
    runTask(as(anna).send(kDirect, textMessage(QStringLiteral("Eins")), QStringLiteral("Anna")));
    // A later message (sent within the same millisecond the order would be the ids').
    under->seed(messagesPath(kDirect), QStringLiteral("spaeter"),
                VeylMap{{"senderId", "u2"}, {"text", "Zwei"}, {"timestamp", DateTime::now().add(std::chrono::hours(1))}});
    Recorder<QList<VeylRecord>> stream;
    stream.listen(as(bernd).watchMessages(kDirect));
    ASSERT_TRUE(waitUntil([&] { return !stream.values.empty() && stream.values.back().size() == 2; }));
    EXPECT_EQ(stream.values.back()[0].data.value(u"text"), VeylValue("Zwei")) << "newest first";

    EXPECT_EQ(runTask(as(bernd).leave(kDirect)), ChatLeaveResult::left);
    ASSERT_TRUE(waitUntil([&] { return stream.values.back().isEmpty(); }));
    runTask(as(anna).send(kDirect, textMessage(QStringLiteral("Drei")), QStringLiteral("Anna")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(stream.values.back().isEmpty()) << "nothing reaches him outside the chat";
    EXPECT_EQ(stream.errors, 0);

    Recorder<QList<VeylRecord>> outsider;
    outsider.listen(as(cem).watchMessages(kDirect));
    ASSERT_TRUE(waitUntil([&] { return !outsider.values.empty(); }));
    EXPECT_TRUE(outsider.values.back().isEmpty());
    Recorder<QList<VeylRecord>> invalid;
    invalid.listen(as(anna).watchMessages(QStringLiteral(" ")));
    EXPECT_EQ(invalid.values.size(), 1u);
}

TEST_P(ChatRepositoryTest, the_users_chats_come_newest_first_with_undated_ones_last)
{
    under->seed(kChats, QStringLiteral("t1__g_undated"), VeylMap{{"tenantId", "t1"}, {"participants", VeylList{"u1"}}});
    under->seed(kChats, QStringLiteral("t1__g_old"),
                VeylMap{{"tenantId", "t1"}, {"participants", VeylList{"u1"}}, {"lastMessageTime", DateTime::utc(2026, 1, 1, 8)}});
    runTask(as(anna).send(kDirect, textMessage(QStringLiteral("Neu")), QStringLiteral("Anna")));
    runTask(as(bernd).send(QStringLiteral("t1__u2_u3"), textMessage(QStringLiteral("Nicht ihrer")), QStringLiteral("Bernd")));
    Recorder<QList<VeylRecord>> mine;
    mine.listen(as(anna).watchMine());
    ASSERT_TRUE(waitUntil([&] { return !mine.values.empty(); }));
    EXPECT_EQ(idsOf(mine.values.back()), QStringList({kDirect, "t1__g_old", "t1__g_undated"}));
}

TEST_P(ChatRepositoryTest, attachments_count_into_the_days_quota_and_stop_at_its_limit)
{
    const ChatRepository chats = as(anna);
    const ChatQuotaRepository quota(store(), anna);
    EXPECT_EQ(runTask(quota.today()), chat::ChatQuotaUsage{});
    runTask(chats.openDirect(kDirect, QStringLiteral("Anna")));
    runTask(chats.uploadAttachment(kDirect, "12345", QStringLiteral("a.txt"), QStringLiteral("text/plain")));
    runTask(chats.uploadAttachment(kDirect, "123", QStringLiteral("b.txt"), QStringLiteral("text/plain")));
    EXPECT_EQ(runTask(quota.today()), (chat::ChatQuotaUsage{2, 8, 0, 0}));
    const QString day = chat::ChatLimits::quotaDocId(QStringLiteral("u1"), DateTime::now());
    const VeylMap stored = dataOf(under->peek(kQuota, day));
    EXPECT_EQ(stored.value(u"uid"), VeylValue("u1"));
    EXPECT_EQ(stored.value(u"tag"), VeylValue(day.mid(3)));
    EXPECT_TRUE(stored.value(u"deleteAfter").toTimestamp()) << "the retention sweep finds chat counters too";

    struct Case {
        const char* name;
        qint64 count;
        qint64 bytes;
        qint64 size;
        bool allowed;
    };
    const std::vector<Case> cases{
        {"the_twentieth", 19, 0, 1, true},
        {"the_twenty_first", 20, 0, 1, false},
        {"up_to_25_mb", 0, 26214400 - 4, 4, true},
        {"beyond_25_mb", 0, 26214400 - 4, 5, false},
    };
    for (const Case& c : cases) {
        under->seed(kQuota, day, VeylMap{{"chatAnzahl", c.count}, {"chatBytes", c.bytes}, {"feedbackAnzahl", 3}});
        const QByteArray bytes(c.size, 'x');
        if (c.allowed) {
            runTask(chats.uploadAttachment(kDirect, bytes, QString::fromUtf8(c.name), QStringLiteral("text/plain")));
            EXPECT_EQ(runTask(quota.today()), (chat::ChatQuotaUsage{c.count + 1, c.bytes + c.size, 3, 0})) << c.name;
        } else {
            EXPECT_THROW(runTask(chats.uploadAttachment(kDirect, bytes, QString::fromUtf8(c.name), QStringLiteral("text/plain"))),
                         ChatLimitExceeded)
                << c.name;
            EXPECT_FALSE(files.files.contains(QStringLiteral("tenants/t1/chats/") + kDirect + QStringLiteral("/u1_") + c.name))
                << c.name;
            EXPECT_EQ(runTask(quota.today()), (chat::ChatQuotaUsage{c.count, c.bytes, 3, 0})) << c.name;
        }
    }
    // Text goes at any count.
    runTask(chats.send(kDirect, textMessage(QStringLiteral("Nur Text")), QStringLiteral("Anna")));
}

TEST_P(ChatRepositoryTest, only_members_reach_a_chats_files)
{
    const ChatRepository chats = as(anna);
    runTask(chats.openDirect(kDirect, QStringLiteral("Anna")));
    const VeylStoredFile file = runTask(chats.uploadAttachment(kDirect, "inhalt", QStringLiteral("u1_x.txt"), QStringLiteral("text/plain")));
    EXPECT_EQ(file.ref.name(), QStringLiteral("u1_x.txt")) << "an owned name keeps its form";
    EXPECT_EQ(runTask(as(bernd).readAttachment(kDirect, file.ref.name())), QByteArray("inhalt"));
    EXPECT_THROW(runTask(as(cem).readAttachment(kDirect, file.ref.name())), VeylFileRejected);
    EXPECT_THROW(runTask(as(cem).uploadAttachment(kDirect, "y", QStringLiteral("y.txt"), QStringLiteral("text/plain"))),
                 VeylFileRejected);
    EXPECT_EQ(runTask(ChatQuotaRepository(store(), cem).today()), chat::ChatQuotaUsage{}) << "a refused upload is not counted";

    const ChatRepository withoutFiles(store(), &anna);
    try {
        runTask(withoutFiles.uploadAttachment(kDirect, "y", QStringLiteral("y.txt"), QStringLiteral("text/plain")));
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kein Dateispeicher eingetragen."));
    }
    EXPECT_TRUE(runTask(chats.admits(VeylFileArea::chats, kDirect, sessionOf("t1", "u2", {VeylRole::user}))));
    EXPECT_FALSE(runTask(chats.admits(VeylFileArea::chats, kDirect, sessionOf("t1", "u3", {VeylRole::owner}))));
    EXPECT_FALSE(runTask(chats.admits(VeylFileArea::shiftDocuments, kDirect, sessionOf("t1", "u2", {VeylRole::user}))));
}

INSTANTIATE_TEST_SUITE_P(Stores, ChatRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds), testing::storeKindName);

// --- Without a store -------------------------------------------------------

TEST(ChatIdsTest, direct_ids_are_the_same_on_both_sides_and_name_the_partner)
{
    MemoryStore store;
    const FixedSession anna(sessionOf("t1", "u1", {VeylRole::user}));
    const FixedSession bernd(sessionOf("t1", "u2", {VeylRole::owner}));
    EXPECT_EQ(ChatRepository(store, &anna).directChatId(QStringLiteral("u2 ")), kDirect);
    EXPECT_EQ(ChatRepository(store, &bernd).directChatId(QStringLiteral("u1")), kDirect);

    const ChatRepository chats(store, &anna);
    struct Case {
        const char* id;
        std::optional<QString> partner;
    };
    const std::vector<Case> cases{
        {"t1__u1_u2", QStringLiteral("u2")},
        {"t1__u0_u1", QStringLiteral("u0")},
        {"t1__g_abcdefghij0123456789", std::nullopt},
        {"t2__u1_u2", std::nullopt},
        {"t1__u2_u3", std::nullopt},
        {"t1__u2_u1", std::nullopt},
        {"t1__u1_", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chats.partnerOf(QString::fromUtf8(c.id)), c.partner) << c.id;

    EXPECT_EQ(ChatRepository::ownedFileName(QStringLiteral("u1"), QStringLiteral("a.jpg")), QStringLiteral("u1_a.jpg"));
    EXPECT_EQ(ChatRepository::ownedFileName(QStringLiteral("u1"), QStringLiteral("u1_a.jpg")), QStringLiteral("u1_a.jpg"));
    EXPECT_EQ(ChatRepository::ownedFileName(QStringLiteral("u1"), QStringLiteral("u10_a.jpg")), QStringLiteral("u1_u10_a.jpg"));

    const FixedSession nobody(std::nullopt);
    EXPECT_THROW(ChatRepository(store, &nobody).directChatId(QStringLiteral("u2")), StateError);
    Recorder<QList<VeylRecord>> mine;
    mine.listen(ChatRepository(store, &nobody).watchMine());
    EXPECT_EQ(mine.errors, 1) << "a live read reports the missing session as its error";
}

// --- One transaction, failing reads, failing streams -----------------------

class ChatFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.seedAll(QStringLiteral("tenants/t1/kollegen"),
                      {{QStringLiteral("u2"), VeylMap{{"displayName", "Bernd"}}}});
    }

    testing::TenantTestStore store;
    const FixedSession anna{sessionOf("t1", "u1", {VeylRole::user})};
    const FixedSession bernd{sessionOf("t1", "u2", {VeylRole::user})};
};

TEST_F(ChatFailureTest, a_failed_message_write_leaves_the_chat_untouched)
{
    const ChatRepository chats(store, &anna);
    store.failSetNumber = store.sets + 2; // the message, after the chat
    EXPECT_THROW(runTask(chats.send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna"))), StateError);
    EXPECT_FALSE(store.peek(kChats, kDirect)) << "chat and message are written together or not at all";

    store.failSetNumber = 0;
    runTask(chats.send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));
    store.failSetNumber = store.sets + 2;
    EXPECT_THROW(runTask(chats.send(kDirect, textMessage(QStringLiteral("Zweite")), QStringLiteral("Anna"))), StateError);
    EXPECT_EQ(store.peek(kChats, kDirect)->data().value(u"lastMessage"), VeylValue("Hallo"))
        << "no preview without its message";
}

TEST_F(ChatFailureTest, a_failed_read_stops_the_rejoin_instead_of_writing_past_the_checks)
{
    runTask(ChatRepository(store, &anna).send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));
    EXPECT_EQ(runTask(ChatRepository(store, &bernd).leave(kDirect)), ChatLeaveResult::left);
    const VeylMap before = store.peek(kChats, kDirect)->data();

    store.failReads = true;
    EXPECT_THROW(runTask(ChatRepository(store, &bernd).send(kDirect, textMessage(QStringLiteral("Zurück")), QStringLiteral("Bernd"))),
                 StateError);
    EXPECT_THROW(runTask(ChatRepository(store, &bernd).openDirect(kDirect, QStringLiteral("Bernd"))), StateError);
    store.failReads = false;
    EXPECT_EQ(store.peek(kChats, kDirect)->data(), before);
}

// The in-memory store whose message watches fail a given number of times.
class FlakyWatchStore : public MemoryStore {
public:
    int failuresLeft = 0;
    int failures = 0;

protected:
    VeylStream<QList<VeylDocument>> rawWatch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                             std::optional<int> limit) override
    {
        if (path.endsWith(QStringLiteral("/messages")) && failuresLeft > 0) {
            --failuresLeft;
            ++failures;
            return veylFailedStream<QList<VeylDocument>>(std::make_exception_ptr(StateError(QStringLiteral("gestoert"))));
        }
        return MemoryStore::rawWatch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

TEST(ChatStreamRetryTest, a_failing_message_stream_is_tried_five_more_times_then_the_error_surfaces)
{
    for (const int failing : {5, 6}) {
        SCOPED_TRACE(failing);
        FlakyWatchStore store;
        store.seedAll(QStringLiteral("tenants/t1/kollegen"), {{QStringLiteral("u2"), VeylMap{{"displayName", "Bernd"}}}});
        const FixedSession anna(sessionOf("t1", "u1", {VeylRole::user}));
        ChatRepository chats(store, &anna);
        chats.setRetryStep(std::chrono::milliseconds(1));
        runTask(chats.send(kDirect, textMessage(QStringLiteral("Hallo")), QStringLiteral("Anna")));

        store.failuresLeft = failing;
        Recorder<QList<VeylRecord>> stream;
        stream.listen(chats.watchMessages(kDirect));
        if (failing == 5) {
            ASSERT_TRUE(waitUntil([&] { return !stream.values.empty(); }));
            EXPECT_EQ(stream.values.back().size(), 1);
            EXPECT_EQ(stream.errors, 0);
        } else {
            ASSERT_TRUE(waitUntil([&] { return stream.errors > 0; }));
            EXPECT_EQ(stream.errors, 1);
            EXPECT_TRUE(stream.values.empty());
        }
        EXPECT_EQ(store.failures, failing);
    }
}

} // namespace
} // namespace veyl::chat_repository_test
