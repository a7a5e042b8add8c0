#pragma once

#include "day_document/day_status.h"
#include "roster_admin/tagesstatus_bereich.h"
#include "roster_admin/woche_kennzahlen.h"
#include "time/date_time.h"

#include <QAbstractButton>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace veyl {
class VeylLocalizations;
}

namespace veyl::legacy::month_editor {

// The colour a chip takes from the design system.
enum class ChipFarbe {
    // Neutral colours, no role.
    neutral,
    // The colours of the chip's day status.
    status,
    // A light tone of the status colours (a request still open).
    statusHell,
    dienst,
    frei,
    bereitschaft,
    warnung,
};

// What a tap on a chip does.
enum class ChipAktion { keine, antraegeOeffnen, wiederholen };

// What one chip of the status line shows, as a value.
struct StatusChipInhalt {
    // The chip's key (its object name): "statuszeile.tag", "statuszeile.stunden", …
    QString schluessel;
    QString symbol;
    QString label;
    QString tooltip;
    ChipFarbe farbe = ChipFarbe::neutral;
    // The status whose colours `status` and `statusHell` take.
    day_document::DayStatus status = day_document::DayStatus::none;
    bool betont = false;
    ChipAktion aktion = ChipAktion::keine;
};

// A date in an ICU skeleton ("MMMMEEEEd", "Md", "E") of the locale's language.
QString statuszeileDatum(const QDate& tag, const QString& skeleton, const QString& localeCode);
// Whole minutes as hours in the pattern "#,##0.##": "8", "7,5", "0,33".
QString statuszeileStunden(Duration dauer, const QString& localeCode);
// "Mo., 17.3., Di., 18.3.": weekday and day of each date, joined by ", ".
QString statuszeileTage(const QList<QDate>& tage, const QString& localeCode);
// The label of a day status; empty for the working day.
QString statuszeileStatusText(day_document::DayStatus status, const VeylLocalizations& texte);

// The day chips: the status shown (when it is not the working day) and one
// chip per open request type.
std::vector<StatusChipInhalt> tagChips(const ::veyl::roster_admin::TagesstatusAnzeige& anzeige, const QDate& tag,
                                       const VeylLocalizations& texte);
// The week chips: shifts, hours, free days and standby; without figures the
// one chip of loading or of the failed read.
std::vector<StatusChipInhalt> wocheChips(const std::optional<::veyl::roster_admin::WochenKennzahlen>& kennzahlen,
                                         ::veyl::roster_admin::WochenDatenStand stand, const VeylLocalizations& texte);

// One chip: icon, one-line label, a rounded pill with a border (2 wide when
// emphasised). A chip with an action is a button with a tap area of at least
// 48 × 48; the others take no focus.
class StatusChip : public QAbstractButton {
    Q_OBJECT
public:
    StatusChip(StatusChipInhalt inhalt, std::function<void()> aktion, QWidget* parent = nullptr);

    const StatusChipInhalt& inhalt() const { return m_inhalt; }
    bool hatAktion() const { return bool(m_aktion); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The pill's height in the theme's medium label style and text scale.
    static double chipHoehe(const QWidget* kontext);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    StatusChipInhalt m_inhalt;
    std::function<void()> m_aktion;
    // Shows the tooltip half a second after the pointer came in.
    QTimer* m_tooltipZeit = nullptr;
};

// The line under the month editor's title bar: the chosen day's chips, then
// the chips of its week, in one row that scrolls sideways. Key
// "wochenStatuszeile"; announced as one group "Woche im Überblick".
class WochenStatuszeile : public QWidget {
    Q_OBJECT
public:
    struct Eingaben {
        std::optional<::veyl::roster_admin::WochenKennzahlen> kennzahlen;
        ::veyl::roster_admin::WochenDatenStand stand = ::veyl::roster_admin::WochenDatenStand::laedt;
        QDate tag;
        ::veyl::roster_admin::TagesstatusAnzeige anzeige;
        std::function<void()> antraegeOeffnen;
        std::function<void()> wiederholen;
    };

    explicit WochenStatuszeile(Eingaben eingaben, QWidget* parent = nullptr);
    // An empty line of the same height (no employee or no day chosen).
    explicit WochenStatuszeile(QWidget* parent = nullptr);

    // The chip height plus 8, at least 48.
    static int hoehe(const QWidget* kontext);
    QList<StatusChip*> chips() const;
    StatusChip* chip(const QString& schluessel) const;

private:
    void aufbauen(const std::vector<StatusChipInhalt>& inhalte, const Eingaben& eingaben);
};

} // namespace veyl::legacy::month_editor
