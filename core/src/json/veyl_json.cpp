#include "veyl_json.h"

// The only source file of the application that includes the JSON library:
// its header is large, and every value passes through here anyway.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace veyl::VeylJson {

namespace {

using Json = nlohmann::ordered_json;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Builds the value straight from the parser's events, without a tree of the
// library's own in between.
class ValueBuilder : public nlohmann::json_sax<Json> {
public:
    VeylValue result;
    std::optional<QString> failure;

    bool null() override { return put(VeylValue()); }
    bool boolean(bool value) override { return put(VeylValue(value)); }
    bool number_integer(number_integer_t value) override { return put(VeylValue(qint64(value))); }
    bool number_unsigned(number_unsigned_t value) override
    {
        if (value <= number_unsigned_t(std::numeric_limits<qint64>::max()))
            return put(VeylValue(qint64(value)));
        return put(VeylValue(double(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return put(VeylValue(double(value))); }
    bool string(string_t& value) override { return put(VeylValue(fromUtf8(value))); }
    bool binary(binary_t&) override { return refuse(QStringLiteral("Binärdaten")); }

    bool start_object(std::size_t) override { return open(VeylValue(VeylMap())); }
    bool key(string_t& value) override
    {
        m_open.back().key = fromUtf8(value);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(VeylValue(VeylList())); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        if (!failure)
            failure = QStringLiteral("Kein gültiges JSON: Fehler an Stelle %1.").arg(position);
        return false;
    }

private:
    struct Open {
        VeylValue container;
        QString key;
    };

    bool refuse(const QString& what)
    {
        failure = QStringLiteral("Kein gültiges JSON: ") + what + u'.';
        return false;
    }

    bool put(VeylValue value)
    {
        if (m_open.empty()) {
            result = std::move(value);
            return true;
        }
        Open& top = m_open.back();
        if (VeylList* list = top.container.listPtr())
            list->push_back(std::move(value));
        else
            top.container.mapPtr()->insert(top.key, std::move(value));
        return true;
    }

    bool open(VeylValue container)
    {
        if (m_open.size() >= std::size_t(kMaxDepth))
            return refuse(QStringLiteral("tiefer als %1 Ebenen verschachtelt").arg(kMaxDepth));
        m_open.push_back({std::move(container), QString()});
        return true;
    }

    bool close()
    {
        VeylValue done = std::move(m_open.back().container);
        m_open.pop_back();
        return put(std::move(done));
    }

    std::vector<Open> m_open;
};

Json toJson(const VeylValue& value, Unwritable unwritable)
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
        if (std::isfinite(value.toDouble()))
            return value.toDouble();
        break;
    case Kind::Text:
        return value.toText().toStdString();
    case Kind::List: {
        Json out = Json::array();
        for (const VeylValue& element : value.toList())
            out.push_back(toJson(element, unwritable));
        return out;
    }
    case Kind::Map: {
        Json out = Json::object();
        for (const auto& [key, element] : value.toMap())
            out[key.toStdString()] = toJson(element, unwritable);
        return out;
    }
    default:
        break;
    }
    if (unwritable == Unwritable::asNull)
        return nullptr;
    throw ArgumentError(QStringLiteral("Kein JSON-Wert: ") + value.textForm().value_or(QStringLiteral("null")),
                        QStringLiteral("value"));
}

std::string dump(const Json& json, int indent = -1)
{
    // Texts come from QString and are valid UTF-8.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace

VeylValue parse(const QByteArray& utf8)
{
    ValueBuilder builder;
    const char* begin = utf8.data();
    const bool complete = Json::sax_parse(begin, begin + utf8.size(), &builder);
    if (!complete)
        throw VeylJsonError(builder.failure.value_or(QStringLiteral("Kein gültiges JSON.")));
    return std::move(builder.result);
}

VeylValue parse(const QString& text)
{
    return parse(text.toUtf8());
}

VeylMap parseObject(const QByteArray& utf8)
{
    VeylValue value = parse(utf8);
    if (VeylMap* object = value.mapPtr())
        return std::move(*object);
    throw VeylJsonError(QStringLiteral("Das JSON ist kein Objekt."));
}

VeylMap parseObject(const QString& text)
{
    return parseObject(text.toUtf8());
}

QByteArray toUtf8(const VeylValue& value, Unwritable unwritable)
{
    return QByteArray::fromStdString(dump(toJson(value, unwritable)));
}

QByteArray toUtf8(const VeylMap& object, Unwritable unwritable)
{
    Json out = Json::object();
    for (const auto& [key, element] : object)
        out[key.toStdString()] = toJson(element, unwritable);
    return QByteArray::fromStdString(dump(out));
}

QByteArray toIndentedUtf8(const VeylValue& value, Unwritable unwritable)
{
    return QByteArray::fromStdString(dump(toJson(value, unwritable), 2));
}

QString toText(const VeylValue& value, Unwritable unwritable)
{
    return QString::fromUtf8(toUtf8(value, unwritable));
}

QString toText(const VeylMap& object, Unwritable unwritable)
{
    return QString::fromUtf8(toUtf8(object, unwritable));
}

const VeylValue* firstUnwritable(const VeylValue& value)
{
    using Kind = VeylValue::Kind;
    switch (value.kind()) {
    case Kind::Null:
    case Kind::Bool:
    case Kind::Int:
    case Kind::Text:
        return nullptr;
    case Kind::Double:
        return std::isfinite(value.toDouble()) ? nullptr : &value;
    case Kind::List:
        for (const VeylValue& element : value.toList())
            if (const VeylValue* found = firstUnwritable(element))
                return found;
        return nullptr;
    case Kind::Map:
        for (const auto& [key, element] : value.toMap())
            if (const VeylValue* found = firstUnwritable(element))
                return found;
        return nullptr;
    default:
        return &value;
    }
}

} // namespace veyl::VeylJson
