// Acknowledgements: ids, create-once, own and all records, the reader check.
#include "acknowledgement/acknowledgement_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"

#include "store_suite.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::acknowledgement::acknowledgement_repository_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kPath = QStringLiteral("tenants/t1/acknowledgements");

AcknowledgementSubject change(const char* dayKey, int revision = 1)
{
    return AcknowledgementSubject::rosterChange(QString::fromLatin1(dayKey), revision);
}

VeylMap storedRecord(const char* user, const char* kind, const char* subject, const char* version)
{
    return VeylMap{{QStringLiteral("userId"), user},
                   {QStringLiteral("kind"), kind},
                   {QStringLiteral("subjectId"), subject},
                   {QStringLiteral("version"), version}};
}

TEST(AcknowledgementCodecTest, the_id_begins_with_the_user_and_ends_with_the_base64url_version)
{
    const AcknowledgementSubject regulation
        = AcknowledgementSubject::regulation(QStringLiteral("2026/03 ä"), QStringLiteral("ril408"));
    const QString id = AcknowledgementCodec::documentIdOf(QStringLiteral("u1"), regulation);
    const QString version = QString::fromLatin1(QByteArray("2026/03 ä").toBase64(
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    EXPECT_EQ(id, QStringLiteral("u1_regulation_ril408_") + version);
    EXPECT_FALSE(id.contains(u'/'));
    EXPECT_FALSE(id.contains(u'='));
    EXPECT_EQ(AcknowledgementCodec::documentIdOf(QStringLiteral("u1"), change("20260305", 3)),
              QStringLiteral("u1_rosterChange_20260305_Mw"));
}

TEST(AcknowledgementCodecTest, a_user_id_that_cannot_begin_an_id_is_refused)
{
    for (const char* user : {"", "a/b", "a_b"}) {
        try {
            AcknowledgementCodec::documentIdOf(QString::fromLatin1(user), change("20260305"));
            ADD_FAILURE() << user;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.name(), QStringLiteral("userId"));
            EXPECT_EQ(error.message(), QStringLiteral("nicht als Kennung brauchbar"));
        }
    }
}

TEST(AcknowledgementCodecTest, records_without_user_or_readable_subject_are_left_out)
{
    struct Case {
        const char* name;
        VeylMap data;
        bool readable;
    };
    const Case cases[] = {
        {"roster_change", storedRecord("u1", "rosterChange", "20260305", "2"), true},
        {"regulation", storedRecord("u1", "regulation", "ril408", "2026-03"), true},
        {"no_user", storedRecord("", "regulation", "ril408", "2026-03"), false},
        {"unknown_kind", storedRecord("u1", "memo", "ril408", "1"), false},
        {"no_real_day", storedRecord("u1", "rosterChange", "20260230", "1"), false},
        {"revision_zero", storedRecord("u1", "rosterChange", "20260305", "0"), false},
        {"revision_not_a_number", storedRecord("u1", "rosterChange", "20260305", "x"), false},
        {"regulation_id_with_slash", storedRecord("u1", "regulation", "a/b", "1"), false},
    };
    for (const Case& c : cases) {
        VeylMap data = c.data;
        data.insert(QStringLiteral("acknowledgedAt"), QStringLiteral("kein Datum"));
        const std::optional<Acknowledgement> read = AcknowledgementCodec::read(VeylDocument(kPath, QStringLiteral("x"), data));
        EXPECT_EQ(read.has_value(), c.readable) << c.name;
        if (read) {
            EXPECT_FALSE(read->acknowledgedAt) << c.name;
        }
    }
}

TEST(AcknowledgementReadDeniedTest, names_the_roles)
{
    const AcknowledgementReadDenied denied({VeylRole::teamLead, VeylRole::accounting});
    EXPECT_EQ(denied.toString(), QStringLiteral("AcknowledgementReadDenied(teamLead, accounting)"));
}

class AcknowledgementRepositoryTest : public veyl::testing::StoreSuite {
protected:
    VeylMap record(const QString& id) { return fieldsOf(kPath, id); }

    FixedSession employee{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession colleague{sessionOf("t1", "u2", {VeylRole::kastelor})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession teamLead{sessionOf("t1", "lead", {VeylRole::teamLead, VeylRole::accounting})};
    AcknowledgementRepository mine{store(), employee};
    AcknowledgementRepository theirs{store(), colleague};
    AcknowledgementRepository office{store(), dispatcher};
    AcknowledgementRepository lead{store(), teamLead};
};

TEST_P(AcknowledgementRepositoryTest, confirming_twice_keeps_one_record_with_the_first_time)
{
    const AcknowledgementSubject subject = change("20260305", 2);
    EXPECT_FALSE(runTask(mine.isAcknowledged(subject)));
    runTask(mine.acknowledge(subject));
    const QString id = QStringLiteral("u1_rosterChange_20260305_Mg");
    const VeylMap first = record(id);
    ASSERT_TRUE(first.value(QStringLiteral("acknowledgedAt")).isTimestamp());
    EXPECT_EQ(first.value(QStringLiteral("userId")), VeylValue("u1"));
    EXPECT_EQ(first.value(QStringLiteral("kind")), VeylValue("rosterChange"));
    EXPECT_EQ(first.value(QStringLiteral("subjectId")), VeylValue("20260305"));
    EXPECT_EQ(first.value(QStringLiteral("version")), VeylValue("2"));
    EXPECT_EQ(first.size(), 5);

    runTask(mine.acknowledge(subject));
    EXPECT_EQ(record(id), first);
    EXPECT_TRUE(runTask(mine.isAcknowledged(subject)));
    EXPECT_FALSE(runTask(theirs.isAcknowledged(subject)));
    EXPECT_EQ(under().peekAll(kPath).size(), 1);
}

TEST_P(AcknowledgementRepositoryTest, a_user_id_with_an_underscore_confirms_nothing)
{
    FixedSession underscored{sessionOf("t1", "a_b", {VeylRole::driver})};
    AcknowledgementRepository repository(store(), underscored);
    EXPECT_THROW(runTask(repository.acknowledge(change("20260305"))), ArgumentError);
    // Nor through the store directly: an id of "a_b" would pass for one of "a".
    const VeylMap map = storedRecord("a_b", "rosterChange", "20260305", "1");
    try {
        runTask(store().write(collections::acknowledgements, QStringLiteral("a_b_rosterChange_20260305_MQ"), map,
                              underscored.requireSession()));
        ADD_FAILURE() << "stored";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::foreignDocument);
    }
    EXPECT_TRUE(under().peekAll(kPath).isEmpty());
}

TEST_P(AcknowledgementRepositoryTest, nobody_creates_a_record_for_someone_else)
{
    const VeylMap map = storedRecord("u1", "rosterChange", "20260305", "1");
    for (const char* id : {"u1_rosterChange_20260305_MQ", "u2_rosterChange_20260305_MQ"}) {
        try {
            runTask(store().write(collections::acknowledgements, QString::fromLatin1(id), map,
                                  colleague.requireSession()));
            ADD_FAILURE() << id;
        } catch (const VeylWriteDenied& denied) {
            EXPECT_EQ(denied.reason(), VeylWriteDenialReason::foreignDocument) << id;
        }
    }
    EXPECT_TRUE(under().peekAll(kPath).isEmpty());
}

TEST_P(AcknowledgementRepositoryTest, mine_holds_only_the_own_readable_records)
{
    runTask(mine.acknowledge(change("20260305")));
    runTask(mine.acknowledge(AcknowledgementSubject::regulation(QStringLiteral("2026-03"), QStringLiteral("ril408"))));
    runTask(theirs.acknowledge(change("20260305")));
    seed(kPath, QStringLiteral("u1_broken"), storedRecord("u1", "rosterChange", "20260230", "1"));

    const QList<Acknowledgement> own = runTask(mine.mine());
    ASSERT_EQ(own.size(), 2);
    for (const Acknowledgement& record : own)
        EXPECT_EQ(record.userId, QStringLiteral("u1"));
    EXPECT_EQ(mine.unreadableCount(), 1);
}

TEST_P(AcknowledgementRepositoryTest, the_office_reads_roster_changes_of_everyone_in_a_range)
{
    runTask(mine.acknowledge(change("20260301")));
    runTask(mine.acknowledge(change("20260305", 2)));
    runTask(mine.acknowledge(AcknowledgementSubject::regulation(QStringLiteral("1"), QStringLiteral("20260303"))));
    runTask(theirs.acknowledge(change("20260310")));
    runTask(theirs.acknowledge(change("20260311")));

    const QList<Acknowledgement> inRange
        = runTask(office.rosterChangesBetween(QStringLiteral("20260302"), QStringLiteral("20260310")));
    QStringList keys;
    for (const Acknowledgement& record : inRange)
        keys.append(record.userId + u':' + record.subject.subjectId());
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("u1:20260305"), QStringLiteral("u2:20260310")}));

    const QList<Acknowledgement> ofEmployee = runTask(office.ofUser(QStringLiteral("u1")));
    EXPECT_EQ(ofEmployee.size(), 2);
    EXPECT_TRUE(runTask(office.rosterChangesBetween(QStringLiteral("20260310"), QStringLiteral("20260301"))).isEmpty());
    EXPECT_TRUE(office.maySeeAll());
    EXPECT_FALSE(lead.maySeeAll());
}

