#include "veyl_menu_state_codec.h"

#include "json/veyl_json.h"

#include <cmath>
#include <limits>

namespace veyl::VeylMenuStateCodec {

namespace {

// A text as it is; any other value but null as its JSON text.
QString textOf(const VeylValue& value)
{
    if (value.isText())
        return value.toText();
    if (value.isNull())
        return {};
    return VeylJson::toText(value);
}

VeylValue textArray(const QStringList& list)
{
    return VeylList(list.begin(), list.end());
}

VeylValue textObject(const VeylTextMap<QString>& map)
{
    VeylMap object;
    for (const auto& [key, value] : map.entries())
        object.insert(key, value);
    return object;
}

// The member's value when the object has it and it is of the wanted kind;
// a member of another kind but null is noted as a problem.
const VeylValue* member(const VeylMap& object, const char* name, bool (VeylValue::*isKind)() const,
                        QStringList* problems)
{
    const VeylValue* value = object.find(QString::fromLatin1(name));
    if (!value)
        return nullptr;
    if (!((*value).*isKind)()) {
        if (problems && !value->isNull())
            problems->append(QString::fromLatin1(name));
        return nullptr;
    }
    return value;
}

// A list of texts; a value that is no array reads as empty.
QStringList readList(const VeylMap& object, const char* name, QStringList* problems)
{
    QStringList list;
    const VeylValue* value = member(object, name, &VeylValue::isList, problems);
    if (!value)
        return list;
    for (const VeylValue& element : value->toList()) {
        const QString text = textOf(element);
        if (!text.isEmpty())
            list.append(text);
    }
    return list;
}

QStringList readSet(const VeylMap& object, const char* name, QStringList* problems)
{
    QStringList set;
    for (const QString& text : readList(object, name, problems)) {
        if (!set.contains(text))
            set.append(text);
    }
    return set;
}

VeylTextMap<QString> readTextMap(const VeylMap& object, const char* name, QStringList* problems)
{
    VeylTextMap<QString> map;
    const VeylValue* value = member(object, name, &VeylValue::isMap, problems);
    if (!value)
        return map;
    for (const auto& [storedKey, storedValue] : value->toMap()) {
        const QString key = storedKey.trimmed();
        const QString text = textOf(storedValue).trimmed();
        if (!key.isEmpty() && !text.isEmpty())
            map.insert(key, text);
    }
    return map;
}

VeylTextMap<qint64> readCounts(const VeylMap& object, const char* name, QStringList* problems)
{
    VeylTextMap<qint64> map;
    const VeylValue* value = member(object, name, &VeylValue::isMap, problems);
    if (!value)
        return map;
    for (const auto& [storedKey, stored] : value->toMap()) {
        const QString key = storedKey.trimmed();
        if (key.isEmpty() || !stored.isNumber())
            continue;
        const double number = stored.toDouble();
        if (!(number > 0))
            continue;
        qint64 count;
        if (stored.isInt())
            count = stored.toInt();
        else
            count = number >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                         : qint64(std::trunc(number));
        // A fraction below one is no use; a count is a positive whole number.
        if (count > 0)
            map.insert(key, count);
    }
    return map;
}

VeylMap encode(const VeylMenuState& state)
{
    VeylMap counts;
    for (const auto& [id, count] : state.useCounts.entries())
        counts.insert(id, count);
    return VeylMap{
        {QStringLiteral("favorites"), textArray(state.favorites)},
        {QStringLiteral("recents"), textArray(state.recents)},
        {QStringLiteral("hidden"), textArray(state.hidden)},
        {QStringLiteral("smartMode"), state.smartMode},
        {QStringLiteral("folderOrder"), textArray(state.folderOrder)},
        {QStringLiteral("dashboard"), textArray(state.dashboard)},
        {QStringLiteral("folderNames"), textObject(state.folderNames)},
        {QStringLiteral("folderAssignments"), textObject(state.folderAssignments)},
        {QStringLiteral("useCounts"), std::move(counts)},
        {QStringLiteral("hiddenHomeRows"), textArray(state.hiddenHomeRows)},
    };
}

VeylMenuState decode(const VeylMap& object, QStringList* problems)
{
    VeylMenuState state;
    state.favorites = readList(object, "favorites", problems);
    state.recents = readList(object, "recents", problems);
    state.hidden = readSet(object, "hidden", problems);
    if (const VeylValue* smartMode = member(object, "smartMode", &VeylValue::isBool, problems))
        state.smartMode = smartMode->toBool();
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
    VeylMap object;
    for (const auto& [viewMode, state] : states.entries())
        object.insert(viewMode, encode(state));
    return VeylJson::toText(object);
}

Decoded decodeAll(const QString& text)
{
    Decoded decoded;
    VeylValue json;
    try {
        json = VeylJson::parse(text);
    } catch (const VeylJsonError& e) {
        decoded.failure = e.message();
        return decoded;
    }
    if (!json.isMap())
        return decoded;
    for (const auto& [viewMode, state] : json.toMap()) {
        if (!state.isMap())
            continue;
        QStringList problems;
        decoded.states.insert(viewMode, decode(state.toMap(), &problems));
        for (const QString& name : problems)
            decoded.problems.append(viewMode + QStringLiteral(": ") + name);
    }
    return decoded;
}

} // namespace veyl::VeylMenuStateCodec
