#include "privacy/personal_data_export.h"

#include "chat/chat_repository.h"
#include "collection/veyl_collections.h"
#include "identity/identity.h"
#include "store/memory_store.h"
#include "store/veyl_sub_collections.h"

#include "json/veyl_json.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <zip.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;

VeylSession anna() { return sessionOf("t1", "u1", {VeylRole::driver}); }

// The section of a collection in the export's JSON, null when absent.
const VeylMap* sectionIn(const VeylMap& json, const char* name)
{
    for (const VeylValue& section : json.value(u"sections").toList())
        if (section.toMap().value(u"collection") == VeylValue(name))
            return &section.toMap();
    return nullptr;
}

QStringList textsOf(const VeylValue& list)
{
    QStringList texts;
    for (const VeylValue& item : list.toList())
        texts.append(item.toText());
    return texts;
}

// The entries of an archive, name → bytes, in archive order; read with the
// library any standard reader uses.
QList<std::pair<QString, QByteArray>> entriesOf(const QByteArray& archive)
{
    QList<std::pair<QString, QByteArray>> entries;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        if (source)
            zip_source_free(source);
        ADD_FAILURE() << "no ZIP archive";
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        QByteArray bytes(qsizetype(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        entries.append({QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS)), bytes});
    }
    zip_close(zip);
    return entries;
}

class PersonalDataExportTest : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    std::unique_ptr<testing::StoreUnderTest> under = GetParam().make();
    FixedSession sessions{anna()};
    testing::MemoryFileStore files;
    ChatRepository chats{under->store()};

    PersonalDataBundle collect(VeylFileStore* fileStore)
    {
        const PersonalDataExport exporter(under->store(), sessions, fileStore, chats);
        return runTask(exporter.collect());
    }

    void seedPerson()
    {
        under->seed(QStringLiteral("users"), QStringLiteral("u1"),
                    {{"tenantId", "t1"}, {"displayName", "Anna Berg"}, {"passwordHint", "x"},
                     {"userSignature", "data:..."}, {"roles", VeylList{"driver"}}});
        under->seed(QStringLiteral("users"), QStringLiteral("u2"), {{"tenantId", "t1"}, {"displayName", "Bert"}});
        const QString hr = QStringLiteral("users/u1/hr_details");
        under->seed(hr, QStringLiteral("contract_data"),
                    {{"firstName", "Anna"}, {"managementNote", "intern"}, {"employeeSignatureUrl", "https://x"}});
        under->seed(hr, QStringLiteral("train_driver_data"), {{"trainDriverLicense", "TF-1"}, {"remark", "intern"}});
        under->seed(hr, QStringLiteral("payroll_2025_01"), {{"netCents", 250000}});
        const QString swaps = QStringLiteral("tenants/t1/shift_swap_details");
        under->seed(swaps, QStringLiteral("s1"),
                    {{"offererId", "u1"}, {"offererName", "Anna"}, {"takerId", "u2"}, {"takerName", "Bert"}});
        under->seed(swaps, QStringLiteral("s2"), {{"offererId", "u1"}, {"takerId", "u1"}, {"takerName", "Anna"}});
        under->seed(swaps, QStringLiteral("s3"), {{"offererId", "u2"}, {"takerId", "u3"}});
        under->seed(QStringLiteral("chats"), QStringLiteral("c1"),
                    {{"tenantId", "t1"}, {"participants", VeylList{"u1", "u2"}}, {"isGroup", true},
                     {"groupName", "Team"}, {"lastMessage", "von Bert"}});
        under->seed(QStringLiteral("chats"), QStringLiteral("c2"),
                    {{"tenantId", "t1"}, {"participants", VeylList{"u1", "u3"}}, {"isGroup", false}});
        under->seed(QStringLiteral("chats"), QStringLiteral("c3"),
                    {{"tenantId", "t1"}, {"participants", VeylList{"u2", "u3"}}});
        const QString messages = QStringLiteral("chats/c1/messages");
        under->seed(messages, QStringLiteral("m1"),
                    {{"senderId", "u1"},
                     {"text", "Hallo"},
                     {"sentAt", DateTime::utc(2025, 3, 1, 8)},
                     {"attachments", VeylList{VeylMap{{"storedName", "foto.jpg"}}, VeylMap{{"storedName", "../x"}}}}});
        under->seed(messages, QStringLiteral("m2"), {{"senderId", "u2"}, {"text", "Hallo zurück"}});
        under->seed(QStringLiteral("chats/c3/messages"), QStringLiteral("m3"), {{"senderId", "u1"}, {"text", "fremd"}});
        under->seed(QStringLiteral("users/u1/logbook_trips"), QStringLiteral("f1"),
                    {{"km", 12}, {"photo", QByteArray("\x01\x02")}});
        under->seed(QStringLiteral("users/u2/logbook_trips"), QStringLiteral("f2"), {{"km", 99}});
        under->seed(QStringLiteral("expenses"), QStringLiteral("e1"),
                    {{"tenantId", "t1"}, {"userId", "u1"}, {"receiptFile", "beleg.jpg"}, {"amountCents", 1250}});
        files.files.insert(QStringLiteral("tenants/t1/receipts/u1/beleg.jpg"), QByteArray("BELEG"));
        files.files.insert(QStringLiteral("tenants/t1/chats/c1/foto.jpg"), QByteArray("FOTO"));
    }
};

