#include "code_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <unordered_map>

namespace veyl::l10n_gen {

namespace {

const std::map<std::string, std::string> kClassSuffix = {
    {"de", "De"}, {"en", "En"}, {"fr", "Fr"}, {"nl", "Nl"}, {"pl", "Pl"}, {"cs", "Cs"}, {"da", "Da"}};

const char* languageName(const std::string& code)
{
    if (code == "de") return "German";
    if (code == "en") return "English";
    if (code == "fr") return "French";
    if (code == "nl") return "Dutch";
    if (code == "pl") return "Polish";
    if (code == "cs") return "Czech";
    return "Danish";
}

// Code points of a UTF-8 text; the language files are checked UTF-8 by the
// JSON reader, so malformed sequences do not reach here.
std::vector<char32_t> codePoints(const std::string& utf8)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) { cp = c; }
        else if ((c >> 5) == 0x6) { cp = c & 0x1F; extra = 1; }
        else if ((c >> 4) == 0xE) { cp = c & 0x0F; extra = 2; }
        else { cp = c & 0x07; extra = 3; }
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

std::string paramType(const Param& param)
{
    switch (param.type) {
    case ParamType::Text: return "const QString& ";
    case ParamType::WholeNumber: return "qint64 ";
    case ParamType::AnyValue: return "const l10n::MessageValue& ";
    }
    return {};
}

std::string signature(const KeyDecl& key, bool withNames)
{
    std::string out = "(";
    for (std::size_t i = 0; i < key.params.size(); ++i) {
        if (i > 0) out += ", ";
        out += paramType(key.params[i]);
        if (withNames) out += key.params[i].name;
        else if (!out.empty() && out.back() == ' ') out.pop_back();
    }
    return out + ")";
}

// A pool of UTF-16 texts, each stored once, written as one char16_t literal.
class Pool {
public:
    std::pair<std::uint32_t, std::uint32_t> add(const std::string& utf8)
    {
        const auto found = m_offsets.find(utf8);
        const std::uint32_t length = std::uint32_t(utf16Length(utf8));
        if (found != m_offsets.end())
            return {found->second, length};
        const std::uint32_t offset = std::uint32_t(m_length);
        m_offsets.emplace(utf8, offset);
        m_texts.push_back(utf8);
        m_length += length;
        return {offset, length};
    }

    std::string literal() const
    {
        std::string out;
        std::string line;
        int lineUnits = 0;
        const auto breakLine = [&] {
            out += "    u\"" + line + "\"\n";
            line.clear();
            lineUnits = 0;
        };
        for (const std::string& text : m_texts) {
            for (const char32_t cp : codePoints(text)) {
                if (cp == '\\') line += "\\\\";
                else if (cp == '"') line += "\\\"";
                else if (cp == '\n') line += "\\n";
                else if (cp == '?') line += "\\?";
                else if (cp >= 0x20 && cp < 0x7F) line += char(cp);
                else {
                    char buf[16];
                    if (cp > 0xFFFF) std::snprintf(buf, sizeof buf, "\\U%08X", unsigned(cp));
                    else std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(cp));
                    line += buf;
                }
                if (++lineUnits >= 72) breakLine();
            }
        }
        if (lineUnits > 0 || out.empty()) breakLine();
        return out;
    }

private:
    std::unordered_map<std::string, std::uint32_t> m_offsets;
    std::vector<std::string> m_texts;
    std::size_t m_length = 0;
};

const char* kGeneratedNote = "// Generated from l10n/messages by veyl_l10n_gen. Do not edit.\n";

