#include "damage_protocol.h"

#include <QRegularExpression>

#include <algorithm>

namespace veyl::damage {

std::optional<DateTime> DamageProtocol::recordedAt() const
{
    static const QRegularExpression kEnding(
        QStringLiteral("_([0-9]{4})([0-9]{2})([0-9]{2})_([0-9]{2})([0-9]{2})([0-9]{2})\\z"));
    const auto m = kEnding.match(id);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    const DateTime at = DateTime::local(year, month, day, m.captured(4).toInt(), m.captured(5).toInt(),
                                        m.captured(6).toInt());
    if (at.month() != month || at.day() != day)
        return std::nullopt;
    return at;
}

bool DamageProtocol::isBlocking() const
{
    return sheetsApplied.count(DamageSampleSheet::r1) > 0 || sheetsFound.count(DamageSampleSheet::r1) > 0;
}

bool DamageProtocol::hasFreshDamage() const
{
    return std::any_of(entries.cbegin(), entries.cend(),
                       [](const DamageEntry& e) { return e.age == DamageAge::fresh; });
}

QString DamageProtocol::toString() const
{
    return QStringLiteral("DamageProtocol(") + protocolNumber + QStringLiteral(", ") + wagonNumber
           + QLatin1Char(')');
}

QString WtuProtocolEntry::toString() const
{
    return QStringLiteral("WtuProtocolEntry(") + id + QStringLiteral(", ") + trainNumber + QStringLiteral(", ")
           + storedCode(status) + QLatin1Char(')');
}

} // namespace veyl::damage
