#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace veyl::personnel_file {

// The file of one train driver of a tenant ("train_drivers"): names,
// contact, licence, fitness dates and qualifications. A value; sets keep the
// order in which their members were read and hold each text once.
struct TrainDriver {
    // A text-keyed map in stored order.
    template <typename V>
    using Pairs = QList<std::pair<QString, V>>;

    QString id;
    QString firstName;
    QString lastName;
    QString function;
    bool isInstructor = false;
    std::optional<DateTime> birthDate;
    QString phoneNumber;
    QString email;
    std::optional<DateTime> nextRunOverrideDate;
    std::optional<QString> tenantId;
    QString firebaseUserId;
    std::optional<QString> profileImageUrl;
    Pairs<QString> qualificationDocuments;
    QString licenseNumber;
    std::optional<DateTime> licenseValidUntil;
    QStringList customerApprovals;
    std::optional<DateTime> medicalFitnessUntil;
    int medicalFitnessIntervalYears = 3;
    std::optional<DateTime> psychologicalFitnessDate;
    std::optional<DateTime> nextMedicalFitnessAppointment;
    Pairs<QStringList> operationalProcedures;
    QStringList brakeCertifications;
    QStringList wagonInspectorCertifications;
    QString ggvseb;
    QStringList trainControlSystems;
    QString etcsLevel;
    Pairs<QString> crossBorderRoutes;
    QStringList tractionTypes;
    QStringList vehicleSeries;
    QStringList technicalTraining;

    // A value of the wrong kind under any key fails with FieldTypeError;
    // no data reads as an empty map.
    static TrainDriver fromFirestore(const QString& id, const std::optional<VeylMap>& data);
    VeylMap toFirestore() const;

    // Given fields replace the current ones. For the four dates below an
    // inner none clears the date; an outer none keeps it.
    struct Changes {
        std::optional<QString> firstName, lastName, function;
        std::optional<bool> isInstructor;
        std::optional<DateTime> birthDate;
        std::optional<QString> phoneNumber, email;
        std::optional<DateTime> nextRunOverrideDate;
        std::optional<QString> tenantId, firebaseUserId, profileImageUrl;
        std::optional<Pairs<QString>> qualificationDocuments;
        std::optional<QString> licenseNumber;
        std::optional<std::optional<DateTime>> licenseValidUntil;
        std::optional<QStringList> customerApprovals;
        std::optional<std::optional<DateTime>> medicalFitnessUntil;
        std::optional<int> medicalFitnessIntervalYears;
        std::optional<std::optional<DateTime>> psychologicalFitnessDate;
        std::optional<std::optional<DateTime>> nextMedicalFitnessAppointment;
        std::optional<Pairs<QStringList>> operationalProcedures;
        std::optional<QStringList> brakeCertifications, wagonInspectorCertifications;
        std::optional<QString> ggvseb;
        std::optional<QStringList> trainControlSystems;
        std::optional<QString> etcsLevel;
        std::optional<Pairs<QString>> crossBorderRoutes;
        std::optional<QStringList> tractionTypes, vehicleSeries, technicalTraining;
    };
    TrainDriver copyWith(const Changes& changes) const;

    // First name, one blank, last name; untrimmed.
    QString fullName() const { return firstName + u' ' + lastName; }

    bool operator==(const TrainDriver&) const = default;
};

} // namespace veyl::personnel_file
