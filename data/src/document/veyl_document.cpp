#include "veyl_document.h"

#include "number/veyl_number.h"

#include <QRegularExpression>

namespace veyl {

namespace {

// The largest distance from the epoch a date-time can have, in milliseconds.
constexpr qint64 kMaxMilliseconds = 8640000000000000;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString VeylDocument::debugText() const
{
    return QStringLiteral("VeylDocument(") + m_path + u'/' + m_id + QStringLiteral(", ")
        + QString::number(m_data.size()) + QStringLiteral(" Felder)");
}

std::optional<QString> VeylDocument::stringOf(const VeylValue& value)
{
    std::optional<QString> text = value.textForm();
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> VeylDocument::string(const QString& key) const
{
    return stringOf(valueOf(key));
}

std::optional<bool> VeylDocument::boolean(const QString& key) const
{
    const VeylValue& v = valueOf(key);
    if (v.isBool())
        return v.toBool();
    if (v.isNumber())
        return v.toDouble() != 0;
    if (v.isText()) {
        const QString t = v.toText().trimmed().toLower();
        if (t == u"true" || t == u"1" || t == u"ja")
            return true;
        if (t == u"false" || t == u"0" || t == u"nein")
            return false;
    }
    return std::nullopt;
}

std::optional<qint64> VeylDocument::integer(const QString& key) const
{
    return VeylNumber::tryParseInt(valueOf(key));
}

std::optional<double> VeylDocument::number(const QString& key) const
{
    return VeylNumber::tryParseDynamic(valueOf(key));
}

std::optional<DateTime> VeylDocument::timestamp(const QString& key) const
{
    const VeylValue& v = valueOf(key);
    if (v.isNull())
        return std::nullopt;
    if (v.isTimestamp())
        return v.toTimestamp();
    if (v.isInt()) {
        const qint64 millis = v.toInt();
        // A number beyond the representable range is unreadable like any
        // other odd value: failing here would fail a whole list of documents.
        if (millis > kMaxMilliseconds || millis < -kMaxMilliseconds)
            return std::nullopt;
        return DateTime::fromMillisecondsSinceEpoch(millis);
    }
    const std::optional<QString> text = stringOf(v);
    if (!text)
        return std::nullopt;
    if (std::optional<DateTime> iso = DateTime::tryParse(*text))
        return iso;
    return parseGermanDate(*text);
}

QStringList VeylDocument::stringList(const QString& key) const
{
    QStringList out;
    const VeylValue& v = valueOf(key);
    if (!v.isList())
        return out;
    for (const VeylValue& item : v.toList())
        if (std::optional<QString> text = stringOf(item))
            out.append(*text);
    return out;
}

std::optional<VeylMap> VeylDocument::map(const QString& key) const
{
    const VeylValue& v = valueOf(key);
    if (!v.isMap())
        return std::nullopt;
    return v.toMap();
}

QList<VeylMap> VeylDocument::maps(const QString& key) const
{
    QList<VeylMap> out;
    const VeylValue& v = valueOf(key);
    if (!v.isList())
        return out;
    for (const VeylValue& item : v.toList())
        if (item.isMap())
            out.append(item.toMap());
    return out;
}

std::optional<rail::WagonNumber> VeylDocument::wagonNumber(const QString& key) const
{
    const std::optional<QString> text = string(key);
    if (!text)
        return std::nullopt;
    return rail::WagonNumber::tryParse(*text);
}

QString VeylDocument::germanDate(const DateTime& value)
{
    return twoDigits(value.day()) + u'.' + twoDigits(value.month()) + u'.'
        + QStringLiteral("%1").arg(value.year(), 4, 10, QLatin1Char('0'));
}

std::optional<DateTime> VeylDocument::parseGermanDate(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"));
    const QRegularExpressionMatch m = re.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const int day = m.capturedView(1).toInt();
    const int month = m.capturedView(2).toInt();
    const int year = m.capturedView(3).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const DateTime date = DateTime::local(year, month, day);
    // A day the month does not have rolls over; such a date does not exist.
    if (date.day() != day || date.month() != month)
        return std::nullopt;
    return date;
}

const VeylValue& VeylDocument::requireKind(const QString& key, VeylValue::Kind kind, const QString& typeName) const
{
    const VeylValue* value = m_data.find(key);
    if (!value || value->kind() != kind)
        throwFieldError(key, typeName);
    return *value;
}

QString VeylDocument::requireText(const QString& key) const
{
    return requireKind(key, VeylValue::Kind::Text, veylTypeName<QString>()).toText();
}

qint64 VeylDocument::requireInt(const QString& key) const
{
    return requireKind(key, VeylValue::Kind::Int, veylTypeName<qint64>()).toInt();
}

double VeylDocument::requireNumber(const QString& key) const
{
    const VeylValue* value = m_data.find(key);
    if (!value || !value->isNumber())
        throwFieldError(key, veylTypeName<double>());
    return value->toDouble();
}

bool VeylDocument::requireBool(const QString& key) const
{
    return requireKind(key, VeylValue::Kind::Bool, veylTypeName<bool>()).toBool();
}

DateTime VeylDocument::requireTimestamp(const QString& key) const
{
    return *requireKind(key, VeylValue::Kind::Timestamp, veylTypeName<DateTime>()).toTimestamp();
}

const VeylMap& VeylDocument::requireMap(const QString& key) const
{
    return requireKind(key, VeylValue::Kind::Map, veylTypeName<VeylMap>()).toMap();
}

const VeylList& VeylDocument::requireList(const QString& key) const
{
    return requireKind(key, VeylValue::Kind::List, veylTypeName<VeylList>()).toList();
}

void VeylDocument::throwFieldError(const QString& key, const QString& typeName) const
{
    if (!has(key))
        throw VeylFieldError(m_path, m_id, key, QStringLiteral("fehlt im Dokument"));
    const VeylValue& found = valueOf(key);
    throw VeylFieldError(m_path, m_id, key, QStringLiteral("nicht als ") + typeName + QStringLiteral(" lesbar"),
                         found.isNull() ? std::nullopt : std::optional<VeylValue>(found));
}

} // namespace veyl
