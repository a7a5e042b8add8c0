#include "acknowledgement.h"

#include "errors/errors.h"

#include <QHashFunctions>

#include <limits>

namespace veyl::acknowledgement {

QString code(AcknowledgementKind kind)
{
    return kind == AcknowledgementKind::rosterChange ? QStringLiteral("rosterChange") : QStringLiteral("regulation");
}

std::optional<AcknowledgementKind> acknowledgementKindFromCode(const std::optional<QString>& stored)
{
    for (AcknowledgementKind k : {AcknowledgementKind::rosterChange, AcknowledgementKind::regulation}) {
        if (stored && code(k) == *stored)
            return k;
    }
    return std::nullopt;
}

bool AcknowledgementSubject::isDayKey(const QString& text)
{
    if (text.size() != 8)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int year = text.left(4).toInt();
    const int month = text.mid(4, 2).toInt();
    const int day = text.mid(6, 2).toInt();
    if (month < 1 || month > 12 || day < 1)
        return false;
    const DateTime date = DateTime::utc(year, month, day);
    return date.month() == month && date.day() == day;
}

AcknowledgementSubject AcknowledgementSubject::rosterChange(const QString& dayKey, int revision)
{
    if (!isDayKey(dayKey))
        throw ArgumentError(QStringLiteral("kein Tag JJJJMMTT"), QStringLiteral("dayKey"), dayKey);
    if (revision < 1)
        throw ArgumentError(QStringLiteral("muss >= 1 sein"), QStringLiteral("revision"), revision);
    return AcknowledgementSubject(AcknowledgementKind::rosterChange, dayKey, QString::number(revision));
}

AcknowledgementSubject AcknowledgementSubject::regulation(const QString& edition, const QString& regulationId)
{
    if (regulationId.trimmed().isEmpty() || regulationId.contains(u'/'))
        throw ArgumentError(QStringLiteral("leer oder mit /"), QStringLiteral("regulationId"), regulationId);
    if (edition.trimmed().isEmpty())
        throw ArgumentError(QStringLiteral("leer"), QStringLiteral("edition"), edition);
    return AcknowledgementSubject(AcknowledgementKind::regulation, regulationId, edition);
}

std::optional<AcknowledgementSubject> AcknowledgementSubject::tryParse(const std::optional<QString>& kindCode,
                                                                      const std::optional<QString>& subjectId,
                                                                      const std::optional<QString>& version)
{
    const auto kind = acknowledgementKindFromCode(kindCode);
    if (!kind || !subjectId || !version)
        return std::nullopt;
    try {
        if (*kind == AcknowledgementKind::regulation)
            return regulation(*version, *subjectId);
        bool isNumber = false;
        const qlonglong revision = version->toLongLong(&isNumber);
        if (!isNumber || revision > std::numeric_limits<int>::max())
            return std::nullopt;
        return rosterChange(*subjectId, int(revision));
    } catch (const ArgumentError&) {
        return std::nullopt;
    }
}

QString AcknowledgementSubject::toString() const
{
    return QStringLiteral("AcknowledgementSubject(") + code(m_kind) + QStringLiteral(", ") + m_subjectId
        + QStringLiteral(", ") + m_version + u')';
}

std::size_t qHash(const AcknowledgementSubject& subject, std::size_t seed)
{
    return qHashMulti(seed, int(subject.kind()), subject.subjectId(), subject.version());
}

QString Acknowledgement::toString() const
{
    return QStringLiteral("Acknowledgement(") + userId + QStringLiteral(", ") + subject.toString() + u')';
}

} // namespace veyl::acknowledgement
