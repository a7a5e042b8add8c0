#include "catalogue_source.h"
#include "code_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veyl::l10n_gen {
namespace {

using Json = nlohmann::ordered_json;

const Json kKeys = Json::parse(R"({
  "plain": {},
  "greeting": {"params": [{"name": "name", "type": "text"}]},
  "nights": {"params": [{"name": "count", "type": "int"}, {"name": "total", "type": "text"}]},
  "status": {"params": [{"name": "value", "type": "any"}]},
  "omitted": {"params": [{"name": "count", "type": "int", "format": "grouped"}]}
})");

Json german()
{
    return Json::parse(R"({
      "plain": "Speichern",
      "greeting": "Hallo {name}",
      "nights": {"plural": "count", "forms": {"zero": "keine Nacht", "one": "1 Nacht, {total}", "other": "{count} Nächte, {total}"}},
      "status": {"select": "value", "cases": {"true": "Ja", "other": "{value}"}},
      "omitted": "… {count} Zeichen"
    })");
}

Json english()
{
    Json en = german();
    en["plain"] = "Save";
    en["greeting"] = "Hello {name}";
    return en;
}

std::vector<std::string> read(const Json& keys, const Json& de, const Json& en, Catalogue* out = nullptr,
                              const Json& fr = Json())
{
    std::vector<std::string> errors;
    std::map<std::string, Json> files{{"de", de}, {"en", en}};
    if (!fr.is_null())
        files["fr"] = fr;
    Catalogue catalogue = readCatalogue(keys, files, errors);
    if (out)
        *out = std::move(catalogue);
    return errors;
}

