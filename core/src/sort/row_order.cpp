#include "sort/row_order.h"

#include "time/date_time.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <variant>

namespace veyl {
namespace {

// The order of kinds is part of the behaviour: a number before a
// date-time before a yes/no value before a text.
enum class ValueKind { number, dateTime, boolean, text };

struct SortValue {
    ValueKind kind;
    std::variant<double, qint64, bool, QString> value;
};

bool isNumberType(const QMetaType& type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QString;
}

// Microseconds since the epoch of a date-time value, when it is one.
std::optional<qint64> asInstant(const QVariant& value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<DateTime>())
        return value.value<DateTime>().microsecondsSinceEpoch();
    if (type.id() == QMetaType::QDateTime)
        return value.toDateTime().toMSecsSinceEpoch() * 1000;
    if (type.id() == QMetaType::QDate)
        return value.toDate().startOfDay().toMSecsSinceEpoch() * 1000;
    return std::nullopt;
}

// Optional sign, digits, optional fraction and exponent; nothing else
// ("inf", "nan" and grouped numbers are texts).
std::optional<double> readNumber(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

SortValue asSortValue(const QVariant& value)
{
    const QMetaType type = value.metaType();
    if (isNumberType(type))
        return {ValueKind::number, value.toDouble()};
    if (const std::optional<qint64> instant = asInstant(value))
        return {ValueKind::dateTime, *instant};
    if (type.id() == QMetaType::Bool)
        return {ValueKind::boolean, value.toBool()};
    if (isText(value)) {
        QString candidate = value.toString().trimmed();
        candidate.replace(u',', u'.');
        if (const std::optional<double> number = readNumber(candidate))
            return {ValueKind::number, *number};
        return {ValueKind::text, VeylRowOrder::fold(value.toString())};
    }
    return {ValueKind::text, VeylRowOrder::fold(value.toString())};
}

template <typename T>
int ordered(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareSameKind(const SortValue& a, const SortValue& b)
{
    switch (a.kind) {
    case ValueKind::number:
        return ordered(std::get<double>(a.value), std::get<double>(b.value));
    case ValueKind::dateTime:
        return ordered(std::get<qint64>(a.value), std::get<qint64>(b.value));
    case ValueKind::boolean:
        return ordered(int(std::get<bool>(a.value)), int(std::get<bool>(b.value)));
    case ValueKind::text:
        // QString compares UTF-16 code units.
        return ordered(std::get<QString>(a.value), std::get<QString>(b.value));
    }
    return 0;
}

int compareFilled(const QVariant& a, const QVariant& b)
{
    // Two values of one type with an order of their own (a wagon number by
    // its digits, two integers) keep that order.
    if (!isText(a) && a.metaType() == b.metaType() && !isNumberType(a.metaType())
        && a.metaType().id() != QMetaType::Bool && !asInstant(a)) {
        const QPartialOrdering order = QVariant::compare(a, b);
        if (order == QPartialOrdering::Less)
            return -1;
        if (order == QPartialOrdering::Greater)
            return 1;
        if (order == QPartialOrdering::Equivalent)
            return 0;
    }
    const SortValue left = asSortValue(a);
    const SortValue right = asSortValue(b);
    if (left.kind != right.kind)
        return ordered(int(left.kind), int(right.kind));
    return compareSameKind(left, right);
}

} // namespace

int VeylRowOrder::compare(const QVariant& a, const QVariant& b, VeylSortDirection direction)
{
    const bool aEmpty = isEmpty(a);
    const bool bEmpty = isEmpty(b);
    if (aEmpty && bEmpty)
        return 0;
    if (aEmpty)
        return 1;
    if (bEmpty)
        return -1;
    const int c = compareFilled(a, b);
    return direction == VeylSortDirection::ascending ? c : -c;
}

bool VeylRowOrder::isEmpty(const QVariant& value)
{
    if (!value.isValid() || value.metaType().id() == QMetaType::Nullptr)
        return true;
    if (isText(value))
        return value.toString().trimmed().isEmpty();
    return false;
}

QString VeylRowOrder::fold(const QString& text)
{
    const QString lowered = text.trimmed().toLower();
    QString out;
    out.reserve(lowered.size());
    for (const QChar c : lowered) {
        switch (c.unicode()) {
        case 0x00E4:
            out += u'a';
            break;
        case 0x00F6:
            out += u'o';
            break;
        case 0x00FC:
            out += u'u';
            break;
        case 0x00DF:
            out += QStringLiteral("ss");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace veyl
