#pragma once

#include "calendar/calendar_event.h"

#include <QString>

#include <optional>

namespace veyl::calendar {

enum class CalendarDutyKind { shift, standby, vacation, wishOff, off };

QString name(CalendarDutyKind kind);

// A duty of the roster shown in the calendar.
struct CalendarDuty {
    // Stands for a day's train-run entry instead of a shift.
    static constexpr int kTrainRunIndex = -1;

    // The roster day.
    QString id;
    int shiftIndex = 0;
    CalendarDutyKind kind = CalendarDutyKind::shift;
    // UTC.
    DateTime start;
    DateTime end;
    bool allDay = false;
    std::optional<QString> activity;
    std::optional<QString> customer;
    std::optional<QString> place;

    // "<day>-<index>", or "<day>-t" for the train-run entry.
    QString key() const;
    bool touchesDay(const DateTime& day, const DateTime& dayStart, const DateTime& dayEnd) const;
    // The device entry for the duty; absences carry no place.
    CalendarEvent toDeviceEvent(const QString& title, const QString& timeZoneName) const;

    // Over key, kind, start, end, all-day flag, activity, customer and place.
    bool operator==(const CalendarDuty& other) const;
    QString toString() const;
};

std::size_t qHash(const CalendarDuty& duty, std::size_t seed = 0);

// The range of roster days the duty layer loads around a day.
struct CalendarDutyWindow {
    static constexpr int kDefaultBack = 31;
    static constexpr int kAhead = 121;

    // Local dates (midnight).
    DateTime firstDay;
    DateTime endDay;

    static CalendarDutyWindow around(const DateTime& day, int back = kDefaultBack);

    bool operator==(const CalendarDutyWindow&) const = default;
    QString toString() const;
};

} // namespace veyl::calendar
