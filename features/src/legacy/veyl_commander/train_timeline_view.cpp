#include "legacy/veyl_commander/train_timeline_view.h"

#include "legacy/veyl_commander/konflikt_text.h"
#include "legacy/veyl_commander/rc_sammelaktionen.h"
#include "legacy/veyl_commander/timeline_dienst_balken.h"
#include "legacy/veyl_commander/timeline_kopfspalte.h"
#include "legacy/veyl_commander/timeline_leinwand.h"

#include "legacy/compat/ruduvuza.h"

#include "async/veyl_detach.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "errors/failure_text.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace veyl::veyl_commander {

using dispatch::ConflictRecord;
using dispatch::TrainRun;
using dispatch::TrainRunStatus;
using dispatch_timeline::kStundenKopfHoehe;
using personnel_file::TrainDriver;

namespace {

constexpr int kTtvWheelItem = 120;
constexpr int kTtvBreiteAb = 600;

QMap<TimelineMode, TrainTimelineView::ModeView>& ttvModusAnsichten()
{
    static QMap<TimelineMode, TrainTimelineView::ModeView> ansichten;
    return ansichten;
}

void ttvLog(const QString& text)
{
    qDebug().noquote() << text;
}

QString ttvDayKey(const DateTime& t)
{
    return t.toLocal().date().toString(QStringLiteral("yyyyMMdd"));
}

bool ttvIstTagSchluessel(const QString& schluessel)
{
    return schluessel.size() == 8 && QDate::fromString(schluessel, QStringLiteral("yyyyMMdd")).isValid();
}

const char* ttvLeisteStil()
{
    return "QWidget#timelineLeiste, QWidget#timelineLeisteInhalt { background: #14141c; }"
           "QWidget#timelineLeiste QLabel { color: #e0e0e0; }"
           "QToolButton[chip=\"true\"] { color: #e0e0e0; background: #23232e; border: 1px solid #3a3a48;"
           " border-radius: 14px; padding: 2px 10px; }"
           "QToolButton[chip=\"true\"]:checked { background: #1565c0; border-color: #64b5f6; color: white; }"
           "QToolButton[rad=\"true\"] { color: #bdbdbd; background: transparent; border: none; }"
           "QToolButton[rad=\"true\"]:checked { color: white; background: #1e3a5f; border-radius: 12px; }"
           "QPushButton { color: #e0e0e0; background: #23232e; border: 1px solid #3a3a48; border-radius: 6px; min-height: 0px;"
           " padding: 3px 8px; }"
           "QComboBox { color: #e0e0e0; background: #23232e; border: 1px solid #3a3a48; border-radius: 6px;"
           " padding: 2px 8px; }";
}

QFrame* ttvTrenner(QWidget* parent)
{
    auto* linie = new QFrame(parent);
    linie->setFrameShape(QFrame::VLine);
    linie->setStyleSheet(QStringLiteral("color: #3a3a48;"));
    return linie;
}

} // namespace

// ---- Modes -------------------------------------------------------------------

QString timelineModeText(TimelineMode mode)
{
    static const char* const namen[] = {"stacking", "driverLanes", "locoLanes", "dailyPlan", "monthlyGrid"};
    return QStringLiteral("TimelineMode.") + QString::fromLatin1(namen[static_cast<int>(mode)]);
}

QString timelineModeLabel(TimelineMode mode)
{
    static const QStringList labels = {QStringLiteral("Kompakt"), QStringLiteral("Lokführer"), QStringLiteral("Loks"),
                                       QStringLiteral("Tagesplan"), QStringLiteral("Monatsplan")};
    return labels.at(static_cast<int>(mode));
}

QString timelineModeHint(TimelineMode mode)
{
    static const QStringList hints = {QStringLiteral("Alle Zugfahrten platzsparend in Spuren"),
                                      QStringLiteral("Eine Zeile je Lokführer mit Schichten und Zugfahrten"),
                                      QStringLiteral("Eine Zeile je Lok"),
                                      QStringLiteral("Schichten aller Mitarbeiter am gewählten Tag"),
                                      QStringLiteral("Kalendermonat eines Lokführers")};
    return hints.at(static_cast<int>(mode));
}

QString timelineModeIcon(TimelineMode mode)
{
    static const QStringList icons = {QStringLiteral("view_stream"), QStringLiteral("person"), QStringLiteral("train"),
                                      QStringLiteral("today"), QStringLiteral("calendar_month")};
    return icons.at(static_cast<int>(mode));
}

std::optional<TrainDriver> TrainTimelineViewState::driverFilterValue(const QList<TrainDriver>& drivers) const
{
    if (!selectedDriver)
        return std::nullopt;
    for (const TrainDriver& d : drivers)
        if (d.id == selectedDriver->id)
            return d;
    return std::nullopt;
}

// ---- Services and clock ----------------------------------------------------------

TimelineDienste timelineDienste(const compat::Ruduvuza& basis)
{
    TimelineDienste dienste;
    dienste.tage = [basis](QStringList userIds, DateTime start, DateTime ende) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.tageAllerLaufend(std::move(userIds), start, ende);
    };
    const RcFahrtDienste fahrten = rcFahrtDienste(basis);
    dienste.lesen = fahrten.lesen;
    dienste.speichern = fahrten.speichern;
    dienste.loeschen = fahrten.loeschen;
    dienste.darfPlanen = [basis] { return dispatch::darfZugfahrtenPlanen(basis.sitzung()); };
    dienste.bestaetigen = [](QWidget* eltern, QString titel, QString text) {
        QMessageBox frage(QMessageBox::Question, titel, text, QMessageBox::NoButton, eltern);
        frage.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        QPushButton* ja = frage.addButton(QStringLiteral("Löschen"), QMessageBox::AcceptRole);
        ja->setStyleSheet(QStringLiteral("color: #e53935; font-weight: bold;"));
        frage.exec();
        return frage.clickedButton() == ja;
    };
    return dienste;
}

TimelineTakt timelineTakt()
{
    TimelineTakt takt;
    takt.jetzt = &DateTime::now;
    auto timerGriff = [](int ms, std::function<void()> f, bool wiederholt) -> TimelineTakt::Griff {
        auto* timer = new QTimer();
        timer->setSingleShot(!wiederholt);
        timer->setInterval(ms);
        QObject::connect(timer, &QTimer::timeout, timer, [f] { f(); });
        timer->start();
        return TimelineTakt::Griff(timer, [](void* t) {
            auto* zeitgeber = static_cast<QTimer*>(t);
            zeitgeber->stop();
            zeitgeber->deleteLater();
        });
    };
    takt.einmal = [timerGriff](int ms, std::function<void()> f) { return timerGriff(ms, std::move(f), false); };
    takt.wiederholt = [timerGriff](int ms, std::function<void()> f) { return timerGriff(ms, std::move(f), true); };
    takt.animation = [](double von, double bis, int ms, QEasingCurve::Type kurve, std::function<void(double)> schritt,
                        std::function<void()> fertig) -> TimelineTakt::Griff {
        auto* animation = new QVariantAnimation();
        animation->setStartValue(von);
        animation->setEndValue(bis);
        animation->setDuration(ms);
        animation->setEasingCurve(kurve);
        QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                         [schritt](const QVariant& wert) { schritt(wert.toDouble()); });
        QObject::connect(animation, &QVariantAnimation::finished, animation, [fertig] {
            if (fertig)
                fertig();
        });
        animation->start();
        return TimelineTakt::Griff(animation, [](void* a) {
            auto* anim = static_cast<QVariantAnimation*>(a);
            anim->stop();
            anim->deleteLater();
        });
    };
    return takt;
}

