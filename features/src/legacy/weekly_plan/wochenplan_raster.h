#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/roster/roster_timer.h"
#include "legacy/weekly_plan/wochenplan_aufrufe.h"
#include "legacy/weekly_plan/wochenplan_auswahl.h"
#include "legacy/weekly_plan/wochenplan_einstellungen.h"
#include "legacy/weekly_plan/wochenplan_masse.h"
#include "legacy/weekly_plan/wochenplan_raster_geometrie.h"
#include "roster_admin/wochenplan_datum.h"
#include "time/date_time.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class QDrag;
class QLabel;
class QMouseEvent;
class QPushButton;
class QScrollBar;
class QWheelEvent;

namespace veyl {
class VeylBanner;
enum class VeylBannerLevel;
} // namespace veyl

namespace veyl::legacy::weekly_plan {

class WochenplanStand;
class WochenplanTooltip;
class WochenplanLegende;
class WochenplanNamenSpalte;
class WochenplanTagesFlaeche;
class WochenplanRasterBereich;
struct WochenplanZellEingaben;

// The selected cell: the employee's id and the day.
struct WochenplanZellAuswahl {
    QString uid;
    DateTime tag;
};

// The banner over a page's grid: at most one, chosen from the page's load
// record and contents.
struct WochenplanSeitenBanner {
    ::veyl::VeylBannerLevel stufe;
    QString text;
    // Carries the button "Erneut laden".
    bool erneutLaden = false;
};
// `fehlerZeilen`: rows whose days failed to load in the page's last read.
std::optional<WochenplanSeitenBanner> wochenplanSeitenBanner(int fehlerZeilen, int mitarbeiter, bool geladen,
                                                             bool zeilenSichtbar, bool filterAktiv, bool seiteLeer,
                                                             const QString& titel);
// The text in place of the grid when the filter hides every employee: a
// filter on conflicts or day contents needs the days, so it waits for them.
QString wochenplanLeerText(const WochenplanFilter& filter, bool geladen);

// One scroll position of the grid: clamped to 0 … max, reports every
// change of the value.
struct WochenplanVersatz {
    double wert = 0;
    // Unknown until the view is laid out.
    double max = std::numeric_limits<double>::infinity();
    std::function<void()> beimScrollen;
    void springen(double neu);
};

// One page (a week or a month) of the dispatcher's weekly plan: a painted
// names column on the left and, to its right, one painted surface with the
// day heads over one row of cells per employee. Only the rows and days in
// view are painted; cells and heads go through their painter functions. The
// names column and the rows share the vertical offset by mirroring two
// scroll positions; the days and heads share the horizontal one.
//
// The grid owns its scroll positions, the drag scroll timer and the
// scheduling of its page's load; every decision about data and every write
// belongs to the page, which it reaches through `WochenplanAufrufe`.
class WochenplanSeite : public QWidget {
    Q_OBJECT
public:
    // What the page hands to each of its grid pages.
    struct Eingaben {
        QPointer<WochenplanStand> stand;
        ::veyl::roster_admin::WochenplanAnsicht ansicht = ::veyl::roster_admin::WochenplanAnsicht::woche;
        // Not empty.
        QList<DateTime> tage;
        QString titel;
        double breite = 0;
        WochenplanMasse masse;
        WochenplanEinstellungen einstellungen;
        WochenplanFilter filter;
        DateTime heute;
        // Lower-case operating-point names → DS100 codes.
        QMap<QString, QString> kurznamen;
        WochenplanAufrufe aufrufe;
        std::optional<WochenplanZellAuswahl> auswahl;
        // A day is being dragged somewhere on the page.
        bool ziehtGerade = false;
        double zeilenVersatz = 0;
        std::function<void(double)> versatzGeaendert;
        // The window is at least `expanded`: the legend shows under the grid.
        bool breit = false;
    };

    // Seams for tests: the timers (drag scroll, load check, tooltips) and
    // the run of a drag (by default QDrag::exec, which blocks until the drop).
    struct Umgebung {
        legacy::roster::RosterTimerFactory timer;
        std::function<void(QDrag*)> ziehenAusfuehren;
    };

    explicit WochenplanSeite(Eingaben eingaben, QWidget* parent = nullptr);
    WochenplanSeite(Eingaben eingaben, Umgebung umgebung, QWidget* parent = nullptr);
    ~WochenplanSeite() override;

    // The page hands in a new description for the same grid.
    void setEingaben(Eingaben eingaben);
    const Eingaben& eingaben() const { return m_eingaben; }
    // The page key of the plan state ("woche-20260105").
    QString schluessel() const;

    // What the grid shows now.
    const QList<compat::AppUser>& zeilen() const { return m_zeilen; }
    const WochenplanRasterGeometrie& geometrie() const { return m_geometrie; }
    bool seiteGeladen() const { return m_geladen; }
    const std::optional<WochenplanSeitenBanner>& bannerInhalt() const { return m_bannerInhalt; }
    VeylBanner* banner() const { return m_banner; }
    // The text and button shown in place of the grid, when the filter hides
    // every employee.
    QLabel* leerText() const { return m_leerText; }
    QPushButton* filterZuruecksetzenKnopf() const { return m_filterKnopf; }
    WochenplanLegende* legende() const { return m_legende; }
    QWidget* namenSpalte() const;
    QWidget* tagesFlaeche() const;
    QScrollBar* waagerechtLeiste() const { return m_waagerechtLeiste; }
    QScrollBar* senkrechtLeiste() const { return m_senkrechtLeiste; }
    WochenplanTooltip* tooltip() const { return m_tooltip; }

