#include "billing/billing_repository.h"

#include "billing/billing_fields.h"

#include "collection/veyl_collections.h"
#include "document/veyl_record.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;

VeylSession accounting() { return sessionOf("t1", "b1", {VeylRole::accounting}); }

// The application's session source, switched by the test.
class SwitchableSessions final : public VeylSessionSource {
public:
    std::optional<VeylSession> current;
    std::optional<VeylSession> sessionOrNull() const override { return current; }
    VeylSession requireSession() const override
    {
        if (!current)
            throw StateError(QStringLiteral("Niemand angemeldet"));
        return *current;
    }
};

// Billing records as plain records; the archive marks are fields of their own.
class RecordBillingCodec final : public BillingEntityCodec<VeylRecord> {
public:
    explicit RecordBillingCodec(const VeylCollection& collection) : m_collection(collection) {}

    VeylRecord read(const VeylDocument& document) const override { return VeylRecordCodec::readRecord(document); }
    VeylMap write(const VeylRecord& record) const override { return record.data; }
    std::optional<QString> idOf(const VeylRecord& record) const override { return record.id; }
    const VeylCollection& collection() const override { return m_collection; }

    BillingMetadata metadataOf(const VeylRecord& record) const override
    {
        BillingMetadata marks;
        marks.archivedAt = record.data.value(u"archivedAt").toTimestamp();
        marks.archivedBy = VeylDocument::stringOf(record.data.value(u"archivedBy"));
        marks.correctionReason = VeylDocument::stringOf(record.data.value(u"correctionReason"));
        return marks;
    }
    VeylRecord withMetadata(const VeylRecord& record, const BillingMetadata& marks) const override
    {
        VeylRecord copy = record;
        copy.data.insert(QStringLiteral("archivedAt"), marks.archivedAt ? VeylValue(*marks.archivedAt) : VeylValue());
        copy.data.insert(QStringLiteral("archivedBy"), marks.archivedBy ? VeylValue(*marks.archivedBy) : VeylValue());
        copy.data.insert(QStringLiteral("correctionReason"),
                         marks.correctionReason ? VeylValue(*marks.correctionReason) : VeylValue());
        return copy;
    }

private:
    const VeylCollection& m_collection;
};

const RecordBillingCodec kDocuments(collections::billingDocuments);
const RecordBillingCodec kItems(collections::billingDocumentItems);
const RecordBillingCodec kPayments(collections::billingPayments);
const RecordBillingCodec kContracts(collections::billingContracts);

const QString kDocumentsPath = QStringLiteral("tenants/t1/billing_documents");

QString stateErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const StateError& error) {
        return error.message();
    }
    return QString();
}

VeylRecord record(const char* id, VeylMap data)
{
    return VeylRecord{QString::fromUtf8(id), std::move(data)};
}

class BillingRepositoryTest : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    void SetUp() override { sessions.current = accounting(); }

    std::unique_ptr<testing::StoreUnderTest> under = GetParam().make();
    SwitchableSessions sessions;
    BillingSessionSource billing{sessions, accounting()};
    BillingRepository<VeylRecord> documents{under->store(), billing, kDocuments};
    BillingRepository<VeylRecord> items{under->store(), billing, kItems};

    VeylMap stored(const char* id) { return under->peek(kDocumentsPath, QString::fromUtf8(id)).value().data(); }
};

TEST_P(BillingRepositoryTest, saves_drafts_and_refuses_issuing_outside_numbering)
{
    EXPECT_EQ(runTask(documents.save(record("d1", {{"status", "draft"}, {"totalCents", 100}}))), QStringLiteral("d1"));
    EXPECT_EQ(stored("d1").value(u"updatedBy"), VeylValue("b1"));
    runTask(documents.save(record("d1", {{"status", "draft"}, {"totalCents", 200}})));
    EXPECT_EQ(stored("d1").value(u"totalCents"), VeylValue(200));

    EXPECT_EQ(stateErrorOf([&] { runTask(documents.save(record("d2", {{"status", "issued"}}))); }),
              QStringLiteral("Ausstellen benötigt den atomaren Nummernvorgang."));
    EXPECT_EQ(stateErrorOf([&] { runTask(documents.save(record("d1", {{"status", "issued"}, {"totalCents", 200}}))); }),
              QStringLiteral("Ausstellen benötigt den atomaren Nummernvorgang."));
    EXPECT_FALSE(under->peek(kDocumentsPath, QStringLiteral("d2")));
    EXPECT_EQ(stored("d1").value(u"status"), VeylValue("draft"));
}

