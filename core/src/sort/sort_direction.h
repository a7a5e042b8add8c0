#pragma once

namespace veyl {

// The direction of a table's sort.
enum class VeylSortDirection { ascending, descending };

} // namespace veyl