std::string writeHeader(const Catalogue& catalogue)
{
    std::ostringstream h;
    h << kGeneratedNote
      << "#pragma once\n\n"
         "#include \"veyl_l10n/message_runtime.h\"\n"
         "#include \"veyl_l10n/veyl_localizations_lookup.h\"\n\n"
         "#include <QString>\n\n"
         "#include <span>\n\n"
         "namespace veyl {\n\n"
         "// The user-visible texts of the newer screens: one member per key, answering\n"
         "// the text of this catalogue's language with the parameters put in.\n"
         "// Immutable; the language classes below only choose the table of texts.\n"
         "class VeylLocalizations {\n"
         "public:\n"
         "    static constexpr int keyCount = " << catalogue.keys.size() << ";\n\n"
         "    // The one delegate through which the application installs a catalogue.\n"
         "    static const VeylLocalizationsDelegate delegate;\n\n"
         "    virtual ~VeylLocalizations() = default;\n\n"
         "    // \"de\", \"en\", \"fr\", \"nl\", \"pl\", \"cs\" or \"da\" as made by the look-up;\n"
         "    // plural choice and number grouping follow it.\n"
         "    const QString& localeCode() const { return m_localeCode; }\n\n"
         "    // The message at `index` of catalogueKeys(), for tools that walk the whole\n"
         "    // catalogue; arguments in declaration order.\n"
         "    QString renderByIndex(int index, std::span<const l10n::MessageArg> args) const;\n\n";
    for (const KeyDecl& key : catalogue.keys)
        h << "    QString " << key.name << signature(key, true) << " const;\n";
    h << "\nprotected:\n"
         "    VeylLocalizations(const l10n::LanguageTable& table, const QString& localeCode);\n\n"
         "private:\n"
         "    QString render(int index, std::span<const l10n::MessageArg> args) const;\n\n"
         "    const l10n::LanguageTable* m_table;\n"
         "    QString m_localeCode;\n"
         "};\n\n";
    for (const Language& language : catalogue.languages) {
        const std::string name = "VeylLocalizations" + kClassSuffix.at(language.code);
        h << "// The " << languageName(language.code) << " texts.\n"
          << "class " << name << " final : public VeylLocalizations {\n"
          << "public:\n"
          << "    explicit " << name << "(const QString& localeCode = QStringLiteral(\""
          << language.code << "\"));\n"
          << "};\n\n";
    }
    h << "} // namespace veyl\n";
    return h.str();
}

std::string writeMembers(const Catalogue& catalogue, int chunk)
{
    std::ostringstream c;
    c << kGeneratedNote << "#include \"veyl_localizations.h\"\n\nnamespace veyl {\n";
    const std::size_t count = catalogue.keys.size();
    const std::size_t begin = count * std::size_t(chunk) / kMemberSourceCount;
    const std::size_t end = count * std::size_t(chunk + 1) / kMemberSourceCount;
    for (std::size_t i = begin; i < end; ++i) {
        const KeyDecl& key = catalogue.keys[i];
        c << "\nQString VeylLocalizations::" << key.name << signature(key, true) << " const\n{\n";
        if (key.params.empty()) {
            c << "    return render(" << i << ", {});\n}\n";
            continue;
        }
        c << "    const l10n::MessageArg args[] = {";
        for (std::size_t p = 0; p < key.params.size(); ++p) {
            const Param& param = key.params[p];
            if (p > 0) c << ", ";
            switch (param.type) {
            case ParamType::Text: c << "l10n::MessageArg::fromText(" << param.name << ")"; break;
            case ParamType::AnyValue: c << "l10n::MessageArg::fromValue(" << param.name << ")"; break;
            case ParamType::WholeNumber:
                c << (param.grouped ? "l10n::MessageArg::fromGroupedNumber(" : "l10n::MessageArg::fromNumber(")
                  << param.name << ")";
                break;
            }
        }
        c << "};\n    return render(" << i << ", args);\n}\n";
    }
    c << "\n} // namespace veyl\n";
    return c.str();
}

std::string writeKeyTable(const Catalogue& catalogue)
{
    std::ostringstream c;
    c << kGeneratedNote
      << "#include \"veyl_localizations.h\"\n\n"
         "namespace veyl::l10n {\n\nnamespace {\n\n"
         "constexpr ParamKind kParams[] = {\n";
    std::vector<std::size_t> offsets;
    std::size_t total = 0;
    for (const KeyDecl& key : catalogue.keys) {
        offsets.push_back(total);
        for (const Param& p : key.params) {
            c << "    ParamKind::"
              << (p.type == ParamType::Text ? "Text"
                  : p.type == ParamType::WholeNumber ? (p.grouped ? "GroupedNumber" : "WholeNumber")
                                                     : "AnyValue")
              << ", // " << key.name << "." << p.name << "\n";
            ++total;
        }
    }
    c << "    ParamKind::Text, // end\n};\n\n"
         "constexpr KeyInfo kKeys[] = {\n";
    for (std::size_t i = 0; i < catalogue.keys.size(); ++i) {
        c << "    {\"" << catalogue.keys[i].name << "\", kParams + " << offsets[i] << ", "
          << catalogue.keys[i].params.size() << "},\n";
    }
    c << "};\n\n} // namespace\n\n"
         "std::span<const KeyInfo> catalogueKeys()\n{\n    return kKeys;\n}\n\n"
         "} // namespace veyl::l10n\n";
    return c.str();
}

