#include "value/veyl_value_texts.h"

#include "value/veyl_value.h"

namespace veyl {

QStringList veylTextItems(const VeylValue& value)
{
    QStringList texts;
    if (value.isList())
        for (const VeylValue& item : value.toList())
            if (item.isText())
                texts.append(item.toText());
    return texts;
}

} // namespace veyl