TEST_P(PersonalDataExportTest, exports_the_persons_own_data_without_what_belongs_to_others)
{
    seedPerson();
    const PersonalDataBundle bundle = collect(&files);
    const VeylMap json = bundle.toJson();
    EXPECT_EQ(json.keys(), (QStringList{"format", "createdAt", "tenant", "user", "retentionTable", "sections", "files"}));
    EXPECT_EQ(json.value(u"format"), VeylValue("veyl-personal-data-v1"));
    EXPECT_EQ(json.value(u"retentionTable"), VeylValue("2026-10-22-zusammen2-kuendigung"));
    EXPECT_EQ(bundle.sections.size(), PersonalDataExport::sources().size());

    const VeylMap* users = sectionIn(json, "perTenant_users");
    ASSERT_TRUE(users);
    EXPECT_EQ(users->keys(), (QStringList{"collection", "category", "withheldFields", "records"}));
    EXPECT_EQ(users->value(u"category"), VeylValue("account"));
    EXPECT_EQ(textsOf(users->value(u"withheldFields")), (QStringList{"passwordHint", "userSignature"}));
    EXPECT_EQ(users->value(u"records").toMap().keys(), QStringList{"u1"});

    const VeylMap* hr = sectionIn(json, "underUser_hr_details");
    ASSERT_TRUE(hr);
    EXPECT_EQ(hr->value(u"records").toMap().keys(), (QStringList{"contract_data", "train_driver_data"}));
    EXPECT_EQ(hr->value(u"records").toMap().value(u"contract_data"), VeylValue(VeylMap{{"firstName", "Anna"}}));
    EXPECT_EQ(textsOf(hr->value(u"withheldFields")), (QStringList{"employeeSignatureUrl", "managementNote", "remark"}));

    // Found by both fields, listed once; the other party's fields withheld
    // only where there is another party.
    const VeylMap* swaps = sectionIn(json, "underTenant_shift_swap_details");
    ASSERT_TRUE(swaps);
    const VeylMap swapRecords = swaps->value(u"records").toMap();
    EXPECT_EQ(swapRecords.keys(), (QStringList{"s1", "s2"}));
    EXPECT_EQ(swapRecords.value(u"s1"), VeylValue(VeylMap{{"offererId", "u1"}, {"offererName", "Anna"}}));
    EXPECT_EQ(swapRecords.value(u"s2").toMap().value(u"takerName"), VeylValue("Anna"));
    EXPECT_EQ(textsOf(swaps->value(u"withheldFields")), (QStringList{"takerId", "takerName"}));

    // Chats: whether group and its name, and only the person's own messages.
    const VeylMap* chatSection = sectionIn(json, "perTenantMembers_chats");
    ASSERT_TRUE(chatSection);
    const VeylMap chatRecords = chatSection->value(u"records").toMap();
    EXPECT_EQ(chatRecords.keys(), (QStringList{"c1", "c2"}));
    const VeylMap c1 = chatRecords.value(u"c1").toMap();
    EXPECT_EQ(c1.keys(), (QStringList{"isGroup", "groupName", "messages"}));
    const VeylList& own = c1.value(u"messages").toList();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].toMap().value(u"id"), VeylValue("m1"));
    EXPECT_EQ(own[0].toMap().value(u"sentAt"), VeylValue("2025-03-01T08:00:00.000Z"));
    EXPECT_EQ(chatRecords.value(u"c2").toMap().value(u"messages"), VeylValue(VeylList{}));

    const VeylMap* trips = sectionIn(json, "underUser_logbook_trips");
    ASSERT_TRUE(trips);
    EXPECT_EQ(trips->value(u"records"), VeylValue(VeylMap{{"f1", VeylMap{{"km", 12}, {"photo", "AQI="}}}}));

    // The person's files: record files first, then chat attachments.
    EXPECT_EQ(textsOf(json.value(u"files")), (QStringList{"dateien/receipts/u1/beleg.jpg", "dateien/chats/c1/foto.jpg"}));
    EXPECT_EQ(bundle.countsByCategory().value(PersonalDataCategory::chat), 2);
    EXPECT_FALSE(bundle.hasUnavailable());
}

