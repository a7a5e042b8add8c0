#pragma once

#include "async/veyl_stream.h"
#include "time/date_time.h"
#include "tokens/veyl_tokens.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QGridLayout;

namespace veyl {
class VeylIconView;
}
namespace veyl::day_document {
class DayData;
}

namespace veyl::legacy::roster {

class DienstplanViewModel;

// The week and month overview of the employee's own roster: what each day
// shows in the month calendar and in the week list, worked out from the
// view model's loaded days. A day that is not loaded is passed as null.

// The Mondays of the calendar rows of the month of `firstOfMonth`: from the
// Monday on or before the first, a row for every week that still holds a
// day of the month (four to six rows).
QList<QDate> kalenderZeilen(const QDate& firstOfMonth);

// A day of status `none` one of whose shifts names standby ("bereitsch" in
// any case) in its customer, activity or remark.
bool istBereitschaftstag(const day_document::DayData& day);

// What a calendar cell shows of its day.
struct KalenderZellenInhalt {
    bool geladen = false;
    // The day status's cell colours (standby included); none for a duty day.
    std::optional<VeylRosterStatusColors> farben;
    bool mitSchichten = false;
    // The status word of a status day ("FREI", "AUSFALL", …).
    QString statusWort;
    // From the first shift: "06:00-14:00", "06:00" or empty.
    QString zeit;
    QString haupt;
    QString zweite;
    QString hotel;
};
KalenderZellenInhalt kalenderZelle(const day_document::DayData* day);

// One shift line of a week card.
struct WochenSchicht {
    // "06:00 - 14:00" or "Zeit offen".
    QString zeit;
    // Customer " • " place, either alone, or "Dienst".
    QString ort;
};

// What a week card shows of its day.
struct WochenKartenInhalt {
    bool geladen = false;
    // The plain status's accent; none for a duty day.
    std::optional<QColor> akzent;
    QList<WochenSchicht> schichten;
    QString statusWort;
    QString hotel;
    // The line of a card without shifts and without status word:
    // "Lade..." or "Keine Eintragung"; empty otherwise.
    QString leer;
};
WochenKartenInhalt wochenKarte(const day_document::DayData* day);

// "Woche vom 03.03. - 09.03.2025" for the week of the date.
QString wochenTitel(const QDate& date);
// "März 2025".
QString monatsTitel(const QDate& date);

// The days the unread shift papers are watched for: the earliest and the
// latest of seven days before the first of the shown month, the 14th of the
// month after, and the selected day minus and plus seven days; the key is
// the first and last day key joined with "-".
struct PapierBereich {
    QDate von;
    QDate bis;
    QString schluessel;
};
PapierBereich papierBereich(const QDate& monat, const QDate& ausgewaehlt);

// The overview's content: the foldable month calendar, the week bar and the
// seven day cards of the selected week. It follows the view model (every
// notice redraws), loads the week and the month through it and marks the
// days with unread shift papers. The view model must outlive it.
class WeeklyOverviewContent : public QWidget {
    Q_OBJECT
public:
    // The live set of day keys with unread papers between two days; none
    // when there is no paper service or nobody is signed in.
    using Papierquelle = std::function<std::optional<VeylStream<QSet<QString>>>(const DateTime&, const DateTime&)>;

    // papiere: ungeleseneSchichtpapiere by default.
    WeeklyOverviewContent(const QDate& initial, DienstplanViewModel& vm, std::function<void(const QDate&)> onSelected,
                          Papierquelle papiere = {}, QWidget* parent = nullptr);
    ~WeeklyOverviewContent() override;

    QDate selectedDate() const { return m_selected; }
    QDate currentMonth() const { return m_month; }
    bool monatAufgeklappt() const { return m_aufgeklappt; }
    QSet<QString> tageMitPapieren() const { return m_papiere; }
    QString papierSchluessel() const { return m_papierSchluessel; }

    void vorigerMonat();
    void naechsterMonat();
    void vorigeWoche();
    void naechsteWoche();
    void setMonatAufgeklappt(bool aufgeklappt);
    // What a tap on a day does.
    void waehle(const QDate& date);

    // The dates of the calendar's cells and of the week's cards as shown.
    QList<QDate> kalenderTage() const;
    QList<QDate> wochenTage() const;
    int kalenderZeilenAnzahl() const;

private:
    void papiereAbonnieren();
    void neuZeichnen();
    void baueKalender();
    void baueWoche();
    const day_document::DayData* tag(const QDate& date) const;
    QDate heute() const;

    QPointer<DienstplanViewModel> m_vm;
    std::function<void(const QDate&)> m_onSelected;
    Papierquelle m_papierquelle;
    QDate m_selected;
    QDate m_month;
    bool m_aufgeklappt = true;
    QSet<QString> m_papiere;
    QString m_papierSchluessel;
    VeylSubscription m_papierAbo;
    bool m_zeichnenAngestossen = false;

    QWidget* m_monatKopf = nullptr;
    QLabel* m_monatTitel = nullptr;
    VeylIconView* m_klappSymbol = nullptr;
    QWidget* m_monatInhalt = nullptr;
    QGridLayout* m_gitter = nullptr;
    QLabel* m_wochenTitel = nullptr;
    QWidget* m_wochenListe = nullptr;
    QVBoxLayout* m_wochenLayout = nullptr;
    QList<QDate> m_kalenderTage;
    QList<QDate> m_wochenTage;
    int m_zeilen = 0;
};

// The full page "Übersicht": a top bar with the back arrow and the centred
// title, the content below. The back arrow closes the page (its navigator
// route, else the window).
class WeeklyOverviewPage : public QWidget {
    Q_OBJECT
public:
    WeeklyOverviewPage(const QDate& initial, DienstplanViewModel& vm, std::function<void(const QDate&)> onSelected,
                       WeeklyOverviewContent::Papierquelle papiere = {}, QWidget* parent = nullptr);

    WeeklyOverviewContent* inhalt() const { return m_inhalt; }
    void schliessen();

Q_SIGNALS:
    // Outside a navigator: the page asks its opener to close it.
    void closeRequested();

private:
    WeeklyOverviewContent* m_inhalt;
};

} // namespace veyl::legacy::roster