// ---- Mode wheel ----------------------------------------------------------------------

// The narrow control bar's mode chooser: the five modes side by side on a
// strip 90 pixels high that scrolls like a wheel on its side, one item per
// 120 pixels, snapping to the item nearest the middle. Turning it to an item
// chooses that mode; tapping an item chooses it and turns the wheel there.
class TimelineModusRad : public QScrollArea {
public:
    TimelineModusRad(TrainTimelineViewState& state, TimelineTakt& takt, std::function<void(TimelineMode)> waehlen,
                     QWidget* parent)
        : QScrollArea(parent), m_state(state), m_takt(takt), m_waehlen(std::move(waehlen))
    {
        setObjectName(QStringLiteral("timelineModusRad"));
        setFixedHeight(90);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* streifen = new QWidget(this);
        streifen->setObjectName(QStringLiteral("timelineLeisteInhalt"));
        m_zeile = new QHBoxLayout(streifen);
        m_zeile->setContentsMargins(0, 0, 0, 0);
        m_zeile->setSpacing(0);
        m_links = new QWidget(streifen);
        m_zeile->addWidget(m_links);
        for (int i = 0; i < kTimelineModeCount; ++i) {
            const auto modus = static_cast<TimelineMode>(i);
            auto* knopf = new QToolButton(streifen);
            knopf->setObjectName(QStringLiteral("timelineRad%1").arg(i));
            knopf->setProperty("rad", true);
            knopf->setCheckable(true);
            knopf->setFixedSize(kTtvWheelItem, 84);
            knopf->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            knopf->setIcon(VeylIcons::icon(timelineModeIcon(modus), QColor(0xE0, 0xE0, 0xE0), 24));
            knopf->setIconSize(QSize(24, 24));
            knopf->setText(timelineModeLabel(modus));
            knopf->setToolTip(timelineModeHint(modus));
            QObject::connect(knopf, &QToolButton::clicked, this, [this, i] { antippen(i); });
            m_knoepfe.append(knopf);
            m_zeile->addWidget(knopf);
        }
        m_rechts = new QWidget(streifen);
        m_zeile->addWidget(m_rechts);
        setWidget(streifen);
        setWidgetResizable(false);
        // The range follows the strip's size later: keep the wheel's position.
        QObject::connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                         [this] { setzen(m_state.modeWheelOffset); });
        QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
            if (m_selbst)
                return;
            // The dispatcher turns the wheel: snap once it rests.
            m_state.modeWheelOffset = wert;
            m_snapGriff = m_takt.einmal(150, [this] { einrasten(); });
        });
        abmessen();
    }

    void markieren(TimelineMode modus)
    {
        for (int i = 0; i < m_knoepfe.size(); ++i)
            m_knoepfe.at(i)->setChecked(i == static_cast<int>(modus));
    }
    // The item whose centre is in the middle of the wheel.
    int mittleresItem() const
    {
        return std::clamp(static_cast<int>(std::lround(m_state.modeWheelOffset / kTtvWheelItem)), 0,
                          kTimelineModeCount - 1);
    }
    void antippen(int i)
    {
        m_waehlen(static_cast<TimelineMode>(i));
        drehenZu(i, 300, QEasingCurve::InOutQuad);
    }
    void einrasten()
    {
        const int item = mittleresItem();
        drehenZu(item, 200, QEasingCurve::OutCubic);
        m_waehlen(static_cast<TimelineMode>(item));
    }
    void drehenZu(int item, int ms, QEasingCurve::Type kurve)
    {
        const double ziel = item * kTtvWheelItem;
        m_animGriff = m_takt.animation(
            m_state.modeWheelOffset, ziel, ms, kurve, [this](double wert) { setzen(wert); }, {});
    }
    void setzen(double wert)
    {
        m_state.modeWheelOffset = wert;
        m_selbst = true;
        horizontalScrollBar()->setValue(static_cast<int>(std::lround(wert)));
        m_selbst = false;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        abmessen();
    }

private:
    void abmessen()
    {
        const int rand = std::max(0, (viewport()->width() - kTtvWheelItem) / 2);
        m_links->setFixedWidth(rand);
        m_rechts->setFixedWidth(rand);
        widget()->setFixedSize(2 * rand + kTimelineModeCount * kTtvWheelItem, 88);
        setzen(m_state.modeWheelOffset);
    }

    TrainTimelineViewState& m_state;
    TimelineTakt& m_takt;
    std::function<void(TimelineMode)> m_waehlen;
    QHBoxLayout* m_zeile = nullptr;
    QWidget* m_links = nullptr;
    QWidget* m_rechts = nullptr;
    QList<QToolButton*> m_knoepfe;
    TimelineTakt::Griff m_snapGriff;
    TimelineTakt::Griff m_animGriff;
    bool m_selbst = false;
};

// ---- View ------------------------------------------------------------------------------

void TrainTimelineView::modeViewSet(TimelineMode mode, ModeView view)
{
    ttvModusAnsichten().insert(mode, std::move(view));
}

