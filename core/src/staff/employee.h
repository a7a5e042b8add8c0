#pragma once

#include "time/date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::staff {

// One person as the qualification features know them. Identity is the
// document id; the order is by name, ignoring case.
struct Employee {
    QString id;
    QString firstName;
    QString lastName;
    std::optional<QString> function;
    std::optional<QString> firebaseUserId;
    std::optional<QString> medicalType;
    std::optional<DateTime> medicalFitnessUntil;
    std::optional<QString> wagonInspectorCertification;
    std::optional<QString> brakeCertification;
    bool needsRetraining = false;
    std::optional<DateTime> nextSupervisionOverrideDate;
    QStringList otherCompetencies;
    // Train operating companies the person must not be assigned to.
    QStringList blockedEvuIds;

    // First and last name, each trimmed, the non-empty ones joined by a blank.
    QString fullName() const;
    bool hasName() const { return !fullName().isEmpty(); }
    bool hasAccount() const { return firebaseUserId && !firebaseUserId->isEmpty(); }
    bool isMedicallyFitOn(const DateTime& day) const;
    std::optional<int> daysUntilMedicalExpiry(const DateTime& day) const;
    // A person without a supervision date is never due.
    bool isSupervisionDueOn(const DateTime& day) const;

    // By last name, then first name, both in lower case.
    int compareTo(const Employee& other) const;
    bool operator==(const Employee& other) const { return id == other.id; }
    QString toString() const;
};

std::size_t qHash(const Employee& employee, std::size_t seed = 0);

} // namespace veyl::staff
