// Shift reports: ids, authorship, signed reports, reopening, links to the day.
#include "shift_reports/shift_report_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"

#include "store_suite.h"
#include "interfering_store.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::shift_reports::shift_report_repository_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::StreamProbe;

const QString kPath = QStringLiteral("shift_reports");

VeylMap storedReport(const char* user, const char* dateKey, const char* status = "draft", const char* tenant = "t1")
{
    return VeylMap{{QStringLiteral("tenantId"), tenant},
                   {QStringLiteral("userId"), user},
                   {QStringLiteral("dateKey"), dateKey},
                   {QStringLiteral("status"), status}};
}

QStringList texts(const VeylValue& list)
{
    QStringList out;
    for (const VeylValue& value : list.toList())
        out.append(value.toText());
    return out;
}

TEST(ShiftReportIdTest, the_user_an_underscore_and_the_day_key)
{
    EXPECT_EQ(ShiftReportRepository::idFor(QStringLiteral("u1"), DateTime::local(2026, 3, 5, 14, 30)),
              QStringLiteral("u1_20260305"));
}

TEST(ShiftReportOrderTest, records_newest_first_and_undated_last)
{
    const QList<VeylRecord> records{
        {QStringLiteral("first"), {{QStringLiteral("createdAt"), DateTime::utc(2026, 5, 1)}}},
        {QStringLiteral("undated"), {}},
        {QStringLiteral("third"), {{QStringLiteral("createdAt"), DateTime::utc(2026, 5, 3)}}},
    };
    QStringList order;
    for (const VeylRecord& record : sortedNewestFirst(records))
        order.append(record.id);
    EXPECT_EQ(order, (QStringList{QStringLiteral("third"), QStringLiteral("first"), QStringLiteral("undated")}));
}

TEST(ShiftReportCodecTest, reads_the_day_key_and_the_trimmed_location_and_needs_an_author)
{
    const ShiftReportCodec codec;
    const VeylMap data{{QStringLiteral("userId"), " u1 "},
                       {QStringLiteral("status"), "submitted"},
                       {QStringLiteral("dateKey"), "20260305"},
                       {QStringLiteral("location"), VeylMap{{QStringLiteral("station"), " Mannheim Rbf "}}}};
    const ShiftReportSummary report = codec.read(VeylDocument(kPath, QStringLiteral("u1_20260305"), data));
    EXPECT_EQ(report.id, QStringLiteral("u1_20260305"));
    EXPECT_EQ(report.dateKey, QStringLiteral("20260305"));
    EXPECT_EQ(report.location, (ShiftSummaryLocation{QString(), QStringLiteral("Mannheim Rbf"), QString()}));
    const ShiftReportSummary noPlace = codec.read(
        VeylDocument(kPath, QStringLiteral("u1_x"), {{QStringLiteral("userId"), "u1"}, {QStringLiteral("location"), "Mannheim"}}));
    EXPECT_TRUE(noPlace.location.isEmpty());
    EXPECT_EQ(noPlace.dateKey, QString());
    EXPECT_THROW(codec.read(VeylDocument(kPath, QStringLiteral("x"), {{QStringLiteral("status"), "draft"}})),
                 VeylFieldError);
    EXPECT_THROW(codec.write(report), StateError);
}

class ShiftReportRepositoryTest : public veyl::testing::StoreSuite {
protected:
    VeylMap report(const char* id) { return fieldsOf(kPath, QString::fromLatin1(id)); }

