#include "store/veyl_transaction.h"

#include "store/veyl_store.h"

#include "collection/veyl_collections.h"
#include "document/veyl_record.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QMap>

namespace veyl {
namespace {

using testing::runTask;

// A raw transaction over a fixed set of documents that records what the
// checked transaction asks of it.
class FakeRawTransaction final : public VeylRawTransaction {
public:
    QMap<QString, VeylMap> documents; // "path/id" → fields
    QStringList gets;
    QList<std::pair<QString, VeylMap>> sets;

    QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
    {
        const QString key = path + u'/' + id;
        gets.append(key);
        if (!documents.contains(key))
            co_return std::nullopt;
        co_return VeylDocument(path, id, documents.value(key));
    }
    void set(const QString& path, const QString& id, const VeylMap& map) override
    {
        sets.append({path + u'/' + id, map});
    }
    void remove(const QString&, const QString&) override {}
};

// Only the stamps of a store are used by a transaction.
class StampOnlyStore final : public VeylStore {
protected:
    [[noreturn]] static void unused() { throw StateError(QStringLiteral("nicht benutzt")); }
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString, QString) override { unused(); }
    QCoro::Task<QList<VeylDocument>> rawFetch(QString, QList<VeylFilter>, QList<VeylOrder>,
                                              std::optional<int>) override
    {
        unused();
    }
    VeylStream<QList<VeylDocument>> rawWatch(QString, QList<VeylFilter>, QList<VeylOrder>,
                                             std::optional<int>) override
    {
        unused();
    }
    QCoro::Task<QString> rawAdd(QString, VeylMap) override { unused(); }
    QCoro::Task<void> rawSet(QString, QString, VeylMap) override { unused(); }
    QCoro::Task<void> rawDelete(QString, QString) override { unused(); }
    QCoro::Task<VeylPresence> rawPresence(QString, QString) override { unused(); }
    QCoro::Task<void> rawTransaction(RawHandler) override { unused(); }
};

VeylSession accounting()
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::accounting});
}

const QString kCounterKey = QStringLiteral("tenants/t1/billing_catalog_items/rechnung");

class VeylTransactionTest : public ::testing::Test {
protected:
    VeylTransactionTest() : transaction(store, raw, accounting())
    {
        raw.documents.insert(kCounterKey, VeylMap{{"stand", 4}});
    }

    VeylTransactionRef<VeylRecord> ref(const char* id, const VeylCollection& collection = collections::billingCatalogItems)
    {
        return VeylTransactionRef<VeylRecord>(collection, QString::fromUtf8(id), veylRecordCodec());
    }

    std::optional<VeylRecord> read(const VeylTransactionRef<VeylRecord>& r)
    {
        return runTask(transaction.read(r));
    }

    StampOnlyStore store;
    FakeRawTransaction raw;
    VeylTransaction transaction;
};

template <typename F>
QString stateErrorOf(F f)
{
    try {
        f();
    } catch (const StateError& error) {
        return error.message();
    }
    return QStringLiteral("<kein Fehler>");
}

template <typename F>
QString argumentErrorOf(F f)
{
    try {
        f();
    } catch (const ArgumentError& error) {
        return error.message();
    }
    return QStringLiteral("<kein Fehler>");
}

TEST_F(VeylTransactionTest, reads_once_per_reference_and_writes_the_stamped_map)
{
    EXPECT_EQ(read(ref("rechnung"))->data, (VeylMap{{"stand", 4}}));
    EXPECT_EQ(read(ref("rechnung"))->data, (VeylMap{{"stand", 4}}));
    EXPECT_FALSE(read(ref("mahnung")).has_value());
    EXPECT_EQ(raw.gets, (QStringList{kCounterKey, QStringLiteral("tenants/t1/billing_catalog_items/mahnung")}));

    transaction.update(ref("rechnung"), VeylRecord{QStringLiteral("rechnung"), {{"stand", 5}}});
    transaction.create(ref("mahnung"), VeylRecord{QStringLiteral("mahnung"), {{"stand", 1}}});
    EXPECT_TRUE(transaction.wrote());
    ASSERT_EQ(raw.sets.size(), 2);
    EXPECT_EQ(raw.sets[0].first, kCounterKey);
    EXPECT_EQ(raw.sets[0].second, (VeylMap{{"stand", 5}}));
}

TEST_F(VeylTransactionTest, misuse_is_refused_with_the_key)
{
    const auto rechnung = ref("rechnung");
    const VeylRecord record{QStringLiteral("rechnung"), {{"stand", 5}}};

    EXPECT_EQ(stateErrorOf([&] { transaction.update(rechnung, record); }),
              QStringLiteral("Referenz vor dem Schreiben lesen: ") + kCounterKey);

    read(rechnung);
    EXPECT_EQ(stateErrorOf([&] { transaction.create(rechnung, record); }),
              QStringLiteral("Dokument existiert: ") + kCounterKey);
    EXPECT_EQ(argumentErrorOf([&] { transaction.update(rechnung, VeylRecord{QStringLiteral("andere"), {}}); }),
              QStringLiteral("Wert und Referenz haben verschiedene Kennungen."));

    const auto missing = ref("fehlt");
    read(missing);
    EXPECT_EQ(stateErrorOf([&] { transaction.update(missing, VeylRecord{QStringLiteral("fehlt"), {}}); }),
              QStringLiteral("Dokument fehlt: tenants/t1/billing_catalog_items/fehlt"));
    EXPECT_TRUE(raw.sets.isEmpty());

    transaction.update(rechnung, record);
    EXPECT_EQ(stateErrorOf([&] { transaction.update(rechnung, record); }),
              QStringLiteral("Eine Referenz nur einmal schreiben: ") + kCounterKey);
    EXPECT_EQ(stateErrorOf([&] { read(ref("neu")); }), QStringLiteral("Transaktion: erst lesen, dann schreiben."));
    EXPECT_EQ(raw.sets.size(), 1);
}

