// Build step: reads the language files and writes the catalogue's C++ sources.
// Usage: veyl_l10n_gen <messages folder> <output folder>
#include "catalogue_source.h"
#include "code_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

bool readJson(const fs::path& path, Json& out, std::vector<std::string>& errors)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    try {
        out = Json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(path.string() + ": " + e.what());
        return false;
    }
    return true;
}

// Unchanged files keep their time stamp, so editing one text recompiles only
// the sources whose content changed.
bool writeIfChanged(const fs::path& path, const std::string& content)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream existing;
            existing << in.rdbuf();
            if (existing.str() == content)
                return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: veyl_l10n_gen <messages folder> <output folder>\n";
        return 2;
    }
    const fs::path messages = argv[1];
    const fs::path output = argv[2];
    std::vector<std::string> errors;

    Json keys;
    readJson(messages / "keys.json", keys, errors);
    std::map<std::string, Json> languages;
    for (const std::string& code : veyl::l10n_gen::kLanguageCodes) {
        const fs::path file = messages / (code + ".json");
        if (!fs::exists(file))
            continue;
        Json json;
        if (readJson(file, json, errors))
            languages[code] = std::move(json);
    }
    veyl::l10n_gen::Catalogue catalogue;
    if (errors.empty())
        catalogue = veyl::l10n_gen::readCatalogue(keys, languages, errors);
    if (!errors.empty()) {
        for (const std::string& error : errors)
            std::cerr << "veyl_l10n_gen: " << error << "\n";
        std::cerr << "veyl_l10n_gen: " << errors.size() << " error(s); nothing written\n";
        return 1;
    }

    std::error_code ec;
    fs::create_directories(output, ec);
    for (const auto& [name, content] : veyl::l10n_gen::writeCatalogueSources(catalogue)) {
        if (!writeIfChanged(output / name, content)) {
            std::cerr << "veyl_l10n_gen: cannot write " << (output / name).string() << "\n";
            return 1;
        }
    }
    for (const std::string& line : veyl::l10n_gen::coverageReport(catalogue))
        std::cout << "veyl_l10n_gen: " << line << "\n";
    return 0;
}
