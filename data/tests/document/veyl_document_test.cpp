#include "document/veyl_document.h"
#include "document/veyl_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

namespace veyl {
namespace {

VeylDocument doc(VeylMap data)
{
    return VeylDocument("tenants/t1/kunden", "k1", std::move(data));
}

TEST(VeylDocumentTest, string_reads_the_trimmed_text_form)
{
    const VeylDocument d = doc({{"null", 0}, {"blanks", "  "}, {"nein", false}, {"leer", nullptr}, {"text", " a "},
                                {"komma", 2.0}});
    EXPECT_EQ(d.string("null"), QStringLiteral("0"));
    EXPECT_EQ(d.string("blanks"), std::nullopt);
    EXPECT_EQ(d.string("nein"), QStringLiteral("false"));
    EXPECT_EQ(d.string("leer"), std::nullopt);
    EXPECT_EQ(d.string("fehlt"), std::nullopt);
    EXPECT_EQ(d.string("text"), QStringLiteral("a"));
    EXPECT_EQ(d.string("komma"), QStringLiteral("2.0"));
    EXPECT_TRUE(d.has("leer"));
    EXPECT_FALSE(d.has("fehlt"));
}

TEST(VeylDocumentTest, boolean_cases)
{
    struct BoolCase {
        const char* name;
        VeylValue value;
        std::optional<bool> expected;
    };
    const BoolCase cases[] = {
        {"ja_with_blank", "JA ", true},  {"nein", "Nein", false}, {"english_yes_is_unknown", "yes", std::nullopt},
        {"number_two", 2, true},         {"zero_double", 0.0, false}, {"text_one", "1", true},
        {"text_false", " false", false}, {"null", nullptr, std::nullopt}, {"bool", true, true},
        {"list", VeylList{true}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doc({{"f", c.value}}).boolean("f"), c.expected);
    }
}

TEST(VeylDocumentTest, numbers_read_leniently)
{
    const VeylDocument d = doc({{"i", 7}, {"d", 7.9}, {"t", " 3,5 "}, {"x", "abc"}});
    EXPECT_EQ(d.integer("i"), 7);
    EXPECT_EQ(d.integer("d"), 7);
    EXPECT_EQ(d.integer("x"), std::nullopt);
    EXPECT_EQ(d.number("t"), 3.5);
    EXPECT_EQ(d.number("i"), 7.0);
    EXPECT_EQ(d.number("fehlt"), std::nullopt);
}

TEST(VeylDocumentTest, timestamp_cases)
{
    const DateTime stored = DateTime::utc(2024, 3, 31, 1, 30);
    struct TimeCase {
        const char* name;
        VeylValue value;
        std::optional<DateTime> expected;
    };
    const TimeCase cases[] = {
        {"date_time_unchanged", stored, stored},
        {"milliseconds_in_local_time", qint64(1711848600000), DateTime::fromMillisecondsSinceEpoch(1711848600000)},
        {"iso_date", "2026-01-31", DateTime::local(2026, 1, 31)},
        {"iso_with_zone", "2026-01-31T10:00:00Z", DateTime::utc(2026, 1, 31, 10)},
        {"german_date", " 31.01.2026 ", DateTime::local(2026, 1, 31)},
        {"short_german_date", "1.2.2026", DateTime::local(2026, 2, 1)},
        {"day_the_month_lacks", "31.02.2026", std::nullopt},
        {"month_thirteen", "2026-13-01", std::nullopt},
        {"german_month_thirteen", "01.13.2026", std::nullopt},
        {"two_digit_year", "1.2.26", std::nullopt},
        {"floating_number", 1.5, std::nullopt},
        {"null", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DateTime> read = doc({{"t", c.value}}).timestamp("t");
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) {
            EXPECT_EQ(read->microsecondsSinceEpoch(), c.expected->microsecondsSinceEpoch());
            EXPECT_EQ(read->isUtc(), c.expected->isUtc());
        }
    }
}

// Regression: milliseconds beyond the representable range used to raise,
// which failed the whole list a repository was decoding.
TEST(VeylDocumentTest, timestamp_out_of_range_is_absent)
{
    const qint64 limit = 8640000000000000;
    EXPECT_FALSE(doc({{"t", qint64(limit + 1)}}).timestamp("t").has_value());
    EXPECT_FALSE(doc({{"t", qint64(-limit - 1)}}).timestamp("t").has_value());
    EXPECT_FALSE(doc({{"t", std::numeric_limits<qint64>::max()}}).timestamp("t").has_value());
    EXPECT_TRUE(doc({{"t", qint64(limit)}}).timestamp("t").has_value());
    // require reports it as a present but unreadable field.
    try {
        doc({{"t", qint64(limit + 1)}}).require("t", &VeylDocument::timestamp);
        FAIL() << "no VeylFieldError";
    } catch (const VeylFieldError& error) {
        EXPECT_EQ(error.problem(), QStringLiteral("nicht als DateTime lesbar"));
    }
}

TEST(VeylDocumentTest, lists_and_maps)
{
    const VeylDocument d = doc({
        {"liste", VeylList{nullptr, "", " a ", 5}},
        {"text", "a"},
        {"karten", VeylList{VeylMap{{"1", "eins"}}, "kein", VeylMap{}}},
        {"karte", VeylMap{{"k", 1}}},
    });
    EXPECT_EQ(d.stringList("liste"), QStringList({"a", "5"}));
    EXPECT_TRUE(d.stringList("text").isEmpty());
    const QList<VeylMap> maps = d.maps("karten");
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(maps[0].value(u"1").toText(), QStringLiteral("eins"));
    EXPECT_EQ(d.map("karte"), (VeylMap{{"k", 1}}));
    EXPECT_EQ(d.map("text"), std::nullopt);
    EXPECT_TRUE(d.maps("text").isEmpty());
}

TEST(VeylDocumentTest, wagon_numbers_need_a_valid_check_digit)
{
    const VeylDocument d = doc({{"Wagennummer_RAW_11_DIGIT", "33 80 6652 007-7"}, {"falsch", "338066520078"}, {"elf", "33806652007"}});
    ASSERT_TRUE(d.wagonNumber("Wagennummer_RAW_11_DIGIT"));
    EXPECT_EQ(d.wagonNumber("Wagennummer_RAW_11_DIGIT")->digits(), QStringLiteral("338066520077"));
    EXPECT_EQ(d.wagonNumber("falsch"), std::nullopt);
    EXPECT_EQ(d.wagonNumber("elf")->digits(), QStringLiteral("338066520077"));
    EXPECT_EQ(d.wagonNumber("fehlt"), std::nullopt);
}

TEST(VeylDocumentTest, require_says_whether_the_field_is_missing_or_unreadable)
{
    const VeylDocument d = doc({{"leer", ""}, {"zahl", "x"}, {"name", " Anna "}});
    EXPECT_EQ(d.requireString("name"), QStringLiteral("Anna"));
    try {
        d.requireString("fehlt");
        ADD_FAILURE();
    } catch (const VeylFieldError& e) {
        EXPECT_EQ(e.problem(), QStringLiteral("fehlt im Dokument"));
        EXPECT_FALSE(e.found().has_value());
        EXPECT_EQ(e.message(), QStringLiteral("VeylFieldError: tenants/t1/kunden/k1, Feld \"fehlt\": fehlt im Dokument"));
    }
    try {
        d.require("zahl", &VeylDocument::integer);
        ADD_FAILURE();
    } catch (const VeylFieldError& e) {
        EXPECT_EQ(e.key(), QStringLiteral("zahl"));
        EXPECT_EQ(e.message(),
                  QStringLiteral("VeylFieldError: tenants/t1/kunden/k1, Feld \"zahl\": nicht als int lesbar (vorgefunden: x)"));
    }
    try {
        d.requireString("leer");
        ADD_FAILURE();
    } catch (const VeylFieldError& e) {
        EXPECT_EQ(e.problem(), QStringLiteral("nicht als String lesbar"));
    }
}

// Strict readers: one row per stored value that the reader must refuse.
struct StrictCase {
    const char* name;
    const char* key;
    const char* problem;
};

TEST(VeylDocumentTest, strict_readers_take_only_their_own_kind)
{
    const DateTime when = DateTime::utc(2024, 3, 31, 1, 30);
    const VeylDocument d = doc({{"text", " a "},     {"leer", ""},          {"int", 7},          {"double", 7.5},
                                {"whole", 5.0},      {"ja", "true"},        {"bool", false},     {"when", when},
                                {"millis", qint64(1711848600000)}, {"map", VeylMap{{"k", 1}}}, {"list", VeylList{1, "x"}},
                                {"null", nullptr}});
    EXPECT_EQ(d.requireText("text"), QStringLiteral(" a ")) << "nothing is trimmed";
    EXPECT_EQ(d.requireText("leer"), QString());
    EXPECT_EQ(d.requireInt("int"), 7);
    EXPECT_EQ(d.requireNumber("int"), 7.0);
    EXPECT_EQ(d.requireNumber("double"), 7.5);
    EXPECT_FALSE(d.requireBool("bool"));
    EXPECT_EQ(d.requireTimestamp("when"), when);
    EXPECT_EQ(d.requireMap("map"), (VeylMap{{"k", 1}}));
    EXPECT_EQ(d.requireList("list"), (VeylList{1, "x"}));

    using Reader = std::function<void(const VeylDocument&, const QString&)>;
    const std::map<std::string, Reader> readers{
        {"text", [](const VeylDocument& x, const QString& k) { x.requireText(k); }},
        {"int", [](const VeylDocument& x, const QString& k) { x.requireInt(k); }},
        {"number", [](const VeylDocument& x, const QString& k) { x.requireNumber(k); }},
        {"bool", [](const VeylDocument& x, const QString& k) { x.requireBool(k); }},
        {"timestamp", [](const VeylDocument& x, const QString& k) { x.requireTimestamp(k); }},
        {"map", [](const VeylDocument& x, const QString& k) { x.requireMap(k); }},
        {"list", [](const VeylDocument& x, const QString& k) { x.requireList(k); }},
    };
    const StrictCase refused[] = {
        {"text", "int", "nicht als String lesbar"},
        {"text", "fehlt", "fehlt im Dokument"},
        {"int", "whole", "nicht als int lesbar"},
        {"int", "text", "nicht als int lesbar"},
        {"number", "ja", "nicht als double lesbar"},
        {"bool", "ja", "nicht als bool lesbar"},
        {"timestamp", "millis", "nicht als DateTime lesbar"},
        {"map", "list", "nicht als Map<String, dynamic> lesbar"},
        {"list", "map", "nicht als List<dynamic> lesbar"},
        {"list", "null", "nicht als List<dynamic> lesbar"},
    };
    for (const StrictCase& c : refused) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.key);
        try {
            readers.at(c.name)(d, QString::fromLatin1(c.key));
            ADD_FAILURE() << "accepted";
        } catch (const VeylFieldError& e) {
            EXPECT_EQ(e.key(), QString::fromLatin1(c.key));
            EXPECT_EQ(e.problem(), QString::fromUtf8(c.problem));
            EXPECT_EQ(e.path(), QStringLiteral("tenants/t1/kunden"));
            const QString key = QString::fromLatin1(c.key);
            EXPECT_EQ(e.found().has_value(), d.has(key) && !d.data().value(key).isNull());
        }
    }
}