TEST_P(BillingRepositoryTest, an_issued_document_reaches_the_bookkeeping_rules)
{
    under->seed(kDocumentsPath, QStringLiteral("r1"), {{"status", "issued"}, {"totalCents", 100}});
    EXPECT_EQ(stateErrorOf([&] { runTask(documents.save(record("r1", {{"status", "issued"}, {"totalCents", 1}}))); }),
              QStringLiteral("Ausgestellter Beleg ist unveränderlich."));
    runTask(documents.save(record("r1", {{"status", "paid"}, {"totalCents", 100}})));
    EXPECT_EQ(stored("r1").value(u"status"), VeylValue("paid"));
}

TEST_P(BillingRepositoryTest, items_change_only_under_a_draft_document)
{
    under->seed(kDocumentsPath, QStringLiteral("draft"), {{"status", "draft"}});
    under->seed(kDocumentsPath, QStringLiteral("issued"), {{"status", "issued"}});
    runTask(items.save(record("i1", {{"documentId", "draft"}, {"text", "Prüfung"}})));
    EXPECT_TRUE(under->peek(QStringLiteral("tenants/t1/billing_document_items"), QStringLiteral("i1")));

    const QString frozen = QStringLiteral("Positionen ausgestellter Belege sind unveränderlich.");
    EXPECT_EQ(stateErrorOf([&] { runTask(items.save(record("i2", {{"documentId", "issued"}}))); }), frozen);
    EXPECT_EQ(stateErrorOf([&] { runTask(items.save(record("i2", {{"documentId", "fehlt"}}))); }), frozen);
    EXPECT_EQ(stateErrorOf([&] { runTask(items.save(record("i2", {{"text", "ohne Beleg"}}))); }),
              QStringLiteral("Belegbezug fehlt."));
    EXPECT_FALSE(under->peek(QStringLiteral("tenants/t1/billing_document_items"), QStringLiteral("i2")));
}

TEST_P(BillingRepositoryTest, archive_replaces_deletion)
{
    under->seed(kDocumentsPath, QStringLiteral("d1"), {{"status", "draft"}});
    runTask(documents.archive(QStringLiteral("d1"), QStringLiteral("  doppelt erfasst ")));
    const VeylMap marks = stored("d1");
    EXPECT_TRUE(marks.value(u"archivedAt").isTimestamp());
    EXPECT_EQ(marks.value(u"archivedBy"), VeylValue("b1"));
    EXPECT_EQ(marks.value(u"correctionReason"), VeylValue("doppelt erfasst"));

    EXPECT_EQ(stateErrorOf([&] { runTask(documents.archive(QStringLiteral("fehlt"), QStringLiteral("x"))); }),
              QStringLiteral("Eintrag fehlt."));
    under->seed(kDocumentsPath, QStringLiteral("r1"), {{"status", "issued"}});
    EXPECT_EQ(stateErrorOf([&] { runTask(documents.archive(QStringLiteral("r1"), QStringLiteral("x"))); }),
              QStringLiteral("Ausgestellter Beleg ist unveränderlich."));
    EXPECT_FALSE(stored("r1").contains(u"archivedBy"));
}

