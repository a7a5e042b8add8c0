#pragma once

#include "legacy/roster/roster_timer.h"
#include "legacy/weekly_plan/wochenplan_auswahl.h"

#include <QAbstractButton>
#include <QFrame>
#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace veyl {
class VeylIconButton;
class VeylLocalizations;
class VeylSegmentedChoice;
struct VeylColors;
} // namespace veyl

namespace veyl::roster_admin {
enum class WochenplanAnsicht;
}

namespace veyl::legacy::weekly_plan {

// The small components around the weekly plan's grid. Each shows what it is
// given and calls only the callbacks it was given; only the clock keeps a
// timer of its own.

// A compact chip of the plan's bars: a 16-pixel icon in a colour picked for
// its state, the label, no check mark; selected on the accent container.
class WochenplanChip : public QAbstractButton {
    Q_OBJECT
public:
    using Farbe = std::function<QColor(const VeylColors& farben, bool gewaehlt)>;

    WochenplanChip(const QString& text, const QString& symbol, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }
    void setSymbolFarbe(Farbe farbe);
    // The icon's colour as painted now.
    QColor symbolFarbe() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    Farbe m_farbe;
};

// The text button of the page title: bold, one line, its font shrunk until
// the text fits the width.
class WochenplanTitelKnopf : public QAbstractButton {
    Q_OBJECT
public:
    WochenplanTitelKnopf(const QString& text, int gewicht, int groesse, QWidget* parent = nullptr);
    // The pixel size the text is drawn in at the current width.
    int schriftGroesse() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_gewicht;
    int m_groesse;
};

// The navigation bar under the app bar.
struct WochenplanLeisteDaten {
    QString titel;
    ::veyl::roster_admin::WochenplanAnsicht ansicht{};
    // The page shown is not today's.
    bool heuteMoeglich = false;
    std::function<void()> onZurueck;
    std::function<void()> onVor;
    std::function<void()> onHeute;
    std::function<void()> onDatum;
    // When given, the week/month switch is shown.
    std::function<void(::veyl::roster_admin::WochenplanAnsicht)> onAnsicht;
    bool nurKonflikte = false;
    // Employees with a conflict on the page's days.
    int konflikte = 0;
    // When given, the conflicts chip is shown.
    std::function<void(bool)> onNurKonflikte;
    // Shown first; taken over by the bar.
    QWidget* zurueckKnopf = nullptr;
    // Shown last, in order; taken over by the bar.
    QList<QWidget*> aktionen;
    // 40 high instead of 48.
    bool kompakt = false;
    // Arrows and title are shown elsewhere: a flexible gap instead.
    bool ohneBlaettern = false;
};

// One row: back button, previous page, the title (key "wochenplan-titel",
// opens the date picker), next page, "Heute", the week/month switch, the
// conflicts chip (key "wochenplan-konflikte"), the page's actions; a divider
// line at the bottom.
class WochenplanLeiste : public QWidget {
    Q_OBJECT
public:
    explicit WochenplanLeiste(WochenplanLeisteDaten daten, QWidget* parent = nullptr);

    int hoehe() const { return m_daten.kompakt ? 40 : 48; }
    VeylIconButton* zurueck() const { return m_zurueck; }
    VeylIconButton* vor() const { return m_vor; }
    WochenplanTitelKnopf* titelKnopf() const { return m_titel; }
    QAbstractButton* heute() const { return m_heute; }
    VeylSegmentedChoice* ansichtWahl() const { return m_ansicht; }
    WochenplanChip* konflikteChip() const { return m_konflikte; }

    // "Nur Konflikte" below 1, else "Nur Konflikte (" + count + ")".
    static QString konflikteText(int konflikte);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WochenplanLeisteDaten m_daten;
    VeylIconButton* m_zurueck = nullptr;
    VeylIconButton* m_vor = nullptr;
    WochenplanTitelKnopf* m_titel = nullptr;
    QAbstractButton* m_heute = nullptr;
    VeylSegmentedChoice* m_ansicht = nullptr;
    WochenplanChip* m_konflikte = nullptr;
};

// The title block of wider windows: previous page, "Wochenübersicht" over
// the title (key "wochenplan-titel"), next page.
struct WochenplanTitelDaten {
    QString titel;
    ::veyl::roster_admin::WochenplanAnsicht ansicht{};
    std::function<void()> onZurueck;
    std::function<void()> onVor;
    std::function<void()> onDatum;
};

class WochenplanTitel : public QWidget {
    Q_OBJECT
public:
    explicit WochenplanTitel(WochenplanTitelDaten daten, QWidget* parent = nullptr);

