#pragma once

#include "time/date_time.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
struct TrainRunEntry;
struct PauseEntry;
enum class ServiceType;
} // namespace veyl::day_document

namespace veyl::roster {

// What clearing the shown part of a day would remove, and what stays.
struct LoeschUmfang {
    bool isDriverView = false;
    // "5 Zugfahrten", "1 Standzeit", …: one line per kind with a count.
    QStringList posten;

    bool istLeer() const { return posten.isEmpty(); }
    QStringList bleibtErhalten() const;
    bool operator==(const LoeschUmfang&) const = default;
};

// The driver view counts runs, waiting times, outside activities and shifts
// with a locomotive takeover; the Kastelor view counts shifts with times,
// place or activity and the pause entries.
LoeschUmfang loeschUmfangVon(const day_document::DayData& day, bool driverView);

// The driver part of every shift: runs, waiting times, outside activities,
// locomotive takeover and service type.
void schichtFahrtenLeeren(day_document::ShiftSpecificData& shift);
// The Kastelor part of a shift: planned and actual times, pauses, activity,
// place with its short code, client and company. Runs, travel, contact and
// remarks stay.
void schichtKastelorLeeren(day_document::ShiftSpecificData& shift);

// The values a train-run edit replaces; one left unset keeps the run's.
struct ZugfahrtAenderung {
    std::optional<QString> trainNumber;
    std::optional<QString> locoNumber;
    std::optional<DateTime> departureTime;
    std::optional<QString> departureLocation;
    std::optional<DateTime> arrivalTime;
    std::optional<QString> arrivalLocation;
    std::optional<day_document::ServiceType> serviceType;
    std::optional<QString> evuCustomer;
    std::optional<DateTime> takeoverTime;
    std::optional<double> startMileage;
    std::optional<double> endMileage;
};

// A new run with the given values; the planned arrival and the link to the
// planned run always come from the old one.
day_document::TrainRunEntry zugfahrtGeaendert(const day_document::TrainRunEntry& run,
                                              const ZugfahrtAenderung& changes);

// Pause entries sorted by start (one without a start sorts as `now`) and the
// stamp list rebuilt from them, so both forms describe the same breaks.
struct Pausen {
    std::vector<day_document::PauseEntry> entries;
    std::vector<DateTime> stamps;
};
Pausen geordnetePausen(std::vector<day_document::PauseEntry> entries, const DateTime& now);

// A planned time changes: the actual time of the same side follows when it
// is empty or still equals the old planned time.
void planzeitSetzen(std::optional<DateTime>& planned, std::optional<DateTime>& actual, const DateTime& value);

// Standard standby times: 08:00 to 16:00 of the date.
DateTime standbyStart(const QDate& date);
DateTime standbyEnd(const QDate& date);

// Hotel dates are written as "yyyyMMdd"; empty for none.
QString hotelDatumText(const std::optional<QDate>& date);

} // namespace veyl::roster
