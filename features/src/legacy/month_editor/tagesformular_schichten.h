#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/compat/global_search_helper.h"

#include "day_document/shift_data.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTime>

#include <optional>

namespace veyl::day_document {
class DayData;
}

namespace veyl::legacy::month_editor {

// The rules of the day form's shifts, free of widgets, and the copy slots
// the month editor shares.

// At most this many shifts stand on one day.
inline constexpr int kTagesformularMaxSchichten = 5;

// The local date-time of the date with the time's hour and minute, seconds 0.
DateTime tagesformularDatumUndZeit(const QDate& datum, const QTime& zeit);

// A pause time picked on the day: the day with the picked clock time; when
// it lies before the reference it moves to the next calendar day with the
// same clock time.
DateTime pausenZeitAmTag(const QDate& tag, const QTime& zeit, const std::optional<DateTime>& bezug);

// Whether the employee may work for the customer: valid while the approvals
// load, for a blank customer, for a customer naming "intern", for an activity
// naming "bereitschaft" (any case); a blocked customer is never valid, an
// approved one is; everything else is not. Approvals and blocks hold
// trimmed lower-case names.
bool tagesformularEvuGueltig(const QString& kunde, const QString& taetigkeit, bool laedt,
                             const QSet<QString>& freigaben, const QSet<QString>& sperren);

// The persons of the contact search: every staff member of every customer
// (once per customer, source "EVU"), then every account once (display name,
// else the e-mail; source "Mitarbeiter").
QList<compat::ContactPersonItem> ansprechpartnerAuswahl(const QList<compat::EvuContact>& kunden,
                                                        const std::optional<QList<compat::AppUser>>& konten);

// A pasted shift: the target takes the copy's activity, customer, customer
// phone, contact, contact phone, place and notes, and the copy's planned
// start and end clock times on the given day (none when the copy has none
// or no day is given). Everything else of the target stays.
void schichtEinfuegen(day_document::ShiftSpecificData& ziel, const VeylMap& kopie, const std::optional<QDate>& tag);

// "Schicht N" and, for a cancelled shift, "Schicht N (AUSFALL)".
QString schichtTitel(int index, bool ausfall);

// The one place of the program where a copied shift and a copied hotel wait
// to be pasted: one slot each for every month editor, never stored, kept
// until the next copy or the end of the program. Tells its listeners when a
// slot is filled, so every open form can offer the paste.
class TagesformularAblage : public QObject {
    Q_OBJECT
public:
    static TagesformularAblage& instanz();

    // A shift in its stored form.
    const std::optional<VeylMap>& schicht() const { return m_schicht; }
    void schichtKopieren(VeylMap schicht);
    // The first hotel of a day under "name", "phone", "location",
    // "fruehstueck", "arrival" and "departure".
    const std::optional<VeylMap>& hotel() const { return m_hotel; }
    void hotelKopieren(VeylMap hotel);

    // Empties both slots (tests).
    void leeren();

signals:
    void geaendert();

private:
    TagesformularAblage() = default;
    std::optional<VeylMap> m_schicht;
    std::optional<VeylMap> m_hotel;
};

} // namespace veyl::legacy::month_editor
