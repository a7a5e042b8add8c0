#pragma once

#include "home/start_cards/start_cards.h"
#include "home/start_cards/readers/home_readers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::start_cards {

// The fixed German texts of the start cards and how their lines are made
// from the readers' data. Pure functions: the cards only show what these give;
// an empty list of lines means the card shows nothing.

// "HH:mm" in local time; empty for none.
QString uhr(const std::optional<DateTime>& time);
// The planned shifts' times, "06:00–14:00 + 18:00–22:00".
QString schichten(const readers::RosterDay& day);
// The day's first place name, else its first client name, else empty.
QString wo(const readers::RosterDay& day);
// "Mo, 05.01."
QString tagKurz(const QDate& date);
// What a day without duty shows for its status.
QString ohneDienst(roster::RosterDayStatus status);
// "HH:mm" today, "gestern" for yesterday, else "dd.MM.".
QString wann(const DateTime& moment, const DateTime& now);
// "Januar" … "Dezember"; empty outside 1 … 12.
QString monatsName(int month);
// Hours with at most one decimal, German grouping: 450 → "7,5", 9600 → "160".
QString stundenAusMinuten(qint64 minutes);
// Whole kilometres with German grouping: 123456 → "123.456".
QString kilometer(double kilometres);
// The non-empty parts joined by the separator.
QString verbunden(const QStringList& parts, const QString& separator);

// The day's shifts that have a planned start.
QList<readers::RosterShift> geplanteSchichten(const readers::RosterDay& day);
// A normal duty day (status none) with at least one planned shift.
bool istDienst(const readers::RosterDay& day);
// Whole minutes of a planned shift; a shift across midnight or with equal
// times counts a day more; 0 when a time is missing.
qint64 schichtMinuten(const readers::RosterShift& shift);

// The figures of a month of roster days.
struct MonatsZahlen {
    int geplant = 0;
    // Duty days up to and including today.
    int erledigt = 0;
    qint64 minuten = 0;

    static MonatsZahlen aus(const readers::RosterDays& days, const QDate& today);
    bool operator==(const MonatsZahlen&) const = default;
};

// The lines of each card.
QList<Zeile> meinDienstZeilen(const readers::RosterDays& days, const QDate& today);
QList<Zeile> meinMonatZeilen(const MonatsZahlen& zahlen);
QString meinMonatTitel(int month);
QList<Zeile> chatZeilen(const QList<VeylRecord>& chats, const QString& ownId, const DateTime& now);
QList<Zeile> wagenlistenZeilen(const QList<readers::SavedWagonList>& lists);
QList<Zeile> fahrzeugZeilen(const QList<VeylRecord>& vehicles);

} // namespace veyl::start_cards
