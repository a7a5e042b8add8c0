#pragma once

#include "legacy/weekly_plan/zell_aktion.h"
#include "roster_admin/einsatz_maengel.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;
class QDialog;

namespace veyl {
struct VeylColors;
}

namespace veyl::day_document {
enum class DayStatus;
}

namespace veyl::roster_admin {
struct WochenplanTag;
enum class Schutzart;
} // namespace veyl::roster_admin

namespace veyl::legacy::weekly_plan {

enum class ZellSperre;
enum class FilterOption;

// The menus and questions of the weekly plan. None of them writes: each
// answers with the dispatcher's choice (an action, a day-head choice, yes
// or no, or none when dismissed) and the page acts on it. They open without
// a nested event loop: the returned task completes when the menu or dialog
// closes, so a test answers by finding the open window and choosing.

// --- Cell actions ------------------------------------------------------------

namespace ZellAktionen {

// Every action, in declaration order.
const QList<ZellAktion>& alle();
// The menu label ("Dienstplan öffnen", "Verfügbar / Nicht verplant", …).
QString text(ZellAktion aktion);
// The icon-font name: the status presentation's icon for the five status
// actions.
QString symbol(ZellAktion aktion);
// The icon colour: the base of the status (or standby) presentation's role
// for the standby-or-status group, else muted text, success, warning or
// critical.
QColor farbe(ZellAktion aktion, const VeylColors& farben);
// The status the action sets; none for the nine others.
std::optional<day_document::DayStatus> status(ZellAktion aktion);
// Standby and the five status actions: the group the menu sets apart.
bool bereitschaftOderStatus(ZellAktion aktion);
// Whether a divider stands before the entry at `index`: where the entries
// change sides of the standby-or-status group, and before the roster entry
// unless it is the only one.
bool trennerVor(const QList<ZellAktion>& aktionen, int index);

} // namespace ZellAktionen

// The actions a cell offers now, in their fixed order. `geladen`: the day
// document was read and its row did not fail; `ablageVoll`: the page's
// clipboard holds a copied day.
QList<ZellAktion> zellAktionen(const veyl::roster_admin::WochenplanTag& tag, bool geladen,
                               std::optional<ZellSperre> sperre, bool ablageVoll);

// The pop-up cell menu: one 48-high row per action (symbol in its colour,
// label), 16-high dividers between the groups, opened at a 1 × 1 anchor at
// the global position and kept on the screen. A click or Enter chooses;
// Escape, a click outside or hiding it dismisses.
class ZellMenue : public QWidget {
    Q_OBJECT
public:
    static constexpr int kZeile = 48;
    static constexpr int kTrenner = 16;

    explicit ZellMenue(QList<ZellAktion> aktionen, QWidget* parent = nullptr);

    const QList<ZellAktion>& aktionen() const { return m_aktionen; }
    // Places the menu at the anchor (global coordinates) and shows it.
    void oeffnen(const QPoint& global);
    // Chooses an action of the menu and closes it.
    void waehlen(ZellAktion aktion);
    std::optional<ZellAktion> gewaehlt() const { return m_gewaehlt; }
    // The row of an entry in the menu's own coordinates.
    QRect zeilenRect(int index) const;
    // Where the menu goes for an anchor inside the available screen area.
    static QPoint lage(const QPoint& anker, const QSize& groesse, const QRect& bildschirm);

    QSize sizeHint() const override;

signals:
    // Closed, chosen or not.
    void beendet();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int zeileBei(const QPoint& punkt) const;