    double namenVersatz() const { return m_namen.wert; }
    double rasterVersatz() const { return m_raster.wert; }
    double waagerechtVersatz() const { return m_waagerecht.wert; }
    void namenScrollen(double versatz) { m_namen.springen(versatz); }
    void rasterScrollen(double versatz) { m_raster.springen(versatz); }
    void waagerechtScrollen(double versatz) { m_waagerecht.springen(versatz); }
    double rasterMax() const { return m_raster.max; }

    // The cell's rectangle in the coordinates of `tagesFlaeche()`, as shown
    // at the current offsets.
    QRectF zellRechteck(int zeile, int spalte) const;
    // The inputs the cell at that row and column is painted with.
    WochenplanZellEingaben zellEingaben(int zeile, int spalte) const;
    // Cells and day heads painted in the last frame.
    int gemalteZellen() const { return m_gemalteZellen; }
    int gemalteKoepfe() const { return m_gemalteKoepfe; }
    // The drag scroll timer is running, and in which direction.
    bool scrollLaeuft() const { return m_scrollRichtung != 0; }
    // The cell a dragged day hovers over and would be taken.
    std::optional<std::pair<int, int>> ziehZiel() const { return m_ziehZiel; }

private:
    friend class WochenplanNamenSpalte;
    friend class WochenplanTagesFlaeche;
    friend class WochenplanRasterBereich;

    struct Wisch;

    void aufbauen();
    void bannerSetzen(const std::optional<WochenplanSeitenBanner>& inhalt);
    void rasterAnordnen();
    void grenzenSetzen();
    void ladenPruefen();
    void rasterGescrollt();
    void namenGescrollt();
    void waagerechtGescrollt();
    void standVerbinden();

    // Input, shared by the names column and the day surface.
    void rad(QWheelEvent* event, bool namen);
    bool beruehrung(QMouseEvent* event, bool namen);
    std::optional<std::pair<int, int>> zelleBei(const QPointF& punkt) const;
    std::optional<int> kopfBei(const QPointF& punkt) const;
    std::optional<int> nameBei(const QPointF& punkt) const;
    bool ablageAnnehmen(int zeile, int spalte, const ShiftDragData& daten) const;
    bool ziehbar(int zeile, int spalte) const;
    void ziehenStarten(int zeile, int spalte, const QPointF& punkt);
    int zoneBei(const QPointF& punkt) const;
    void scrollStarten(int richtung);
    void scrollStoppen();
    void tippen(const QPointF& punkt, bool namen, const QPoint& global, bool sekundaer);
    void schweben(const QPointF& punkt, bool namen, const QPoint& global);
    QString namensTooltip(int zeile) const;

    Eingaben m_eingaben;
    Umgebung m_umgebung;
    QMetaObject::Connection m_standVerbindung;
    QPointer<WochenplanStand> m_verbundenerStand;

    QList<compat::AppUser> m_zeilen;
    std::vector<bool> m_zeileFehlerhaft;
    WochenplanRasterGeometrie m_geometrie;
    bool m_geladen = false;
    std::optional<WochenplanSeitenBanner> m_bannerInhalt;

    WochenplanVersatz m_namen;
    WochenplanVersatz m_raster;
    WochenplanVersatz m_waagerecht;
    // Set while the names follow the rows, and while the rows follow the names.
    bool m_namenFolgen = false;
    bool m_rasterFolgt = false;
    bool m_startGesetzt = false;

    std::unique_ptr<legacy::roster::RosterTimer> m_scrollTimer;
    int m_scrollRichtung = 0;
    std::unique_ptr<legacy::roster::RosterTimer> m_ladeTimer;
    bool m_ladenGeplant = false;

    std::optional<std::pair<int, int>> m_ziehZiel;
    std::optional<WochenplanZellAuswahl> m_ziehQuelle;
    std::unique_ptr<Wisch> m_wisch;
    int m_gemalteZellen = 0;
    int m_gemalteKoepfe = 0;

    QWidget* m_bannerHalter = nullptr;
    VeylBanner* m_banner = nullptr;
    WochenplanRasterBereich* m_bereich = nullptr;
    WochenplanNamenSpalte* m_namenSpalte = nullptr;
    WochenplanTagesFlaeche* m_flaeche = nullptr;
    QScrollBar* m_waagerechtLeiste = nullptr;
    QScrollBar* m_senkrechtLeiste = nullptr;
    QWidget* m_leer = nullptr;
    QLabel* m_leerText = nullptr;
    QPushButton* m_filterKnopf = nullptr;
    QWidget* m_legendeTrenner = nullptr;
    WochenplanLegende* m_legende = nullptr;
    WochenplanTooltip* m_tooltip = nullptr;
};

} // namespace veyl::legacy::weekly_plan