    FixedSession employee{sessionOf("t1", "u1", {VeylRole::kastelor})};
    FixedSession colleague{sessionOf("t1", "u2", {VeylRole::kastelor})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    ShiftReportRepository mine{&store(), &employee};
    ShiftReportRepository theirs{&store(), &colleague};
    ShiftReportRepository office{&store(), &dispatcher};
};

TEST_P(ShiftReportRepositoryTest, the_author_comes_from_the_session_never_from_the_fields)
{
    const VeylMap fields{{QStringLiteral("userId"), "x"}, {QStringLiteral("tenantId"), "y"}, {QStringLiteral("status"), "draft"}};
    EXPECT_EQ(runTask(mine.recordDocument(QStringLiteral(" u1_20260305 "), fields)), QStringLiteral("u1_20260305"));
    const VeylMap stored = report("u1_20260305");
    EXPECT_EQ(stored.value(QStringLiteral("userId")), VeylValue("u1"));
    EXPECT_EQ(stored.value(QStringLiteral("tenantId")), VeylValue("t1"));
    EXPECT_EQ(stored.value(QStringLiteral("status")), VeylValue("draft"));
    EXPECT_TRUE(stored.value(QStringLiteral("updatedAt")).isTimestamp());

    try {
        runTask(mine.recordDocument(QStringLiteral("  "), fields));
        FAIL() << "stored";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("id"));
        EXPECT_EQ(error.message(), QStringLiteral("Ein Bericht braucht eine Kennung"));
    }
}

TEST_P(ShiftReportRepositoryTest, only_the_author_and_the_office_change_a_report)
{
    seed(kPath, QStringLiteral("u1_20260305"), storedReport("u1", "20260305"));
    const VeylMap remark{{QStringLiteral("remarks"), "Bremsprobe"}};
    runTask(office.recordDocument(QStringLiteral("u1_20260305"), remark));
    EXPECT_EQ(report("u1_20260305").value(QStringLiteral("userId")), VeylValue("u1"));
    try {
        runTask(theirs.recordDocument(QStringLiteral("u1_20260305"), {{QStringLiteral("remarks"), "anders"}}));
        FAIL() << "stored";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::notAuthor);
    }
    EXPECT_EQ(report("u1_20260305").value(QStringLiteral("remarks")), VeylValue("Bremsprobe"));

    seed(kPath, QStringLiteral("u1_20260306"), storedReport("u1", "20260306", "draft", "t2"));
    EXPECT_ANY_THROW(runTask(mine.recordDocument(QStringLiteral("u1_20260306"), remark)));
    EXPECT_EQ(report("u1_20260306").value(QStringLiteral("tenantId")), VeylValue("t2"));
    EXPECT_FALSE(report("u1_20260306").contains(QStringLiteral("remarks")));
}

TEST_P(ShiftReportRepositoryTest, a_signed_report_changes_only_by_a_reopen_which_is_counted)
{
    seed(kPath, QStringLiteral("u1_20260305"), storedReport("u1", "20260305", "signed"));
    EXPECT_THROW(runTask(mine.submit(QStringLiteral("u1_20260305"))), ShiftReportSigned);
    EXPECT_THROW(runTask(mine.reopen(QStringLiteral("u1_20260305"), QStringLiteral("Fehler"))), VeylWriteDenied);
    EXPECT_THROW(runTask(office.reopen(QStringLiteral("u1_20260305"), QStringLiteral("  "))), ArgumentError);
    EXPECT_FALSE(mine.mayReopen());
    EXPECT_TRUE(office.mayReopen());

    runTask(office.reopen(QStringLiteral("u1_20260305"), QStringLiteral(" Zeiten falsch ")));
    VeylMap stored = report("u1_20260305");
    EXPECT_EQ(stored.value(QStringLiteral("status")), VeylValue("reopened"));
    EXPECT_EQ(stored.value(QStringLiteral("isClosed")), VeylValue(false));
    VeylMap audit = stored.value(QStringLiteral("audit")).toMap();
    EXPECT_EQ(audit.value(u"reopenCount"), VeylValue(1));
    EXPECT_EQ(audit.value(u"lastReopenReason"), VeylValue("Zeiten falsch"));
    EXPECT_EQ(audit.value(u"lastReopenBy"), VeylValue("disp"));
    EXPECT_TRUE(audit.value(u"lastReopenAt").isTimestamp());
    EXPECT_EQ(stored.value(QStringLiteral("userId")), VeylValue("u1"));

    runTask(mine.submit(QStringLiteral("u1_20260305")));
    EXPECT_EQ(report("u1_20260305").value(QStringLiteral("status")), VeylValue("submitted"));
    runTask(office.reopen(QStringLiteral("u1_20260305"), QStringLiteral("nochmal")));
    audit = report("u1_20260305").value(QStringLiteral("audit")).toMap();
    EXPECT_EQ(audit.value(u"reopenCount"), VeylValue(2));

    runTask(office.reopen(QStringLiteral("u9_20260305"), QStringLiteral("fehlt")));
    EXPECT_FALSE(peek(kPath, QStringLiteral("u9_20260305")));
}

