#include "feedback/feedback_files.h"
#include "feedback/feedback_quota.h"
#include "feedback/feedback_repository.h"

#include "chat/chat_limit_exceeded.h"
#include "document/veyl_document.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::feedback_repository_test {
namespace {

using testing::MemoryFileStore;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;
using testing::waitUntil;

const QString kThreads = QStringLiteral("feedback_chats");
const QString kMessagesOfU1 = QStringLiteral("feedback_chats/u1/messages");
const DateTime kNow = DateTime::utc(2026, 3, 15, 10, 30);
const QString kStamp = QString::number(kNow.millisecondsSinceEpoch());

// The message of the failure of the call, whether it is raised by the call
// or by its task.
template <typename Call>
QString failureOf(Call call)
{
    try {
        runTask(call());
    } catch (const VeylError& error) {
        return error.message();
    }
    return QStringLiteral("kein Fehler");
}

TEST(FeedbackNamesTest, stored_names_keep_only_safe_characters_with_single_underscores)
{
    struct Case {
        const char* name;
        const char* fileName;
        const char* expected;
    };
    const Case cases[] = {
        {"brackets_and_space", "Bild (1).jpg", "Bild_1_.jpg"},
        {"umlauts", "Übersicht März.pdf", "_bersicht_M_rz.pdf"},
        {"runs_collapse", "a  __ b", "a_b"},
        {"kept_as_is", "Sprach-nachricht_2.m4a", "Sprach-nachricht_2.m4a"},
        {"separators", "../..\\x", ".._.._x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeedbackNames::sanitised(QString::fromUtf8(c.fileName)), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(FeedbackNames::storedName(QStringLiteral("u1"), 1773570600000, QStringLiteral("Bild (1).jpg")),
              QStringLiteral("u1_1773570600000_Bild_1_.jpg"));
}

TEST(FeedbackRecordsTest, messages_read_attachments_leniently)
{
    const VeylDocument document(
        kMessagesOfU1, QStringLiteral("m1"),
        {{"senderId", "system"},
         {"text", "Danke"},
         {"attachments", VeylList{VeylMap{{"storedName", "u1_1_a.png"}, {"size", 1234.0}}, VeylValue("kein Eintrag"),
                                  VeylMap{{"fileName", "ohne.pdf"}},
                                  VeylMap{{"storedName", "u1_2_b.m4a"}, {"fileName", "b.m4a"}, {"type", "audio"}}}}});
    const FeedbackMessage message = FeedbackMessage::from(document);
    EXPECT_TRUE(message.isSystem);
    ASSERT_EQ(message.attachments.size(), 2);
    EXPECT_EQ(message.attachments[0], (FeedbackAttachment{"u1_1_a.png", "u1_1_a.png", "file", 1234}));
    EXPECT_EQ(message.attachments[1], (FeedbackAttachment{"u1_2_b.m4a", "b.m4a", "audio", 0}));
    EXPECT_TRUE(FeedbackMessage::from(VeylDocument(kMessagesOfU1, "m2", {{"attachments", "x"}})).attachments.isEmpty());

    const FeedbackThread thread = FeedbackThread::from(VeylDocument(kThreads, "u1", {{"displayName", "  "}}));
    EXPECT_EQ(thread.label(), QStringLiteral("u1"));
    EXPECT_FALSE(thread.unreadOwner);
}

class FeedbackRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    MemoryFileStore files;
    FixedSession user{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession other{sessionOf("t1", "u2", {VeylRole::admin})};
    FixedSession owner{sessionOf("betrieb", "o1", {VeylRole::owner})};
    FirebaseFeedbackFiles userFiles{&files, &user};
    FirebaseFeedbackFiles ownerFiles{&files, &owner};
    FirebaseFeedbackFiles otherFiles{&files, &other};
    FeedbackRepository mine{&under->store(), &user, &userFiles, [] { return kNow; }};
    FeedbackRepository operatorSide{&under->store(), &owner, &ownerFiles, [] { return kNow; }};
    FeedbackRepository stranger{&under->store(), &other, &otherFiles, [] { return kNow; }};

    VeylMap dataOf(const QString& path, const QString& id)
    {
        const std::optional<VeylDocument> document = under->peek(path, id);
        return document ? document->data() : VeylMap();
    }
    VeylMap thread() { return dataOf(kThreads, QStringLiteral("u1")); }
    QList<VeylDocument> messages() { return under->peekAll(kMessagesOfU1); }
    VeylMap counters() { return dataOf(QStringLiteral("chat_kontingent"), QStringLiteral("u1_20260315")); }
};

TEST_P(FeedbackRepositoryTest, the_first_message_opens_the_thread_and_the_answer_flips_the_flags)
{
    runTask(mine.send(QStringLiteral("u1"), {}, QStringLiteral("  Anna Berg "), QStringLiteral("  Idee  ")));
    VeylMap stored = thread();
    EXPECT_EQ(stored.value(u"uid"), VeylValue("u1"));
    EXPECT_EQ(stored.value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(stored.value(u"displayName"), VeylValue("Anna Berg"));
    EXPECT_EQ(stored.value(u"lastMessage"), VeylValue("Idee"));
    EXPECT_EQ(stored.value(u"lastSenderId"), VeylValue("u1"));
    EXPECT_TRUE(stored.value(u"createdAt").isTimestamp());
    EXPECT_TRUE(stored.value(u"unreadOwner").isTrue());
    EXPECT_EQ(stored.value(u"unreadUser"), VeylValue(false));
    ASSERT_EQ(messages().size(), 1);
    const VeylMap first = messages().first().data();
    EXPECT_EQ(first.value(u"text"), VeylValue("Idee"));
    EXPECT_EQ(first.value(u"type"), VeylValue("text"));
    EXPECT_EQ(first.value(u"senderId"), VeylValue("u1"));
    EXPECT_TRUE(first.value(u"timestamp").isTimestamp());

    runTask(operatorSide.send(QStringLiteral("u1"), {}, QStringLiteral("Betreiber"), QStringLiteral("Danke!")));
    stored = thread();
    EXPECT_EQ(stored.value(u"unreadOwner"), VeylValue(false));
    EXPECT_TRUE(stored.value(u"unreadUser").isTrue());
    EXPECT_EQ(stored.value(u"lastSenderId"), VeylValue("o1"));
    EXPECT_EQ(stored.value(u"displayName"), VeylValue("Anna Berg")) << "only the thread's user names the thread";
    EXPECT_EQ(stored.value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(messages().size(), 2);
}

TEST_P(FeedbackRepositoryTest, refusals_write_nothing)
{
    EXPECT_EQ(
        failureOf([&] { return operatorSide.send(QStringLiteral("u1"), {}, std::nullopt, QStringLiteral("Hallo")); }),
        QStringLiteral("Diesen Faden gibt es nicht."));
    EXPECT_EQ(failureOf([&] { return stranger.send(QStringLiteral("u1"), {}, std::nullopt, QStringLiteral("Hallo")); }),
              QStringLiteral("Feedback nur im eigenen Faden."))
        << "an admin of the same tenant is no operator";
    EXPECT_EQ(failureOf([&] { return mine.send(QStringLiteral("u1/x"), {}, std::nullopt, QStringLiteral("Hallo")); }),
              QStringLiteral("Feedback nur im eigenen Faden."));
    const QList<FeedbackAttachment> six(6, FeedbackAttachment{"u1_1_a.png", "a.png", "image", 3});
    try {
        runTask(mine.send(QStringLiteral("u1"), six, std::nullopt, QStringLiteral("Hallo")));
        ADD_FAILURE() << "six attachments went out";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("hoechstens 5"));
        EXPECT_EQ(error.name(), QStringLiteral("attachments"));
        EXPECT_EQ(error.value().toLongLong(), 6);
    }
    EXPECT_FALSE(under->peek(kThreads, QStringLiteral("u1")));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_P(FeedbackRepositoryTest, five_attachments_without_text_preview_as_attachment)
{
    const QList<FeedbackAttachment> five(5, FeedbackAttachment{"u1_1_a.png", "a.png", "image", 3});
    runTask(mine.send(QStringLiteral("u1"), five, std::nullopt, QStringLiteral("   ")));
    EXPECT_EQ(thread().value(u"lastMessage"), VeylValue("Anhang"));
    EXPECT_EQ(thread().value(u"displayName"), VeylValue(""));
    ASSERT_EQ(messages().size(), 1);
    const VeylMap message = messages().first().data();
    EXPECT_EQ(message.value(u"text"), VeylValue(""));
    ASSERT_EQ(message.value(u"attachments").toList().size(), 5u);
    EXPECT_EQ(message.value(u"attachments").toList().front(),
              VeylValue(VeylMap{{"storedName", "u1_1_a.png"}, {"fileName", "a.png"}, {"type", "image"}, {"size", 3}}));
}

TEST_P(FeedbackRepositoryTest, uploads_stop_at_their_kind_limit_exactly)
{
    struct Case {
        const char* kind;
        qint64 limit;
        const char* message;
    };
    const Case cases[] = {
        {"image", 2097152, "Die Datei ist zu groß (höchstens 2 MB)."},
        {"audio", 3145728, "Die Datei ist zu groß (höchstens 3 MB)."},
        {"file", 5242880, "Die Datei ist zu groß (höchstens 5 MB)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString kind = QString::fromUtf8(c.kind);
        EXPECT_EQ(failureOf([&] {
                      return operatorSide.upload(QStringLiteral("u1"), QByteArray(c.limit + 1, 'x'), {},
                                                 QStringLiteral("gross"), kind);
                  }),
                  QString::fromUtf8(c.message));
        const FeedbackAttachment stored = runTask(operatorSide.upload(QStringLiteral("u1"), QByteArray(c.limit, 'x'),
                                                                      {}, kind + QStringLiteral(".bin"), kind));
        EXPECT_EQ(stored.size, c.limit);
    }
    EXPECT_EQ(files.files.size(), 3);
}

TEST_P(FeedbackRepositoryTest, an_upload_lies_in_the_thread_users_folder_under_its_cleaned_name)
{
    const FeedbackAttachment attachment =
        runTask(mine.upload(QStringLiteral("u1"), QByteArray("JPEG"), QStringLiteral("image/jpeg"),
                            QStringLiteral("Bild (1).jpg"), QStringLiteral("image")));
    EXPECT_EQ(attachment, (FeedbackAttachment{QStringLiteral("u1_") + kStamp + QStringLiteral("_Bild_1_.jpg"),
                                              QStringLiteral("Bild (1).jpg"), QStringLiteral("image"), 4}));
    EXPECT_EQ(files.files.keys(),
              QStringList{QStringLiteral("feedback/u1/u1_") + kStamp + QStringLiteral("_Bild_1_.jpg")});

    EXPECT_EQ(runTask(operatorSide.download(QStringLiteral("u1"), attachment)), QByteArray("JPEG"));
    EXPECT_EQ(runTask(stranger.download(QStringLiteral("u1"), attachment)), std::nullopt);
    EXPECT_EQ(failureOf([&] {
                  return stranger.upload(QStringLiteral("u1"), QByteArray("x"), {}, QStringLiteral("a"),
                                         QStringLiteral("file"));
              }),
              QStringLiteral("Feedback nur im eigenen Faden."));
    files.files.clear();
    EXPECT_EQ(runTask(mine.download(QStringLiteral("u1"), attachment)), std::nullopt) << "a deleted file";
}

TEST_P(FeedbackRepositoryTest, the_daily_quota_counts_each_upload_and_refuses_the_eleventh)
{
    for (int i = 0; i < 10; ++i)
        runTask(mine.upload(QStringLiteral("u1"), QByteArray(100, 'x'), {}, QStringLiteral("f%1").arg(i),
                            QStringLiteral("file")));
    const VeylMap counted = counters();
    EXPECT_EQ(counted.value(u"feedbackAnzahl"), VeylValue(10));
    EXPECT_EQ(counted.value(u"feedbackBytes"), VeylValue(1000));
    EXPECT_EQ(counted.value(u"uid"), VeylValue("u1"));
    EXPECT_EQ(counted.value(u"tag"), VeylValue("20260315"));
    EXPECT_EQ(counted.value(u"deleteAfter").toTimestamp()->microsecondsSinceEpoch(),
              DateTime::utc(2026, 3, 22).microsecondsSinceEpoch());
    EXPECT_EQ(failureOf([&] {
                  return mine.upload(QStringLiteral("u1"), QByteArray(1, 'x'), {}, QStringLiteral("elf"),
                                     QStringLiteral("file"));
              }),
              QStringLiteral("Tageslimit für Anhänge erreicht (höchstens 10 "
                             "Anhänge bzw. 20 MB am Tag). Text geht "
                             "immer."));
    EXPECT_EQ(files.files.size(), 10);
    EXPECT_EQ(counters().value(u"feedbackAnzahl"), VeylValue(10)) << "a refused upload counts nothing";

    runTask(operatorSide.upload(QStringLiteral("u1"), QByteArray(1, 'x'), {}, QStringLiteral("antwort"),
                                QStringLiteral("file")));
    EXPECT_EQ(files.files.size(), 11) << "the operator's answers are not limited";
    EXPECT_FALSE(under->peek(QStringLiteral("chat_kontingent"), QStringLiteral("o1_20260315")));
}

TEST_P(FeedbackRepositoryTest, the_daily_bytes_end_exactly_at_twenty_megabytes)
{
    under->seed(QStringLiteral("chat_kontingent"), QStringLiteral("u1_20260315"),
                {{"uid", "u1"}, {"chatAnzahl", 4}, {"feedbackAnzahl", 2}, {"feedbackBytes", 20971520 - 10}});
    runTask(
        mine.upload(QStringLiteral("u1"), QByteArray(10, 'x'), {}, QStringLiteral("genau"), QStringLiteral("file")));
    EXPECT_EQ(counters().value(u"feedbackBytes"), VeylValue(20971520));
    EXPECT_EQ(counters().value(u"chatAnzahl"), VeylValue(4)) << "the chat's counters stay";
    EXPECT_THROW(runTask(mine.upload(QStringLiteral("u1"), QByteArray(1, 'x'), {}, QStringLiteral("zu viel"),
                                     QStringLiteral("file"))),
                 ChatLimitExceeded);
}

TEST_P(FeedbackRepositoryTest, reading_clears_only_the_readers_flag_of_an_existing_thread)
{
    runTask(mine.send(QStringLiteral("u1"), {}, std::nullopt, QStringLiteral("Frage")));
    FeedbackThread seen = FeedbackThread::from(*under->peek(kThreads, QStringLiteral("u1")));
    runTask(operatorSide.markRead(seen));
    EXPECT_EQ(thread().value(u"unreadOwner"), VeylValue(false));

    runTask(operatorSide.send(QStringLiteral("u1"), {}, std::nullopt, QStringLiteral("Antwort")));
    seen = FeedbackThread::from(*under->peek(kThreads, QStringLiteral("u1")));
    runTask(stranger.markRead(seen));
    EXPECT_TRUE(thread().value(u"unreadUser").isTrue()) << "a stranger reads nothing";
    runTask(mine.markRead(seen));
    EXPECT_EQ(thread().value(u"unreadUser"), VeylValue(false));

    FeedbackThread gone;
    gone.id = QStringLiteral("u9");
    gone.unreadOwner = true;
    runTask(operatorSide.markRead(gone));
    EXPECT_FALSE(under->peek(kThreads, QStringLiteral("u9"))) << "a missing thread is not created";
}

TEST_P(FeedbackRepositoryTest, live_reads_follow_the_access_rule)
{
    runTask(mine.send(QStringLiteral("u1"), {}, std::nullopt, QStringLiteral("Frage")));
    std::optional<QList<FeedbackThread>> all;
    const VeylSubscription allOfStranger = stranger.watchAll().listen([&](const QList<FeedbackThread>& t) { all = t; });
    ASSERT_TRUE(waitUntil([&] { return all.has_value(); }));
    EXPECT_TRUE(all->isEmpty());
    all.reset();
    const VeylSubscription allOfOperator =
        operatorSide.watchAll().listen([&](const QList<FeedbackThread>& t) { all = t; });
    ASSERT_TRUE(waitUntil([&] { return all.has_value() && all->size() == 1; }));
    EXPECT_EQ(all->first().id, QStringLiteral("u1"));

    bool delivered = false;
    std::optional<FeedbackThread> foreign{FeedbackThread{}};
    const VeylSubscription foreignThread =
        stranger.watchThread(QStringLiteral("u1")).listen([&](const std::optional<FeedbackThread>& t) {
            foreign = t;
            delivered = true;
        });
    ASSERT_TRUE(waitUntil([&] { return delivered; }));
    EXPECT_FALSE(foreign.has_value());
}

TEST_P(FeedbackRepositoryTest, the_message_stream_waits_for_the_thread_and_shows_the_first_message)
{
    std::optional<QList<FeedbackMessage>> latest;
    const VeylSubscription subscription =
        mine.watchMessages(QStringLiteral("u1")).listen([&](const QList<FeedbackMessage>& m) { latest = m; });
    ASSERT_TRUE(waitUntil([&] { return latest.has_value(); }));
    EXPECT_TRUE(latest->isEmpty());

    runTask(mine.send(QStringLiteral("u1"), {}, std::nullopt, QStringLiteral("Erste")));
    ASSERT_TRUE(waitUntil([&] { return latest && latest->size() == 1; }));
    EXPECT_EQ(latest->first().text, QStringLiteral("Erste"));
    under->seed(kMessagesOfU1, QStringLiteral("alt"),
                {{"senderId", "system"}, {"text", "Willkommen"}, {"timestamp", DateTime::utc(2026, 1, 2)}});
    ASSERT_TRUE(waitUntil([&] { return latest && latest->size() == 2; }));
    EXPECT_EQ(latest->first().text, QStringLiteral("Erste")) << "newest first";
    EXPECT_TRUE(latest->last().isSystem);

    std::optional<QList<FeedbackMessage>> foreign;
    const VeylSubscription strangers =
        stranger.watchMessages(QStringLiteral("u1")).listen([&](const QList<FeedbackMessage>& m) { foreign = m; });
    ASSERT_TRUE(waitUntil([&] { return foreign.has_value(); }));
    EXPECT_TRUE(foreign->isEmpty());
}

TEST_P(FeedbackRepositoryTest, downloads_end_at_six_megabytes_and_need_a_clean_path)
{
    const QString path = QStringLiteral("feedback/u1/u1_1_gross.bin");
    files.files.insert(path, QByteArray(FirebaseFeedbackFiles::kMaxDownloadBytes, 'x'));
    EXPECT_EQ(runTask(userFiles.download(QStringLiteral("u1"), QStringLiteral("u1_1_gross.bin")))->size(),
              FirebaseFeedbackFiles::kMaxDownloadBytes);
    files.files.insert(path, QByteArray(FirebaseFeedbackFiles::kMaxDownloadBytes + 1, 'x'));
    EXPECT_THROW(runTask(userFiles.download(QStringLiteral("u1"), QStringLiteral("u1_1_gross.bin"))), StateError);

    for (const char* name : {"", "a/b"})
        EXPECT_EQ(failureOf([&] { return userFiles.download(QStringLiteral("u1"), QString::fromUtf8(name)); }),
                  QStringLiteral("Ungueltiger Pfad."))
            << name;
    EXPECT_THROW(runTask(otherFiles.download(QStringLiteral("u1"), QStringLiteral("u1_1_gross.bin"))), VeylFileRejected)
        << "the folder guard keeps strangers out even past the repository";
}

INSTANTIATE_TEST_SUITE_P(Stores, FeedbackRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::feedback_repository_test
