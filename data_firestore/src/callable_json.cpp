#include "callable_json.h"

#include "errors/errors.h"
#include "json/veyl_json.h"

namespace veyl {

void requireCallableJson(const VeylValue& value)
{
    if (const VeylValue* unwritable = VeylJson::firstUnwritable(value))
        throw ArgumentError(QStringLiteral("Nur JSON-Werte gehen an eine Server-Funktion: ")
                                + unwritable->textForm().value_or(QStringLiteral("null")),
                            QStringLiteral("payload"));
}

VeylMap callableCopy(const VeylMap& payload)
{
    for (const auto& [key, value] : payload)
        requireCallableJson(value);
    return VeylJson::parseObject(VeylJson::toUtf8(payload));
}

} // namespace veyl
