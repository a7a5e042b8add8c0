#pragma once

#include "time/date_time.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace veyl::staff {

// How one item of an accompanied run was judged.
enum class AccompaniedRunEvaluation { ok, notOk, notChecked };

QString name(AccompaniedRunEvaluation value);

// The record of an accompanied run of a train driver.
struct AccompaniedRun {
    // The sections of the evaluation form, in form order.
    static const QStringList& sectionKeys();
    // The yes/no groups of what the run covered, in form order.
    static const QStringList& scopeKeys();

    QString id;
    // The driver's user id; none when not linked.
    std::optional<QString> employeeId;
    QString employeeName;
    std::optional<DateTime> employeeBirthDate;
    QSet<QString> functionGroup;
    QString euLicenseNumber;
    QString tfIdNumber;
    QString supervisorName;
    QSet<QString> supervisorRoles;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> rideDate;
    QString startTime;
    QString endTime;
    QString company;
    QString locoNumber;
    QString trainNumber;
    QString departureStation;
    QString arrivalStation;
    QString etcsLevel;
    QString departureTime;
    QString arrivalTime;
    // Scope key → item key → ticked (only items stored as yes/no or number).
    std::map<QString, std::map<QString, bool>> scopes;
    // Section key → item key → evaluation.
    std::map<QString, std::map<QString, AccompaniedRunEvaluation>> evaluations;
    std::optional<bool> safetyDefectsOccurred;
    std::optional<bool> knowledgeGapsOccurred;
    std::optional<bool> substanceAbuseSigns;
    std::optional<bool> alcoholTestConducted;
    QString alcoholTestValue;
    int performanceRating = 0;
    QString performanceRemarks;
    std::optional<bool> employeeStatementMade;
    QString employeeStatementText;
    QString employeeStatementName;
    std::optional<QString> supervisorSignatureUrl;
    std::optional<QString> employeeSignatureUrl;

    // Newest first by ride date (or creation), undated last.
    int compareTo(const AccompaniedRun& other) const;
    int notOkIn(const QString& sectionKey) const;
    int notOkCount() const;
    bool hasFindings() const;
    QString toString() const;
};

// How one checkpoint of a supervision was met.
enum class KastelorCheckpointStatus { fullyMet, minorDeviation, majorDeviation, notChecked, none };

QString name(KastelorCheckpointStatus value);

struct KastelorDiscussionPoint {
    QString topic;
    KastelorCheckpointStatus status = KastelorCheckpointStatus::none;
    QString remark;

    bool operator==(const KastelorDiscussionPoint&) const = default;
};

// The record of a supervision of a wagon inspector.
struct KastelorSupervision {
    // The sections of the checkpoint form, in form order.
    static const QStringList& sectionKeys();

    QString id;
    // The wagon inspector's user id; none when not linked.
    std::optional<QString> examineeId;
    QString examineeName;
    std::optional<DateTime> examineeBirthDate;
    QString examinerName;
    QSet<QString> examinerRoles;
    std::optional<DateTime> supervisionDate;
    std::optional<DateTime> followUpDate;
    std::optional<DateTime> createdAt;
    QString supervisionLocation;
    QString trainNumber;
    QString supervisionStartTime;
    QString supervisionEndTime;
    // Section key → checkpoint key → status.
    std::map<QString, std::map<QString, KastelorCheckpointStatus>> checkpoints;
    // Section key → checkpoint key → remark.
    std::map<QString, std::map<QString, QString>> remarks;
    std::vector<KastelorDiscussionPoint> technicalDiscussionPoints;
    std::optional<bool> safetyDefectsOccurred;
    std::optional<bool> knowledgeGapsOccurred;
    std::optional<bool> furtherMeasuresRequired;
    QString safetyDefectsDetails;
    QString knowledgeGapsDetails;
    QString furtherMeasuresDetails;
    std::optional<QString> examineeSignatureUrl;
    std::optional<QString> examinerSignatureUrl;

    // Newest first by supervision date (or creation), undated last.
    int compareTo(const KastelorSupervision& other) const;
    // Major deviations of one section; minor ones are no findings.
    int findingsIn(const QString& sectionKey) const;
    int findingsCount() const;
    int minorCount() const;
    bool hasFindings() const;
    QString toString() const;
};

} // namespace veyl::staff
