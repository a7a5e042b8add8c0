#pragma once

#include "due_date/due_date.h"
#include "time/date_time.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace veyl::staff {

// The order breaks ties between deadlines due on the same date.
enum class StaffDeadlineKind { trainDriverLicense, medicalFitness, supervision, accompaniedRun, document };
enum class StaffDeadlineState { valid, dueSoon, expired };

QString name(StaffDeadlineKind kind);
QString name(StaffDeadlineState state);

// One deadline of a person; `due` is a date only (local midnight).
struct StaffDeadline {
    StaffDeadlineKind kind = StaffDeadlineKind::document;
    DateTime due;
    // The document's name, for document deadlines.
    std::optional<QString> label;

    bool operator==(const StaffDeadline&) const = default;
    QString toString() const;
};

std::size_t qHash(const StaffDeadline& deadline, std::size_t seed = 0);

// The deadlines one person carries, gathered from the personnel file and the
// train-driver record.
namespace StaffDeadlines {

inline constexpr int kDefaultWarnDays = 30;

struct Sources {
    std::optional<DateTime> trainDriverLicenseUntil;
    std::optional<DateTime> trainDriverMedical;
    std::optional<DateTime> nextSupervision;
    // Document name and due date, in the order the file lists them.
    std::vector<std::pair<QString, DateTime>> documents;
};

// The person's deadlines sorted by due date, then by kind. The medical date of
// the personnel file wins over the one of the train-driver record.
std::vector<StaffDeadline> collect(const std::optional<DateTime>& medicalFitness,
                                   const Sources& sources = {});

StaffDeadlineState stateOn(const StaffDeadline& deadline, const DateTime& day,
                           int warnDays = kDefaultWarnDays);

} // namespace StaffDeadlines

} // namespace veyl::staff
