#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

// The message catalogue as its language files describe it: the declared keys
// with their parameters, and per language the parsed texts. Reading validates
// everything the generated code relies on, so that a mistake in a language
// file stops the build with a message instead of showing a broken text.
namespace veyl::l10n_gen {

enum class ParamType { Text, WholeNumber, AnyValue };

struct Param {
    std::string name;
    ParamType type = ParamType::Text;
    bool grouped = false; // whole number written with the locale's digit grouping
};

struct KeyDecl {
    std::string name;
    std::vector<Param> params;
};

struct Piece {
    std::string literal; // UTF-8; empty for a parameter
    int param = -1;      // parameter position, or -1 for a literal
};

struct Variant {
    std::string label; // form or case name; empty for a plain text
    std::vector<Piece> pieces;
};

enum class MessageKind { Text, Plural, Select };

struct Message {
    MessageKind kind = MessageKind::Text;
    int selector = -1;
    std::vector<Variant> variants;
};

struct Language {
    std::string code;
    std::vector<Message> messages;  // one per key, in key order
    std::vector<bool> ownText;      // false where the German text stands in
};

struct Catalogue {
    std::vector<KeyDecl> keys;
    std::vector<Language> languages; // in the order of kLanguageCodes
};

// The catalogue's languages; German and English are required, the others fall
// back to German key by key until their texts are written.
inline const std::vector<std::string> kLanguageCodes = {"de", "en", "fr", "nl", "pl", "cs", "da"};
inline const std::vector<std::string> kRequiredLanguages = {"de", "en"};

// Reads the key declarations and the language files (absent languages have a
// null value). Every problem found is appended to `errors`; the catalogue is
// usable only when `errors` stayed empty.
Catalogue readCatalogue(const nlohmann::ordered_json& keys,
                        const std::map<std::string, nlohmann::ordered_json>& languageFiles,
                        std::vector<std::string>& errors);

// Parses one text with {name} placeholders against the declared parameters.
std::vector<Piece> parseText(const std::string& text, const std::vector<Param>& params,
                             const std::string& where, std::vector<std::string>& errors);

// One line per language: how many keys have their own text.
std::vector<std::string> coverageReport(const Catalogue& catalogue);

} // namespace veyl::l10n_gen
