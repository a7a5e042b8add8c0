#include "local_knowledge.h"

#include <QHashFunctions>
#include <QRegularExpression>

namespace veyl::staff {

namespace AssignmentQualifications {

QString locationKey(const QString& text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    return text.trimmed().toLower().replace(whiteSpace, QStringLiteral(" "));
}

QSet<QString> locationKeys(const QStringList& texts)
{
    QSet<QString> keys;
    for (const QString& text : texts) {
        const QString key = locationKey(text);
        if (!key.isEmpty())
            keys.insert(key);
    }
    return keys;
}

} // namespace AssignmentQualifications

bool RequiredLocation::operator==(const RequiredLocation& other) const
{
    return AssignmentQualifications::locationKey(name) == AssignmentQualifications::locationKey(other.name);
}

QStringList RequiredLocation::keys() const
{
    QStringList result;
    const auto add = [&result](const QString& text) {
        const QString key = AssignmentQualifications::locationKey(text);
        if (!key.isEmpty() && !result.contains(key))
            result.append(key);
    };
    add(name);
    for (const QString& alias : aliases)
        add(alias);
    return result;
}

QString RequiredLocation::toString() const
{
    return QStringLiteral("RequiredLocation(") + name + u')';
}

std::size_t qHash(const RequiredLocation& location, std::size_t seed)
{
    return qHash(AssignmentQualifications::locationKey(location.name), seed);
}

QString LocalKnowledge::locationLabel() const
{
    if (locationShortName.isEmpty())
        return locationLongName;
    if (locationLongName.isEmpty())
        return locationShortName;
    if (locationLongName == locationShortName)
        return locationLongName;
    return locationShortName + QStringLiteral(" · ") + locationLongName;
}

QString LocalKnowledge::toString() const
{
    return QStringLiteral("LocalKnowledge(") + locationLabel() + QStringLiteral(", ") + evuName + u')';
}

std::size_t qHash(const LocalKnowledge& knowledge, std::size_t seed)
{
    return qHash(knowledge.id, seed);
}

namespace LocalKnowledgeActivities {

const QStringList& standard()
{
    static const QStringList activities = {
        QStringLiteral("WU"),
        QStringLiteral("RB"),
        QStringLiteral("WSU"),
        QStringLiteral("Schlüsseln"),
        QStringLiteral("Bestreifung"),
        QStringLiteral("RID Kontrolle"),
        QStringLiteral("ATTI-Kontrolle"),
        QStringLiteral("Reihung aufnehmen"),
        QStringLiteral("Abstellung"),
        QStringLiteral("Eingangskontrolle"),
        QStringLiteral("Freigabe"),
        QStringLiteral("Überwachung"),
        QStringLiteral("Ortsbegehung"),
        QStringLiteral("Schulung"),
        QStringLiteral("RFU"),
    };
    return activities;
}

bool isStandard(const QString& activity)
{
    return standard().contains(activity, Qt::CaseSensitive);
}

} // namespace LocalKnowledgeActivities

QString name(KenntnisPruefung value)
{
    switch (value) {
    case KenntnisPruefung::aus:
        return QStringLiteral("aus");
    case KenntnisPruefung::keinLeserecht:
        return QStringLiteral("keinLeserecht");
    case KenntnisPruefung::geprueft:
        return QStringLiteral("geprueft");
    }
    return {};
}

} // namespace veyl::staff