TEST_F(VeylTransactionTest, only_tenant_sub_collections_and_only_writers)
{
    EXPECT_EQ(argumentErrorOf([&] { read(ref("k1", collections::customers)); }),
              QStringLiteral("Transaktionen verlangen eine Mandanten-Untersammlung."));

    const VeylSession driver(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::driver});
    VeylTransaction other(store, raw, driver);
    try {
        runTask(other.read(ref("rechnung")));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
    }
    EXPECT_TRUE(raw.gets.isEmpty());
}

TEST(VeylTransactionRefTest, the_id_must_be_one_path_segment)
{
    for (const char* id : {"", ".", "..", "a/b", "a\\b"}) {
        SCOPED_TRACE(id);
        try {
            VeylTransactionRef<VeylRecord>(collections::billingCatalogItems, QString::fromUtf8(id), veylRecordCodec());
            FAIL() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Kein Dokumentpfadstück"));
            EXPECT_EQ(error.name(), QStringLiteral("id"));
            EXPECT_EQ(error.value().toString(), QString::fromUtf8(id));
        }
    }
    EXPECT_NO_THROW(VeylTransactionRef<VeylRecord>(collections::billingCatalogItems, QStringLiteral("..a"), veylRecordCodec()));
}

// A billing codec of records: "pdfPath" must lie in the tenant's archive,
// "updatedBy" is added for the session.
class RecordBillingCodec final : public VeylBillingCodec<VeylRecord> {
public:
    explicit RecordBillingCodec(const VeylCollection& collection) : m_collection(collection) {}

    VeylRecord read(const VeylDocument& document) const override { return VeylRecordCodec::readRecord(document); }
    VeylMap write(const VeylRecord& record) const override { return record.data; }
    std::optional<QString> idOf(const VeylRecord& record) const override { return veylRecordCodec().idOf(record); }

    const VeylCollection& collection() const override { return m_collection; }
    void validate(const std::optional<VeylDocument>&, const VeylRecord& record,
                  const VeylSession& session) const override
    {
        const QString pdf = record.data.value(u"pdfPath").toText();
        if (!pdf.startsWith(QStringLiteral("tenants/") + session.tenant().value() + u'/'))
            throw StateError(QStringLiteral("Originalpfad liegt nicht im Mandantenarchiv."));
    }
    VeylMap writeForSession(const VeylRecord& record, const VeylSession& session,
                            const std::optional<VeylDocument>& stored) const override
    {
        VeylMap map = record.data;
        map.insert(QStringLiteral("updatedBy"), session.user().value());
        map.insert(QStringLiteral("hadStored"), stored.has_value());
        return map;
    }

private:
    const VeylCollection& m_collection;
};

TEST_F(VeylTransactionTest, a_billing_codec_validates_and_writes_for_the_session)
{
    const RecordBillingCodec codec(collections::billingCatalogItems);
    const VeylTransactionRef<VeylRecord> billingRef(collections::billingCatalogItems, QStringLiteral("rechnung"), codec);
    runTask(transaction.read(billingRef));

    EXPECT_EQ(stateErrorOf([&] {
                  transaction.update(billingRef, VeylRecord{QStringLiteral("rechnung"), {{"pdfPath", "tenants/t2/x"}}});
              }),
              QStringLiteral("Originalpfad liegt nicht im Mandantenarchiv."));
    EXPECT_TRUE(raw.sets.isEmpty());

    // The refused attempt already claimed the reference; a fresh attempt writes.
    VeylTransaction retry(store, raw, accounting());
    runTask(retry.read(billingRef));
    retry.update(billingRef, VeylRecord{QStringLiteral("rechnung"), {{"pdfPath", "tenants/t1/billing_documents/a.pdf"}}});
    ASSERT_EQ(raw.sets.size(), 1);
    EXPECT_EQ(raw.sets[0].second, (VeylMap{{"pdfPath", "tenants/t1/billing_documents/a.pdf"},
                                           {"updatedBy", "u1"},
                                           {"hadStored", true}}));
}

TEST_F(VeylTransactionTest, a_billing_codec_of_another_collection_is_refused)
{
    const RecordBillingCodec codec(collections::billingDocuments);
    const VeylTransactionRef<VeylRecord> billingRef(collections::billingCatalogItems, QStringLiteral("rechnung"), codec);
    runTask(transaction.read(billingRef));
    EXPECT_EQ(argumentErrorOf([&] {
                  transaction.update(billingRef, VeylRecord{QStringLiteral("rechnung"), {{"pdfPath", "tenants/t1/a"}}});
              }),
              QStringLiteral("Codec und Sammlung passen nicht zusammen."));
    EXPECT_TRUE(raw.sets.isEmpty());
}

} // namespace
} // namespace veyl
