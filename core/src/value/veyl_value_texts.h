#pragma once

#include <QStringList>

namespace veyl {

class VeylValue;

// The items of a list that are texts, exactly as stored and in order; empty
// for anything that is not a list. For lists of ids, where a trimmed or
// converted item must not pass for another.
QStringList veylTextItems(const VeylValue& value);

} // namespace veyl