TEST(VeylDocumentTest, first_of_takes_the_first_readable_key)
{
    const VeylDocument d = doc({{"zugnummer", " "}, {"zugNr", "ICE 1"}});
    EXPECT_EQ(d.firstOf({"zugnummer", "zugNr"}, &VeylDocument::string), QStringLiteral("ICE 1"));
    EXPECT_EQ(d.firstOf({"a", "b"}, &VeylDocument::string), std::nullopt);
}

TEST(VeylDocumentTest, texts)
{
    EXPECT_EQ(VeylDocument::germanDate(DateTime::local(2026, 3, 5, 23, 59)), QStringLiteral("05.03.2026"));
    EXPECT_EQ(VeylDocument::germanDate(DateTime::utc(812, 12, 24)), QStringLiteral("24.12.0812"));
    EXPECT_EQ(doc({{"a", 1}, {"b", 2}}).debugText(), QStringLiteral("VeylDocument(tenants/t1/kunden/k1, 2 Felder)"));
}

TEST(VeylRecordCodecTest, reads_and_writes_records)
{
    const VeylRecordCodec& codec = veylRecordCodec();
    const VeylRecord record = codec.read(doc({{"a", 1}}));
    EXPECT_EQ(record.id, QStringLiteral("k1"));
    EXPECT_EQ(record.data, (VeylMap{{"a", 1}}));
    EXPECT_EQ(codec.write(record), record.data);
    EXPECT_EQ(codec.idOf(record), QStringLiteral("k1"));
    EXPECT_EQ(codec.idOf(VeylRecord{QString(), {{"a", 1}}}), std::nullopt);
    EXPECT_EQ(record.debugText(), QStringLiteral("VeylRecord(k1, 1 Felder)"));
}

} // namespace
} // namespace veyl