TrainTimelineView::TrainTimelineView(TimelineEingaben eingaben, TimelineDienste dienste, TimelineTakt takt,
                                     QWidget* parent)
    : QWidget(parent), m_eingaben(std::move(eingaben)), m_dienste(std::move(dienste)), m_takt(std::move(takt))
{
    setObjectName(QStringLiteral("TrainTimelineView"));
    setAutoFillBackground(true);
    QPalette dunkel = palette();
    dunkel.setColor(QPalette::Window, QColor(0x14, 0x14, 0x1C));
    setPalette(dunkel);

    m_state.mode = TimelineMode::driverLanes;
    m_state.modeWheelOffset = static_cast<int>(TimelineMode::driverLanes) * kTtvWheelItem;

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    leisteBauen();
    spalte->addWidget(m_leiste);

    m_inhalt = new QStackedWidget(this);
    m_spurSeite = new QWidget(m_inhalt);
    auto* gitter = new QGridLayout(m_spurSeite);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setSpacing(0);
    m_leinwand = new TimelineLeinwand(m_spurSeite);
    m_hScroll = new QScrollBar(Qt::Horizontal, m_spurSeite);
    m_hScroll->setObjectName(QStringLiteral("timelineHorizontal"));
    m_vScroll = new QScrollBar(Qt::Vertical, m_spurSeite);
    m_vScroll->setObjectName(QStringLiteral("timelineVertikal"));
    gitter->addWidget(m_leinwand, 0, 0);
    gitter->addWidget(m_vScroll, 0, 1);
    gitter->addWidget(m_hScroll, 1, 0);
    m_inhalt->addWidget(m_spurSeite);
    m_fehler = new QLabel(m_inhalt);
    m_fehler->setObjectName(QStringLiteral("timelineFehler"));
    m_fehler->setAlignment(Qt::AlignCenter);
    m_fehler->setWordWrap(true);
    m_fehler->setStyleSheet(QStringLiteral("color: #f44336; font-size: 11pt;"));
    m_inhalt->addWidget(m_fehler);
    spalte->addWidget(m_inhalt, 1);

    m_snack = new QLabel(this);
    m_snack->setObjectName(QStringLiteral("timelineMeldung"));
    m_snack->setStyleSheet(QStringLiteral("background: #323232; color: white; padding: 10px 16px; border-radius: 6px;"));
    m_snack->hide();

    connect(m_hScroll, &QScrollBar::valueChanged, this, [this](int wert) {
        if (!m_scrollSetzen)
            scrollTo(wert);
    });
    connect(m_vScroll, &QScrollBar::valueChanged, this, [this](int wert) {
        if (!m_scrollSetzen)
            scrollAnwenden(m_state.horizontalOffset, wert);
    });
    connect(m_leinwand, &TimelineLeinwand::scrollGewuenscht, this, [this](double x, double y) {
        scrollAnwenden(x, y);
        scrollGeaendert();
    });
    connect(m_leinwand, &TimelineLeinwand::zoomGewuenscht, this,
            [this](double breite) { zoomRequested(breite, m_eingaben.rowHeight); });
    connect(m_leinwand, &TimelineLeinwand::namensSpalteGezogen, this, [this](double breite) {
        m_state.nameColumnWidth = breite;
        neuZeichnen();
    });
    connect(m_leinwand, &TimelineLeinwand::fahrtAngetippt, this, [this](const TrainRun& fahrt) {
        if (m_dienste.editorOeffnen)
            m_dienste.editorOeffnen(fahrt);
    });
    connect(m_leinwand, &TimelineLeinwand::fahrtKontextMenue, this, [this](const TrainRun& fahrt, const QPoint& wo) {
        QMenu* menue = contextMenu(fahrt);
        menue->setAttribute(Qt::WA_DeleteOnClose);
        menue->popup(wo);
    });
    m_leinwand->setZeitgeber(m_takt.einmal);
    connect(m_leinwand, &TimelineLeinwand::fahrtLangGedrueckt, this, [this](const TrainRun& fahrt) {
        // A long press opens the menu near the view's top-left corner.
        QMenu* menue = contextMenu(fahrt);
        menue->setAttribute(Qt::WA_DeleteOnClose);
        menue->popup(mapToGlobal(QPoint(50, 50)));
    });
    connect(m_leinwand, &TimelineLeinwand::fahrtAbgelegt, this, [this](const TrainRun& fahrt, const QPointF& punkt) {
        detach(dropRun(fahrt, punkt), this, QStringLiteral("Timeline: Verschieben"));
    });
    connect(m_leinwand, &TimelineLeinwand::groesseGeaendert, this,
            [this] { scrollAnwenden(m_state.horizontalOffset, m_state.verticalOffset); });
    connect(m_leinwand, &TimelineLeinwand::ziehenGeaendert, this, [this](bool) { m_leinwand->update(); });
    connect(m_leinwand, &TimelineLeinwand::dienstAngetippt, this, [this](const DienstElement& e) {
        VeylMap tag;
        QString uid;
        if (e.spur >= 0 && e.spur < m_belegung.spuren.size()) {
            const int index = m_belegung.spuren.at(e.spur).fahrerIndex;
            if (index >= 0 && index < m_eingaben.drivers.size()) {
                uid = m_eingaben.drivers.at(index).firebaseUserId.trimmed();
                const VeylValue* tage = m_state.driverDayDataByDate.find(uid);
                const VeylValue* gefunden = tage && tage->isMap() ? tage->toMap().find(e.tagesSchluessel) : nullptr;
                if (gefunden && gefunden->isMap())
                    tag = gefunden->toMap();
            }
        }
        Q_EMIT shiftReportRequested(e.schicht, e.spurName, tag, e.markierterZug, uid);
    });

    // Redraw every 60 seconds while shown (the now line moves with it).
    QPointer<TrainTimelineView> selbst(this);
    m_state.refreshTimer = m_takt.wiederholt(60 * 1000, [selbst] {
        if (selbst && selbst->isVisible())
            selbst->neuZeichnen();
    });
    leisteAktualisieren();
    neuZeichnen();
}

TrainTimelineView::~TrainTimelineView()
{
    // Timers and animations stop before the members they touch go.
    m_state.refreshTimer.reset();
    m_tagGriff.reset();
    m_gleitGriff.reset();
    m_ersterGriff.reset();
    m_meldungGriff.reset();
    m_rosterAbo.reset();
}

DateTime TrainTimelineView::windowStart() const
{
    return dispatch_timeline::fensterStart(m_eingaben.selectedDate.toLocal().date());
}

double TrainTimelineView::maxOffset() const
{
    return dispatch_timeline::groessterOffset(m_eingaben.hourWidth, m_leinwand->sichtbareBreite());
}

// ---- Control bar -----------------------------------------------------------------------------

