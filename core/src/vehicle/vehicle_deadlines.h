#pragma once

#include "time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::vehicle {

// How urgent a deadline is, in rising order.
enum class VehicleDeadlineState { valid, dueSoon, overdue };

// The kinds of deadline of a company car, in list order.
enum class VehicleDeadlineKind { inspection, service, uvv, insurance, leaseEnd, leaseMileage, tireSeason, tireTread, document };

QString nameOf(VehicleDeadlineState state);
QString nameOf(VehicleDeadlineKind kind);
// The German label of the vehicle's deadline list; a document deadline shows
// its own label, or "Dokument".
QString labelOf(VehicleDeadlineKind kind, const std::optional<QString>& documentLabel = std::nullopt);

// One deadline of a vehicle on a given day.
struct VehicleDeadline {
    VehicleDeadlineKind kind = VehicleDeadlineKind::inspection;
    VehicleDeadlineState state = VehicleDeadlineState::valid;
    std::optional<QDate> due;
    // Kilometres left to the service, or the lease allowance left at the
    // projected end (negative when over).
    std::optional<qint64> remainingKm;
    std::optional<double> treadMm;
    std::optional<QString> label;

    QString toString() const;
    bool operator==(const VehicleDeadline&) const = default;
};

// A document of a vehicle that expires (registration, green card …).
struct VehicleDocumentDue {
    QString name;
    std::optional<QDate> due;
};

// The facts of a vehicle record that the deadline evaluation reads.
struct VehicleFacts {
    double currentMileage = 0;
    std::optional<QDate> lastServiceDate;
    std::optional<qint64> lastServiceMileage;
    // An interval below 1 means the vehicle has no such interval.
    qint64 serviceIntervalKm = 0;
    qint64 serviceIntervalMonths = 0;
    qint64 serviceAlertThresholdKm = 0;
    std::optional<QDate> inspectionDue;
    std::optional<QDate> uvvDue;
    std::optional<QDate> insuranceRenewal;
    std::optional<QDate> leaseStart;
    std::optional<QDate> leaseEnd;
    std::optional<double> leaseStartMileage;
    std::optional<double> maxMileagePerYear;
    // As stored on the vehicle: the set of tyres ("Winter…", "Sommer…").
    std::optional<QString> tireType;
    std::optional<double> tireTreadMm;
    QList<VehicleDocumentDue> documents;
};

// The sub-collections of a vehicle record.
enum class VehicleSub { mileageEntries, damageReports, appointments, uvvInspections, documents, handovers };

// "mileage_entries", "damage_reports", …
QString collectionName(VehicleSub sub);
// "vehicles/<id>/<collection>"; refuses an id that is empty or contains "/".
QString collectionPath(const QString& vehicleId, VehicleSub sub);

namespace VehicleDeadlines {

// Days before a dated deadline at which it becomes due soon.
inline constexpr int kDefaultWarnDays = 30;
inline constexpr int kLeaseEndWarnDays = 90;
inline constexpr double kTreadMinimumMm = 1.6;
inline constexpr double kTreadWarnMm = 3.0;

// Every deadline of the vehicle on the date of `now`, by due date (undated
// ones last), ties in kind order.
QList<VehicleDeadline> evaluate(const VehicleFacts& facts, const DateTime& now);
// The most urgent state of the list; `valid` when it is empty.
VehicleDeadlineState worst(const QList<VehicleDeadline>& deadlines);
// 1 October to 14 April.
bool isWinterSeason(const QDate& day);
// The same day n months later, or that month's last day when it is shorter.
QDate plusMonths(const QDate& date, int months);
// `overdue` after the due date, `dueSoon` when fewer than `warnDays` days
// are left, else `valid`.
VehicleDeadlineState stateOfDate(const QDate& due, const QDate& today, int warnDays = kDefaultWarnDays);

} // namespace VehicleDeadlines

} // namespace veyl::vehicle
