#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/roster_admin/time_off_request.h"

#include "time/date_time.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::day_document {
enum class DayStatus;
}

namespace veyl::legacy::roster_admin {

// What the roster administration's lists show of employees and their days.
// Pure rules over the day maps and the accounts; the pages only draw them.

// The employee entry of the month editor: its status text and day status.
struct ListenStatus {
    // "Kein Eintrag" without a document; else the day status in capitals,
    // or the first shift's "HH:mm" start and place, or the place alone.
    QString text;
    day_document::DayStatus status;
};
ListenStatus listenStatus(const std::optional<VeylMap>& tag);
// The dot colour of a day status; invalid (no dot) for `none`.
QColor listenStatusFarbe(day_document::DayStatus status);

// The colour a status word of the hub is drawn in.
enum class WortFarbe { grau, blau, rot, gruen, lila, primaer, dunkelgrau };
// The hub's status of an employee on the selected day.
struct TagesStatusWort {
    QString text;
    WortFarbe farbe = WortFarbe::grau;
    // Composed words are small and bold; "Status: Verfügbar" of a missing
    // document is of regular weight.
    bool fett = true;
};
// "Status: Verfügbar" without a document; "Status: Urlaub", "Krank",
// "Frei"; else the shifts' places (with the short code of a known operating
// point in brackets), "Bereitschaft" for a standby shift, "Dienst" for
// shifts without a place, "Verfügbar" without shifts. `bahnhoefe` maps the
// lower-cased operating-point name to its short code.
TagesStatusWort tagesStatusWort(const std::optional<VeylMap>& tag, const QMap<QString, QString>& bahnhoefe);

// The badge of an employee's first role.
struct RollenAbzeichen {
    QString text;
    QColor farbe;

    bool operator==(const RollenAbzeichen&) const = default;
};
RollenAbzeichen rollenAbzeichen(const QString& rolle);

// The users whose display name or e-mail (lower case) contains the search
// text (already in lower case), sorted by display name in plain text order
// (an absent name as empty text).
QList<compat::AppUser> gesuchteMitarbeiter(QList<compat::AppUser> nutzer, const QString& suchtext);

// The actions of the hub's title bar.
enum class HubAktion { datum, antraege, dashboard, commander, statistik, partner };
// The signed-in account's actions in their order: the date always, requests
// and dashboard for roster managers, the dispatch planner for them and
// admins, statistics for personnel managers, the partner directories for
// admins and owners.
QList<HubAktion> hubAktionen(const compat::AppUser& konto);
// Owner, dispatcher, admin or accounting among the account's role codes.
bool hubZugelassen(const compat::AppUser& konto);

// Lower-cased trimmed operating-point name → trimmed short code, from the
// shipped list of operating points; later entries replace earlier ones.
// Throws when the file cannot be read.
QMap<QString, QString> bahnhofsKuerzel(const QString& ordner = {});

// The confirmations dashboard.

// The colour of the confirmation rate's bar: green above 0.8, orange above
// 0.5, red otherwise (0.8 itself orange, 0.5 itself red).
enum class QuotenFarbe { gruen, orange, rot };
QuotenFarbe quotenFarbe(double quote);
// Confirmed divided by total; 0 when the total is 0.
double bestaetigungsQuote(int bestaetigt, int gesamt);

// "KW " and the ISO week of the Monday; the range "dd.MM. - dd.MM.yyyy"
// from Monday to Sunday (calendar days, so a clock change shifts nothing).
QString wochenTitel(const DateTime& montag);
QString wochenZeitraum(const DateTime& montag);

// User id → day key → the open requests of that user covering the day
// within the week of the Monday, in list order; users not listed are left
// out.
using AntraegeNachTag = QMap<QString, QMap<QString, QList<TimeOffRequest>>>;
AntraegeNachTag antraegeNachTag(const QList<TimeOffRequest>& antraege, const QStringList& uids,
                                const DateTime& montag);

// What a day cell of the dashboard shows; the first rule that applies wins.
struct StatusAnzeige {
    enum class Art {
        // No shifts, status none or frei, no open request: an empty cell.
        leer,
        // An open request covers the day: the icon of its type.
        antrag,
        // Confirmed: a grey check when acknowledged, else a green one with
        // a red dot.
        bestaetigt,
        // Shifts but not confirmed: a red error icon.
        unbestaetigt,
        // Another status: its first letter on a small badge.
        status,
    };
    Art art = Art::leer;
    RequestType antragTyp = RequestType::urlaub;
    bool quittiert = false;
    // The badge's letter, and the status name for its colour.
    QString buchstabe;
    QString statusName;
};
// The day is the working copy with the computed "isConfirmed"; none without
// a document.
StatusAnzeige statusAnzeige(const std::optional<VeylMap>& tag, const QList<TimeOffRequest>& offeneAntraege);
// "urlaub", "krank", "wunschfrei".
QString typName(RequestType typ);

} // namespace veyl::legacy::roster_admin
