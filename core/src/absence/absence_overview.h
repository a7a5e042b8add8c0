#pragma once

#include "time/date_time.h"
#include "time_off/time_off.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace veyl::absence {

// The order matters: texts and colours are chosen by it.
enum class AbsenceKind { vacation, wishOff, sick };
enum class AbsenceGroup { all, drivers, kastelors };
enum class AbsenceRange { month, year };

// "all", "drivers", "kastelors": the group's part of the stable control keys.
QString nameOf(AbsenceGroup group);
AbsenceKind absenceKindOf(time_off::TimeOffKind kind);

struct AbsencePerson {
    QString id;
    // The name the grid shows.
    QString name;
    bool isDriver = false;
    bool isKastelor = false;
};

// One day of one person: the absence the roster records (`kind`) or, when
// it records none, the kind of a pending request covering the day
// (`requested`). A built cell holds exactly one of the two.
struct AbsenceCell {
    std::optional<AbsenceKind> kind;
    std::optional<AbsenceKind> requested;

    bool isEmpty() const { return !kind && !requested; }
    // The recorded kind, else the requested one.
    std::optional<AbsenceKind> shownKind() const { return kind ? kind : requested; }
    bool isPending() const { return !kind && requested.has_value(); }

    // The shared cell of a day without anything.
    static const AbsenceCell& empty();
};

// A run of adjacent days of one kind, either all recorded or all pending.
struct AbsenceSpan {
    AbsenceKind kind = AbsenceKind::vacation;
    bool pending = false;
    QDate start;
    QDate end;
};

struct AbsenceRow {
    AbsencePerson person;
    // Day key → cell, only for days with an absence or a pending request.
    QMap<QString, AbsenceCell> cells;

    const AbsenceCell& cellOn(const QString& dayKey) const;
    // The spans over the given days, which are taken as adjacent.
    QList<AbsenceSpan> spans(const QList<QDate>& days) const;
};

// Who of the deployable employees is away on which day of a month or a
// year. Immutable: filtering makes a new overview that shares the days.
// Day keys (yyyyMMdd) sort as text in date order, which building relies on.
class AbsenceOverview {
public:
    AbsenceOverview() = default;

    // The day documents by user id and day key, the people in the order to
    // show, and the requests (only pending ones count; sick ones only when
    // sick days may be shown). A recorded status wins over a request, the
    // first request of a day over later ones; days outside the period are
    // left out.
    static AbsenceOverview build(const QMap<QString, std::map<QString, VeylMap>>& days,
                                 const QList<AbsencePerson>& people,
                                 const QList<time_off::TimeOffRequest>& requests, bool sickVisible,
                                 const DateTime& firstDay, const DateTime& lastDay);

    static QString keyOf(const QDate& day);

    const QList<QDate>& days() const { return m_days; }
    // The day keys in the order of days().
    const QStringList& dayKeys() const { return m_keys; }
    const QList<AbsenceRow>& rows() const { return m_rows; }
    bool sickVisible() const { return m_sickVisible; }

    // The rows in the group whose name contains the trimmed query (umlauts
    // folded both ways); a blank query filters nothing.
    AbsenceOverview filtered(AbsenceGroup group, const QString& query) const;

    // Rows whose cell of the day has a recorded kind.
    int absentOn(const QString& dayKey) const;
    // Rows whose cell of the day is only requested.
    int requestedOn(const QString& dayKey) const;
    // Days with at least n absent; empty for n ≤ 0.
    QList<QDate> overThreshold(int n) const;
    // Days below n absent that reach n with the pending requests; empty for n ≤ 0.
    QList<QDate> overThresholdWithRequests(int n) const;
    // No row has any cell (also true without rows).
    bool isEmpty() const;

private:
    QList<QDate> m_days;
    QStringList m_keys;
    QList<AbsenceRow> m_rows;
    bool m_sickVisible = false;
};

} // namespace veyl::absence
