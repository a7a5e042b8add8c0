#include "payroll_terms.h"

namespace veyl::personnel_file {

namespace {

bool oneOf(const std::optional<QString>& value, std::initializer_list<QStringView> names)
{
    if (!value)
        return false;
    for (QStringView name : names) {
        if (*value == name)
            return true;
    }
    return false;
}

} // namespace

QString WorkTrainRateBases::name(WorkTrainRateBasis basis)
{
    return basis == WorkTrainRateBasis::perHour ? QStringLiteral("perHour") : QStringLiteral("perShift");
}

std::optional<WorkTrainRateBasis> WorkTrainRateBases::tryParse(const VeylValue& value)
{
    if (!value.isText())
        return std::nullopt;
    if (value.toText() == u"perShift")
        return WorkTrainRateBasis::perShift;
    if (value.toText() == u"perHour")
        return WorkTrainRateBasis::perHour;
    return std::nullopt;
}

std::optional<WorkTrainRate> WorkTrainRate::of(std::optional<WorkTrainRateBasis> basis, std::optional<qint64> cents)
{
    if (!basis || !cents || *cents <= 0)
        return std::nullopt;
    return WorkTrainRate{*basis, *cents};
}

bool MinusstundenRegel::isValid(const std::optional<QString>& value)
{
    return oneOf(value, {u"sollBezahlen", u"kontoAbziehen", u"nurIst"});
}

bool TravelPayMode::isValid(const std::optional<QString>& value)
{
    return oneOf(value, {u"full", u"percent", u"fixed", u"none"});
}

bool LohnPostenArt::isValid(const QString& value)
{
    return oneOf(value, {u"praemie", u"abschlag"});
}

bool OvertimeReason::isValid(const std::optional<QString>& value)
{
    return oneOf(value, {u"auszahlung", u"freizeitausgleich", u"korrektur"});
}

} // namespace veyl::personnel_file
