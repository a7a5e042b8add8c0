#pragma once

#include "driver_status_list.h"
#include "loco_status_list.h"
#include "veyl_commander_provider.h"

#include "async/veyl_stream.h"
#include "dispatch/conflict_engine.h"
#include "identity/identity.h"
#include "time/date_time.h"

#include <QDate>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace veyl::legacy::tf_admin {
class TrainDriverProvider;
}

namespace veyl::veyl_commander {

class TabRad;
class TrainTimelineView;
struct TimelineEingaben;
class ZugfahrtenListe;

// The dispatch planner's main page ("Veyl-Commander"): the chosen day with
// its navigation, nine tabs (a tab bar on wide windows, a wheel on narrow
// ones), the status strip of the train-driver list and the planner state
// for the fourteen days around the chosen day. Users without one of the
// roles owner, admin, dispatcher or accounting get the not-released page
// and nothing is loaded. The planner always acts for the own tenant.
class AdminTrainDispoPage : public QWidget {
    Q_OBJECT
public:
    struct Optionen {
        std::optional<DateTime> startTag;
        std::optional<QString> startSuche;
        int startTab = 0;
    };
    // The reads of the page; quellen(basis) gives the store's.
    struct Quellen {
        PlanerQuellen planer;
        DriverStatusList::Quellen personal;
        LocoStatusList::Quelle loks;
        std::function<DateTime()> uhr;
    };
    static Quellen quellen(const compat::Ruduvuza& basis);

    explicit AdminTrainDispoPage(Optionen optionen, Quellen quellen, QWidget* parent = nullptr);
    ~AdminTrainDispoPage() override;

    static QStringList tabNamen();
    // Planner pages open in this process.
    static int offeneSeiten();

    // Whether the signed-in user may use the planner (shown frame).
    bool freigegeben() const { return m_freigegeben; }
    bool schmal() const { return m_schmal; }
    const DateTime& gewaehlterTag() const { return m_gewaehlterTag; }
    int aktuellerTab() const;
    void tabWaehlen(int index);
    QString suchText() const { return m_suche; }
    // The date line and the week line of the day header as shown.
    QString datumsZeile() const;
    QString wochenZeile() const;

    // Moves the chosen day, keeping its time of day; reloads.
    void tagWechseln(int tage);
    void tagSetzen(DateTime tag);
    // Reloads the planner state for the window around the chosen day.
    void refreshProviderData();
    // What a tapped conflict card does.
    void konfliktOeffnen(const dispatch::ConflictRecord& konflikt);
    // Opens the run editor over the page: with a run to edit it, without one
    // for a new run. After a save or a deletion the planner state reloads.
    void editorOeffnen(std::optional<dispatch::TrainRun> run);
    // Opens the shift-report detail of a tapped duty item of the timeline.
    void schichtberichtZeigen(const veyl::VeylMap& schicht, const QString& spur, const veyl::VeylMap& tag,
                              const QString& zug, const QString& uid);
    // The statistics page with the store's figures, as the "Veyl-Statistik"
    // action pushes it (with its own title bar).
    QWidget* statistikSeite();

    VeylCommanderProvider& provider() { return *m_provider; }
    // The widget of a tab's contents (tests).
    QWidget* tabInhalt(int index) const;
    // The timeline of the timeline tab; its zoom pair (hour width, row height).
    TrainTimelineView* timeline() const { return m_timeline; }
    std::pair<double, double> timelineZoom() const { return {m_stundenBreite, m_zeilenHoehe}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void zugangPruefen();
    void sitzungGewechselt();
    void aufbauen();
    void kopfAufbauen();
    void breiteAnwenden();
    void kopfAktualisieren();
    void inhalteNeu();
    void datenGeaendert();
    void oeffne(const QString& seitenKlasse, const QString& titel);
    void datumWaehlen();
    void trassenfinder();
    void meldungZeigen(const QString& text, int ms);
    void neuerZugPlatzieren();
    bool hatRolle(std::initializer_list<int> rollen) const;
    TimelineEingaben timelineEingaben() const;
    void timelineAuffrischen();

    Optionen m_optionen;
    Quellen m_quellen;
    std::unique_ptr<VeylCommanderProvider> m_provider;
    QPointer<legacy::tf_admin::TrainDriverProvider> m_fahrerListe;
    DateTime m_gewaehlterTag;
    QString m_suche;
    bool m_freigegeben = false;
    bool m_schmal = false;
    bool m_datenAngefordert = false;
    bool m_geoeffnetGezaehlt = false;
    QSet<int> m_rollen;
    std::optional<VeylSession> m_sitzung;
    std::unique_ptr<VeylSubscription> m_sitzungAbo;
    QString m_mandant;

    QStackedWidget* m_seiten = nullptr;
    QWidget* m_planer = nullptr;
    QWidget* m_nichtFreigegeben = nullptr;
    QWidget* m_iconZeile = nullptr;
    QWidget* m_aktionenBreit = nullptr;
    QLabel* m_datum = nullptr;
    QLabel* m_woche = nullptr;
    QWidget* m_tabLeiste = nullptr;
    QTabBar* m_tabBar = nullptr;
    TabRad* m_rad = nullptr;
    QStackedWidget* m_inhalte = nullptr;
    QWidget* m_laden = nullptr;
    QStackedWidget* m_inhaltOderLaden = nullptr;
    DriverStatusList* m_personal = nullptr;
    LocoStatusList* m_loks = nullptr;
    ZugfahrtenListe* m_liste = nullptr;
    TrainTimelineView* m_timeline = nullptr;
    // The timeline's zoom pair, kept while the page lives.
    double m_stundenBreite = 140;
    double m_zeilenHoehe = 85;
    QWidget* m_neuerZug = nullptr;
    QLabel* m_meldung = nullptr;
};

} // namespace veyl::veyl_commander

namespace veyl::veyl_commander {

// The address of the infrastructure manager's route-finder web page, a
// setting of the deployment registered in the legacy locator; without it
// the page says that none is set up.
struct TrassenfinderAdresse {
    QString adresse;
};

} // namespace veyl::veyl_commander