void TrainTimelineView::leisteBauen()
{
    m_leiste = new QWidget(this);
    m_leiste->setObjectName(QStringLiteral("timelineLeiste"));
    m_leiste->setAttribute(Qt::WA_StyledBackground);
    m_leiste->setStyleSheet(QString::fromLatin1(ttvLeisteStil()));
    auto* stapel = new QVBoxLayout(m_leiste);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    // Wide form: one horizontally scrollable row.
    auto* rolle = new QScrollArea(m_leiste);
    rolle->setObjectName(QStringLiteral("timelineLeisteBreit"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* zeile = new QWidget(rolle);
    zeile->setObjectName(QStringLiteral("timelineLeisteInhalt"));
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(10, 4, 10, 4);
    reihe->setSpacing(6);
    reihe->addWidget(new QLabel(QStringLiteral("Ansicht:"), zeile));
    const QColor hell(0xE0, 0xE0, 0xE0);
    for (int i = 0; i < kTimelineModeCount; ++i) {
        const auto modus = static_cast<TimelineMode>(i);
        auto* chip = new QToolButton(zeile);
        chip->setObjectName(QStringLiteral("timelineModus%1").arg(i));
        chip->setProperty("chip", true);
        chip->setCheckable(true);
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        chip->setIcon(VeylIcons::icon(timelineModeIcon(modus), hell, 16));
        chip->setText(timelineModeLabel(modus));
        chip->setToolTip(timelineModeHint(modus));
        chip->setFixedHeight(30);
        // Chips keep their width; the row scrolls when the window is narrow.
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(chip, &QToolButton::clicked, this, [this, modus] { setMode(modus); });
        m_modusChips.append(chip);
        reihe->addWidget(chip);
    }
    m_fahrerBereich = new QWidget(zeile);
    auto* fahrerReihe = new QHBoxLayout(m_fahrerBereich);
    fahrerReihe->setContentsMargins(0, 0, 0, 0);
    fahrerReihe->addWidget(ttvTrenner(m_fahrerBereich));
    auto fahrerWahl = [this](QWidget* eltern, const QString& name) {
        auto* wahl = new QComboBox(eltern);
        wahl->setObjectName(name);
        wahl->setToolTip(QStringLiteral("Mitarbeiter für Tages- und Monatsplan wählen"));
        wahl->setPlaceholderText(QStringLiteral("Fahrer wählen"));
        wahl->setMinimumWidth(180);
        connect(wahl, &QComboBox::activated, this, [this, wahl](int index) {
            const QString id = wahl->itemData(index).toString();
            m_state.selectedDriver.reset();
            for (const TrainDriver& d : m_eingaben.drivers)
                if (!id.isEmpty() && d.id == id)
                    m_state.selectedDriver = d;
            leisteAktualisieren();
            neuZeichnen();
        });
        return wahl;
    };
    m_fahrerWahlBreit = fahrerWahl(m_fahrerBereich, QStringLiteral("timelineFahrerWahl"));
    fahrerReihe->addWidget(m_fahrerWahlBreit);
    reihe->addWidget(m_fahrerBereich);
    reihe->addWidget(ttvTrenner(zeile));
    auto* aus = new QLabel(zeile);
    aus->setPixmap(VeylIcons::pixmap(QStringLiteral("zoom_out"), hell, 18));
    reihe->addWidget(aus);
    m_zoom = new QSlider(Qt::Horizontal, zeile);
    m_zoom->setObjectName(QStringLiteral("timelineZoom"));
    m_zoom->setFixedWidth(120);
    m_zoom->setRange(static_cast<int>(dispatch_timeline::kMinStundenBreite),
                     static_cast<int>(dispatch_timeline::kMaxStundenBreite));
    m_zoom->setToolTip(QStringLiteral("Zoom: Breite einer Stunde"));
    connect(m_zoom, &QSlider::valueChanged, this, [this](int wert) {
        if (!m_scrollSetzen)
            zoomRequested(wert, m_eingaben.rowHeight);
    });
    reihe->addWidget(m_zoom);
    auto* ein = new QLabel(zeile);
    ein->setPixmap(VeylIcons::pixmap(QStringLiteral("zoom_in"), hell, 18));
    reihe->addWidget(ein);
    auto* zurueck = new QPushButton(QStringLiteral("Zoom zurücksetzen"), zeile);
    zurueck->setObjectName(QStringLiteral("timelineZoomZurueck"));
    zurueck->setFixedHeight(30);
    zurueck->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(zurueck, &QPushButton::clicked, this, [this] { zoomRequested(140, 85); });
    reihe->addWidget(zurueck);
    reihe->addWidget(ttvTrenner(zeile));
    reihe->addWidget(new QLabel(QStringLiteral("Auflösung:"), zeile));
    for (int stunden : {3, 6, 12, 24}) {
        auto* chip = new QToolButton(zeile);
        chip->setObjectName(QStringLiteral("timelineAufloesung%1").arg(stunden));
        chip->setProperty("chip", true);
        chip->setText(QStringLiteral("%1h").arg(stunden));
        chip->setToolTip(QStringLiteral("%1 Stunden auf die Bildschirmbreite").arg(stunden));
        chip->setFixedHeight(30);
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(chip, &QToolButton::clicked, this, [this, stunden] { resolutionPressed(stunden); });
        reihe->addWidget(chip);
    }
    auto einstellungen = [this](QWidget* eltern) {
        auto* knopf = new QToolButton(eltern);
        knopf->setObjectName(QStringLiteral("timelineEinstellungen"));
        knopf->setAutoRaise(true);
        knopf->setIcon(VeylIcons::icon(QStringLiteral("settings"), QColor(0xE0, 0xE0, 0xE0), 20));
        knopf->setToolTip(QStringLiteral("Timeline-Einstellungen"));
        connect(knopf, &QToolButton::clicked, this, [this] { showSettingsDialog(true); });
        return knopf;
    };
    reihe->addWidget(einstellungen(zeile));
    reihe->addStretch(1);
    rolle->setWidget(zeile);
    // As high as the row, with room for the scroll bar of a too narrow window.
    rolle->setFixedHeight(zeile->sizeHint().height() + rolle->horizontalScrollBar()->sizeHint().height());
    m_leisteBreit = rolle;
    stapel->addWidget(m_leisteBreit);

    // Narrow form: the mode wheel, under it the employee choice and settings.
    m_leisteSchmal = new QWidget(m_leiste);
    m_leisteSchmal->setObjectName(QStringLiteral("timelineLeisteSchmal"));
    auto* schmal = new QVBoxLayout(m_leisteSchmal);
    schmal->setContentsMargins(0, 0, 0, 4);
    schmal->setSpacing(2);
    m_rad = new TimelineModusRad(m_state, m_takt, [this](TimelineMode modus) { setMode(modus); }, m_leisteSchmal);
    schmal->addWidget(m_rad);
    auto* unten = new QHBoxLayout();
    unten->setContentsMargins(8, 0, 8, 0);
    m_fahrerWahlSchmal = fahrerWahl(m_leisteSchmal, QStringLiteral("timelineFahrerWahlSchmal"));
    unten->addWidget(m_fahrerWahlSchmal, 1);
    unten->addStretch(0);
    unten->addWidget(einstellungen(m_leisteSchmal));
    schmal->addLayout(unten);
    stapel->addWidget(m_leisteSchmal);
}

void TrainTimelineView::leisteAktualisieren()
{
    const QWidget* fenster = window();
    m_breit = (fenster ? fenster->width() : width()) >= kTtvBreiteAb;
    m_leisteBreit->setVisible(m_breit);
    m_leisteSchmal->setVisible(!m_breit);
    for (int i = 0; i < m_modusChips.size(); ++i)
        m_modusChips.at(i)->setChecked(i == static_cast<int>(m_state.mode));
    m_rad->markieren(m_state.mode);

    const bool mitWahl = m_state.mode == TimelineMode::dailyPlan || m_state.mode == TimelineMode::monthlyGrid;
    m_fahrerBereich->setVisible(mitWahl);
    m_fahrerWahlSchmal->setVisible(mitWahl);
    const std::optional<TrainDriver> gewaehlt = m_state.driverFilterValue(m_eingaben.drivers);
    for (QComboBox* wahl : {m_fahrerWahlBreit, m_fahrerWahlSchmal}) {
        const QSignalBlocker still(wahl);
        wahl->clear();
        if (m_state.mode == TimelineMode::dailyPlan)
            wahl->addItem(QStringLiteral("Alle Mitarbeiter"), QString());
        for (const TrainDriver& d : m_eingaben.drivers)
            wahl->addItem(d.fullName(), d.id);
        int index = -1;
        if (gewaehlt)
            index = wahl->findData(gewaehlt->id);
        else if (m_state.mode == TimelineMode::dailyPlan)
            index = 0;
        wahl->setCurrentIndex(index);
    }
    m_scrollSetzen = true;
    m_zoom->setValue(static_cast<int>(std::lround(std::clamp(
        m_eingaben.hourWidth, dispatch_timeline::kMinStundenBreite, dispatch_timeline::kMaxStundenBreite))));
    m_scrollSetzen = false;
}

void TrainTimelineView::setMode(TimelineMode mode)
{
    if (mode == m_state.mode)
        return;
    m_state.mode = mode;
    leisteAktualisieren();
    neuZeichnen();
    Q_EMIT modeChanged(mode);
}

void TrainTimelineView::zoomRequested(double hourWidth, double rowHeight)
{
    if (m_eingaben.onZoomChanged)
        m_eingaben.onZoomChanged(hourWidth, rowHeight);
}

void TrainTimelineView::resolutionPressed(int hours)
{
    const QWidget* fenster = window();
    const double breite = fenster ? fenster->width() : width();
    zoomRequested(dispatch_timeline::aufloesungsBreite(breite, m_state.nameColumnWidth, m_state.mode, hours),
                  m_eingaben.rowHeight);
}

QWidget* TrainTimelineView::showSettingsDialog(bool zeigen)
{
    auto* blatt = new QDialog(this);
    blatt->setObjectName(QStringLiteral("timelineEinstellungenBlatt"));
    blatt->setWindowTitle(QStringLiteral("Timeline-Einstellungen"));
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    auto* spalte = new QVBoxLayout(blatt);
    auto* titel = new QLabel(QStringLiteral("Timeline-Einstellungen"), blatt);
    QFont fett = titel->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    titel->setFont(fett);
    spalte->addWidget(titel);
    auto* breiteText = new QLabel(blatt);
    breiteText->setObjectName(QStringLiteral("timelineSpaltenbreiteText"));
    auto* breite = new QSlider(Qt::Horizontal, blatt);
    breite->setObjectName(QStringLiteral("timelineSpaltenbreite"));
    breite->setRange(0, 50);
    auto* hoeheText = new QLabel(blatt);
    hoeheText->setObjectName(QStringLiteral("timelineZeilenhoeheText"));
    auto* hoehe = new QSlider(Qt::Horizontal, blatt);
    hoehe->setObjectName(QStringLiteral("timelineZeilenhoehe"));
    hoehe->setRange(0, 16);
    spalte->addWidget(breiteText);
    spalte->addWidget(breite);
    spalte->addWidget(hoeheText);
    spalte->addWidget(hoehe);
    constexpr double kBreiteSchritt = (1000.0 - 5.0) / 50.0;
    QPointer<QDialog> wache(blatt);
    // Reads both values from the view's current inputs on every change.
    auto auffrischen = [this, breiteText, hoeheText, breite, hoehe] {
        const double hw = std::clamp(m_eingaben.hourWidth, 5.0, 1000.0);
        breiteText->setText(QStringLiteral("Spaltenbreite (Stunden): %1px").arg(std::lround(m_eingaben.hourWidth)));
        hoeheText->setText(QStringLiteral("Zeilenhöhe: %1px").arg(std::lround(m_eingaben.rowHeight)));
        const QSignalBlocker a(breite);
        const QSignalBlocker b(hoehe);
        breite->setValue(static_cast<int>(std::lround((hw - 5.0) / kBreiteSchritt)));
        hoehe->setValue(static_cast<int>(std::lround((std::clamp(m_eingaben.rowHeight, 40.0, 200.0) - 40.0) / 10.0)));
    };
    auffrischen();
    connect(breite, &QSlider::valueChanged, blatt, [this, auffrischen](int schritt) {
        zoomRequested(5.0 + schritt * kBreiteSchritt, m_eingaben.rowHeight);
        auffrischen();
    });
    connect(hoehe, &QSlider::valueChanged, blatt, [this, auffrischen](int schritt) {
        zoomRequested(m_eingaben.hourWidth, 40.0 + schritt * 10.0);
        auffrischen();
    });
    connect(this, &TrainTimelineView::modeChanged, blatt, [auffrischen] { auffrischen(); });
    // The planner's new pair arrives through setEingaben.
    connect(this, &TrainTimelineView::inputsChanged, blatt, [auffrischen] { auffrischen(); });
    blatt->resize(360, blatt->sizeHint().height());
    if (zeigen)
        blatt->open();
    return blatt;
}

// ---- Inputs and building -------------------------------------------------------------------------

void TrainTimelineView::setEingaben(TimelineEingaben eingaben)
{
    const TimelineEingaben alt = m_eingaben;
    m_eingaben = std::move(eingaben);

    // 1. The chosen employee follows the new records.
    if (m_state.selectedDriver) {
        std::optional<TrainDriver> neu;
        for (const TrainDriver& d : m_eingaben.drivers)
            if (d.id == m_state.selectedDriver->id) {
                neu = d;
                break;
            }
        m_state.selectedDriver = neu;
    }

    // 2. A new hour width keeps the moment at the left edge.
    const bool ausgelegt = m_leinwand->ausgelegt();
    if (m_eingaben.hourWidth != alt.hourWidth && alt.hourWidth > 0 && ausgelegt) {
        const double x = dispatch_timeline::offsetNachZoom(m_state.horizontalOffset, alt.hourWidth,
                                                           m_eingaben.hourWidth, m_leinwand->sichtbareBreite());
        m_state.horizontalOffset = x;
        m_state.headerOffset = x;
    }

    // 3. The planner's answer to a reported day: the same moment stays.
    const QDate alterTag = alt.selectedDate.toLocal().date();
    const QDate neuerTag = m_eingaben.selectedDate.toLocal().date();
    std::optional<double> sprung;
    if (alterTag != neuerTag) {
        const std::optional<DateTime> gemeldet = m_state.reportedDay;
        m_state.reportedDay.reset();
        m_state.dayReportPending = false;
        if (gemeldet && gemeldet->toLocal().date() == neuerTag && ausgelegt && m_eingaben.hourWidth >= 40)
            sprung = dispatch_timeline::offsetNachTagesAntwort(m_state.horizontalOffset, alterTag, neuerTag,
                                                               m_eingaben.hourWidth, maxOffset());
    }
    leisteAktualisieren();
    neuZeichnen();
    if (sprung)
        eigenerSprung(*sprung);
    // Let an open settings sheet read the new pair.
    Q_EMIT inputsChanged();
}

void TrainTimelineView::lanesBauen()
{
    switch (m_state.mode) {
    case TimelineMode::stacking:
        m_belegung = dispatch_timeline::kompaktSpuren(m_eingaben.runs);
        break;
    case TimelineMode::driverLanes:
        m_belegung = dispatch_timeline::fahrerSpuren(m_eingaben.runs, m_eingaben.drivers, m_state.rosteredUids);
        break;
    case TimelineMode::locoLanes:
        m_belegung = dispatch_timeline::lokSpuren(m_eingaben.runs);
        break;
    default:
        m_belegung = {};
        break;
    }
}

void TrainTimelineView::rosterStromPruefen()
{
    if (m_state.mode != TimelineMode::driverLanes || !m_dienste.tage) {
        // Leaving the driver lanes closes the roster stream.
        m_rosterAbo.reset();
        m_state.rosterKey.clear();
        m_state.rosterError.reset();
        return;
    }
    const DateTime start = windowStart();
    const QDate letzter = start.toLocal().date().addDays(13);
    const DateTime ende = DateTime::local(letzter.year(), letzter.month(), letzter.day());
    const QStringList uids = dispatch_timeline::fensterUids(m_eingaben.drivers);
    const QString schluessel =
        ttvDayKey(start) + u'|' + ttvDayKey(ende) + u'|' + uids.join(QStringLiteral(","));
    // A stream may answer while it is being opened: that answer redraws
    // without opening it again.
    if ((m_rosterAbo || m_rosterOeffnet) && schluessel == m_state.rosterKey)
        return;
    m_state.rosterKey = schluessel;
    m_state.rosterError.reset();
    m_state.driverDayDataByDate = VeylMap();
    ++m_rosterStand;
    m_state.rosteredUids.clear();
    m_rosterAbo.reset();
    QPointer<TrainTimelineView> selbst(this);
    const QString fuer = schluessel;
    m_rosterOeffnet = true;
    VeylSubscription abo = m_dienste.tage(uids, start, ende).listen(
        [selbst, fuer](const QList<dispatch::PlannerDay>& tage) {
            if (selbst && selbst->m_state.rosterKey == fuer)
                selbst->rosterSnapshot(tage);
        },
        [selbst, fuer](std::exception_ptr fehler) {
            if (!selbst || selbst->m_state.rosterKey != fuer)
                return;
            const QString text = veylFailureText(fehler);
            ttvLog(QStringLiteral("dailyEntries-Fehler (Timeline): ") + text);
            selbst->m_state.rosterError = QStringLiteral("Fehler beim Laden der Dienstpläne: ") + text;
            selbst->neuZeichnen();
        });
    m_rosterOeffnet = false;
    m_rosterAbo = std::make_unique<VeylSubscription>(std::move(abo));
}

void TrainTimelineView::rosterSnapshot(const QList<dispatch::PlannerDay>& tage)
{
    // Days per user first, then one map entry per user (no copy per day).
    QStringList reihenfolge;
    QHash<QString, VeylMap> jeFahrer;
    QSet<QString> eingeteilt;
    for (const dispatch::PlannerDay& tag : tage) {
        const QString uid = tag.userId.trimmed();
        if (uid.isEmpty())
            continue;
        const VeylMap& daten = tag.day.data();
        const VeylValue* datum = daten.find(u"date");
        const QString schluessel = datum && datum->isText() ? datum->toText() : tag.day.id();
        // A day key that is no date places nothing.
        if (!ttvIstTagSchluessel(schluessel)) {
            ttvLog(QStringLiteral("Timeline: Tag ohne lesbares Datum übergangen: ") + tag.day.id());
            continue;
        }
        if (!jeFahrer.contains(uid))
            reihenfolge.append(uid);
        jeFahrer[uid].insert(schluessel, daten);
        const VeylValue* schichten = daten.find(u"shifts");
        const VeylValue* status = daten.find(u"dayStatus");
        if ((schichten && schichten->isList() && !schichten->toList().empty()) ||
            (status && status->isText() && status->toText() != QStringLiteral("none")))
            eingeteilt.insert(uid);
    }
    VeylMap karte;
    for (const QString& uid : reihenfolge)
        karte.insert(uid, std::move(jeFahrer[uid]));
    m_state.driverDayDataByDate = std::move(karte);
    ++m_rosterStand;
    m_state.rosteredUids = eingeteilt;
    m_state.rosterError.reset();
    neuZeichnen();
}

QWidget* TrainTimelineView::modusSeite()
{
    const auto ansicht = ttvModusAnsichten().constFind(m_state.mode);
    if (ansicht != ttvModusAnsichten().cend() && *ansicht)
        return (*ansicht)(m_state, m_leiste, windowStart(), m_inhalt);
    auto* zeile = new QLabel(timelineModeLabel(m_state.mode) + QStringLiteral(": Diese Ansicht ist noch nicht verfügbar."),
                             m_inhalt);
    zeile->setObjectName(QStringLiteral("timelineModusHinweis"));
    zeile->setAlignment(Qt::AlignCenter);
    zeile->setStyleSheet(QStringLiteral("color: #bdbdbd;"));
    return zeile;
}

void TrainTimelineView::neuZeichnen()
{
    rosterStromPruefen();
    const bool spurModus = m_state.mode == TimelineMode::stacking || m_state.mode == TimelineMode::driverLanes ||
                           m_state.mode == TimelineMode::locoLanes;
    if (m_state.rosterError && m_state.mode == TimelineMode::driverLanes) {
        m_fehler->setText(*m_state.rosterError);
        m_inhalt->setCurrentWidget(m_fehler);
        m_leiste->hide();
        return;
    }
    m_leiste->show();
    if (!spurModus) {
        // The day plan and the month grid keep their content while the mode
        // stays; a new one is made on every mode change.
        if (!m_andereSeite || m_andereSeite->property("timelineModus").toInt() != static_cast<int>(m_state.mode)) {
            if (m_andereSeite) {
                m_inhalt->removeWidget(m_andereSeite);
                m_andereSeite->deleteLater();
            }
            m_andereSeite = modusSeite();
            m_andereSeite->setProperty("timelineModus", static_cast<int>(m_state.mode));
            m_inhalt->addWidget(m_andereSeite);
        }
        m_inhalt->setCurrentWidget(m_andereSeite);
        Q_EMIT modePageShown(m_andereSeite);
        return;
    }
    m_inhalt->setCurrentWidget(m_spurSeite);
    lanesBauen();

    LeinwandBild bild;
    bild.modus = m_state.mode;
    bild.belegung = m_belegung;
    bild.fensterStart = windowStart();
    bild.hourWidth = m_eingaben.hourWidth;
    bild.rowHeight = m_eingaben.rowHeight;
    bild.namensSpalte = m_state.mode == TimelineMode::stacking ? 0.0 : m_state.nameColumnWidth;
    bild.jetzt = m_takt.jetzt ? m_takt.jetzt() : DateTime::now();
    if (m_state.mode == TimelineMode::driverLanes) {
        DienstLage lage;
        lage.fensterStart = bild.fensterStart;
        lage.hourWidth = bild.hourWidth;
        lage.rowHeight = bild.rowHeight;
        // The roster layer and the header blocks are made again only when
        // the roster days, the lanes, the window or the zoom changed (not on
        // the planner's other changes or the minute's redraw).
        const QDate tag = m_eingaben.selectedDate.toLocal().date();
        QString spurSchluessel;
        for (const dispatch_timeline::Spur& spur : m_belegung.spuren) {
            const int index = spur.fahrerIndex;
            spurSchluessel += spur.name + u'\x1f' +
                              (index >= 0 && index < m_eingaben.drivers.size()
                                   ? m_eingaben.drivers.at(index).firebaseUserId.trimmed()
                                   : QString()) +
                              u'\x1e';
        }
        const QString dienstSchluessel = QStringLiteral("%1|%2|%3|%4|%5|")
                                             .arg(m_rosterStand)
                                             .arg(bild.fensterStart.microsecondsSinceEpoch())
                                             .arg(bild.hourWidth, 0, 'g', 17)
                                             .arg(bild.rowHeight, 0, 'g', 17)
                                             .arg(tag.toJulianDay()) +
                                         spurSchluessel;
        if (dienstSchluessel != m_dienstSchluessel) {
            m_dienstSchluessel = dienstSchluessel;
            m_dienstElemente = dienstBalken(m_belegung.spuren, m_state.driverDayDataByDate, m_eingaben.drivers, lage);
            m_kopfBloecke.clear();
            for (const dispatch_timeline::Spur& spur : m_belegung.spuren)
                m_kopfBloecke.append(kopfFahrerBlock(spur, m_eingaben.drivers, &m_state.driverDayDataByDate, tag));
        }
        bild.dienste = m_dienstElemente;
        bild.kopfBloecke = m_kopfBloecke;
    }
    // The planner's conflicts, read once per build as a copy.
    if (m_dienste.konflikte) {
        for (const ConflictRecord& k : m_dienste.konflikte())
            bild.konflikte[k.trainRunId].append(k);
        for (auto it = bild.konflikte.cbegin(); it != bild.konflikte.cend(); ++it) {
            QStringList texte;
            for (const ConflictRecord& k : it.value())
                texte.append(QStringLiteral("• ") + konfliktText(k, veylTexts()));
            bild.konfliktTexte.insert(it.key(), texte.join(u'\n'));
        }
    }
    m_leinwand->setBild(std::move(bild));
    scrollAnwenden(m_state.horizontalOffset, m_state.verticalOffset);
}

// ---- Scrolling and day reports ---------------------------------------------------------------------

void TrainTimelineView::scrollAnwenden(double x, double y)
{
    const double grenzeX = maxOffset();
    const double grenzeY =
        std::max(0.0, m_leinwand->zeilen() * m_eingaben.rowHeight - m_leinwand->sichtbareHoehe());
    x = std::clamp(x, 0.0, grenzeX);
    // The lanes scroll only when fewer rows fit than there are lanes.
    y = std::clamp(y, 0.0, grenzeY);
    m_state.horizontalOffset = x;
    m_state.headerOffset = x;
    m_state.verticalOffset = y;
    m_leinwand->setScroll(x, y);
    m_scrollSetzen = true;
    m_hScroll->setRange(0, static_cast<int>(std::ceil(grenzeX)));
    m_hScroll->setPageStep(std::max(1, static_cast<int>(m_leinwand->sichtbareBreite())));
    m_hScroll->setSingleStep(std::max(1, static_cast<int>(m_eingaben.hourWidth)));
    m_hScroll->setValue(static_cast<int>(std::lround(x)));
    m_vScroll->setRange(0, static_cast<int>(std::ceil(grenzeY)));
    m_vScroll->setPageStep(std::max(1, static_cast<int>(m_leinwand->sichtbareHoehe())));
    m_vScroll->setSingleStep(std::max(1, static_cast<int>(m_eingaben.rowHeight / 2)));
    m_vScroll->setValue(static_cast<int>(std::lround(y)));
    m_vScroll->setVisible(grenzeY > 0);
    m_scrollSetzen = false;
}

void TrainTimelineView::scrollTo(double x)
{
    scrollAnwenden(x, m_state.verticalOffset);
    scrollGeaendert();
}

void TrainTimelineView::scrollGeaendert()
{
    dispatch_timeline::TagMeldungLage lage;
    lage.offset = m_state.horizontalOffset;
    lage.groessterOffset = maxOffset();
    lage.hourWidth = m_eingaben.hourWidth;
    lage.meldungOffen = m_state.dayReportPending;
    lage.eigenerSprung = m_state.ownJump;
    lage.flaecheAusgelegt = m_leinwand->ausgelegt() && m_inhalt->currentWidget() == m_spurSeite;
    switch (dispatch_timeline::tagMeldungBeimScrollen(lage)) {
    case dispatch_timeline::TagMeldung::naechsterTag:
        tagMelden(1);
        break;
    case dispatch_timeline::TagMeldung::vorigerTag:
        tagMelden(-1);
        break;
    case dispatch_timeline::TagMeldung::keine:
        break;
    }
}

void TrainTimelineView::tagMelden(int richtung)
{
    const DateTime lokal = m_eingaben.selectedDate.toLocal();
    const QDate tag = lokal.date().addDays(richtung);
    const DateTime neu = DateTime::local(tag.year(), tag.month(), tag.day(), lokal.hour(), lokal.minute(),
                                         lokal.second(), lokal.millisecond(), lokal.microsecond());
    m_state.dayReportPending = true;
    m_state.reportedDay = neu;
    // Delivered after the current scroll handling.
    QPointer<TrainTimelineView> selbst(this);
    m_tagGriff = m_takt.einmal(0, [selbst, neu] {
        if (selbst && selbst->m_eingaben.onDayChanged)
            selbst->m_eingaben.onDayChanged(neu);
    });
}

void TrainTimelineView::eigenerSprung(double ziel)
{
    m_state.ownJump = true;
    try {
        scrollAnwenden(ziel, m_state.verticalOffset);
    } catch (...) {
        m_state.ownJump = false;
        throw;
    }
    m_state.ownJump = false;
}

void TrainTimelineView::ersterFrame()
{
    if (!isVisible() || !m_leinwand->ausgelegt())
        return;
    const double hw = m_eingaben.hourWidth;
    eigenerSprung(dispatch_timeline::offsetGewaehlterTag(hw));
    const DateTime jetzt = m_takt.jetzt ? m_takt.jetzt() : DateTime::now();
    if (jetzt.toLocal().date() != m_eingaben.selectedDate.toLocal().date())
        return;
    // Today: glide until now stands 200 pixels right of the left edge.
    const double ziel = dispatch_timeline::offsetJetzt(jetzt, hw, maxOffset());
    QPointer<TrainTimelineView> selbst(this);
    m_gleitGriff = m_takt.animation(
        m_state.horizontalOffset, ziel, 500, QEasingCurve::OutCubic,
        [selbst](double wert) {
            if (selbst)
                selbst->eigenerSprung(wert);
        },
        {});
}

void TrainTimelineView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_ersterFrameGelaufen)
        return;
    m_ersterFrameGelaufen = true;
    QPointer<TrainTimelineView> selbst(this);
    m_ersterGriff = m_takt.einmal(0, [selbst] {
        if (selbst)
            selbst->ersterFrame();
    });
}

