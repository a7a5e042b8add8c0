#include "catalogue_source.h"

#include <algorithm>
#include <regex>
#include <set>

namespace veyl::l10n_gen {

namespace {

using Json = nlohmann::ordered_json;

const std::set<std::string> kPluralForms = {"zero", "one", "two", "few", "many", "other"};

// Names that cannot become C++ members or parameters, and the catalogue's own
// members.
const std::set<std::string> kReservedNames = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
    // members of the catalogue class itself
    "localeCode", "delegate", "keyCount", "renderByIndex", "render", "args",
    "VeylLocalizations"};

bool isIdentifier(const std::string& name)
{
    static const std::regex pattern("[a-z][A-Za-z0-9]*");
    return std::regex_match(name, pattern);
}

int paramIndex(const std::vector<Param>& params, const std::string& name)
{
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].name == name)
            return int(i);
    }
    return -1;
}

std::vector<KeyDecl> readKeys(const Json& keys, std::vector<std::string>& errors)
{
    std::vector<KeyDecl> out;
    if (!keys.is_object()) {
        errors.push_back("keys.json: expected an object of keys");
        return out;
    }
    for (const auto& [name, decl] : keys.items()) {
        const std::string where = "keys.json: " + name;
        if (!isIdentifier(name) || kReservedNames.count(name)) {
            errors.push_back(where + ": not a usable key name (lower camel case, letters and digits)");
            continue;
        }
        KeyDecl key{name, {}};
        if (!decl.is_object()) {
            errors.push_back(where + ": expected an object");
            continue;
        }
        for (const auto& [field, value] : decl.items()) {
            if (field != "params")
                errors.push_back(where + ": unknown field \"" + field + "\"");
        }
        if (decl.contains("params")) {
            const Json& params = decl["params"];
            if (!params.is_array()) {
                errors.push_back(where + ": \"params\" must be a list");
                continue;
            }
            for (const Json& p : params) {
                if (!p.is_object() || !p.contains("name") || !p["name"].is_string()
                    || !p.contains("type") || !p["type"].is_string()) {
                    errors.push_back(where + ": every parameter needs a name and a type");
                    continue;
                }
                Param param;
                param.name = p["name"].get<std::string>();
                const std::string type = p["type"].get<std::string>();
                if (type == "text") param.type = ParamType::Text;
                else if (type == "int") param.type = ParamType::WholeNumber;
                else if (type == "any") param.type = ParamType::AnyValue;
                else errors.push_back(where + ": parameter " + param.name + " has unknown type \"" + type + "\"");
                for (const auto& [field, value] : p.items()) {
                    if (field != "name" && field != "type" && field != "format")
                        errors.push_back(where + ": parameter " + param.name + " has unknown field \"" + field + "\"");
                }
                if (p.contains("format")) {
                    if (p["format"] != "grouped" || param.type != ParamType::WholeNumber)
                        errors.push_back(where + ": only a whole number can have the format \"grouped\"");
                    else
                        param.grouped = true;
                }
                if (!isIdentifier(param.name) || kReservedNames.count(param.name))
                    errors.push_back(where + ": parameter name \"" + param.name + "\" is not usable");
                else if (paramIndex(key.params, param.name) >= 0)
                    errors.push_back(where + ": parameter " + param.name + " is declared twice");
                key.params.push_back(param);
            }
        }
        out.push_back(std::move(key));
    }
    return out;
}

std::vector<Variant> readVariants(const Json& variants, const KeyDecl& key,
                                  const std::string& where, bool pluralForms,
                                  std::vector<std::string>& errors)
{
    std::vector<Variant> out;
    if (!variants.is_object() || variants.empty()) {
        errors.push_back(where + ": expected an object of " + (pluralForms ? "forms" : "cases"));
        return out;
    }
    bool hasOther = false;
    for (const auto& [label, text] : variants.items()) {
        if (pluralForms && !kPluralForms.count(label))
            errors.push_back(where + ": unknown plural form \"" + label + "\"");
        if (label.empty())
            errors.push_back(where + ": a case needs a name");
        if (!text.is_string()) {
            errors.push_back(where + "." + label + ": expected a text");
            continue;
        }
        hasOther = hasOther || label == "other";
        out.push_back({label, parseText(text.get<std::string>(), key.params, where + "." + label, errors)});
    }
    if (!hasOther)
        errors.push_back(where + ": has no \"other\" " + (pluralForms ? "form" : "case"));
    if (out.size() > 16)
        errors.push_back(where + ": more than 16 forms or cases");
    return out;
}

