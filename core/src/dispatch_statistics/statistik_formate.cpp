#include "statistik_formate.h"

#include "monats_statistik.h"

#include <QLocale>

#include <cmath>

namespace veyl::dispatch_statistics::StatistikFormat {

namespace {

const QLocale& statistikLocale()
{
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

} // namespace

QString stunden(double hours)
{
    const qint64 minutes = std::llround(hours * 60.0);
    const qint64 whole = minutes / 60;
    const qint64 rest = std::abs(minutes % 60);
    return QStringLiteral("%1h %2m").arg(whole).arg(rest, 2, 10, QLatin1Char('0'));
}

QString kilometer(double km)
{
    return QString::number(std::llround(km)) + QStringLiteral(" km");
}

QString stundenKurz(double hours)
{
    return QString::number(hours, 'f', 1) + QStringLiteral(" h");
}

QString euro(double amount)
{
    return statistikLocale().toString(amount, 'f', 2) + QStringLiteral(" €");
}

QString fallbackRateText()
{
    return statistikLocale().toString(kFallbackRateEur, 'f', 0) + QStringLiteral(" €");
}

} // namespace veyl::dispatch_statistics::StatistikFormat