TEST_P(BillingRepositoryTest, reads_decode_through_the_codec_for_the_pinned_person_only)
{
    under->seed(kDocumentsPath, QStringLiteral("d1"), {{"status", "draft"}});
    under->seed(kDocumentsPath, QStringLiteral("d2"), {{"status", "issued"}});
    EXPECT_EQ(runTask(documents.all()).size(), 2);
    const QList<VeylRecord> issued =
        runTask(documents.all({VeylFilter{QStringLiteral("status"), VeylOp::isEqualTo, VeylValue("issued")}}));
    ASSERT_EQ(issued.size(), 1);
    EXPECT_EQ(issued[0].id, QStringLiteral("d2"));
    EXPECT_EQ(runTask(documents.byId(QStringLiteral("d1")))->data.value(u"status"), VeylValue("draft"));
    EXPECT_FALSE(runTask(documents.byId(QStringLiteral("fehlt"))));

    // Another user of the same tenant signed in meanwhile.
    sessions.current = sessionOf("t1", "b2", {VeylRole::accounting});
    EXPECT_EQ(stateErrorOf([&] { runTask(documents.byId(QStringLiteral("d1"))); }),
              QStringLiteral("Bitte erneut anmelden."));
    sessions.current.reset();
    EXPECT_EQ(stateErrorOf([&] { runTask(documents.all()); }), QStringLiteral("Bitte erneut anmelden."));

    // The same person without a billing role now: reads are refused too.
    sessions.current = sessionOf("t1", "b1", {VeylRole::driver});
    try {
        runTask(documents.all());
        FAIL() << "read without a billing role";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
        EXPECT_EQ(denied.collection(), QStringLiteral("billing_documents"));
    }
}

TEST_P(BillingRepositoryTest, watch_decodes_every_emission)
{
    under->seed(kDocumentsPath, QStringLiteral("d1"), {{"status", "draft"}});
    QList<QList<VeylRecord>> seen;
    VeylSubscription subscription = documents.watch().listen([&](const QList<VeylRecord>& list) { seen.append(list); },
                                                              [](std::exception_ptr) {});
    EXPECT_TRUE(testing::waitUntil([&] { return !seen.isEmpty(); }));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().size(), 1);
    runTask(documents.save(record("d2", {{"status", "draft"}})));
    EXPECT_TRUE(testing::waitUntil([&] { return seen.last().size() == 2; }));
}

// The store keeps the bookkeeping rules on every write path, not only in the
// billing codecs' transactions.
TEST_P(BillingRepositoryTest, the_store_keeps_issued_documents_on_every_write_path)
{
    VeylStore& store = under->store();
    under->seed(kDocumentsPath, QStringLiteral("r1"), {{"status", "issued"}, {"totalCents", 100}});
    const VeylMap original = stored("r1");
    const QString frozen = QStringLiteral("Ausgestellter Beleg ist unveränderlich.");
    const VeylMap cheaper{{"totalCents", 1}};

    EXPECT_EQ(stateErrorOf([&] { runTask(store.write(collections::billingDocuments, QStringLiteral("r1"), cheaper, accounting())); }),
              frozen);
    EXPECT_EQ(stateErrorOf([&] { runTask(store.update(collections::billingDocuments, QStringLiteral("r1"), cheaper, accounting())); }),
              frozen);
    const VeylMap removal{{"totalCents", VeylDelete{}}};
    EXPECT_EQ(stateErrorOf([&] { runTask(store.write(collections::billingDocuments, QStringLiteral("r1"), removal, accounting())); }),
              frozen);
    const auto plainCodec = [](VeylTransaction& tx) -> QCoro::Task<void> {
        const VeylTransactionRef<VeylRecord> ref(collections::billingDocuments, QStringLiteral("r1"), veylRecordCodec());
        std::optional<VeylRecord> found = co_await tx.read(ref);
        found->data.insert(QStringLiteral("totalCents"), 1);
        tx.update(ref, *found);
    };
    EXPECT_EQ(stateErrorOf([&] { runTask(store.runTransaction(accounting(), plainCodec)); }), frozen);
    const auto raw = [](VeylRawTransaction& tx) -> QCoro::Task<void> {
        co_await tx.get(QStringLiteral("tenants/t1/billing_documents"), QStringLiteral("r1"));
        tx.set(QStringLiteral("tenants/t1/billing_documents"), QStringLiteral("r1"), VeylMap{{"totalCents", 1}});
    };
    EXPECT_EQ(stateErrorOf([&] { runTask(store.rawRunTransaction(raw)); }), frozen);
    EXPECT_EQ(stateErrorOf([&] { runTask(store.rawRunTransaction(sessionOf("t1", "o1", {VeylRole::owner}), raw)); }), frozen);
    EXPECT_EQ(stateErrorOf([&] {
                  runTask(store.rawWrite(kDocumentsPath, QStringLiteral("r1"), cheaper, sessionOf("t1", "o1", {VeylRole::owner})));
              }),
              frozen);
    // A raw write must see the stored document first.
    const auto blind = [](VeylRawTransaction& tx) -> QCoro::Task<void> {
        tx.set(QStringLiteral("tenants/t1/billing_documents"), QStringLiteral("r1"), VeylMap{{"totalCents", 1}});
        co_return;
    };
    EXPECT_EQ(stateErrorOf([&] { runTask(store.rawRunTransaction(blind)); }),
              QStringLiteral("Referenz vor dem Schreiben lesen: tenants/t1/billing_documents/r1"));
    EXPECT_EQ(stored("r1"), original);

    // What the rules allow still passes on a plain write: the payment status.
    runTask(store.update(collections::billingDocuments, QStringLiteral("r1"), VeylMap{{"status", "paid"}}, accounting()));
    EXPECT_EQ(stored("r1").value(u"status"), VeylValue("paid"));
    EXPECT_EQ(stored("r1").value(u"totalCents"), VeylValue(100));
}