    QList<ZellAktion> m_aktionen;
    std::optional<ZellAktion> m_gewaehlt;
    int m_hover = -1;
    bool m_beendet = false;
};

// Shows the cell menu at the global position; the chosen action, or none
// when it was dismissed (or the list is empty).
[[nodiscard]] QCoro::Task<std::optional<ZellAktion>> zellMenueZeigen(QPointer<QWidget> kontext, QPoint global,
                                                                      QList<ZellAktion> aktionen);

// --- Day-head menu -------------------------------------------------------------

// The choices of a day column's head, in menu order.
enum class TageskopfWahl { alle, einplanbar, bereitschaft, sortieren, sortierungAufheben };

// "Alles anzeigen", "Nur Einplanbare (kein Dienst, nicht U/K/F)", …
QString tageskopfText(TageskopfWahl wahl);

// The menu's content: the day, "Filter" with three options, a divider,
// "Sortierung" with sorting by this day and, while sorted by it, lifting the
// sort. The chosen option carries a check mark; a click emits `gewaehlt`.
class TageskopfInhalt : public QWidget {
    Q_OBJECT
public:
    TageskopfInhalt(const QDate& tag, FilterOption filter, bool sortiert, QWidget* parent = nullptr);

    // The options shown, in order.
    QList<TageskopfWahl> optionen() const;
    // The options with a check mark: the day's filter, and sorting while
    // sorted by this day.
    const QList<TageskopfWahl>& markiert() const { return m_markiert; }
    // The row of an option (object name "tageskopf-" + its index).
    QAbstractButton* knopf(TageskopfWahl wahl) const;

signals:
    void gewaehlt(veyl::legacy::weekly_plan::TageskopfWahl wahl);

private:
    QList<QPair<TageskopfWahl, QAbstractButton*>> m_knoepfe;
    QList<TageskopfWahl> m_markiert;
};

// Shows the day-head menu: a dialog, or on a touch screen narrower than the
// expanded window class a bottom sheet. The choice, or none when dismissed.
[[nodiscard]] QCoro::Task<std::optional<TageskopfWahl>> tageskopfMenue(QPointer<QWidget> kontext, QDate tag,
                                                                      FilterOption filter, bool sortiert);

// --- Move question ---------------------------------------------------------------

// What stands on a day, briefly: the status label; without status and
// shifts "Hotel " and the hotel, or none; else per shift its activity and
// time ("Rangierdienst 06:00–14:00"), or the number of shifts followed by
// " Schicht(en)" when they say nothing.
std::optional<QString> belegungText(const veyl::roster_admin::WochenplanTag& tag);

// The question of a move: within one employee "Eintrag verschieben auf "
// and the target day; to another employee "Eintrag vom ", the source day,
// " (", the source name, ")", a line break, "verschieben zu ", the target
// name, " am ", the target day and "?".
QString verschiebenFrageText(const QDate& quellTag, const QString& quellName, const QDate& zielTag,
                             const QString& zielName, bool gleicherMitarbeiter);

// Everything the move question shows.
struct VerschiebenFrage {
    QString frage;
    // What stands on the target day when the move replaces a plan.
    std::optional<QString> belegung;
    // The moved plan's deployment deficiencies for the target employee;
    // those of a shift despite absence are left out.
    std::vector<veyl::roster_admin::EinsatzMangel> maengel;
    QList<veyl::roster_admin::Schutzart> bleibtStehen;
    QList<veyl::roster_admin::Schutzart> bleibtAmQuelltag;
    std::optional<day_document::DayStatus> zielStatusBleibt;
    std::optional<day_document::DayStatus> quelleStatusBleibt;
    QString zielName;
};

// The dialog of the move question, not yet shown: "Schicht verschieben?"
// or, with an occupation, "Eintrag ersetzen?"; the question, the boxes that
// apply ("kasten-belegt", "kasten-zielstatus", "kasten-quellstatus",
// "kasten-zielbleibt", "kasten-quellbleibt", "kasten-konflikte",
// "kasten-hinweise"); "Abbrechen" ("abbrechen") rejects, "Verschieben" or
// "Ersetzen" ("bestaetigen") accepts.
QDialog* verschiebenDialog(QWidget* parent, const VerschiebenFrage& frage);

// Asks; yes only when confirmed, no when cancelled, dismissed or when the
// screen went away.
[[nodiscard]] QCoro::Task<bool> verschiebenFragen(QPointer<QWidget> kontext, VerschiebenFrage frage);

} // namespace veyl::legacy::weekly_plan
