#include "operating_point.h"

#include "value/veyl_value.h"

namespace veyl::places {

QString storedCode(HotelSource source)
{
    return source == HotelSource::openStreetMap ? QStringLiteral("osm") : QStringLiteral("manual");
}

HotelSource parseHotelSource(const VeylValue& value)
{
    return value.isText() && value.toText() == QLatin1String("osm") ? HotelSource::openStreetMap
                                                                    : HotelSource::manual;
}

QString OperatingPoint::label() const
{
    if (code.trimmed().isEmpty())
        return name;
    return name + QStringLiteral(" (") + code + QLatin1Char(')');
}

int OperatingPoint::compareTo(const OperatingPoint& other) const
{
    const int byName = name.toLower().compare(other.name.toLower());
    if (byName != 0)
        return byName;
    return code.compare(other.code);
}

bool OperatingPointContact::isEmpty() const
{
    for (const QString* text : {&funktion, &name, &telefon, &langwahl, &kurzwahl, &erreichbarkeit, &link}) {
        if (!text->trimmed().isEmpty())
            return false;
    }
    return true;
}

QString storedCode(ProposalStatus)
{
    return QStringLiteral("offen");
}

} // namespace veyl::places
