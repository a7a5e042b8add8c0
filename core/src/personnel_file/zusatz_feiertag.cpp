#include "zusatz_feiertag.h"

#include "value/veyl_value.h"

#include <algorithm>
#include <cmath>

namespace veyl::personnel_file {

namespace {

std::optional<int> wholeNumber(const VeylValue& value)
{
    if (value.isInt())
        return int(std::clamp<qint64>(value.toInt(), -1000000, 1000000));
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return int(std::clamp(std::trunc(d), -1000000.0, 1000000.0));
    }
    return std::nullopt;
}

} // namespace

std::optional<ZusatzFeiertag> ZusatzFeiertag::ausMap(const VeylValue& value)
{
    if (!value.isMap())
        return std::nullopt;
    const VeylMap& map = value.toMap();
    const VeylValue& name = map.value(u"name");
    if (!name.isText() || name.toText().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> monat = wholeNumber(map.value(u"monat"));
    const std::optional<int> tag = wholeNumber(map.value(u"tag"));
    if (!monat || !tag || *monat < 1 || *monat > 12 || *tag < 1 || *tag > 31)
        return std::nullopt;
    ZusatzFeiertag out;
    out.name = name.toText().trimmed();
    out.monat = *monat;
    out.tag = *tag;
    out.jahr = wholeNumber(map.value(u"jahr"));
    const VeylValue& land = map.value(u"bundesland");
    if (land.isText() && !land.toText().trimmed().isEmpty())
        out.bundesland = land.toText().trimmed().toUpper();
    return out;
}

QList<ZusatzFeiertag> ZusatzFeiertag::liste(const VeylValue& value)
{
    QList<ZusatzFeiertag> out;
    if (!value.isList())
        return out;
    for (const VeylValue& item : value.toList()) {
        if (auto holiday = ausMap(item))
            out.append(std::move(*holiday));
    }
    return out;
}

VeylValue ZusatzFeiertag::toMap() const
{
    VeylMap map{{QStringLiteral("name"), name}, {QStringLiteral("monat"), monat}, {QStringLiteral("tag"), tag}};
    if (jahr)
        map.insert(QStringLiteral("jahr"), *jahr);
    if (bundesland)
        map.insert(QStringLiteral("bundesland"), *bundesland);
    return map;
}

} // namespace veyl::personnel_file
