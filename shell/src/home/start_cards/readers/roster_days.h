#pragma once

#include "roster/roster_day.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace veyl {
class VeylMap;
class VeylStore;
class VeylSessionSource;
} // namespace veyl

namespace veyl::start_cards::readers {

// The planned part of one shift of a roster day, as far as the start page
// shows it.
struct RosterShift {
    std::optional<DateTime> scheduleStartTime;
    std::optional<DateTime> scheduleEndTime;
    // Trimmed.
    QString locationName;
    QString clientName;

    bool operator==(const RosterShift&) const = default;
};

// One roster day of the signed-in user: its status and its shifts in list
// order. Read from a "dailyEntries" document in its current form (the list
// "shifts") or in the older flat two-shift form.
struct RosterDay {
    roster::RosterDayStatus dayStatus = roster::RosterDayStatus::none;
    QList<RosterShift> shifts;

    // Reads the stored map. A field of the wrong type (a text field holding
    // something else, a shift that is not a map) fails the whole day with a
    // StateError naming the field: a day is either read fully or skipped.
    static RosterDay fromMap(const VeylMap& data);

    bool operator==(const RosterDay&) const = default;
};

// Roster days by their local date.
using RosterDays = QMap<QDate, RosterDay>;

// The signed-in employee's roster days. The start page's duty and month cards
// read through this; tests hand them a fake.
class RosterDayReader {
public:
    virtual ~RosterDayReader() = default;

    // The days whose day key lies from `from` (included) to `to` (excluded).
    // Days that cannot be read are left out; without a session the map is
    // empty.
    [[nodiscard]] virtual QCoro::Task<RosterDays> ladeZeitraum(QDate from, QDate to) = 0;
    // The days of one month: from its first day to the first of the next.
    [[nodiscard]] QCoro::Task<RosterDays> ladeMonat(int year, int month);
};

// The roster days of the signed-in user in the store, read through the roster
// day repository (documentsBetween: days of another tenant left out), each
// decoded on its own.
class DienstplanDaten final : public RosterDayReader {
public:
    // Both may be null: then there is nothing to read and every load is empty.
    DienstplanDaten(VeylStore* store, const VeylSessionSource* sessions);

    [[nodiscard]] QCoro::Task<RosterDays> ladeZeitraum(QDate from, QDate to) override;

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl::start_cards::readers