Message readMessage(const Json& value, const KeyDecl& key, const std::string& where,
                    std::vector<std::string>& errors)
{
    Message message;
    if (value.is_string()) {
        message.variants.push_back({"", parseText(value.get<std::string>(), key.params, where, errors)});
        return message;
    }
    if (!value.is_object()) {
        errors.push_back(where + ": expected a text, a plural or a select");
        return message;
    }
    const bool plural = value.contains("plural");
    const bool select = value.contains("select");
    if (plural == select) {
        errors.push_back(where + ": expected exactly one of \"plural\" and \"select\"");
        return message;
    }
    const char* selectorField = plural ? "plural" : "select";
    const char* variantsField = plural ? "forms" : "cases";
    for (const auto& [field, v] : value.items()) {
        if (field != selectorField && field != variantsField)
            errors.push_back(where + ": unknown field \"" + field + "\"");
    }
    message.kind = plural ? MessageKind::Plural : MessageKind::Select;
    const Json& selector = value[selectorField];
    if (!selector.is_string()) {
        errors.push_back(where + ": \"" + selectorField + "\" must name a parameter");
        return message;
    }
    message.selector = paramIndex(key.params, selector.get<std::string>());
    if (message.selector < 0) {
        errors.push_back(where + ": " + selectorField + " on undeclared parameter \""
                         + selector.get<std::string>() + "\"");
    } else if (plural && key.params[std::size_t(message.selector)].type != ParamType::WholeNumber) {
        errors.push_back(where + ": the count of a plural must be a whole number");
    } else if (select && key.params[std::size_t(message.selector)].type == ParamType::WholeNumber) {
        errors.push_back(where + ": a select chooses by a text or value, not a whole number");
    }
    if (!value.contains(variantsField)) {
        errors.push_back(where + ": missing \"" + variantsField + "\"");
        return message;
    }
    message.variants = readVariants(value[variantsField], key, where, plural, errors);
    return message;
}

} // namespace

std::vector<Piece> parseText(const std::string& text, const std::vector<Param>& params,
                             const std::string& where, std::vector<std::string>& errors)
{
    std::vector<Piece> pieces;
    std::string literal;
    const auto flush = [&] {
        if (!literal.empty()) {
            pieces.push_back({literal, -1});
            literal.clear();
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            errors.push_back(where + ": a \"}\" without \"{\"");
            continue;
        }
        if (c != '{') {
            literal += c;
            continue;
        }
        const std::size_t end = text.find('}', i + 1);
        if (end == std::string::npos) {
            errors.push_back(where + ": a \"{\" without \"}\"");
            break;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        const int index = paramIndex(params, name);
        if (index < 0) {
            errors.push_back(where + ": placeholder {" + name + "} is not a declared parameter");
        } else {
            flush();
            pieces.push_back({"", index});
        }
        i = end;
    }
    flush();
    return pieces;
}

Catalogue readCatalogue(const Json& keys, const std::map<std::string, Json>& languageFiles,
                        std::vector<std::string>& errors)
{
    Catalogue catalogue;
    catalogue.keys = readKeys(keys, errors);
    std::map<std::string, std::size_t> keyIndex;
    for (std::size_t i = 0; i < catalogue.keys.size(); ++i)
        keyIndex[catalogue.keys[i].name] = i;

    for (const std::string& code : kLanguageCodes) {
        Language language;
        language.code = code;
        language.messages.resize(catalogue.keys.size());
        language.ownText.assign(catalogue.keys.size(), false);
        const auto file = languageFiles.find(code);
        const bool required = std::count(kRequiredLanguages.begin(), kRequiredLanguages.end(), code) > 0;
        if (file == languageFiles.end() || file->second.is_null()) {
            if (required)
                errors.push_back(code + ".json: missing");
        } else if (!file->second.is_object()) {
            errors.push_back(code + ".json: expected an object of keys");
        } else {
            for (const auto& [name, value] : file->second.items()) {
                const auto it = keyIndex.find(name);
                if (it == keyIndex.end()) {
                    errors.push_back(code + ".json: " + name + " is not a declared key");
                    continue;
                }
                language.messages[it->second] =
                    readMessage(value, catalogue.keys[it->second], code + ".json: " + name, errors);
                language.ownText[it->second] = true;
            }
        }
        for (std::size_t i = 0; i < catalogue.keys.size(); ++i) {
            if (language.ownText[i])
                continue;
            if (required && file != languageFiles.end() && !file->second.is_null())
                errors.push_back(code + ".json: no text for " + catalogue.keys[i].name);
            else if (code != "de" && !catalogue.languages.empty())
                language.messages[i] = catalogue.languages.front().messages[i]; // German stands in
        }
        catalogue.languages.push_back(std::move(language));
    }
    return catalogue;
}

std::vector<std::string> coverageReport(const Catalogue& catalogue)
{
    std::vector<std::string> lines;
    for (const Language& language : catalogue.languages) {
        const auto own = std::count(language.ownText.begin(), language.ownText.end(), true);
        std::string line = language.code + ": " + std::to_string(own) + " of "
            + std::to_string(catalogue.keys.size()) + " keys";
        if (std::size_t(own) < catalogue.keys.size())
            line += ", " + std::to_string(catalogue.keys.size() - std::size_t(own)) + " shown in German";
        lines.push_back(line);
    }
    return lines;
}

} // namespace veyl::l10n_gen