    VeylIconButton* zurueck() const { return m_zurueck; }
    VeylIconButton* vor() const { return m_vor; }
    WochenplanTitelKnopf* titelKnopf() const { return m_titel; }

private:
    WochenplanTitelDaten m_daten;
    VeylIconButton* m_zurueck = nullptr;
    VeylIconButton* m_vor = nullptr;
    WochenplanTitelKnopf* m_titel = nullptr;
};

// The clock (key "wochenplan-uhr"): the local time as hours and minutes, or
// with seconds, refreshed at each next full second or minute by a one-shot
// timer. Timer and clock are given, so tests drive the time.
class WochenplanUhr : public QLabel {
    Q_OBJECT
public:
    using Jetzt = std::function<QDateTime()>;

    explicit WochenplanUhr(bool sekunden, roster::RosterTimerFactory zeitgeber = {}, Jetzt jetzt = {},
                           QWidget* parent = nullptr);
    ~WochenplanUhr() override;

    bool sekunden() const { return m_sekunden; }
    // Plans anew when the choice changes.
    void setSekunden(bool sekunden);
    // The wait of the last planning.
    std::chrono::milliseconds letzteWartezeit() const { return m_wartezeit; }

    // "10:15" or "10:15:42".
    static QString zeitText(const QTime& zeit, bool sekunden);
    // Until the next full second (with seconds) or the next full minute.
    static std::chrono::milliseconds wartezeit(const QTime& zeit, bool sekunden);

private:
    void planen();

    bool m_sekunden;
    std::unique_ptr<roster::RosterTimer> m_timer;
    Jetzt m_jetzt;
    std::chrono::milliseconds m_wartezeit{0};
    // Shared with the planned tick, which does nothing once the clock is gone.
    std::shared_ptr<bool> m_lebt = std::make_shared<bool>(true);
};

// A group chip's label: "Alle (" + count + ")", "Lokführer (…)", … from the
// message catalogue.
QString gruppenText(MitarbeiterGruppe gruppe, int anzahl, const VeylLocalizations& texte);
// The chip's tooltip.
QString gruppenHinweis(MitarbeiterGruppe gruppe, const VeylLocalizations& texte);

// The bar of employee groups (key "wochenplan-gruppen"), 44 high: all,
// drivers and Kastelors always, team leads only while someone belongs to
// them or they are shown. A tap on any chip calls back with its group.
class WochenplanGruppenLeiste : public QWidget {
    Q_OBJECT
public:
    WochenplanGruppenLeiste(MitarbeiterGruppe gewaehlt, QMap<MitarbeiterGruppe, int> anzahlen,
                            std::function<void(MitarbeiterGruppe)> onGewaehlt, QWidget* parent = nullptr);

    // The groups shown, in order.
    QList<MitarbeiterGruppe> gruppen() const;
    WochenplanChip* chip(MitarbeiterGruppe gruppe) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<MitarbeiterGruppe, WochenplanChip*>> m_chips;
};

// One active filter, made by the page.
struct WochenplanFilterChip {
    QString text;
    std::function<void()> onEntfernen;
    QString icon;
};

// The bar of active filters, 40 high on the accent container: "3 von 12
// sichtbar", one input chip per filter with its delete button ("Filter
// entfernen"), and "Alle anzeigen".
class WochenplanFilterzeile : public QWidget {
    Q_OBJECT
public:
    WochenplanFilterzeile(int angezeigt, int gesamt, QList<WochenplanFilterChip> chips,
                          std::function<void()> onZuruecksetzen, QWidget* parent = nullptr);

    QLabel* anzahlText() const { return m_anzahl; }
    // The delete buttons of the chips, in order.
    const QList<VeylIconButton*>& entfernenKnoepfe() const { return m_entfernen; }
    QAbstractButton* zuruecksetzen() const { return m_zuruecksetzen; }

    static QString anzahlText(int angezeigt, int gesamt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_anzahl = nullptr;
    QList<VeylIconButton*> m_entfernen;
    QAbstractButton* m_zuruecksetzen = nullptr;
};

} // namespace veyl::legacy::weekly_plan
