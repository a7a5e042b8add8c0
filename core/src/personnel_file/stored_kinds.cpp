#include "stored_kinds.h"

#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <cmath>
#include <limits>

namespace veyl::personnel_file::kinds {

namespace {

[[noreturn]] void wrongKind(const QString& key, const char* expected, const VeylValue& v)
{
    throw FieldTypeError(key, QString::fromLatin1(expected), v);
}

double numberOf(const VeylValue& v, const QString& key)
{
    if (!v.isNumber())
        wrongKind(key, "Zahl", v);
    return v.toDouble();
}

// A whole number the field can hold; beyond it the value is of no use.
int intOf(const VeylValue& v, const QString& key, double d)
{
    if (!std::isfinite(d) || d >= 2147483648.0 || d <= -2147483649.0)
        wrongKind(key, "ganze Zahl", v);
    return int(std::trunc(d));
}

int truncatedOf(const VeylValue& v, const QString& key)
{
    if (v.isInt())
        return intOf(v, key, double(v.toInt()));
    return intOf(v, key, numberOf(v, key));
}

} // namespace

qint64 roundHalfAwayFromZero(double value)
{
    return qint64(std::round(value));
}

std::optional<qint64> centsOfDecimal(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^(-?)(\\d{1,13})(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = decimal.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString fraction = m.captured(3).leftJustified(3, u'0');
    qint64 cents = m.captured(2).toLongLong() * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= u'5')
        ++cents;
    return m.captured(1).isEmpty() ? cents : -cents;
}

std::optional<qint64> centsOf(double euros)
{
    if (!std::isfinite(euros))
        return std::nullopt;
    return centsOfDecimal(QString::number(euros, 'f', QLocale::FloatingPointShortest));
}

QString textFormOf(const VeylValue& v)
{
    return v.textForm().value_or(QString());
}

QString Text::read(const VeylValue& v, const QString& key, const QString& fallback)
{
    if (v.isNull())
        return fallback;
    if (!v.isText())
        wrongKind(key, "Text", v);
    return v.toText();
}

QString TextForm::read(const VeylValue& v, const QString&, const QString& fallback)
{
    return v.isNull() ? fallback : textFormOf(v);
}

std::optional<QString> OptionalText::read(const VeylValue& v, const QString& key, const Type&)
{
    if (v.isNull())
        return std::nullopt;
    return Text::read(v, key, {});
}

void OptionalText::write(VeylMap& map, const QString& key, const Type& value)
{
    map.insert(key, value ? VeylValue(*value) : VeylValue());
}

std::optional<QString> FixedList::read(const VeylValue& v, const QString& key, const Type& fallback)
{
    const Type text = OptionalText::read(v, key, fallback);
    const bool valid = key == u"minusstundenRegel" ? MinusstundenRegel::isValid(text) : TravelPayMode::isValid(text);
    return valid ? text : std::nullopt;
}

bool Flag::read(const VeylValue& v, const QString& key, bool fallback)
{
    if (v.isNull())
        return fallback;
    if (!v.isBool())
        wrongKind(key, "Wahrheitswert", v);
    return v.toBool();
}

std::optional<bool> OptionalFlag::read(const VeylValue& v, const QString& key, const Type&)
{
    if (v.isNull())
        return std::nullopt;
    return Flag::read(v, key, false);
}

void OptionalFlag::write(VeylMap& map, const QString& key, const Type& value)
{
    map.insert(key, value ? VeylValue(*value) : VeylValue());
}

double Number::read(const VeylValue& v, const QString& key, double fallback)
{
    return v.isNull() ? fallback : numberOf(v, key);
}

std::optional<double> OptionalNumber::read(const VeylValue& v, const QString& key, const Type&)
{
    if (v.isNull())
        return std::nullopt;
    return numberOf(v, key);
}

void OptionalNumber::write(VeylMap& map, const QString& key, const Type& value)
{
    map.insert(key, value ? VeylValue(*value) : VeylValue());
}

int Truncated::read(const VeylValue& v, const QString& key, int fallback)
{
    return v.isNull() ? fallback : truncatedOf(v, key);
}

std::optional<int> OptionalTruncated::read(const VeylValue& v, const QString& key, const Type&)
{
    if (v.isNull())
        return std::nullopt;
    return truncatedOf(v, key);
}

void OptionalTruncated::write(VeylMap& map, const QString& key, const Type& value)
{
    map.insert(key, value ? VeylValue(*value) : VeylValue());
}

std::optional<qint64> Rounded::read(const VeylValue& v, const QString& key, const Type&)
{
    if (v.isNull())
        return std::nullopt;
    if (v.isInt())
        return v.toInt();
    const double d = numberOf(v, key);
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        wrongKind(key, "ganze Zahl", v);
    return roundHalfAwayFromZero(d);
}

void Rounded::write(VeylMap& map, const QString& key, const Type& value)
{
    map.insert(key, value ? VeylValue(*value) : VeylValue());
}

int StrictWhole::read(const VeylValue& v, const QString& key, int fallback)
{
    if (v.isNull())
        return fallback;
    if (!v.isInt())
        wrongKind(key, "ganze Zahl", v);
    return intOf(v, key, double(v.toInt()));
}

std::optional<int> StrictOptionalWhole::read(const VeylValue& v, const QString& key, const Type&)
{
    if (v.isNull())
        return std::nullopt;
    return StrictWhole::read(v, key, 0);
}

int TolerantWhole::read(const VeylValue& v, const QString&, int fallback)
{
    if (v.isNull())
        return fallback;
    if (v.isInt())
        return v.toInt() > INT_MAX || v.toInt() < INT_MIN ? 0 : int(v.toInt());
    bool ok = false;
    const int parsed = textFormOf(v).trimmed().toInt(&ok);
    return ok ? parsed : 0;
}

std::optional<WorkTrainRateBasis> Basis::read(const VeylValue& v, const QString&, const Type&)
{
    return WorkTrainRateBases::tryParse(v);
}

void Basis::write(VeylMap& map, const QString& key, const Type& value)
{
    map.insert(key, value ? VeylValue(WorkTrainRateBases::name(*value)) : VeylValue());
}

DateTime Date::read(const VeylValue& v, const QString&, const DateTime&)
{
    return day_document::SafeDateParser::parse(v);
}

void Date::write(VeylMap& map, const QString& key, const DateTime& value)
{
    map.insert(key, day_document::Timestamp::fromDate(value).toValue());
}

std::optional<DateTime> OptionalDate::read(const VeylValue& v, const QString&, const Type&)
{
    return day_document::SafeDateParser::parseNullable(v);
}

void OptionalDate::write(VeylMap& map, const QString& key, const Type& value)
{
    map.insert(key, value ? day_document::Timestamp::fromDate(*value).toValue() : VeylValue());
}

void OptionalDateOmitted::write(VeylMap& map, const QString& key, const Type& value)
{
    if (value)
        OptionalDate::write(map, key, value);
}

QStringList TextList::read(const VeylValue& v, const QString& key, const QStringList& fallback)
{
    if (v.isNull())
        return fallback;
    if (!v.isList())
        wrongKind(key, "Liste", v);
    QStringList out;
    out.reserve(qsizetype(v.toList().size()));
    int i = 0;
    for (const VeylValue& element : v.toList()) {
        if (!element.isText())
            wrongKind(key + u'[' + QString::number(i) + u']', "Text", element);
        out.append(element.toText());
        ++i;
    }
    return out;
}

void TextList::write(VeylMap& map, const QString& key, const QStringList& value)
{
    VeylList list;
    list.reserve(size_t(value.size()));
    for (const QString& text : value)
        list.emplace_back(text);
    map.insert(key, VeylValue(std::move(list)));
}

VeylMap Checklist::read(const VeylValue& v, const QString& key, const VeylMap& fallback)
{
    if (v.isNull())
        return fallback;
    if (!v.isMap())
        wrongKind(key, "Map", v);
    for (const auto& [item, ticked] : v.toMap()) {
        if (!ticked.isBool())
            wrongKind(key + u'.' + item, "Wahrheitswert", ticked);
    }
    return v.toMap();
}

} // namespace veyl::personnel_file::kinds
