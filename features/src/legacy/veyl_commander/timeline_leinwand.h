#pragma once

#include "legacy/veyl_commander/timeline_dienst_balken.h"
#include "legacy/veyl_commander/timeline_kopfspalte.h"

#include "dispatch/conflict_engine.h"
#include "dispatch_timeline/timeline_geometrie.h"
#include "time/date_time.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace veyl::veyl_commander {

// What the canvas shows: one lane mode of the timeline at one moment.
struct LeinwandBild {
    dispatch_timeline::TimelineMode modus = dispatch_timeline::TimelineMode::driverLanes;
    dispatch_timeline::SpurBelegung belegung;
    DateTime fensterStart;
    double hourWidth = 140;
    double rowHeight = 85;
    // 0 in the compact mode (no name column).
    double namensSpalte = 150;
    // The roster layer (driver lanes only).
    QList<DienstElement> dienste;
    // Per lane: the driver block of the header column (driver lanes only).
    QList<std::optional<KopfFahrerBlock>> kopfBloecke;
    // Conflicts by run id, and their texts for the tooltips.
    QHash<QString, QList<dispatch::ConflictRecord>> konflikte;
    QHash<QString, QString> konfliktTexte;
    DateTime jetzt;
};

// The lane modes of the timeline painted on one surface: the 35-pixel hour
// header (with the name-column handle), the lane-name column, the grid, the
// now line, the roster layer and the run bars. Everything is placed by the
// pure functions of the timeline's geometry; the canvas draws the visible
// part, hit-tests tooltips, taps and drags, and hands every wish (zoom,
// scroll, move, open) to its owner through signals. A run is moved by an
// internal mouse drag: the dragged copy's top-left corner is mapped into the
// lane area's own coordinates, so nothing above the lane area shifts the lane.
class TimelineLeinwand : public QWidget {
    Q_OBJECT
public:
    explicit TimelineLeinwand(QWidget* parent = nullptr);

    // Starts a one-off timer (the long press); its handle cancels it.
    using Zeitgeber = std::function<std::shared_ptr<void>(int, std::function<void()>)>;
    void setZeitgeber(Zeitgeber zeitgeber) { m_zeitgeber = std::move(zeitgeber); }

    void setBild(LeinwandBild bild);
    const LeinwandBild& bild() const { return m_bild; }

    // Scroll position of the lane area (the hour header follows the x).
    void setScroll(double x, double y);
    double scrollX() const { return m_scrollX; }
    double scrollY() const { return m_scrollY; }
    // Width and height of the visible lane area.
    double sichtbareBreite() const;
    double sichtbareHoehe() const;
    // Rows of the grid: the lanes, or as many as fit when that is more.
    int zeilen() const;
    // Whether the canvas has a size (the lane area is laid out).
    bool ausgelegt() const { return width() > 0 && height() > 0; }

    // Where things are, in the canvas's own coordinates (tests, tooltips).
    struct Treffer {
        enum class Art { nichts, fahrt, dienst, griff, kopfZeile, planMarke } art = Art::nichts;
        int index = -1;
        QString tooltip;
    };
    Treffer trefferBei(const QPointF& punkt) const;
    // The on-screen rectangle of a run's bar (lane number, run index in lane).
    QRectF balkenRechteck(int spur, int index) const;
    // The dragged copy's top-left corner while a run is dragged.
    std::optional<QPointF> ziehKopie() const;

Q_SIGNALS:
    void fahrtAngetippt(const dispatch::TrainRun& fahrt);
    void fahrtKontextMenue(const dispatch::TrainRun& fahrt, const QPoint& globalePosition);
    // Held for half a second without moving.
    void fahrtLangGedrueckt(const dispatch::TrainRun& fahrt);
    // `punkt` is the copy's top-left corner in the lane area's coordinates as
    // seen (before adding the scroll offsets).
    void fahrtAbgelegt(const dispatch::TrainRun& fahrt, const QPointF& punkt);
    void dienstAngetippt(const veyl::veyl_commander::DienstElement& element);
    void zoomGewuenscht(double hourWidth);
    void scrollGewuenscht(double x, double y);
    void namensSpalteGezogen(double breite);
    void ziehenGeaendert(bool aktiv);
    // The visible lane area changed its size (the scroll range changes).
    void groesseGeaendert();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct BalkenOrt {
        int spur;
        int index;
        QRectF lage; // lane-area coordinates
    };
    void balkenOrteNeu();
    QPointF inFlaeche(const QPointF& punkt) const;
    int balkenBei(const QPointF& punkt) const;
    int dienstBei(const QPointF& punkt) const;
    const dispatch::TrainRun& fahrtVon(const BalkenOrt& ort) const;

    void malKopf(QPainter& p) const;
    void malNamen(QPainter& p) const;
    void malRaster(QPainter& p) const;
    void malDienste(QPainter& p) const;
    void malBalken(QPainter& p, const BalkenOrt& ort, const QRectF& aufSchirm, double deckkraft) const;

    LeinwandBild m_bild;
    QList<dispatch_timeline::KopfZelle> m_kopfZellen;
    QList<BalkenOrt> m_balken;
    double m_scrollX = 0;
    double m_scrollY = 0;

    // Mouse state.
    enum class Geste { keine, griff, fahrt, dienst } m_geste = Geste::keine;
    QPointF m_druckPunkt;
    int m_gedrueckt = -1;
    bool m_zieht = false;
    QPointF m_ziehVersatz;
    QPointF m_ziehPunkt;
    double m_griffStart = 0;
    Zeitgeber m_zeitgeber;
    std::shared_ptr<void> m_langDruck;
};

} // namespace veyl::veyl_commander
