// What the database lets into its file: texts with a UTF-8 form and
// documents within the store's limits; and what it does with a stored
// document it cannot read.
#include "docdb/database.h"
#include "docdb/value_codec.h"

#include "docdb_test_support.h"

#include "errors/errors.h"
#include "sqlite/sqlite.h"
#include "value/veyl_storable.h"

#include <functional>

namespace veyl::docdb {
namespace {

using testing_support::DatabaseFixture;
using testing_support::ids;
using testing_support::idsOf;

const QString kLoneHigh = QString(QChar(0xD800));

// A map nested `depth` deep, built and handed over without recursion.
VeylMap nestedMaps(int depth)
{
    VeylValue value = 1;
    for (int i = depth; i >= 1; --i) {
        VeylMap level;
        level.insert(QStringLiteral("f%1").arg(i), std::move(value));
        value = VeylValue(std::move(level));
    }
    return std::move(*value.mapPtr());
}

VeylMap manyFields(int count, const QString& prefix)
{
    VeylMap map;
    for (int i = 0; i < count; ++i)
        map.insert(prefix + QString::number(i), i);
    return map;
}

// The ArgumentError's message, empty when the call passed.
QString refusalOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ArgumentError& e) {
        return e.message();
    }
    return QString();
}

Query collection(const char* path)
{
    Query query;
    query.collectionPath = QString::fromUtf8(path);
    return query;
}

class StoredValuesTest : public DatabaseFixture {};

// A key with half a surrogate pair used to be stored as the key with "?" in
// its place; next to a real "notiz?" the document held one key twice, and
// every query of its collection, every merge and removal failed for good.
TEST_F(StoredValuesTest, texts_without_a_utf8_form_are_refused_and_the_collection_stays_readable)
{
    const VeylMap note{{"notiz?", 1}, {"text", "a?b"}};
    db->set("notizen/n1", note);
    db->set("notizen/n?", VeylMap{{"x", 1}});
    Query byKey = collection("notizen");
    byKey.filters = {Filter{"notiz?", FilterOp::Equal, 1}};
    ASSERT_EQ(idsOf(db->query(byKey)), ids("n1"));

    struct Attempt {
        const char* name;
        std::function<void()> write;
        const char* message;
    };
    const Attempt attempts[] = {
        {"merged_key", [&] { db->set("notizen/n1", VeylMap{{QStringLiteral("notiz") + kLoneHigh, 2}}, true); },
         "Text ist kein gültiges Unicode"},
        {"new_document_with_both_keys",
         [&] { db->set("notizen/n2", VeylMap{{"notiz?", 1}, {QStringLiteral("notiz") + kLoneHigh, 2}}); },
         "Text ist kein gültiges Unicode"},
        {"added_document", [&] { db->add("notizen", VeylMap{{QStringLiteral("a") + kLoneHigh, 1}}); },
         "Text ist kein gültiges Unicode"},
        {"text_value", [&] { db->set("notizen/n1", VeylMap{{"text", QStringLiteral("a") + kLoneHigh + u'b'}}, true); },
         "Text ist kein gültiges Unicode"},
        {"updated_field", [&] { db->update("notizen/n1", VeylMap{{QStringLiteral("notiz") + kLoneHigh, 2}}); },
         "Text ist kein gültiges Unicode"},
        {"document_id", [&] { db->set(QStringLiteral("notizen/n") + kLoneHigh, VeylMap{{"x", 2}}); },
         "Kein Dokumentpfadstück"},
        {"collection_path", [&] { db->add(QStringLiteral("notizen") + kLoneHigh, VeylMap{{"x", 2}}); },
         "Kein Dokumentpfadstück"},
        {"transaction",
         [&] {
             db->runTransaction([&](Transaction& tx) {
                 tx.set("notizen/n3", VeylMap{{"ok", true}});
                 tx.set("notizen/n1", VeylMap{{QStringLiteral("notiz") + kLoneHigh, 2}}, true);
             });
         },
         "Text ist kein gültiges Unicode"},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        EXPECT_EQ(refusalOf(attempt.write), QString::fromUtf8(attempt.message));
    }

    EXPECT_EQ(idsOf(db->query(collection("notizen"))), ids("n1,n?"));
    EXPECT_EQ(idsOf(db->query(byKey)), ids("n1"));
    EXPECT_EQ(db->get("notizen/n1").data, note);
    EXPECT_EQ(db->get("notizen/n?").data, (VeylMap{{"x", 1}}));
    EXPECT_THROW(db->get(QStringLiteral("notizen/n") + kLoneHigh), ArgumentError);
    // A field index named by such a path would be one for "notiz?".
    Query byBadKey = collection("notizen");
    byBadKey.filters = {Filter{QStringLiteral("notiz") + kLoneHigh, FilterOp::Equal, 1}};
    EXPECT_THROW(db->query(byBadKey), ArgumentError);
    // Merge and removal still work on the document.
    db->set("notizen/n1", VeylMap{{"neu", true}}, true);
    EXPECT_TRUE(db->get("notizen/n1").data.value(u"neu").isTrue());
    db->remove("notizen/n1");
    EXPECT_EQ(idsOf(db->query(collection("notizen"))), ids("n?"));
}