TEST_P(ShiftReportRepositoryTest, linking_creates_a_draft_and_lists_each_id_once)
{
    const DateTime day = DateTime::local(2026, 3, 5, 14, 30);
    const VeylMap snapshot{{QStringLiteral("zugnummer"), " 47110 "}, {QStringLiteral("bahnhof"), " Mannheim Rbf "},
                           {QStringLiteral("ds100"), "RM"}};
    const QString id = runTask(mine.linkToDay(std::nullopt, day, std::nullopt, snapshot, QStringLiteral("w1")));
    EXPECT_EQ(id, QStringLiteral("u1_20260305"));
    VeylMap stored = report("u1_20260305");
    EXPECT_EQ(stored.value(QStringLiteral("status")), VeylValue("draft"));
    EXPECT_EQ(stored.value(QStringLiteral("schemaVersion")), VeylValue(2));
    EXPECT_EQ(stored.value(QStringLiteral("activityType")), VeylValue("Kastelor-Dienst"));
    EXPECT_EQ(stored.value(QStringLiteral("dateKey")), VeylValue("20260305"));
    EXPECT_EQ(stored.value(QStringLiteral("isClosed")), VeylValue(false));
    EXPECT_EQ(stored.value(QStringLiteral("userId")), VeylValue("u1"));
    EXPECT_EQ(stored.value(QStringLiteral("trainNumber")), VeylValue("47110"));
    EXPECT_EQ(stored.value(QStringLiteral("location")).toMap().value(u"station"), VeylValue("Mannheim Rbf"));
    EXPECT_EQ(stored.value(QStringLiteral("referenceSnapshots")).toMap().value(u"w1"), VeylValue(snapshot));

    const VeylMap elsewhere{{QStringLiteral("zugnummer"), "1"}, {QStringLiteral("bahnhof"), "Basel"}};
    runTask(mine.linkToDay(QStringLiteral("d1"), day, QStringLiteral("m1"), elsewhere, QStringLiteral("w1")));
    runTask(mine.linkToDay(std::nullopt, day, std::nullopt, std::nullopt, QStringLiteral(" w2 ")));
    stored = report("u1_20260305");
    EXPECT_EQ(texts(stored.value(QStringLiteral("wagonListIds"))), (QStringList{QStringLiteral("w1"), QStringLiteral("w2")}));
    EXPECT_EQ(texts(stored.value(QStringLiteral("damageProtocolIds"))), QStringList{QStringLiteral("d1")});
    EXPECT_EQ(texts(stored.value(QStringLiteral("meldezettelIds"))), QStringList{QStringLiteral("m1")});
    // A stored station and train number are never overwritten by linking.
    EXPECT_EQ(stored.value(QStringLiteral("location")).toMap().value(u"station"), VeylValue("Mannheim Rbf"));
    EXPECT_EQ(stored.value(QStringLiteral("trainNumber")), VeylValue("47110"));
    EXPECT_EQ(stored.value(QStringLiteral("status")), VeylValue("draft"));

    seed(kPath, QStringLiteral("u1_20260306"), storedReport("u1", "20260306", "archived"));
    EXPECT_THROW(runTask(mine.linkToDay(QStringLiteral("d2"), DateTime::local(2026, 3, 6), std::nullopt, std::nullopt,
                                        std::nullopt)),
                 ShiftReportSigned);
}

