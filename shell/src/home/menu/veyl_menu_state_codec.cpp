#include "veyl_menu_state_codec.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace veyl::VeylMenuStateCodec {

namespace {

using Json = nlohmann::ordered_json;

QString textOf(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    default:
        return QString::fromStdString(value.dump());
    }
}

Json textArray(const QStringList& list)
{
    Json array = Json::array();
    for (const QString& text : list)
        array.push_back(text.toStdString());
    return array;
}

Json textObject(const VeylTextMap<QString>& map)
{
    Json object = Json::object();
    for (const auto& [key, value] : map.entries())
        object[key.toStdString()] = value.toStdString();
    return object;
}

// A list of texts; a value that is no array reads as empty.
QStringList readList(const Json& object, const char* member, QStringList* problems)
{
    QStringList list;
    const auto it = object.find(member);
    if (it == object.end())
        return list;
    if (!it->is_array()) {
        if (problems && !it->is_null())
            problems->append(QString::fromLatin1(member));
        return list;
    }
    for (const Json& element : *it) {
        const QString text = textOf(element);
        if (!text.isEmpty())
            list.append(text);
    }
    return list;
}

QStringList readSet(const Json& object, const char* member, QStringList* problems)
{
    QStringList set;
    for (const QString& text : readList(object, member, problems)) {
        if (!set.contains(text))
            set.append(text);
    }
    return set;
}

VeylTextMap<QString> readTextMap(const Json& object, const char* member, QStringList* problems)
{
    VeylTextMap<QString> map;
    const auto it = object.find(member);
    if (it == object.end())
        return map;
    if (!it->is_object()) {
        if (problems && !it->is_null())
            problems->append(QString::fromLatin1(member));
        return map;
    }
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        const QString key = QString::fromStdString(entry.key()).trimmed();
        const QString value = textOf(entry.value()).trimmed();
        if (!key.isEmpty() && !value.isEmpty())
            map.insert(key, value);
    }
    return map;
}

VeylTextMap<qint64> readCounts(const Json& object, const char* member, QStringList* problems)
{
    VeylTextMap<qint64> map;
    const auto it = object.find(member);
    if (it == object.end())
        return map;
    if (!it->is_object()) {
        if (problems && !it->is_null())
            problems->append(QString::fromLatin1(member));
        return map;
    }
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        const QString key = QString::fromStdString(entry.key()).trimmed();
        const Json& value = entry.value();
        if (key.isEmpty() || !value.is_number())
            continue;
        const double number = value.get<double>();
        if (!(number > 0))
            continue;
        qint64 count;
        if (value.is_number_integer())
            count = value.get<qint64>();
        else
            count = number >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                         : qint64(std::trunc(number));
        // A fraction below one is no use; a count is a positive whole number.
        if (count > 0)
            map.insert(key, count);
    }
    return map;
}

Json encode(const VeylMenuState& state)
{
    Json object = Json::object();
    object["favorites"] = textArray(state.favorites);
    object["recents"] = textArray(state.recents);
    object["hidden"] = textArray(state.hidden);
    object["smartMode"] = state.smartMode;
    object["folderOrder"] = textArray(state.folderOrder);
    object["dashboard"] = textArray(state.dashboard);
    object["folderNames"] = textObject(state.folderNames);
    object["folderAssignments"] = textObject(state.folderAssignments);
    Json counts = Json::object();
    for (const auto& [id, count] : state.useCounts.entries())
        counts[id.toStdString()] = count;
    object["useCounts"] = counts;
    object["hiddenHomeRows"] = textArray(state.hiddenHomeRows);
    return object;
}

VeylMenuState decode(const Json& object, QStringList* problems)
{
    VeylMenuState state;
    if (!object.is_object())
        return state;
    state.favorites = readList(object, "favorites", problems);
    state.recents = readList(object, "recents", problems);
    state.hidden = readSet(object, "hidden", problems);
    if (const auto it = object.find("smartMode"); it != object.end() && !it->is_null()) {
        if (it->is_boolean())
            state.smartMode = it->get<bool>();
        else if (problems)
            problems->append(QStringLiteral("smartMode"));
    }
    state.folderOrder = readList(object, "folderOrder", problems);
    state.dashboard = readList(object, "dashboard", problems);
    state.folderNames = readTextMap(object, "folderNames", problems);
    state.folderAssignments = readTextMap(object, "folderAssignments", problems);
    state.useCounts = readCounts(object, "useCounts", problems);
    state.hiddenHomeRows = readSet(object, "hiddenHomeRows", problems);
    return state;
}

} // namespace

QString encodeAll(const VeylTextMap<VeylMenuState>& states)
{
    Json object = Json::object();
    for (const auto& [viewMode, state] : states.entries())
        object[viewMode.toStdString()] = encode(state);
    return QString::fromStdString(object.dump());
}

Decoded decodeAll(const QString& text)
{
    Decoded decoded;
    Json json;
    try {
        json = Json::parse(text.toStdString());
    } catch (const std::exception& e) {
        decoded.failure = QString::fromUtf8(e.what());
        return decoded;
    }
    if (!json.is_object())
        return decoded;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_object())
            continue;
        const QString viewMode = QString::fromStdString(it.key());
        QStringList problems;
        decoded.states.insert(viewMode, decode(it.value(), &problems));
        for (const QString& member : problems)
            decoded.problems.append(viewMode + QStringLiteral(": ") + member);
    }
    return decoded;
}

} // namespace veyl::VeylMenuStateCodec