TEST_F(StoredValuesTest, documents_beyond_the_limits_are_refused_on_every_write_and_nothing_changes)
{
    const VeylMap stored = manyFields(15000, QStringLiteral("alt"));
    db->set("daten/d1", stored);
    db->set("daten/tief", nestedMaps(storable::kMaxDepth));

    struct Attempt {
        const char* name;
        std::function<void()> write;
        const char* message;
    };
    const Attempt attempts[] = {
        {"set_too_deep", [&] { db->set("daten/d2", nestedMaps(storable::kMaxDepth + 1)); },
         "Dokument zu tief verschachtelt"},
        // Copying such a value recursively runs out of stack: it is refused
        // before the write takes its copy.
        {"set_five_thousand_deep", [&] { db->set("daten/d2", nestedMaps(5000)); }, "Dokument zu tief verschachtelt"},
        {"add_too_deep", [&] { db->add("daten", nestedMaps(5000)); }, "Dokument zu tief verschachtelt"},
        {"update_too_deep", [&] { db->update("daten/d1", nestedMaps(5000)); }, "Dokument zu tief verschachtelt"},
        {"transaction_too_deep",
         [&] { db->runTransaction([&](Transaction& tx) { tx.set("daten/d2", nestedMaps(5000)); }); },
         "Dokument zu tief verschachtelt"},
        // Within the limits on its own, too deep once its dotted key is
        // followed into the stored document.
        {"update_deeper_than_the_stored_document",
         [&] {
             QStringList path;
             for (int i = 1; i <= storable::kMaxDepth; ++i)
                 path.append(QStringLiteral("f%1").arg(i));
             db->update("daten/tief", VeylMap{{path.join(u'.'), VeylMap{{"x", 1}}}});
         },
         "Dokument zu tief verschachtelt"},
        {"merge_past_the_field_count", [&] { db->set("daten/d1", manyFields(6000, QStringLiteral("neu")), true); },
         "Dokument hat zu viele Felder"},
        {"transaction_merge_past_the_field_count",
         [&] {
             db->runTransaction([&](Transaction& tx) {
                 tx.set("daten/d2", VeylMap{{"ok", true}});
                 tx.set("daten/d1", manyFields(6000, QStringLiteral("neu")), true);
             });
         },
         "Dokument hat zu viele Felder"},
        {"update_past_the_size",
         [&] { db->update("daten/d1", VeylMap{{"gross", QString(storable::kMaxBytes, u'x')}}); },
         "Dokument ist zu groß"},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        EXPECT_EQ(refusalOf(attempt.write), QString::fromUtf8(attempt.message));
    }
    EXPECT_EQ(idsOf(db->query(collection("daten"))), ids("d1,tief"));
    EXPECT_EQ(db->get("daten/d1").data, stored);
    EXPECT_EQ(db->get("daten/tief").data, nestedMaps(storable::kMaxDepth));
}

TEST_F(StoredValuesTest, the_size_limit_measures_the_stored_encoding)
{
    const VeylMap document{
        {"zahl", -5},
        {"gross", qint64(9007199254740993)},
        {"kommazahl", 2.5},
        {"text", "Grüße 🚂"},
        {"leer", nullptr},
        {"ja", true},
        {"zeit", DateTime::fromMicrosecondsSinceEpoch(1711846800123456)},
        {"ort", VeylGeoPoint{52.52, 13.405}},
        {"verweis", VeylReference{"users/u1"}},
        {"bytes", QByteArray("a\0b", 3)},
        {"liste", VeylList{1, "x", VeylList{2.5}, VeylMap{{"k", "v"}}}},
        {QString(300, u'ß'), VeylMap{{"z", 1}, {"a", VeylMap{{"tief", VeylList{}}}}}},
    };
    // Without the dictionary every key is written out, as the measure assumes.
    EXPECT_EQ(storable::encodedSize(document), value_codec::encode(document).size());
}

// Stored bytes that nest deeper than anything the database writes: a
// damaged document, refused by the decoder at its bound instead of
// recursing until the stack runs out.
TEST_F(StoredValuesTest, a_stored_value_nested_thousands_deep_reads_as_damage)
{
    db->set("daten/a", VeylMap{{"x", 1}});
    db->set("daten/b", VeylMap{{"x", 2}});
    QByteArray deep("\x01", 1);
    for (int i = 0; i < 5000; ++i)
        deep.append("\x01\x02" "a" "\x0b", 4); // a map of one key "a" holding a map
    deep.append('\0'); // the innermost map: empty
    {
        auto raw = sql::Connection::open(file(), false);
        sql::Statement update(*raw, "UPDATE docdb_documents SET data = ?1 WHERE key LIKE '%/a'");
        update.bind(1, deep);
        update.run();
    }
    EXPECT_EQ(testing_support::docDbErrorCode([&] { db->get("daten/a"); }), "data-loss");
    EXPECT_EQ(idsOf(db->query(collection("daten"))), ids("b"));
    db->remove("daten/a");
    EXPECT_FALSE(db->exists("daten/a"));
}

} // namespace
} // namespace veyl::docdb