TEST_P(BillingRepositoryTest, the_store_keeps_counters_and_booked_records_on_plain_writes)
{
    VeylStore& store = under->store();
    under->seed(QStringLiteral("tenants/t1/counters"), QStringLiteral("invoice"),
                {{"name", "invoice"}, {"year", 2025}, {"lastValue", 41}, {"lastNumber", 41}});
    const VeylMap jump{{"lastValue", 45}, {"lastNumber", 45}};
    EXPECT_EQ(stateErrorOf([&] { runTask(store.write(collections::counters, QStringLiteral("invoice"), jump, accounting())); }),
              QStringLiteral("Nummernkreis nur um eins fortschreiben."));
    const VeylMap next{{"lastValue", 42}, {"lastNumber", 42}};
    runTask(store.write(collections::counters, QStringLiteral("invoice"), next, accounting()));
    EXPECT_EQ(under->peek(QStringLiteral("tenants/t1/counters"), QStringLiteral("invoice"))->data().value(u"lastValue"),
              VeylValue(42));

    under->seed(QStringLiteral("tenants/t1/invoice_journal"), QStringLiteral("j1"), {{"number", "R-1"}});
    const VeylMap changed{{"number", "R-2"}};
    EXPECT_EQ(stateErrorOf([&] { runTask(store.write(collections::invoiceJournal, QStringLiteral("j1"), changed, accounting())); }),
              QStringLiteral("Eintrag ist unveränderlich. Neue Fassung oder Gegenbuchung anlegen."));
}

