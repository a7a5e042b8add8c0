#include "odometer_input.h"

#include <QRegularExpression>

namespace veyl::logbook::OdometerInput {

OdometerReading parse(const std::optional<QString>& text)
{
    const QString t = text ? text->trimmed() : QString();
    if (t.isEmpty())
        return OdometerReading::ofError(OdometerInputError::empty);

    static const QRegularExpression kDigits(QStringLiteral("\\A[0-9]+\\z"));
    static const QRegularExpression kGrouped(QStringLiteral("\\A[0-9]{1,3}(?:[. \\x{00A0}\\x{202F}][0-9]{3})+\\z"));
    static const QRegularExpression kSeparators(QStringLiteral("[. \\x{00A0}\\x{202F}]"));
    QString digits;
    if (kDigits.match(t).hasMatch())
        digits = t;
    else if (kGrouped.match(t).hasMatch())
        digits = QString(t).remove(kSeparators);
    else
        return OdometerReading::ofError(OdometerInputError::notWholeKilometers);

    if (digits.size() >= 10)
        return OdometerReading::ofError(OdometerInputError::tooLarge);
    const qint64 km = digits.toLongLong();
    if (km > kMaxKm)
        return OdometerReading::ofError(OdometerInputError::tooLarge);
    return OdometerReading::ofKm(km);
}

QString format(qint64 km)
{
    const bool negative = km < 0;
    // Digits of the magnitude; the unsigned form also covers the lowest value.
    const QString digits = QString::number(negative ? quint64(0) - quint64(km) : quint64(km));
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.append(QLatin1Char('.'));
        out.append(digits.at(i));
    }
    return negative ? QLatin1Char('-') + out : out;
}

} // namespace veyl::logbook::OdometerInput