// A language without any text of its own shares the German table instead of
// repeating it.
std::string writeFallbackLanguage(const Language& language)
{
    const std::string name = "VeylLocalizations" + kClassSuffix.at(language.code);
    std::ostringstream c;
    c << kGeneratedNote
      << "#include \"veyl_localizations.h\"\n\n"
         "#include \"veyl_l10n/language_table.h\"\n\n"
         "namespace veyl {\n\n"
         "namespace l10n::detail {\nextern const LanguageTable germanTable;\n} // namespace l10n::detail\n\n"
         "// No " << languageName(language.code) << " texts yet: every key shows its German text.\n"
      << name << "::" << name << "(const QString& localeCode)\n"
         "    : VeylLocalizations(l10n::detail::germanTable, localeCode)\n{\n}\n\n"
         "} // namespace veyl\n";
    return c.str();
}

std::string writeLanguage(const Catalogue& catalogue, const Language& language)
{
    if (language.code != "de"
        && std::find(language.ownText.begin(), language.ownText.end(), true) == language.ownText.end())
        return writeFallbackLanguage(language);
    Pool pool;
    std::ostringstream pieces;
    std::ostringstream variants;
    std::ostringstream messages;
    std::size_t pieceCount = 0;
    std::size_t variantCount = 0;
    for (std::size_t i = 0; i < language.messages.size(); ++i) {
        const Message& message = language.messages[i];
        messages << "    {" << variantCount << ", " << message.variants.size() << ", l10n::MessageKind::"
                 << (message.kind == MessageKind::Text ? "Text"
                     : message.kind == MessageKind::Plural ? "Plural" : "Select")
                 << ", " << message.selector << "}, // " << catalogue.keys[i].name << "\n";
        for (const Variant& variant : message.variants) {
            const auto label = pool.add(variant.label);
            variants << "    {" << label.first << ", " << label.second << ", " << pieceCount << ", "
                     << variant.pieces.size() << "},\n";
            ++variantCount;
            for (const Piece& piece : variant.pieces) {
                if (piece.param >= 0) {
                    pieces << "    {0, 0, " << piece.param << "},\n";
                } else {
                    const auto text = pool.add(piece.literal);
                    pieces << "    {" << text.first << ", " << text.second << ", -1},\n";
                }
                ++pieceCount;
            }
        }
    }
    const std::string name = "VeylLocalizations" + kClassSuffix.at(language.code);
    std::ostringstream c;
    c << kGeneratedNote
      << "#include \"veyl_localizations.h\"\n\n"
         "#include \"veyl_l10n/language_table.h\"\n\n"
         "namespace veyl {\n\nnamespace {\n\n"
         "constexpr char16_t kPool[] =\n" << pool.literal() << ";\n\n"
         "constexpr l10n::MessagePiece kPieces[] = {\n" << pieces.str() << "    {0, 0, -1}, // end\n};\n\n"
         "constexpr l10n::MessageVariant kVariants[] = {\n" << variants.str() << "    {0, 0, 0, 0}, // end\n};\n\n"
         "constexpr l10n::MessageEntry kMessages[] = {\n" << messages.str() << "    {0, 0, l10n::MessageKind::Text, -1}, // end\n};\n\n"
         "constexpr l10n::LanguageTable kTable = {kPool, kPieces, kVariants, kMessages, "
      << language.messages.size() << "};\n\n"
         "} // namespace\n\n";
    if (language.code == "de") {
        c << "namespace l10n::detail {\n"
             "extern const LanguageTable germanTable;\n"
             "const LanguageTable germanTable = kTable;\n"
             "} // namespace l10n::detail\n\n";
    }
    c
      << name << "::" << name << "(const QString& localeCode)\n"
         "    : VeylLocalizations(kTable, localeCode)\n{\n}\n\n"
         "} // namespace veyl\n";
    return c.str();
}

} // namespace

std::size_t utf16Length(const std::string& utf8)
{
    std::size_t length = 0;
    for (const char32_t cp : codePoints(utf8))
        length += cp > 0xFFFF ? 2 : 1;
    return length;
}

std::map<std::string, std::string> writeCatalogueSources(const Catalogue& catalogue)
{
    std::map<std::string, std::string> files;
    files["veyl_localizations.h"] = writeHeader(catalogue);
    for (int chunk = 0; chunk < kMemberSourceCount; ++chunk)
        files["veyl_localizations_members_" + std::to_string(chunk) + ".cpp"] = writeMembers(catalogue, chunk);
    files["veyl_localizations_keys.cpp"] = writeKeyTable(catalogue);
    for (const Language& language : catalogue.languages)
        files["veyl_localizations_" + language.code + ".cpp"] = writeLanguage(catalogue, language);
    return files;
}

} // namespace veyl::l10n_gen
