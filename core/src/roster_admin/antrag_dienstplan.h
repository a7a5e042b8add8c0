#pragma once

#include "roster_admin/tag_schreiben.h"
#include "roster_admin/tagesstatus_bereich.h"

#include "roster/roster_day.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace veyl::time_off {
struct TimeOffRequest;
enum class TimeOffKind;
} // namespace veyl::time_off

namespace veyl::roster_admin {

// Planning snapshot of a decision: version-store key (user id "|" day key) →
// the day map as read when planning, none when the day had no document.
using PlanungsStand = QMap<QString, std::optional<VeylMap>>;

// The day status of the day-document model with the same stored name;
// `none` when none matches.
day_document::DayStatus dayStatusAus(roster::RosterDayStatus status);
// The day status an approval of that kind sets.
roster::RosterDayStatus statusFuerArt(time_off::TimeOffKind art);
// The status stored in a day map's "dayStatus"; `none` for a missing day, a
// missing field or an unknown value.
roster::RosterDayStatus statusVon(const std::optional<VeylMap>& tag);

// One day of a decision plan. In an approval `status` is what the day has
// before; in a revocation it is the status of the request's kind.
struct AntragTag {
    QDate tag;
    StatusTagPlan plan;
    roster::RosterDayStatus status = roster::RosterDayStatus::none;
};

// What the dispatcher chose for an approval.
struct GenehmigungWahl {
    // Also days that already have shifts.
    bool auchMitSchichten = true;
    // Also days that are sick.
    bool auchKrank = false;
    // Also days with another status (off, cancelled, …).
    bool auchAndererStatus = true;

    GenehmigungWahl copyWith(std::optional<bool> mitSchichten = std::nullopt, std::optional<bool> krank = std::nullopt,
                             std::optional<bool> andererStatus = std::nullopt) const;
};

// The plan of an approval; a snapshot that never follows the store.
struct AntragGenehmigung {
    QString uid;
    roster::RosterDayStatus status = roster::RosterDayStatus::none;
    // The days the approval would and may change, in date order.
    std::vector<AntragTag> tage;
    // Days that already carry the status.
    std::vector<QDate> schonGesetzt;
    // Days that would change but are acknowledged or lie in a locked month.
    std::vector<QDate> gesperrt;
    // Exactly the days of `tage`.
    PlanungsStand stand;

    std::vector<AntragTag> mitSchichten() const;
    std::vector<AntragTag> krankTage() const;
    // Days whose status is neither none nor sick.
    std::vector<AntragTag> mitAnderemStatus() const;
    // Some days have shifts, but not all: choosing the others leaves something.
    bool teilweiseMoeglich() const;

    // The days the choice writes, in date order.
    std::vector<AntragTag> gewaehlt(const GenehmigungWahl& wahl) const;
    // Day key → the status each chosen day has before: stored on the request,
    // given back by a revocation.
    QMap<QString, roster::RosterDayStatus> gesetzt(const GenehmigungWahl& wahl) const;
    // One write per chosen day, with the day's planned fields.
    std::vector<TagSchreiben> schritte(const GenehmigungWahl& wahl) const;
};

// The plan of a revocation; a snapshot that never follows the store.
struct AntragWiderruf {
    QString uid;
    // The days to give back, in date order.
    std::vector<AntragTag> tage;
    // No document any more, or a status other than the request's.
    std::vector<QDate> inzwischenGeaendert;
    // Acknowledged or in a locked month.
    std::vector<QDate> gesperrt;
    // Covered by another approved request of the same kind.
    std::vector<QDate> abgedeckt;
    // Day key → the status each day of `tage` gets back.
    QMap<QString, roster::RosterDayStatus> zurueck;
    PlanungsStand stand;

    // One write per day of `tage`, with the day's planned fields.
    std::vector<TagSchreiben> schritte() const;
};

// Planning of time-off decisions over the days as read: which days an
// approval sets or a revocation gives back, which it may not touch and why.
// Pure; the data access reads, the executor writes.
namespace AntragDienstplan {

// `tage`: day key → day map of the request's range as read;
// `gesperrteMonate`: the employee's locked months "yyyyMM". A day map that
// does not read as a day fails with the reader's error.
AntragGenehmigung genehmigen(const time_off::TimeOffRequest& antrag, const QSet<QString>& gesperrteMonate,
                             const std::optional<QString>& mandantId, const std::map<QString, VeylMap>& tage);
// `tage`: the days of the applied days' range as read; `andere`: the
// employee's requests (the request itself among them is ignored).
AntragWiderruf widerrufen(const time_off::TimeOffRequest& antrag, const std::optional<QString>& mandantId,
                          const std::map<QString, VeylMap>& tage, const QList<time_off::TimeOffRequest>& andere = {},
                          const QSet<QString>& gesperrteMonate = {});

// The key of a planned day in a snapshot: user id, "|", day key.
QString standSchluessel(const QString& uid, const QDate& tag);
// What tells whether a day moved on since planning: "dispoRevision" and
// "updatedAt" as text joined by "|"; "-" for a day without document.
QString versionsSchluessel(const std::optional<VeylMap>& tag);

} // namespace AntragDienstplan

} // namespace veyl::roster_admin
