#include "operating_points.h"

#include "data/shipped_data.h"
#include "errors/errors.h"
#include "json/veyl_json.h"

namespace veyl::data_files::OperatingPoints {

namespace {

std::optional<double> coordinate(const VeylValue& value)
{
    return value.isNumber() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

} // namespace

QList<OperatingPoint> read(const QByteArray& json)
{
    VeylValue root;
    try {
        root = VeylJson::parse(json);
    } catch (const std::exception&) {
        throw StateError(QString::fromLatin1(kFileName) + QStringLiteral(": kein gültiges JSON"));
    }
    if (!root.isMap() || !root.toMap().value(u"bahnhof").isList())
        throw StateError(QString::fromLatin1(kFileName) + QStringLiteral(": Liste \"bahnhof\" fehlt"));
    QList<OperatingPoint> points;
    for (const VeylValue& element : root.toMap().value(u"bahnhof").toList()) {
        if (!element.isMap())
            continue;
        const VeylMap& entry = element.toMap();
        OperatingPoint point;
        point.longName = entry.value(u"A").textForm();
        point.shortName = entry.value(u"B").textForm().value_or(QString());
        point.latitude = coordinate(entry.value(u"lat"));
        point.longitude = coordinate(entry.value(u"lon"));
        points.append(point);
    }
    return points;
}

QList<OperatingPoint> load(const QString& folder)
{
    return read(readShippedFile(QString::fromLatin1(kFileName), folder));
}

std::optional<QString> longNameOf(const QList<OperatingPoint>& points, const QString& code)
{
    const QString wanted = code.trimmed().toUpper();
    for (const OperatingPoint& point : points) {
        if (point.shortName.trimmed().toUpper() == wanted)
            return point.longName;
    }
    return std::nullopt;
}

} // namespace veyl::data_files::OperatingPoints