TEST_P(PersonalDataExportTest, a_person_without_data_still_gets_a_valid_archive)
{
    const PersonalDataBundle bundle = collect(nullptr);
    EXPECT_EQ(bundle.recordCount(), 0);
    EXPECT_TRUE(bundle.files.isEmpty());
    const QByteArray archive = veylPersonalDataZip(bundle);
    const auto entries = entriesOf(archive);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].first, QStringLiteral("meine_daten.json"));
    EXPECT_EQ(VeylJson::parseObject(entries[0].second).value(u"files"), VeylValue(VeylList{}));
}

TEST_P(PersonalDataExportTest, the_archive_holds_the_indented_json_and_the_files)
{
    seedPerson();
    const PersonalDataBundle bundle = collect(&files);
    const auto entries = entriesOf(veylPersonalDataZip(bundle));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].first, QStringLiteral("meine_daten.json"));
    EXPECT_TRUE(entries[0].second.startsWith("{\n  \"format\": \"veyl-personal-data-v1\",\n"));
    EXPECT_TRUE(entries[0].second.endsWith("}\n"));
    EXPECT_EQ(entries[0].second, bundle.toJsonText());
    EXPECT_EQ(entries[1], (std::pair<QString, QByteArray>{QStringLiteral("dateien/receipts/u1/beleg.jpg"), "BELEG"}));
    EXPECT_EQ(entries[2], (std::pair<QString, QByteArray>{QStringLiteral("dateien/chats/c1/foto.jpg"), "FOTO"}));
}

TEST_P(PersonalDataExportTest, unreadable_files_are_left_out_without_a_trace)
{
    seedPerson();
    files.failingPaths.insert(QStringLiteral("tenants/t1/receipts/u1/beleg.jpg"));
    files.files.remove(QStringLiteral("tenants/t1/chats/c1/foto.jpg"));
    const PersonalDataBundle bundle = collect(&files);
    EXPECT_TRUE(bundle.files.isEmpty());
    EXPECT_EQ(bundle.toJson().value(u"files"), VeylValue(VeylList{}));
    EXPECT_EQ(bundle.recordCount(), collect(nullptr).recordCount());
}

// Messages and attachments are reached only through a chat the person reads.
TEST_P(PersonalDataExportTest, a_chats_messages_and_files_only_through_a_readable_chat)
{
    seedPerson();
    VeylStore& store = under->store();
    const auto messagesOf = [&](const char* chat) -> std::optional<QList<VeylDocument>> {
        const std::optional<VeylStore::SubCollections> under =
            runTask(VeylStore::SubCollections::open(store, collections::chats, QString::fromUtf8(chat), anna()));
        if (!under)
            return std::nullopt;
        return runTask(under->fetch(QStringLiteral("messages")));
    };
    ASSERT_TRUE(messagesOf("c1"));
    EXPECT_EQ(messagesOf("c1")->size(), 2);
    EXPECT_FALSE(messagesOf("c3"));

    EXPECT_TRUE(runTask(chats.admits(VeylFileArea::chats, QStringLiteral("c1"), anna())));
    EXPECT_FALSE(runTask(chats.admits(VeylFileArea::chats, QStringLiteral("c3"), anna())));
    EXPECT_FALSE(runTask(chats.admits(VeylFileArea::chats, QStringLiteral(".."), anna())));
    EXPECT_FALSE(runTask(chats.admits(VeylFileArea::receipts, QStringLiteral("c1"), anna())));
}