bool mentions(const std::vector<std::string>& errors, const std::string& part)
{
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

TEST(GeneratorValidationTest, a_complete_catalogue_reads_without_errors)
{
    Catalogue catalogue;
    const auto errors = read(kKeys, german(), english(), &catalogue);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(catalogue.keys.size(), 5u);
    ASSERT_EQ(catalogue.languages.size(), 7u);
    EXPECT_TRUE(catalogue.keys[4].params[0].grouped);
    const Message& nights = catalogue.languages[0].messages[2];
    EXPECT_EQ(nights.kind, MessageKind::Plural);
    EXPECT_EQ(nights.selector, 0);
    ASSERT_EQ(nights.variants.size(), 3u);
    EXPECT_EQ(nights.variants[2].label, "other");
    ASSERT_EQ(nights.variants[2].pieces.size(), 3u); // {count}, " Nächte, ", {total}
}

struct RefusalCase {
    const char* name;
    const char* key;
    Json german;
    const char* expectedError;
};

const std::vector<RefusalCase> kRefusalCases = {
    {"undeclared_placeholder", "greeting", "Hallo {nmae}", "placeholder {nmae} is not a declared parameter"},
    {"plural_without_other", "nights",
     Json::parse(R"({"plural": "count", "forms": {"one": "1 Nacht"}})"), "has no \"other\" form"},
    {"select_without_other", "status",
     Json::parse(R"({"select": "value", "cases": {"true": "Ja"}})"), "has no \"other\" case"},
    {"plural_counting_a_text", "nights",
     Json::parse(R"({"plural": "total", "forms": {"other": "x"}})"), "the count of a plural must be a whole number"},
    {"plural_on_undeclared_parameter", "nights",
     Json::parse(R"({"plural": "n", "forms": {"other": "x"}})"), "plural on undeclared parameter \"n\""},
    {"unknown_plural_form", "nights",
     Json::parse(R"({"plural": "count", "forms": {"several": "x", "other": "y"}})"), "unknown plural form \"several\""},
    {"placeholder_in_a_form", "nights",
     Json::parse(R"({"plural": "count", "forms": {"other": "{cnt} Nächte"}})"), "placeholder {cnt}"},
    {"lone_opening_brace", "plain", "Speichern {", "a \"{\" without \"}\""},
    {"lone_closing_brace", "plain", "Speichern }", "a \"}\" without \"{\""},
    {"neither_text_nor_message", "plain", 5, "expected a text, a plural or a select"},
};

TEST(GeneratorValidationTest, refuses_broken_messages)
{
    for (const RefusalCase& c : kRefusalCases) {
        Json de = german();
        de[c.key] = c.german;
        const auto errors = read(kKeys, de, english());
        EXPECT_TRUE(mentions(errors, c.expectedError)) << c.name << ": "
                                                       << (errors.empty() ? "no error" : errors.front());
    }
}

TEST(GeneratorValidationTest, requires_german_and_english_for_every_key)
{
    Json en = english();
    en.erase("plain");
    EXPECT_TRUE(mentions(read(kKeys, german(), en), "en.json: no text for plain"));
    EXPECT_TRUE(mentions(read(kKeys, german(), Json()), "en.json: missing"));

    Json de = german();
    de["unknownKey"] = "x";
    EXPECT_TRUE(mentions(read(kKeys, de, english()), "unknownKey is not a declared key"));
}

TEST(GeneratorValidationTest, refuses_unusable_declarations)
{
    Json keys = kKeys;
    keys["delete"] = Json::object();
    keys["Upper"] = Json::object();
    keys["twice"] = Json::parse(R"({"params": [{"name": "a", "type": "text"}, {"name": "a", "type": "int"}]})");
    keys["badType"] = Json::parse(R"({"params": [{"name": "a", "type": "date"}]})");
    keys["badFormat"] = Json::parse(R"({"params": [{"name": "a", "type": "text", "format": "grouped"}]})");
    const auto errors = read(keys, german(), english());
    EXPECT_TRUE(mentions(errors, "keys.json: delete: not a usable key name"));
    EXPECT_TRUE(mentions(errors, "keys.json: Upper: not a usable key name"));
    EXPECT_TRUE(mentions(errors, "parameter a is declared twice"));
    EXPECT_TRUE(mentions(errors, "unknown type \"date\""));
    EXPECT_TRUE(mentions(errors, "only a whole number can have the format \"grouped\""));
}

TEST(GeneratorValidationTest, other_languages_fall_back_to_german_key_by_key)
{
    Catalogue catalogue;
    const Json fr = Json::parse(R"({"plain": "Enregistrer"})");
    const auto errors = read(kKeys, german(), english(), &catalogue, fr);
    ASSERT_TRUE(errors.empty());
    const Language& french = catalogue.languages[2];
    EXPECT_EQ(french.code, "fr");
    EXPECT_TRUE(french.ownText[0]);
    EXPECT_EQ(french.messages[0].variants[0].pieces[0].literal, "Enregistrer");
    EXPECT_FALSE(french.ownText[1]);
    EXPECT_EQ(french.messages[1].variants[0].pieces[0].literal, "Hallo ");
    const auto report = coverageReport(catalogue);
    ASSERT_EQ(report.size(), 7u);
    EXPECT_EQ(report[0], "de: 5 of 5 keys");
    EXPECT_EQ(report[2], "fr: 1 of 5 keys, 4 shown in German");
}

TEST(GeneratorValidationTest, writes_texts_as_escaped_utf16_literals)
{
    Catalogue catalogue;
    Json de = german();
    de["plain"] = "„Sägen“ \"x\" \\ ? 🚂\nEnde";
    ASSERT_TRUE(read(kKeys, de, english(), &catalogue).empty());
    const auto files = writeCatalogueSources(catalogue);
    EXPECT_EQ(files.size(), 2u + std::size_t(kMemberSourceCount) + 7u);
    const std::string& source = files.at("veyl_localizations_de.cpp");
    EXPECT_NE(source.find(R"(\u201ES\u00E4gen\u201C \"x\" \\ \? \U0001F682\nEnde)"), std::string::npos);
    EXPECT_EQ(utf16Length("„Sägen“ \"x\" \\ ? 🚂\nEnde"), 23u);
    // Languages without any text of their own share the German table.
    EXPECT_NE(files.at("veyl_localizations_nl.cpp").find("germanTable"), std::string::npos);
    EXPECT_EQ(files.at("veyl_localizations_nl.cpp").find("kPool"), std::string::npos);
    const std::string& header = files.at("veyl_localizations.h");
    EXPECT_NE(header.find("QString nights(qint64 count, const QString& total) const;"), std::string::npos);
    EXPECT_NE(header.find("QString status(const l10n::MessageValue& value) const;"), std::string::npos);
    EXPECT_NE(header.find("class VeylLocalizationsCs final : public VeylLocalizations"), std::string::npos);
}

} // namespace
} // namespace veyl::l10n_gen
