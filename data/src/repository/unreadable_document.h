#pragma once

#include <functional>

namespace veyl {

class VeylDocument;
class VeylFieldError;

// What a repository's caller does with a document its codec could not read
// and left out of a list: log it, count it, collect its id.
using UnreadableDocument = std::function<void(const VeylDocument&, const VeylFieldError&)>;

} // namespace veyl
