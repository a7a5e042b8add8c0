#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>

namespace veyl::day_document {

// The kind of service of a shift or a train run, stored by its name. The
// declared order is the order in which stored names are matched.
enum class ServiceType {
    planzug,
    extra,
    bereitschaft,
    ausfall,
    schulung,
    baureihenschulung,
    wartenAufZug,
    simulator,
    gastfahrtInnerhalb,
    uebergang24,
    sonstiges,
    arbeitszug,
};

QString name(ServiceType type);
// Null gives none; a value that names no service type (also one that is no
// text) gives planzug, as the older records did.
std::optional<ServiceType> serviceTypeFrom(const VeylValue& stored);
VeylValue serviceTypeValue(const std::optional<ServiceType>& type);

enum class TravelType { anreise, abreise, gastfahrt };

QString name(TravelType type);

// A travel leg before or after the duty. A value: a change replaces it.
struct TravelData {
    TravelType type = TravelType::gastfahrt;
    std::optional<DateTime> startTime;
    std::optional<DateTime> endTime;
    // Free route text, places joined by ">".
    QString route;
    QString fromLocation;
    QString toLocation;
    QString hotelName;
    QString hotelId;
    std::optional<DateTime> hotelCheckIn;
    std::optional<DateTime> hotelCheckOut;

    // The fields copyWith replaces; an unset one keeps the leg's value.
    struct Changes {
        std::optional<TravelType> type;
        std::optional<DateTime> startTime;
        std::optional<DateTime> endTime;
        std::optional<QString> route;
        std::optional<QString> fromLocation;
        std::optional<QString> toLocation;
        std::optional<QString> hotelName;
        std::optional<QString> hotelId;
        std::optional<DateTime> hotelCheckIn;
        std::optional<DateTime> hotelCheckOut;
    };
    TravelData copyWith(const Changes& changes) const;

    static TravelData fromJson(const VeylMap& map, const QString& path = {});
    VeylMap toJson() const;

    // "origin > destination", one of them alone, or the trimmed route.
    QString streckeText() const;
    // The origin; falls back to the whole route when it holds no ">".
    QString vonOrt() const;
    // The destination; empty when the route holds no ">".
    QString bisOrt() const;
    // End minus start; an end before the start counts on the next calendar
    // day at the same clock time. Zero when a time is missing or still negative.
    Duration dauer() const;
    // The end's calendar date differs from the start's (no next-day correction).
    bool ueberTagwechsel() const;
    // Whole calendar days from check-in to check-out, 0 to 365.
    int hotelNights() const;

    bool operator==(const TravelData&) const = default;
};

struct PauseEntry {
    std::optional<DateTime> startTime;
    std::optional<DateTime> endTime;
    QString location;

    static PauseEntry fromJson(const VeylMap& map, const QString& path = {});
    VeylMap toJson() const;
    bool operator==(const PauseEntry&) const = default;
};

// A waiting or standing time; outside activities use the same record.
struct WaitingEntry {
    QString location;
    std::optional<DateTime> startTime;
    std::optional<DateTime> endTime;
    QString reason;

    // End minus start, negative when the end lies before; zero when a time is missing.
    Duration duration() const;

    static WaitingEntry fromJson(const VeylMap& map, const QString& path = {});
    VeylMap toJson() const;
    bool operator==(const WaitingEntry&) const = default;
};

struct LocoTakeover {
    QString locoNumber;
    std::optional<DateTime> takeoverTime;
    std::optional<double> speed;

    static LocoTakeover fromJson(const VeylMap& map, const QString& path = {});
    VeylMap toJson() const;
    bool operator==(const LocoTakeover&) const = default;
};

// A train run worked in a shift; dispatch creates it from a planned run.
struct TrainRunEntry {
    QString trainNumber;
    QString locoNumber;
    std::optional<DateTime> departureTime;
    QString departureLocation;
    std::optional<DateTime> arrivalTime;
    QString arrivalLocation;
    std::optional<ServiceType> serviceType;
    std::optional<QString> evuCustomer;
    std::optional<DateTime> takeoverTime;
    std::optional<double> startMileage;
    std::optional<double> endMileage;
    std::optional<DateTime> plannedArrivalTime;
    // The planned run of dispatch this entry came from.
    std::optional<QString> trainRunId;

    // Whether the run carries anything the employee or dispatch entered.
    bool hatInhalt() const;

    static TrainRunEntry fromJson(const VeylMap& map, const QString& path = {});
    // "trainRunId" is written only when set.
    VeylMap toJson() const;
    bool operator==(const TrainRunEntry&) const = default;
};

} // namespace veyl::day_document
