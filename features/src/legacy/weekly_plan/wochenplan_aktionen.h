#pragma once

#include "roster_admin/tag_inhalt.h"
#include "roster_admin/tag_schreiben.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace veyl::day_document {
enum class DayStatus;
}

namespace veyl::legacy::weekly_plan {

// The change a dispatcher asked for in the weekly plan grid.
enum class WochenplanAktion { status, bereitschaft, einfuegen, planLeeren, storno, stornoAufheben, verschieben };

// Why a cell takes no changes: the employee acknowledged the day, or the
// month is closed for this employee.
enum class ZellSperre { quittiert, monatGesperrt };

// Why an action is refused, in the order the checks run.
enum class Verweigerungsgrund {
    quittiert,
    monatGesperrt,
    unlesbar,
    istOderAbrechnung,
    quelleLeer,
    nichtsZuStornieren,
    nurPersoenlicherStatus,
};

// Nothing to change.
struct WochenplanUnveraendert {
    WochenplanAktion aktion = WochenplanAktion::status;
};

// The action is refused; nothing is written.
struct WochenplanVerweigert {
    WochenplanAktion aktion = WochenplanAktion::status;
    Verweigerungsgrund grund = Verweigerungsgrund::quittiert;
    // Only a move and a paste have a source day.
    veyl::roster_admin::Tagseite seite = veyl::roster_admin::Tagseite::ziel;
    // The recorded contents that cause the refusal; only for
    // `istOderAbrechnung`.
    QList<veyl::roster_admin::Schutzart> betroffen;
};

// The writes of an action with the writes that undo them, and what the
// dispatcher is asked or told before they run.
struct WochenplanAenderung {
    WochenplanAktion aktion = WochenplanAktion::status;
    std::vector<veyl::roster_admin::TagSchreiben> schritte;
    std::vector<veyl::roster_admin::TagSchreiben> rueckSchritte;
    bool rueckfrage = false;
    // The target day already has a plan that is replaced.
    bool zielBelegt = false;
    // Recorded contents of the target day that stay.
    QList<veyl::roster_admin::Schutzart> bleibtStehen;
    // Actual or billing contents of a move's source day that stay there.
    QList<veyl::roster_admin::Schutzart> bleibtAmQuelltag;
    // The target's own status that stays although a plan is entered.
    std::optional<day_document::DayStatus> zielStatusBleibt;
    // The personal status that stays on the source day of a move to another
    // employee.
    std::optional<day_document::DayStatus> quelleStatusBleibt;
};

using WochenplanErgebnis = std::variant<WochenplanUnveraendert, WochenplanVerweigert, WochenplanAenderung>;

// The action that produced the result.
WochenplanAktion aktionVon(const WochenplanErgebnis& ergebnis);

// The rules of every change the dispatcher makes in the weekly plan: which
// plan goes where, what is refused, what stays and how it is undone. Pure:
// the day documents come exactly as just read (none: the day has no
// document), "gesperrt" is whether the employee's month is closed; nothing
// is read or written here. Days count by their calendar date. A day that
// does not read as a day document is refused as `unlesbar`, never raised.
// Every write carries "date", "isConfirmed" false and "isAcknowledged"
// false, so a plan change withdraws the employee's confirmation and
// acknowledgement of that day; an undo write restores exactly the keys its
// write touched, deletes those it added and never touches "tenantId".
namespace WochenplanAktionen {

using Tag = std::optional<VeylMap>;
using veyl::roster_admin::TagSchreiben;

// The lock of a cell: acknowledged before a closed month; none when neither.
std::optional<ZellSperre> sperre(const Tag& tag, bool gesperrt);

// Sets the day status. Only the day keys a status change may write are
// written (never expenses, per diem or attachments); asks when the day
// already has a shift with content, whose shifts stay.
WochenplanErgebnis status(const DateTime& datum, bool gesperrt, day_document::DayStatus status,
                          const std::optional<QString>& tenantId, const QString& uid, const Tag& tag);
// Enters a standby day for that customer over the day's plan.
WochenplanErgebnis bereitschaft(const QString& auftraggeber, const DateTime& datum, bool gesperrt,
                                const QString& uid, const Tag& tag);
// Pastes a copied day: its plan moved to the target date. A bare personal
// status never goes to another employee; a target's absence status stays.
WochenplanErgebnis einfuegen(bool andererMitarbeiter, const DateTime& datum, bool gesperrt,
                             const DateTime& ablageTag, const Tag& ablage, const QString& uid, const Tag& tag);
// Clears status, hotel, remarks and the planned shifts; the employee's
// recorded contents stay. Always asks.
WochenplanErgebnis planLeeren(const DateTime& datum, bool gesperrt, const QString& uid, const Tag& tag);
// Cancels the planned shifts, or lifts their cancellation.
WochenplanErgebnis storno(bool aufheben, const DateTime& datum, bool gesperrt, const QString& uid, const Tag& tag);
// Moves a day's plan to another day or another employee: target written
// first, then the source cleared. A day with actual or billing contents
// never goes to another employee.
WochenplanErgebnis verschieben(const DateTime& quellTag, bool quelleGesperrt, const QString& quellUid,
                               const Tag& quelle, const Tag& ziel, const DateTime& zielTag, bool zielGesperrt,
                               const QString& zielUid);

// The current documents of the days by version key (user id "|" yyyyMMdd);
// an entry may be none (the day has no document).
using AktuelleTage = QMap<QString, Tag>;

// Every written day is known and unchanged since the write.
bool rueckgaengigSicher(const WochenplanAenderung& aenderung, const AktuelleTage& aktuell);
// The writes that undo the change now; none when undoing is no longer safe.
// A removal of a day that by now holds actual times, billing,
// acknowledgement or confirmation data, or whose version key is in
// `behalten`, clears only its plan and keeps the document.
std::optional<std::vector<TagSchreiben>> rueckgaengigSchritte(const WochenplanAenderung& aenderung,
                                                              const AktuelleTage& aktuell,
                                                              const QSet<QString>& behalten);
// The day still holds what the write put there, bookkeeping keys aside
// (time stamps, revision, confirmation, acknowledgement, tenant, user). A
// removal is unchanged exactly while the day has no document.
bool unveraendertSeit(const TagSchreiben& schreiben, const Tag& aktuell);

// The version key of a write's day.
QString standSchluessel(const TagSchreiben& schreiben);

// The refusal's own text.
QString grundText(Verweigerungsgrund grund);
// The text shown for a refusal: "Quelltag: " or "Zieltag: " in front for a
// move; for `istOderAbrechnung` " (" + `betroffenListe` + ")" behind when
// the refusal names contents and the list text is not empty.
QString verweigertText(const WochenplanVerweigert& verweigert, const QString& betroffenListe = {});

} // namespace WochenplanAktionen

} // namespace veyl::legacy::weekly_plan
