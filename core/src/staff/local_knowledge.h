#pragma once

#include "time/date_time.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::staff {

namespace AssignmentQualifications {

// The form in which locations are compared: trimmed, lower case, every run
// of white space one blank.
QString locationKey(const QString& text);
// The non-empty keys of the texts; duplicates vanish.
QSet<QString> locationKeys(const QStringList& texts);

} // namespace AssignmentQualifications

// A location a run requires local knowledge of. Two names that differ only in
// case and white space name the same location.
struct RequiredLocation {
    QString name;
    // Other names of the same location, such as the station's long name.
    QStringList aliases;

    // The location keys of the name, then of the aliases; each once, in that
    // order, empty keys left out.
    QStringList keys() const;

    bool operator==(const RequiredLocation& other) const;
    QString toString() const;
};

std::size_t qHash(const RequiredLocation& location, std::size_t seed = 0);

// A person's knowledge of one location. Identity is the document id.
struct LocalKnowledge {
    QString id;
    QString locationLongName;
    QString locationShortName;
    QString evuName;
    QStringList activities;
    QStringList customActivities;
    std::optional<DateTime> lastVisitedAt;

    // "short · long", or whichever of the two names says it all.
    QString locationLabel() const;
    QStringList allActivities() const { return activities + customActivities; }

    bool operator==(const LocalKnowledge& other) const { return id == other.id; }
    QString toString() const;
};

std::size_t qHash(const LocalKnowledge& knowledge, std::size_t seed = 0);

namespace LocalKnowledgeActivities {

// The activities every tenant offers, as stored.
const QStringList& standard();
// Exact match, case included.
bool isStandard(const QString& activity);

} // namespace LocalKnowledgeActivities

// Whether the assignment check tests local knowledge.
enum class KenntnisPruefung {
    // The tenant's switch is off, or its settings could not be read.
    aus,
    // The switch is on, but the user may not read other people's knowledge.
    keinLeserecht,
    // The switch is on and the user may read it.
    geprueft,
};

QString name(KenntnisPruefung value);

} // namespace veyl::staff