void TrainTimelineView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool breit = m_breit;
    leisteAktualisieren();
    if (breit != m_breit)
        updateGeometry();
    scrollAnwenden(m_state.horizontalOffset, m_state.verticalOffset);
    if (m_snack->isVisible())
        m_snack->move((width() - m_snack->width()) / 2, height() - m_snack->height() - 16);
}

void TrainTimelineView::meldung(const QString& text)
{
    m_letzteMeldung = text;
    m_snack->setText(text);
    m_snack->adjustSize();
    m_snack->move((width() - m_snack->width()) / 2, height() - m_snack->height() - 16);
    m_snack->show();
    m_snack->raise();
    QPointer<QLabel> snack(m_snack);
    m_meldungGriff = m_takt.einmal(4000, [snack] {
        if (snack)
            snack->hide();
    });
}

// ---- Run actions -------------------------------------------------------------------------------------

QCoro::Task<void> TrainTimelineView::dropRun(TrainRun run, QPointF lanePoint)
{
    QPointer<TrainTimelineView> selbst(this);
    const dispatch_timeline::AblageZiel ziel = dispatch_timeline::ablageZiel(
        lanePoint, m_state.horizontalOffset, m_state.verticalOffset, m_eingaben.hourWidth, m_eingaben.rowHeight,
        static_cast<int>(m_belegung.spuren.size()), windowStart(), run);
    const TrainRun verschoben = dispatch_timeline::verschobeneFahrt(run, ziel, m_state.mode, m_belegung.spuren,
                                                                    m_eingaben.drivers);
    if (m_dienste.darfPlanen && !m_dienste.darfPlanen()) {
        meldung(QStringLiteral("Keine Berechtigung: Zugfahrten planen nur Disposition, Admin, Inhaber und Buchhaltung."));
        co_return;
    }
    // The stored run is read again and only what the move changes is
    // replaced, so nothing the picture does not show is lost.
    TrainRun zuSpeichern = verschoben;
    if (!run.id.isEmpty() && m_dienste.lesen) {
        const QString id = run.id;
        std::optional<VeylMap> gespeichert;
        std::exception_ptr lesefehler;
        try {
            gespeichert = co_await m_dienste.lesen(id);
        } catch (...) {
            lesefehler = std::current_exception();
        }
        if (!selbst)
            co_return;
        if (lesefehler) {
            meldung(QStringLiteral("Verschieben nicht möglich: ") + veylFailureText(lesefehler));
            co_return;
        }
        if (gespeichert) {
            if (rcFahrtUnlesbar(*gespeichert)) {
                meldung(QStringLiteral("Zug ") + run.trainNumber +
                        QStringLiteral(" nicht verschoben: Die gespeicherte Fahrt ist nicht lesbar."));
                co_return;
            }
            dispatch::TrainRunChanges aenderung;
            aenderung.scheduledDeparture = verschoben.scheduledDeparture;
            aenderung.scheduledArrival = verschoben.scheduledArrival;
            aenderung.driverId = verschoben.driverId;
            aenderung.driverName = verschoben.driverName;
            aenderung.locoId = verschoben.locoId;
            zuSpeichern = TrainRun::fromMap(id, *gespeichert).copyWith(aenderung);
            // Fields the run had as absent stay absent.
            zuSpeichern.driverId = verschoben.driverId;
            zuSpeichern.driverName = verschoben.driverName;
            zuSpeichern.locoId = verschoben.locoId;
        }
    }
    std::exception_ptr fehler;
    try {
        co_await m_dienste.speichern(zuSpeichern);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!selbst)
        co_return;
    if (fehler) {
        meldung(QStringLiteral("Verschieben fehlgeschlagen: ") + veylFailureText(fehler));
        co_return;
    }
    meldung(dispatch_timeline::verschobenMeldung(zuSpeichern));
}

