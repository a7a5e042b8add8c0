#include "callable_json.h"

#include "errors/errors.h"

#include <cmath>
#include <limits>

namespace veyl {

nlohmann::ordered_json callableJson(const VeylValue& value)
{
    using Kind = VeylValue::Kind;
    switch (value.kind()) {
    case Kind::Null:
        return nullptr;
    case Kind::Bool:
        return value.toBool();
    case Kind::Int:
        return value.toInt();
    case Kind::Double:
        if (!std::isfinite(value.toDouble()))
            break;
        return value.toDouble();
    case Kind::Text:
        return value.toText().toStdString();
    case Kind::List: {
        auto out = nlohmann::ordered_json::array();
        for (const VeylValue& element : value.toList())
            out.push_back(callableJson(element));
        return out;
    }
    case Kind::Map: {
        auto out = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value.toMap())
            out[key.toStdString()] = callableJson(element);
        return out;
    }
    default:
        break;
    }
    throw ArgumentError(QStringLiteral("Nur JSON-Werte gehen an eine Server-Funktion: ")
                            + value.textForm().value_or(QStringLiteral("null")),
                        QStringLiteral("payload"));
}

VeylValue callableValueOf(const nlohmann::ordered_json& json)
{
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
        return qint64(json.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
        const auto u = json.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return qint64(u);
        return double(u);
    }
    case nlohmann::json::value_t::number_float:
        return json.get<double>();
    case nlohmann::json::value_t::string:
        return QString::fromStdString(json.get<std::string>());
    case nlohmann::json::value_t::array: {
        VeylList out;
        out.reserve(json.size());
        for (const auto& element : json)
            out.push_back(callableValueOf(element));
        return out;
    }
    case nlohmann::json::value_t::object:
        return callableMapOf(json);
    default:
        return nullptr;
    }
}

VeylMap callableMapOf(const nlohmann::ordered_json& object)
{
    VeylMap out;
    if (!object.is_object())
        return out;
    out.reserve(qsizetype(object.size()));
    for (const auto& [key, element] : object.items())
        out.insert(QString::fromStdString(key), callableValueOf(element));
    return out;
}

} // namespace veyl
