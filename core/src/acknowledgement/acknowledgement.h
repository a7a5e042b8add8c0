#pragma once

#include "time/date_time.h"

#include <QString>

#include <optional>

namespace veyl::acknowledgement {

enum class AcknowledgementKind { rosterChange, regulation };

QString code(AcknowledgementKind kind);
// The value whose stored code equals the text exactly; none otherwise.
std::optional<AcknowledgementKind> acknowledgementKindFromCode(const std::optional<QString>& stored);

// What an employee acknowledges: a roster change of a day (subject: the day
// key, version: the change's revision) or a regulation (subject: its id,
// version: its edition). Only valid subjects can be built.
class AcknowledgementSubject {
public:
    // Refuses a text that is no day key and a revision below 1.
    static AcknowledgementSubject rosterChange(const QString& dayKey, int revision);
    // Refuses a blank id or one with "/", and a blank edition.
    static AcknowledgementSubject regulation(const QString& edition, const QString& regulationId);
    // A stored subject; none for an unknown kind, a missing text or anything
    // the constructors refuse.
    static std::optional<AcknowledgementSubject> tryParse(const std::optional<QString>& kindCode,
                                                          const std::optional<QString>& subjectId,
                                                          const std::optional<QString>& version);
    // Eight digits yyyyMMdd naming a real day.
    static bool isDayKey(const QString& text);

    AcknowledgementKind kind() const { return m_kind; }
    const QString& subjectId() const { return m_subjectId; }
    const QString& version() const { return m_version; }

    bool operator==(const AcknowledgementSubject&) const = default;
    QString toString() const;

private:
    AcknowledgementSubject(AcknowledgementKind kind, QString subjectId, QString version)
        : m_kind(kind), m_subjectId(std::move(subjectId)), m_version(std::move(version))
    {
    }

    AcknowledgementKind m_kind;
    QString m_subjectId;
    QString m_version;
};

std::size_t qHash(const AcknowledgementSubject& subject, std::size_t seed = 0);

// An employee's confirmation that they saw a roster change or read a
// regulation.
struct Acknowledgement {
    // Never empty.
    QString userId;
    AcknowledgementSubject subject;
    std::optional<DateTime> acknowledgedAt;

    bool operator==(const Acknowledgement&) const = default;
    QString toString() const;
};

} // namespace veyl::acknowledgement
