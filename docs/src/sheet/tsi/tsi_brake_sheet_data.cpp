#include "tsi_brake_sheet_data.h"

#include <cmath>

namespace veyl::docs {

QString label(TsiTrainBrakePosition position)
{
    static const char* labels[] = {"G", "P", "G+P", "LL+P", "R"};
    return QLatin1String(labels[int(position)]);
}

QString label(TsiParkingBrakeUnit unit)
{
    return unit == TsiParkingBrakeUnit::tonnes ? QStringLiteral("t") : QStringLiteral("kN");
}

QString TsiBrakedWeight::label() const
{
    if (cutOff)
        return QStringLiteral("-");
    if (!tonnes)
        return {};
    return QString::number(qint64(std::round(*tonnes)));
}

} // namespace veyl::docs