INSTANTIATE_TEST_SUITE_P(Stores, BillingRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

TEST(BillingRepositoryChecksTest, refusals_before_the_store_is_touched)
{
    testing::TenantTestStore store;
    SwitchableSessions sessions;
    sessions.current = accounting();
    const BillingSessionSource billing(sessions, accounting());
    const BillingRepository<VeylRecord> payments(store, billing, kPayments);
    EXPECT_EQ(stateErrorOf([&] { runTask(payments.save(record("p1", {{"amountCents", 100}}))); }),
              QStringLiteral("Diesen Eintrag nur im zugehörigen Geschäftsvorgang anlegen."));

    const BillingRepository<VeylRecord> documents(store, billing, kDocuments);
    try {
        runTask(documents.archive(QStringLiteral("d1"), QStringLiteral("  ")));
        FAIL() << "archived without a reason";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Korrekturgrund fehlt."));
    }
    EXPECT_EQ(store.reads, 0);
    EXPECT_EQ(store.transactions, 0);

    store.failTransactions = true;
    EXPECT_EQ(stateErrorOf([&] { runTask(documents.save(record("d1", {{"status", "draft"}}))); }),
              QStringLiteral("Speicher gestoert"));
}

TEST(BillingSessionSourceTest, opens_only_for_billing_roles_and_follows_role_changes)
{
    SwitchableSessions sessions;
    EXPECT_EQ(stateErrorOf([&] { BillingSessionSource::open(sessions); }),
              QStringLiteral("Kein Zugriff auf die Abrechnung."));
    sessions.current = sessionOf("t1", "u1", {VeylRole::driver});
    EXPECT_EQ(stateErrorOf([&] { BillingSessionSource::open(sessions); }),
              QStringLiteral("Kein Zugriff auf die Abrechnung."));
    sessions.current = sessionOf("t1", "u1", {VeylRole::admin});
    const BillingSessionSource billing = BillingSessionSource::open(sessions);
    sessions.current = sessionOf("t1", "u1", {VeylRole::admin, VeylRole::owner});
    EXPECT_TRUE(billing.requireSession().hasRole(VeylRole::owner));
    sessions.current = sessionOf("t2", "u1", {VeylRole::admin});
    EXPECT_FALSE(billing.sessionOrNull());
}

struct ReaderCase {
    const char* name;
    VeylValue stored;
    std::function<QString(const BillingReader&)> read;
    const char* expected;
};

TEST(BillingReaderTest, typed_fields)
{
    const BillingField day{QStringLiteral("f"), true};
    const BillingField plain{QStringLiteral("f"), false};
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QStringLiteral("none")); };
    const ReaderCase cases[] = {
        {"date_only_round_trips_the_day", DateTime::utc(2025, 3, 1),
         [&](const BillingReader& r) { return r.optional<DateTime>(day)->toIso8601String(); },
         "2025-03-01T00:00:00.000"},
        {"integer_read_as_double", VeylValue(7), [&](const BillingReader& r) { return QString::number(*r.optional<double>(plain)); },
         "7"},
        {"missing_is_none", VeylValue(), [&](const BillingReader& r) { return text(r.optional<QString>(plain)); }, "none"},
        {"text_in_a_number_field",
         VeylValue("7"),
         [&](const BillingReader& r) {
             try {
                 r.optional<double>(plain);
             } catch (const VeylFieldError& error) {
                 return error.problem() + u' ' + error.found()->toText() + u' ' + error.key();
             }
             return QStringLiteral("gelesen");
         },
         "Erwartet double 7 f"},
        {"required_missing",
         VeylValue(),
         [&](const BillingReader& r) {
             try {
                 r.required<QString>(plain);
             } catch (const VeylFieldError& error) {
                 return error.problem() + u' ' + error.path() + u'/' + error.id();
             }
             return QStringLiteral("gelesen");
         },
         "Pflichtfeld fehlt tenants/t1/billing_documents/d1"},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        VeylMap data;
        if (!c.stored.isNull())
            data.insert(QStringLiteral("f"), c.stored);
        const VeylDocument document(kDocumentsPath, QStringLiteral("d1"), data);
        EXPECT_EQ(c.read(BillingReader(document)), QString::fromUtf8(c.expected));
    }
}

TEST(BillingValuesTest, a_date_only_field_is_stored_as_utc_midnight_of_the_local_day)
{
    BillingValues values;
    // 00:30 in Berlin on 1 March is still 28 February in UTC.
    values.set(BillingField{QStringLiteral("due"), true}, DateTime::local(2025, 3, 1, 0, 30));
    values.set(BillingField{QStringLiteral("at"), false}, DateTime::local(2025, 3, 1, 0, 30));
    EXPECT_EQ(values.map().value(u"due"), VeylValue(DateTime::utc(2025, 3, 1)));
    EXPECT_EQ(values.map().value(u"at"), VeylValue(DateTime::local(2025, 3, 1, 0, 30)));
}

} // namespace
} // namespace veyl