QCoro::Task<void> TrainTimelineView::duplicateRun(TrainRun run)
{
    QPointer<TrainTimelineView> selbst(this);
    if (m_dienste.darfPlanen && !m_dienste.darfPlanen()) {
        meldung(QStringLiteral("Keine Berechtigung: Zugfahrten planen nur Disposition, Admin, Inhaber und Buchhaltung."));
        co_return;
    }
    TrainRun kopie = run;
    kopie.id.clear();
    kopie.createdAt = m_takt.jetzt ? m_takt.jetzt() : DateTime::now();
    co_await m_dienste.speichern(kopie);
    if (selbst)
        selbst->meldung(QStringLiteral("Zugfahrt dupliziert."));
}

QCoro::Task<void> TrainTimelineView::setRunStatus(TrainRun run, TrainRunStatus status)
{
    if (m_dienste.darfPlanen && !m_dienste.darfPlanen()) {
        meldung(QStringLiteral("Keine Berechtigung: Zugfahrten planen nur Disposition, Admin, Inhaber und Buchhaltung."));
        co_return;
    }
    QPointer<TrainTimelineView> selbst(this);
    // Like a move: the stored run with only its status changed.
    TrainRun zuSpeichern = run;
    zuSpeichern.status = status;
    if (!run.id.isEmpty() && m_dienste.lesen) {
        const QString id = run.id;
        const std::optional<VeylMap> gespeichert = co_await m_dienste.lesen(id);
        if (!selbst)
            co_return;
        if (gespeichert) {
            if (rcFahrtUnlesbar(*gespeichert)) {
                meldung(QStringLiteral("Zug ") + run.trainNumber +
                        QStringLiteral(": Die gespeicherte Fahrt ist nicht lesbar, der Status bleibt."));
                co_return;
            }
            zuSpeichern = TrainRun::fromMap(id, *gespeichert);
            zuSpeichern.status = status;
        }
    }
    co_await m_dienste.speichern(zuSpeichern);
}

