#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/roster/roster_timer.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/weekly_plan/wochenplan_auswahl.h"
#include "legacy/weekly_plan/wochenplan_bearbeitung.h"
#include "legacy/weekly_plan/wochenplan_einstellungen.h"
#include "legacy/weekly_plan/wochenplan_leisten.h"
#include "legacy/weekly_plan/wochenplan_raster.h"
#include "legacy/weekly_plan/wochenplan_tasten.h"
#include "legacy/weekly_plan/zell_aktion.h"
#include "roster_admin/wochenplan_datum.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDrag;
class QProgressBar;
class QVBoxLayout;

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::weekly_plan {

class WochenplanStand;
class DienstplanMeldungenLeiste;
class WochenplanBlaetterZone;

// The dispatcher's weekly plan: every plannable employee of the tenant as a
// row against the days of one ISO week or one calendar month, page by page.
// The page owns the plan state and the write controller, builds the bars
// around the grid for the window's size, moves between pages and views,
// hands filter and view-settings changes on, and turns the grid's, the
// keyboard's and the menus' input into the controller's actions. Every
// write goes through `WochenplanBearbeitung`; menus and dialogs only answer.
class AdminShiftOverviewPage : public QWidget {
    Q_OBJECT

public:
    using Ansicht = ::veyl::roster_admin::WochenplanAnsicht;
    using Konto = ::veyl::compat::AppUser;
    using DienstplanVerwaltungDaten = ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten;

    // Seams for tests; the defaults are the running system's.
    struct Optionen {
        // The plan's clock; the local time when none.
        std::function<DateTime()> jetzt;
        // The device preferences of the view settings and the standby
        // customer; the registered ones when none.
        ::veyl::prefs::Preferences* einstellungen = nullptr;
        // The page-flip timer while a drag rests on an edge zone, the
        // grid's timers and the clock's.
        ::veyl::legacy::roster::RosterTimerFactory zeitgeber;
        // The steady clock of the wheel throttle.
        WochenplanRad::Uhr radUhr;
        // How the grid runs a drag (QDrag::exec by default).
        std::function<void(QDrag*)> ziehenAusfuehren;
    };

    // Opens on the week that holds `datum`.
    AdminShiftOverviewPage(DateTime datum, DienstplanVerwaltungDaten daten, QWidget* parent = nullptr);
    AdminShiftOverviewPage(DateTime datum, DienstplanVerwaltungDaten daten, Optionen optionen,
                           QWidget* parent = nullptr);
    ~AdminShiftOverviewPage() override;

    // The first and last day the date picker offers: 1 January 2020 and
    // 31 December five years after today's year.
    static QDate datumMinimum();
    static QDate datumMaximum(const QDate& heute);
    // The picker's initial date: the reference day, kept inside that range.
    static QDate datumStart(const QDate& bezug, const QDate& heute);

    // What the page shows now.
    WochenplanStand* stand() const { return m_stand; }
    WochenplanBearbeitung* bearbeitung() const { return m_bearbeitung; }
    Ansicht ansicht() const { return m_ansicht; }
    int index() const { return m_index; }
    const DateTime& heute() const { return m_heute; }
    QList<DateTime> tage() const;
    QString titel() const;
    QString schluessel() const;
    QList<Konto> sichtbare() const;
    const WochenplanFilter& filter() const { return m_filter; }
    const WochenplanEinstellungen& einstellungen() const { return m_einstellungen; }
    const std::optional<WochenplanZellAuswahl>& auswahl() const { return m_auswahl; }
    bool ziehtEintrag() const { return m_ziehtEintrag; }
    bool blaetterTaktLaeuft() const { return m_blaetterTakt != nullptr; }
    // The grid of the current page.
    WochenplanSeite* raster() const { return m_raster; }
    // The edge zone of a direction while a drag runs, else null.
    QWidget* blaetterZone(int richtung) const;
    // The window is at least `medium` wide.
    bool breit() const;
    // The last message the page showed.
    const std::optional<WochenplanMeldung>& letzteMeldung() const { return m_letzteMeldung; }

    // Employees not hidden, in the chosen group, with a conflict on any of
    // the days; day filters, conflicts-only and the sort do not limit it.
    int konflikte(const QList<DateTime>& tage) const;
    QList<WochenplanFilterChip> filterChips() const;

    // One entry of the page menu, built each time it opens.
    struct MenueEintrag {
        QString wert;
        QString text;
        QString icon;
        bool aktiv = true;
        // A check box while the entry toggles something.
        std::optional<bool> haken;
        bool trenner = false;
    };
    QList<MenueEintrag> menueEintraege() const;
    // Runs a choice of the page menu by its value; unknown values do nothing.
    void menueWaehlen(const QString& wert);

    // Navigation.
    // Jumps, or slides when `animiert` and the target is one page away.
    void geheZu(int index, bool animiert = false);
    void vor();
    void zurueck();
    void zuHeute();
    void ansichtWechseln(Ansicht neu);
    [[nodiscard]] QCoro::Task<void> datumWaehlen();
    [[nodiscard]] QCoro::Task<void> neuLaden();

    // Filter and view settings.
    void filterSetzen(const WochenplanFilter& neu);
    void filterZuruecksetzen();
    [[nodiscard]] QCoro::Task<void> einstUebernehmen(WochenplanEinstellungen neu);

    // The selection and the cell input.
    void auswahlBewegen(int tagSchritt, int zeilenSchritt);
    [[nodiscard]] QCoro::Task<void> auswahlOeffnen();
    [[nodiscard]] QCoro::Task<void> auswahlAktion(ZellAktion aktion);
    QList<ZellAktion> aktionenFuer(const Konto& mitarbeiter, const DateTime& tag) const;
    [[nodiscard]] QCoro::Task<void> zelleTippen(Konto mitarbeiter, DateTime tag);
    [[nodiscard]] QCoro::Task<void> zellMenue(Konto mitarbeiter, DateTime tag, QPoint global);
    [[nodiscard]] QCoro::Task<void> namensMenue(Konto mitarbeiter, QPoint global);
    [[nodiscard]] QCoro::Task<void> kopfTippen(DateTime tag);
    [[nodiscard]] QCoro::Task<void> verschieben(ShiftDragData daten, Konto ziel, DateTime zielTag);
    // The employee's month editor at the day; reloads the row when it closes.
    void dienstplanOeffnen(const Konto& mitarbeiter, const DateTime& tag);
    // The reference day of the current page, where a name opens the editor.
    DateTime bezugFuerName() const;

    // Dragging and flipping.
    void ziehen(bool zieht);
    void blaetternBeimZiehen(int richtung);
    void blaetternStoppen();

signals:
    // The page rebuilt its bars and grid.
    void neuAufgebaut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class WochenplanBlaetterZone;

    [[nodiscard]] QCoro::Task<void> starten();
    void aufbauen();
    // The operating points' short codes by lower-case name, from the shipped list.
    void kurznamenLaden();
    void aufbauenPlanen();
    void rasterAufbauen(double breite);
    QWidget* koerperBauen(QWidget* eltern);
    QWidget* menueKnopf(bool kompakt, QWidget* eltern);
    QWidget* konfliktKnopf(int anzahl, bool kompakt, QWidget* eltern);
    QWidget* rueckKnopf(bool kompakt, QWidget* eltern);
    void meldung(const WochenplanMeldung& meldung);
    void seitenWechsel();
    bool taste(QKeyEvent* event);
    std::optional<Konto> gewaehlterNutzer() const;
    bool zelleGeladen(const QString& uid, const DateTime& tag) const;
    void zonenSetzen();
    QString zweiteZeile(const Konto& konto) const;
    QStringList eigeneBetriebe() const;
    WochenplanSeite::Eingaben eingaben(double breite) const;
    WochenplanAufrufe aufrufe();

    DienstplanVerwaltungDaten m_daten;
    Optionen m_optionen;
    DateTime m_heute;
    WochenplanStand* m_stand = nullptr;
    WochenplanBearbeitung* m_bearbeitung = nullptr;
    Ansicht m_ansicht = Ansicht::woche;
    int m_index = ::veyl::roster_admin::WochenplanDatum::kAnkerIndex;
    ::veyl::prefs::Preferences* m_speicher = nullptr;
    WochenplanEinstellungen m_einstellungen;
    WochenplanFilter m_filter;
    QMap<QString, QString> m_kurznamen;
    bool m_ziehtEintrag = false;
    std::unique_ptr<::veyl::legacy::roster::RosterTimer> m_blaetterTakt;
    int m_blaetterRichtung = 0;
    std::shared_ptr<std::function<void()>> m_blaetterTick;
    WochenplanRad m_rad;
    std::optional<WochenplanZellAuswahl> m_auswahl;
    double m_zeilenVersatz = 0;
    bool m_aufbauGeplant = false;
    bool m_rueckMeldungOffen = false;
    std::optional<WochenplanMeldung> m_letzteMeldung;

    QVBoxLayout* m_spalte = nullptr;
    QWidget* m_kopf = nullptr;
    DienstplanMeldungenLeiste* m_meldungen = nullptr;
    QWidget* m_bereich = nullptr;
    QWidget* m_koerper = nullptr;
    WochenplanSeite* m_raster = nullptr;
    QString m_rasterSchluessel;
    WochenplanBlaetterZone* m_zoneZurueck = nullptr;
    WochenplanBlaetterZone* m_zoneVor = nullptr;
    int m_fensterKlasse = -1;
};

} // namespace veyl::legacy::weekly_plan