TEST_P(AcknowledgementRepositoryTest, others_records_need_admin_dispatcher_or_owner)
{
    // The reader check comes before the keys are looked at.
    try {
        runTask(lead.rosterChangesBetween(QStringLiteral("kein"), QStringLiteral("Tag")));
        ADD_FAILURE() << "read";
    } catch (const AcknowledgementReadDenied& denied) {
        EXPECT_EQ(denied.roles(), (QSet<VeylRole>{VeylRole::teamLead, VeylRole::accounting}));
    }
    EXPECT_THROW(runTask(mine.ofUser(QStringLiteral("u2"))), AcknowledgementReadDenied);
    for (const auto& [from, to, name] : {std::tuple("20260230", "20260301", "fromDayKey"),
                                         std::tuple("20260301", "2026031", "toDayKey")}) {
        try {
            runTask(office.rosterChangesBetween(QString::fromLatin1(from), QString::fromLatin1(to)));
            ADD_FAILURE() << name;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.name(), QString::fromLatin1(name));
            EXPECT_EQ(error.message(), QStringLiteral("kein Tag JJJJMMTT"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, AcknowledgementRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(AcknowledgementRepositoryWithoutSessionTest, every_call_fails_with_nobody_signed_in)
{
    veyl::testing::TenantTestStore store;
    FixedSession nobody{std::nullopt};
    AcknowledgementRepository repository(store, nobody);
    EXPECT_THROW(runTask(repository.acknowledge(change("20260305"))), StateError);
    EXPECT_THROW(runTask(repository.mine()), StateError);
    EXPECT_THROW(runTask(repository.rosterChangesBetween(QStringLiteral("20260301"), QStringLiteral("20260302"))),
                 StateError);
    EXPECT_FALSE(repository.maySeeAll());
    EXPECT_EQ(store.fetches + store.reads, 0);
}

TEST(AcknowledgementRepositoryRangeTest, from_after_to_reads_nothing)
{
    veyl::testing::TenantTestStore store;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    AcknowledgementRepository repository(store, dispatcher);
    EXPECT_TRUE(runTask(repository.rosterChangesBetween(QStringLiteral("20260302"), QStringLiteral("20260301"))).isEmpty());
    EXPECT_EQ(store.fetches, 0);
}

} // namespace
} // namespace veyl::acknowledgement::acknowledgement_repository_test
