#pragma once

#include "catalogue_source.h"

#include <map>
#include <string>

namespace veyl::l10n_gen {

// The number of sources the member definitions are spread over, so that the
// build compiles them in parallel; the build lists exactly these files.
constexpr int kMemberSourceCount = 8;

// Writes the catalogue's C++ sources: the header with the interface and the
// seven language classes, the member definitions, the key table and one data
// source per language. Answers file name → content.
std::map<std::string, std::string> writeCatalogueSources(const Catalogue& catalogue);

// The UTF-16 length of a UTF-8 text, as the generated pools count it.
std::size_t utf16Length(const std::string& utf8);

} // namespace veyl::l10n_gen