INSTANTIATE_TEST_SUITE_P(Stores, PersonalDataExportTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

// A store that refuses to read one collection path.
class RefusingStore final : public MemoryStore {
public:
    QString refused;

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (path == refused)
            throw VeylReadDenied(path);
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

TEST(PersonalDataExportChecksTest, an_unreadable_collection_is_named_and_the_export_goes_on)
{
    RefusingStore store;
    store.refused = QStringLiteral("users/u1/logbook_trips");
    store.seedAll(QStringLiteral("users/u1/search_history"), {{QStringLiteral("h1"), VeylMap{{"q", "Halle"}}}});
    const FixedSession sessions(anna());
    const ChatRepository chats(store);
    const PersonalDataBundle bundle = runTask(PersonalDataExport(store, sessions, nullptr, chats).collect());
    const VeylMap json = bundle.toJson();
    const VeylMap* trips = sectionIn(json, "underUser_logbook_trips");
    ASSERT_TRUE(trips);
    EXPECT_EQ(*trips, (VeylMap{{"collection", "underUser_logbook_trips"},
                                {"category", "logbook"},
                                {"unavailable", true},
                                {"records", VeylMap{}}}));
    EXPECT_TRUE(bundle.hasUnavailable());
    EXPECT_EQ(bundle.recordCount(), 1);
}

TEST(PersonalDataExportChecksTest, an_archive_that_cannot_be_written_is_empty_not_partial)
{
    PersonalDataBundle bundle;
    bundle.createdAt = DateTime::now();
    const VeylFileRef ref(VeylFileArea::receipts, QStringLiteral("u1"), QStringLiteral("beleg.jpg"));
    // The same entry twice: the writer refuses the second one.
    bundle.files = {PersonalDataFile{ref, "A"}, PersonalDataFile{ref, "B"}};
    EXPECT_TRUE(veylPersonalDataZip(bundle).isEmpty());
}

TEST(PersonalDataExportChecksTest, without_a_session_the_export_fails)
{
    MemoryStore store;
    const FixedSession nobody(std::nullopt);
    const ChatRepository chats(store);
    EXPECT_THROW(runTask(PersonalDataExport(store, nobody, nullptr, chats).collect()), StateError);
}

TEST(PersonalDataExportChecksTest, sources_and_allow_lists)
{
    const QList<VeylCollection> sources = PersonalDataExport::sources();
    EXPECT_TRUE(sources.contains(collections::logbookTrips));
    EXPECT_TRUE(sources.contains(collections::chats));
    for (const VeylCollection& collection : sources)
        EXPECT_FALSE(std::holds_alternative<SubjectNone>(VeylRetention::ruleOf(collection)->subject))
            << collection.name().toStdString();
    EXPECT_EQ(PersonalDataExport::exportFieldsOf(collections::hrDetails, QStringLiteral("contract_data"))->size(), 80);
    EXPECT_EQ(PersonalDataExport::exportFieldsOf(collections::hrDetails, QStringLiteral("notes")), QStringList());
    EXPECT_FALSE(PersonalDataExport::exportFieldsOf(collections::logbookTrips, QStringLiteral("f1")));
}

TEST(PersonalDataExportChecksTest, withheld_fields_are_sorted_and_the_archive_is_named_for_the_local_day)
{
    PersonalDataBundle bundle;
    // Half past midnight in Berlin on 1 March is still 28 February in UTC.
    bundle.createdAt = DateTime::local(2025, 3, 1, 0, 30);
    bundle.sections.append(PersonalDataSection{collections::searchHistory, {}, false, {"zeta", "alpha", "Mitte"}});
    const VeylMap json = bundle.toJson();
    EXPECT_EQ(json.value(u"createdAt"), VeylValue("2025-02-28T23:30:00.000Z"));
    EXPECT_EQ(veylPersonalDataFileName(bundle), QStringLiteral("meine_daten_2025-03-01.zip"));
    EXPECT_EQ(textsOf(json.value(u"sections").toList()[0].toMap().value(u"withheldFields")),
              (QStringList{"Mitte", "alpha", "zeta"}));
}

} // namespace
} // namespace veyl