TEST_P(ShiftReportRepositoryTest, documents_newest_day_first_and_unreadable_reports_counted)
{
    seed(kPath, QStringLiteral("u1_20260301"), storedReport("u1", "20260301"));
    seed(kPath, QStringLiteral("u2_20260305"), storedReport("u2", "20260305"));
    seed(kPath, QStringLiteral("u1_20260305"), storedReport("u1", "20260305"));
    seed(kPath, QStringLiteral("other"), storedReport("u1", "20260309", "draft", "t2"));
    seed(kPath, QStringLiteral("anonymous"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dateKey"), "20260302"}});

    StreamProbe<QList<VeylDocument>> all(office.watchDocuments());
    ASSERT_TRUE(all.waitForValues(1));
    QStringList ids;
    for (const VeylDocument& document : all.values.back())
        ids.append(document.id());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("u2_20260305"), QStringLiteral("u1_20260305"), QStringLiteral("anonymous"),
                                QStringLiteral("u1_20260301")}));
    StreamProbe<QList<VeylDocument>> own(office.watchDocuments(QStringLiteral("u1")));
    ASSERT_TRUE(own.waitForValues(1));
    EXPECT_EQ(own.values.back().size(), 2);

    EXPECT_EQ(runTask(office.all()).size(), 3);
    EXPECT_EQ(office.unreadableCount(), 1);
    EXPECT_FALSE(runTask(office.documentById(QStringLiteral(" "))));
    EXPECT_TRUE(runTask(office.documentById(QStringLiteral("u1_20260301"))));
}

INSTANTIATE_TEST_SUITE_P(Stores, ShiftReportRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(ShiftReportPreReadTest, a_failed_read_of_the_report_fails_the_write)
{
    veyl::testing::TenantTestStore store;
    FixedSession employee{sessionOf("t1", "u1", {VeylRole::kastelor})};
    ShiftReportRepository repository(&store, &employee);
    store.failReads = true;
    EXPECT_THROW(runTask(repository.recordDocument(QStringLiteral("u1_20260305"), {{QStringLiteral("status"), "draft"}})),
                 StateError);
    EXPECT_THROW(runTask(repository.linkToDay(QStringLiteral("d1"), DateTime::local(2026, 3, 5), std::nullopt,
                                              std::nullopt, std::nullopt)),
                 StateError);
    store.failReads = false;
    EXPECT_FALSE(store.peek(QStringLiteral("shift_reports"), QStringLiteral("u1_20260305")));
}

} // namespace
} // namespace veyl::shift_reports::shift_report_repository_test

namespace veyl::shift_reports::shift_report_repository_test {
namespace {

TEST(ShiftReportLinkRaceTest, a_link_landing_meanwhile_is_kept)
{
    veyl::testing::InterferingStore store;
    store.interfere = [](veyl::testing::InterferingStore& s) {
        VeylMap other = storedReport("u1", "20260305");
        other.insert(QStringLiteral("wagonListIds"), VeylList{VeylValue("w0")});
        s.seedAll(QStringLiteral("shift_reports"), {{QStringLiteral("u1_20260305"), other}});
    };
    FixedSession employee{sessionOf("t1", "u1", {VeylRole::kastelor})};
    ShiftReportRepository repository(&store, &employee);
    runTask(repository.linkToDay(std::nullopt, DateTime::local(2026, 3, 5), std::nullopt, std::nullopt, QStringLiteral("w1")));
    const std::optional<VeylDocument> stored = runTask(repository.documentById(QStringLiteral("u1_20260305")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stringList(QStringLiteral("wagonListIds")), (QStringList{QStringLiteral("w0"), QStringLiteral("w1")}));
    // The report existed when the write went out: no draft fields over it.
    EXPECT_FALSE(stored->has(QStringLiteral("schemaVersion")));
    EXPECT_GE(store.attempts, 2);
}

} // namespace
} // namespace veyl::shift_reports::shift_report_repository_test