QCoro::Task<void> TrainTimelineView::deleteRun(TrainRun run)
{
    if (m_dienste.darfPlanen && !m_dienste.darfPlanen()) {
        meldung(QStringLiteral("Keine Berechtigung: Zugfahrten planen nur Disposition, Admin, Inhaber und Buchhaltung."));
        co_return;
    }
    const QString id = run.id;
    co_await m_dienste.loeschen(id);
}

QMenu* TrainTimelineView::contextMenu(const TrainRun& run)
{
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("timelineKontextMenue"));
    QAction* bearbeiten = menue->addAction(QStringLiteral("Bearbeiten"));
    bearbeiten->setData(QStringLiteral("edit"));
    connect(bearbeiten, &QAction::triggered, this, [this, run] {
        if (m_dienste.editorOeffnen)
            m_dienste.editorOeffnen(run);
    });
    QAction* kopieren = menue->addAction(QStringLiteral("Duplizieren"));
    kopieren->setData(QStringLiteral("copy"));
    connect(kopieren, &QAction::triggered, this,
            [this, run] { detach(duplicateRun(run), this, QStringLiteral("Timeline: Duplizieren")); });
    menue->addSeparator();
    QAction* status = menue->addAction(QStringLiteral("Status ändern..."));
    status->setData(QStringLiteral("status"));
    connect(status, &QAction::triggered, this, [this, run] {
        // The status selection: the six statuses in their order.
        QDialog wahl(this);
        wahl.setWindowTitle(QStringLiteral("Status wählen"));
        auto* spalte = new QVBoxLayout(&wahl);
        std::optional<TrainRunStatus> gewaehlt;
        for (TrainRunStatus s : {TrainRunStatus::draft, TrainRunStatus::requested, TrainRunStatus::approved,
                                 TrainRunStatus::running, TrainRunStatus::finished, TrainRunStatus::cancelled}) {
            auto* knopf = new QPushButton(dispatch::label(s), &wahl);
            connect(knopf, &QPushButton::clicked, &wahl, [&wahl, &gewaehlt, s] {
                gewaehlt = s;
                wahl.accept();
            });
            spalte->addWidget(knopf);
        }
        wahl.exec();
        if (gewaehlt)
            detach(setRunStatus(run, *gewaehlt), this, QStringLiteral("Timeline: Status"));
    });
    menue->addSeparator();
    QAction* loeschen = menue->addAction(QStringLiteral("Löschen"));
    loeschen->setData(QStringLiteral("delete"));
    connect(loeschen, &QAction::triggered, this, [this, run] {
        if (m_dienste.bestaetigen &&
            m_dienste.bestaetigen(this, QStringLiteral("Löschen?"),
                                  QStringLiteral("Zug ") + run.trainNumber + QStringLiteral(" wirklich löschen?")))
            detach(deleteRun(run), this, QStringLiteral("Timeline: Löschen"));
    });
    return menue;
}

} // namespace veyl::veyl_commander
