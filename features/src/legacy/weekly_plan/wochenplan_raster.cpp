#include "legacy/weekly_plan/wochenplan_raster.h"

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_legende.h"
#include "legacy/weekly_plan/wochenplan_stand.h"
#include "legacy/weekly_plan/wochenplan_tageskopf.h"
#include "legacy/weekly_plan/wochenplan_tooltip.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"
#include "legacy/weekly_plan/wochenplan_zelle.h"
#include "legacy/weekly_plan/wochenplan_ziehen.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_banner.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::weekly_plan {

using ::veyl::roster_admin::WochenplanTag;

namespace {

// A mouse drag starts once the pointer moved this far with the button held.
constexpr double kRasterZiehSchwelle = 2;
// A touch movement decides between swipe and scroll after this distance.
constexpr double kRasterBeruehrSchwelle = 18;
// The speed of a swipe is measured over its last moments.
constexpr qint64 kRasterWischFensterMs = 100;
constexpr auto kRasterNamensTooltip = std::chrono::milliseconds(500);

bool rasterBeruehrung(const QMouseEvent* event)
{
    const QPointingDevice* geraet = event->pointingDevice();
    if (!geraet)
        return false;
    switch (geraet->type()) {
    case QInputDevice::DeviceType::TouchScreen:
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
        return true;
    default:
        return false;
    }
}

// Up to two lines of the text in the width; the second cut with an ellipsis.
QStringList rasterZweiZeilen(const QString& text, const QFont& font, double breite)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine erste = layout.createLine();
    if (!erste.isValid()) {
        layout.endLayout();
        return {};
    }
    erste.setLineWidth(breite);
    const int rest = erste.textStart() + erste.textLength();
    layout.endLayout();
    QStringList zeilen{text.mid(erste.textStart(), erste.textLength()).trimmed()};
    if (rest < text.size())
        zeilen << QFontMetricsF(font).elidedText(text.mid(rest).trimmed(), Qt::ElideRight, breite);
    return zeilen;
}

QFont rasterSchrift(double groesse, int gewicht)
{
    return VeylTextStyle{}.withSize(groesse).withWeight(gewicht).toFont();
}

} // namespace

// ---------------------------------------------------------------------------

std::optional<WochenplanSeitenBanner> wochenplanSeitenBanner(int fehlerZeilen, int mitarbeiter, bool geladen,
                                                             bool zeilenSichtbar, bool filterAktiv, bool seiteLeer,
                                                             const QString& titel)
{
    if (fehlerZeilen > 0) {
        if (fehlerZeilen >= mitarbeiter)
            return WochenplanSeitenBanner{VeylBannerLevel::critical,
                                          QStringLiteral("Die Tage konnten nicht geladen werden. Die Zellen sind "
                                                         "NICHT zwingend frei."),
                                          true};
        return WochenplanSeitenBanner{VeylBannerLevel::warning,
                                      QString::number(fehlerZeilen)
                                          + QStringLiteral(" Mitarbeiter konnten nicht geladen werden – ihre Zeilen "
                                                           "sind markiert und NICHT zwingend frei."),
                                      true};
    }
    if (geladen && zeilenSichtbar && !filterAktiv && seiteLeer)
        return WochenplanSeitenBanner{VeylBannerLevel::info,
                                      titel + QStringLiteral(": noch nichts eingetragen – Zelle antippen zum Planen."),
                                      false};
    return std::nullopt;
}

QString wochenplanLeerText(const WochenplanFilter& filter, bool geladen)
{
    const bool brauchtTage = filter.nurKonflikte() || !filter.tagesFilter().isEmpty();
    if (!brauchtTage || geladen)
        return QStringLiteral("Kein Mitarbeiter passt zum Filter.");
    return QStringLiteral("Wird geladen …");
}

void WochenplanVersatz::springen(double neu)
{
    neu = std::clamp(neu, 0.0, std::max(max, 0.0));
    if (neu == wert)
        return;
    wert = neu;
    if (beimScrollen)
        beimScrollen();
}

// ---------------------------------------------------------------------------
// The touch swipe: positions with their times, the axis once decided.

struct WochenplanSeite::Wisch {
    struct Probe {
        qint64 zeit;
        QPointF ort;
    };
    std::vector<Probe> proben;
    // 0 undecided, 1 horizontal, 2 vertical.
    int achse = 0;

    void add(qint64 zeit, const QPointF& ort) { proben.push_back({zeit, ort}); }
    // Logical pixels per second along x over the last moments.
    double geschwindigkeit() const
    {
        if (proben.size() < 2)
            return 0;
        const Probe& letzte = proben.back();
        std::size_t i = proben.size() - 1;
        while (i > 0 && letzte.zeit - proben[i - 1].zeit <= kRasterWischFensterMs)
            --i;
        if (i == proben.size() - 1)
            i = proben.size() - 2;
        const Probe& erste = proben[i];
        const qint64 dauer = letzte.zeit - erste.zeit;
        if (dauer <= 0)
            return 0;
        return (letzte.ort.x() - erste.ort.x()) * 1000.0 / double(dauer);
    }
};

// ---------------------------------------------------------------------------
// The names column: the head cell over the painted names, on `_namen`.

class WochenplanNamenSpalte : public QWidget {
public:
    WochenplanNamenSpalte(WochenplanSeite* seite, QWidget* parent) : QWidget(parent), m_seite(seite)
    {
        setObjectName(QStringLiteral("wochenplanNamen"));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColors farben = VeylContext::veylColors(this);
        const WochenplanRasterGeometrie& geo = m_seite->m_geometrie;
        const double kopf = geo.kopfHoehe();
        const double breite = width();

        // Head: "Mitarbeiter (n)", bold, one line, shrunk to fit.
        const QString kopfText = QStringLiteral("Mitarbeiter (") + QString::number(m_seite->m_zeilen.size())
                                 + QStringLiteral(")");
        QFont kopfSchrift = rasterSchrift(13, 700);
        const double frei = breite - 12;
        const double noetig = QFontMetricsF(kopfSchrift).horizontalAdvance(kopfText);
        if (noetig > frei && frei > 0)
            kopfSchrift.setPixelSize(std::max(1, int(std::floor(13 * frei / noetig))));
        p.setFont(kopfSchrift);
        p.setPen(farben.text);
        p.drawText(QRectF(6, 0, frei, kopf), Qt::AlignLeft | Qt::AlignVCenter, kopfText);
        p.setPen(QPen(farben.divider, 1));
        p.drawLine(QPointF(0, kopf - 0.5), QPointF(breite, kopf - 0.5));

        p.setClipRect(QRectF(0, kopf, breite, height() - kopf));
        const double versatz = m_seite->m_namen.wert;
        const auto [von, bis] = geo.sichtbareZeilen(versatz, height() - kopf);
        const QFont nameSchrift = rasterSchrift(13, 600);
        const QFont zweitSchrift = rasterSchrift(11, 400);
        const WochenplanStand* stand = m_seite->m_eingaben.stand.data();
        for (int r = von; r < bis; ++r) {
            const compat::AppUser& konto = m_seite->m_zeilen[r];
            const QRectF zelle(0, kopf + geo.zeilenAnfang(r) - versatz, breite, geo.zeilenHoehe(r));
            p.save();
            p.setClipRect(zelle, Qt::IntersectClip);
            p.setPen(QPen(farben.divider, 1));
            p.drawLine(QPointF(0, zelle.bottom() - 0.5), QPointF(breite, zelle.bottom() - 0.5));
            const QRectF innen = zelle.adjusted(6, 3, -6, -3);
            double x = innen.left();
            const double zeile1 = 13 * 1.15;
            const bool fehler = m_seite->m_zeileFehlerhaft[std::size_t(r)];
            const bool inaktiv = stand && stand->inaktiv(konto);
            if (fehler) {
                VeylIcons::paint(p, QRectF(x, innen.top() + (zeile1 - 12) / 2, 12, 12), QStringLiteral("cloud_off"),
                                 farben.warning.base, 12);
                x += 14;
            }
            if (inaktiv) {
                VeylIcons::paint(p, QRectF(x, innen.top() + (zeile1 - 12) / 2, 12, 12), QStringLiteral("person_off"),
                                 farben.warning.base, 12);
                x += 14;
            }
            const QStringList namen =
                rasterZweiZeilen(WochenplanAuswahl::name(konto), nameSchrift, std::max(1.0, innen.right() - x));
            p.setFont(nameSchrift);
            p.setPen(farben.text);
            double y = innen.top();
            for (const QString& teil : namen) {
                p.drawText(QRectF(x, y, innen.right() - x, zeile1), Qt::AlignLeft | Qt::AlignVCenter, teil);
                y += zeile1;
            }
            const QString zusatz = stand ? stand->namenszusaetze().value(konto.id) : QString();
            const QString zweite = WochenplanAuswahl::zweiteZeile(konto, inaktiv, zusatz);
            if (!zweite.isEmpty()) {
                p.setFont(zweitSchrift);
                p.setPen(farben.textMuted);
                p.drawText(QRectF(innen.left(), y, innen.width(), 11 * 1.15), Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetricsF(zweitSchrift).elidedText(zweite, Qt::ElideRight, innen.width()));
            }
            p.restore();
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (m_seite->beruehrung(e, true))
            return;
        m_druck = e->position();
        m_knopf = e->button();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_seite->beruehrung(e, true))
            return;
        if (e->buttons() == Qt::NoButton)
            m_seite->schweben(e->position(), true, e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_seite->beruehrung(e, true))
            return;
        if (e->button() != m_knopf)
            return;
        m_knopf = Qt::NoButton;
        m_seite->tippen(e->position(), true, e->globalPosition().toPoint(), e->button() == Qt::RightButton);
    }
    void leaveEvent(QEvent*) override { m_seite->m_tooltip->verlassen(); }
    void wheelEvent(QWheelEvent* e) override { m_seite->rad(e, true); }

private:
    WochenplanSeite* m_seite;
    QPointF m_druck;
    Qt::MouseButton m_knopf = Qt::NoButton;
};

// ---------------------------------------------------------------------------
// The day surface: head row and cells, on `_waagerecht` and `_raster`; drag
// source, drop target and drag scroll zones.

class WochenplanTagesFlaeche : public QWidget {
public:
    WochenplanTagesFlaeche(WochenplanSeite* seite, QWidget* parent) : QWidget(parent), m_seite(seite)
    {
        setObjectName(QStringLiteral("wochenplanTage"));
        setMouseTracking(true);
        setAcceptDrops(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const WochenplanRasterGeometrie& geo = m_seite->m_geometrie;
        const WochenplanSeite::Eingaben& ein = m_seite->m_eingaben;
        const double kopf = geo.kopfHoehe();
        const double x0 = m_seite->m_waagerecht.wert;
        const double y0 = m_seite->m_raster.wert;
        const double sw = geo.spaltenBreite();
        const auto [sv, sb] = geo.sichtbareSpalten(x0, width());
        int koepfe = 0;
        int zellen = 0;

        p.save();
        p.setClipRect(QRectF(0, 0, width(), kopf));
        for (int c = sv; c < sb; ++c) {
            const DateTime& tag = ein.tage[c];
            const QString schluessel = tag.dayKey();
            WochenplanTageskopfEingaben k;
            k.tag = tag;
            k.breite = sw;
            k.hoehe = kopf;
            k.heute = tag.date() == ein.heute.date();
            if (ein.filter.tagesFilter().contains(schluessel))
                k.tagesFilter = ein.filter.tagesFilter().value(schluessel);
            k.sortiert = ein.filter.sortTag() == schluessel;
            wochenplanTageskopfZeichnen(p, QRectF(c * sw - x0, 0, sw, kopf), k, this);
            ++koepfe;
        }
        p.restore();

        p.save();
        p.setClipRect(QRectF(0, kopf, width(), height() - kopf));
        const auto [zv, zb] = geo.sichtbareZeilen(y0, height() - kopf);
        for (int r = zv; r < zb; ++r) {
            for (int c = sv; c < sb; ++c) {
                const WochenplanZellEingaben eingaben = m_seite->zellEingaben(r, c);
                const bool quelle = m_seite->m_ziehQuelle && m_seite->m_ziehQuelle->uid == m_seite->m_zeilen[r].id
                                    && m_seite->m_ziehQuelle->tag.date() == ein.tage[c].date();
                if (quelle)
                    p.setOpacity(0.3);
                wochenplanZelleZeichnen(p, m_seite->zellRechteck(r, c), eingaben, this);
                if (quelle)
                    p.setOpacity(1.0);
                ++zellen;
            }
        }
        p.restore();

        if (ein.ziehtGerade) {
            const QColor primaer = VeylContext::colors(this).primary;
            QColor stark = primaer;
            stark.setAlphaF(0.16f);
            QColor klar = primaer;
            klar.setAlphaF(0.0f);
            const QRectF oben(0, kopf, width(), kWochenplanScrollZone);
            QLinearGradient go(oben.topLeft(), oben.bottomLeft());
            go.setColorAt(0, stark);
            go.setColorAt(1, klar);
            p.fillRect(oben, go);
            const QRectF unten(0, height() - kWochenplanScrollZone, width(), kWochenplanScrollZone);
            QLinearGradient gu(unten.bottomLeft(), unten.topLeft());
            gu.setColorAt(0, stark);
            gu.setColorAt(1, klar);
            p.fillRect(unten, gu);
        }
        m_seite->m_gemalteKoepfe = koepfe;
        m_seite->m_gemalteZellen = zellen;
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (m_seite->beruehrung(e, false))
            return;
        m_druck = e->position();
        m_knopf = e->button();
        m_gezogen = false;
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_seite->beruehrung(e, false))
            return;
        if (e->buttons() == Qt::NoButton) {
            m_seite->schweben(e->position(), false, e->globalPosition().toPoint());
            return;
        }
        if (m_knopf != Qt::LeftButton || m_gezogen || !mitMaus(this))
            return;
        const QPointF weg = e->position() - m_druck;
        if (std::abs(weg.x()) + std::abs(weg.y()) < kRasterZiehSchwelle)
            return;
        const auto zelle = m_seite->zelleBei(m_druck);
        if (!zelle || !m_seite->ziehbar(zelle->first, zelle->second))
            return;
        m_gezogen = true;
        m_knopf = Qt::NoButton;
        m_seite->m_tooltip->verlassen();
        m_seite->ziehenStarten(zelle->first, zelle->second, m_druck);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_seite->beruehrung(e, false))
            return;
        if (m_gezogen || e->button() != m_knopf)
            return;
        m_knopf = Qt::NoButton;
        m_seite->tippen(e->position(), false, e->globalPosition().toPoint(), e->button() == Qt::RightButton);
    }
    void leaveEvent(QEvent*) override { m_seite->m_tooltip->verlassen(); }
    void wheelEvent(QWheelEvent* e) override { m_seite->rad(e, false); }

    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (!wochenplanZiehDatenLesen(e->mimeData())) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        ziehenBewegt(e);
    }
    void dragMoveEvent(QDragMoveEvent* e) override { ziehenBewegt(e); }
    void dragLeaveEvent(QDragLeaveEvent*) override
    {
        m_seite->scrollStoppen();
        zielSetzen(std::nullopt);
    }
    void dropEvent(QDropEvent* e) override
    {
        m_seite->scrollStoppen();
        zielSetzen(std::nullopt);
        const std::optional<ShiftDragData> daten = wochenplanZiehDatenLesen(e->mimeData());
        const auto zelle = m_seite->zelleBei(e->position());
        if (!daten || !zelle || !m_seite->ablageAnnehmen(zelle->first, zelle->second, *daten)) {
            e->ignore();
            return;
        }
        e->setDropAction(Qt::MoveAction);
        e->accept();
        const compat::AppUser konto = m_seite->m_zeilen[zelle->first];
        const DateTime tag = m_seite->m_eingaben.tage[zelle->second];
        const auto verschieben = m_seite->m_eingaben.aufrufe.verschieben;
        if (verschieben)
            verschieben(*daten, konto, tag);
    }

private:
    void ziehenBewegt(QDragMoveEvent* e)
    {
        const std::optional<ShiftDragData> daten = wochenplanZiehDatenLesen(e->mimeData());
        if (!daten) {
            e->ignore();
            return;
        }
        const int zone = m_seite->zoneBei(e->position());
        if (zone != m_seite->m_scrollRichtung) {
            m_seite->scrollStoppen();
            if (zone != 0)
                m_seite->scrollStarten(zone);
        }
        const auto zelle = m_seite->zelleBei(e->position());
        if (zelle && m_seite->ablageAnnehmen(zelle->first, zelle->second, *daten)) {
            zielSetzen(zelle);
            e->setDropAction(Qt::MoveAction);
            e->accept();
        } else {
            zielSetzen(std::nullopt);
            e->ignore();
        }
    }
    void zielSetzen(std::optional<std::pair<int, int>> ziel)
    {
        if (ziel == m_seite->m_ziehZiel)
            return;
        m_seite->m_ziehZiel = ziel;
        update();
    }

    WochenplanSeite* m_seite;
    QPointF m_druck;
    Qt::MouseButton m_knopf = Qt::NoButton;
    bool m_gezogen = false;
};

// ---------------------------------------------------------------------------
// The grid's area: names column, divider, day surface and scrollbars.

class WochenplanRasterBereich : public QWidget {
public:
    explicit WochenplanRasterBereich(WochenplanSeite* seite) : QWidget(seite), m_seite(seite)
    {
        setObjectName(QStringLiteral("wochenplanRaster"));
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_seite->rasterAnordnen(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(VeylContext::veylColors(this).divider, 1));
        const double x = m_seite->m_eingaben.masse.namenBreite() + 0.5;
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
    }

private:
    WochenplanSeite* m_seite;
};

// ---------------------------------------------------------------------------

WochenplanSeite::WochenplanSeite(Eingaben eingaben, QWidget* parent)
    : WochenplanSeite(std::move(eingaben), Umgebung{}, parent)
{
}

WochenplanSeite::WochenplanSeite(Eingaben eingaben, Umgebung umgebung, QWidget* parent)
    : QWidget(parent), m_eingaben(std::move(eingaben)), m_umgebung(std::move(umgebung)),
      m_wisch(std::make_unique<Wisch>())
{
    setObjectName(QStringLiteral("WochenplanSeite"));
    if (!m_umgebung.timer)
        m_umgebung.timer = legacy::roster::qtRosterTimer;
    if (!m_umgebung.ziehenAusfuehren)
        m_umgebung.ziehenAusfuehren = [](QDrag* drag) { drag->exec(Qt::MoveAction); };
    m_tooltip = new WochenplanTooltip(m_umgebung.timer, this);
    m_ladeTimer = m_umgebung.timer();

    auto* lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->setSpacing(0);
    m_bannerHalter = new QWidget(this);
    auto* bannerLage = new QVBoxLayout(m_bannerHalter);
    bannerLage->setContentsMargins(8, 4, 8, 0);
    m_bannerHalter->hide();
    lage->addWidget(m_bannerHalter);

    m_bereich = new WochenplanRasterBereich(this);
    m_namenSpalte = new WochenplanNamenSpalte(this, m_bereich);
    m_flaeche = new WochenplanTagesFlaeche(this, m_bereich);
    m_waagerechtLeiste = new QScrollBar(Qt::Horizontal, m_bereich);
    m_waagerechtLeiste->setObjectName(QStringLiteral("wochenplanWaagerecht"));
    m_senkrechtLeiste = new QScrollBar(Qt::Vertical, m_bereich);
    m_senkrechtLeiste->setObjectName(QStringLiteral("wochenplanSenkrecht"));
    connect(m_waagerechtLeiste, &QScrollBar::valueChanged, this, [this](int wert) { m_waagerecht.springen(wert); });
    connect(m_senkrechtLeiste, &QScrollBar::valueChanged, this, [this](int wert) { m_raster.springen(wert); });
    lage->addWidget(m_bereich, 1);

    m_leer = new QWidget(this);
    auto* leerLage = new QVBoxLayout(m_leer);
    leerLage->addStretch(1);
    m_leerText = new QLabel(m_leer);
    m_leerText->setObjectName(QStringLiteral("wochenplanLeerText"));
    m_leerText->setAlignment(Qt::AlignCenter);
    m_leerText->setWordWrap(true);
    leerLage->addWidget(m_leerText);
    m_filterKnopf = VeylStyle::textButton(QStringLiteral("Filter zurücksetzen"), m_leer);
    m_filterKnopf->setObjectName(QStringLiteral("wochenplanFilterZuruecksetzen"));
    connect(m_filterKnopf, &QPushButton::clicked, this, [this] {
        const auto zuruecksetzen = m_eingaben.aufrufe.filterZuruecksetzen;
        if (zuruecksetzen)
            zuruecksetzen();
    });
    leerLage->addWidget(m_filterKnopf, 0, Qt::AlignHCenter);
    leerLage->addStretch(1);
    m_leer->hide();
    lage->addWidget(m_leer, 1);

    m_legendeTrenner = VeylStyle::divider(this);
    m_legendeTrenner->hide();
    lage->addWidget(m_legendeTrenner);

    m_namen.beimScrollen = [this] { namenGescrollt(); };
    m_raster.beimScrollen = [this] { rasterGescrollt(); };
    m_waagerecht.beimScrollen = [this] { waagerechtGescrollt(); };

    // A new page opens at the vertical position the previous page had, and
    // with today's column after one day before it.
    m_namen.wert = std::max(0.0, m_eingaben.zeilenVersatz);
    m_raster.wert = m_namen.wert;
    std::optional<int> heuteIndex;
    for (int i = 0; i < m_eingaben.tage.size(); ++i)
        if (m_eingaben.tage[i].date() == m_eingaben.heute.date())
            heuteIndex = i;
    m_waagerecht.wert =
        wochenplanStartWaagerecht(m_eingaben.masse.tage(), m_eingaben.masse.spaltenBreite(),
                                  m_eingaben.breite - m_eingaben.masse.namenBreite() - 1, heuteIndex);

    standVerbinden();
    aufbauen();
    ladenPruefen();
}

WochenplanSeite::~WochenplanSeite()
{
    scrollStoppen();
    if (m_standVerbindung)
        disconnect(m_standVerbindung);
}

QWidget* WochenplanSeite::namenSpalte() const { return m_namenSpalte; }
QWidget* WochenplanSeite::tagesFlaeche() const { return m_flaeche; }

QString WochenplanSeite::schluessel() const
{
    if (m_eingaben.tage.isEmpty())
        return {};
    return WochenplanStand::seitenSchluessel(m_eingaben.ansicht, m_eingaben.tage.first());
}

void WochenplanSeite::setEingaben(Eingaben eingaben)
{
    const bool andererStand = eingaben.stand != m_eingaben.stand;
    const QString alterSchluessel = schluessel();
    m_eingaben = std::move(eingaben);
    if (andererStand)
        standVerbinden();
    aufbauen();
    if (schluessel() != alterSchluessel)
        ladenPruefen();
    if (!m_eingaben.ziehtGerade)
        scrollStoppen();
}

void WochenplanSeite::standVerbinden()
{
    if (m_standVerbindung)
        disconnect(m_standVerbindung);
    m_standVerbindung = {};
    m_verbundenerStand = m_eingaben.stand;
    if (m_verbundenerStand)
        m_standVerbindung = connect(m_verbundenerStand.data(), &WochenplanStand::geaendert, this, [this] {
            // The page rebuilds its grids too; the grid refreshes its rows so
            // it never paints from a state it has not seen.
            aufbauen();
            ladenPruefen();
        });
}

void WochenplanSeite::aufbauen()
{
    const WochenplanStand* stand = m_eingaben.stand.data();
    const QString schl = schluessel();
    const std::optional<WochenplanSeitenLage> lage = stand ? stand->seite(schl) : std::nullopt;
    m_geladen = lage && lage->geladen;

    m_zeilen.clear();
    m_zeileFehlerhaft.clear();
    std::vector<double> hoehen;
    if (stand) {
        const auto bekannt = [stand, schl](const QString& id, const DateTime& tag) {
            return stand->bekannt(schl, id, tag);
        };
        const auto modell = [stand](const QString& id, const DateTime& tag) { return stand->tag(id, tag); };
        m_zeilen = WochenplanAuswahl::anwenden(stand->mitarbeiter(), bekannt, m_eingaben.filter, modell,
                                               m_eingaben.tage);
        hoehen.reserve(std::size_t(m_zeilen.size()));
        m_zeileFehlerhaft.reserve(std::size_t(m_zeilen.size()));
        QList<WochenplanTag> tage;
        for (const compat::AppUser& konto : m_zeilen) {
            tage.clear();
            for (const DateTime& tag : m_eingaben.tage)
                tage.append(stand->tag(konto.id, tag));
            hoehen.push_back(m_eingaben.masse.zeilenHoehe(tage, m_eingaben.einstellungen));
            m_zeileFehlerhaft.push_back(stand->zeileFehlerhaft(schl, konto.id));
        }
    }
    m_geometrie = WochenplanRasterGeometrie(m_eingaben.masse.spaltenBreite(), m_eingaben.masse.tage(),
                                            44 * m_eingaben.masse.skala(), std::move(hoehen));

    const int mitarbeiter = stand ? int(stand->mitarbeiter().size()) : 0;
    const bool leer = m_geladen && !m_zeilen.isEmpty() && !m_eingaben.filter.aktiv() && stand
                      && stand->seiteLeer(m_eingaben.tage);
    bannerSetzen(wochenplanSeitenBanner(lage ? int(lage->fehler.size()) : 0, mitarbeiter, m_geladen,
                                        !m_zeilen.isEmpty(), m_eingaben.filter.aktiv(), leer, m_eingaben.titel));

    const bool raster = mitarbeiter == 0 || !m_zeilen.isEmpty();
    m_bereich->setVisible(raster);
    m_leer->setVisible(!raster);
    if (!raster)
        m_leerText->setText(wochenplanLeerText(m_eingaben.filter, m_geladen));

    if (m_eingaben.breit && !m_legende) {
        m_legende = new WochenplanLegende(true, this);
        layout()->addWidget(m_legende);
    }
    m_legendeTrenner->setVisible(m_eingaben.breit);
    if (m_legende)
        m_legende->setVisible(m_eingaben.breit);

    if (m_ziehZiel && (m_ziehZiel->first >= m_geometrie.zeilen() || m_ziehZiel->second >= m_geometrie.tage()))
        m_ziehZiel.reset();
    rasterAnordnen();
    m_bereich->update();
    m_namenSpalte->update();
    m_flaeche->update();
}

void WochenplanSeite::bannerSetzen(const std::optional<WochenplanSeitenBanner>& inhalt)
{
    const bool gleich = inhalt.has_value() == m_bannerInhalt.has_value()
                        && (!inhalt || (inhalt->stufe == m_bannerInhalt->stufe && inhalt->text == m_bannerInhalt->text));
    if (gleich && (m_banner || !inhalt))
        return;
    m_bannerInhalt = inhalt;
    if (m_banner) {
        m_banner->hide();
        m_banner->deleteLater();
        m_banner = nullptr;
    }
    m_bannerHalter->setVisible(inhalt.has_value());
    if (!inhalt)
        return;
    VeylBanner::Options optionen;
    optionen.dense = true;
    if (inhalt->erneutLaden) {
        auto* knopf = VeylStyle::textButton(QStringLiteral("Erneut laden"));
        knopf->setObjectName(QStringLiteral("wochenplanErneutLaden"));
        connect(knopf, &QPushButton::clicked, this, [this] {
            WochenplanStand* stand = m_eingaben.stand.data();
            if (!stand || m_eingaben.tage.isEmpty())
                return;
            detach(stand->seiteLaden(schluessel(), m_eingaben.tage.first(), m_eingaben.tage.last(), true), this,
                   QStringLiteral("Wochenplan: Seite neu laden"));
        });
        optionen.action = knopf;
    }
    m_banner = new VeylBanner(inhalt->stufe, inhalt->text, optionen, m_bannerHalter);
    m_banner->setObjectName(QStringLiteral("wochenplanBanner"));
    m_bannerHalter->layout()->addWidget(m_banner);
}

void WochenplanSeite::rasterAnordnen()
{
    const int w = m_bereich->width();
    const int h = m_bereich->height();
    const bool maus = mitMaus(this);
    const int leiste = maus ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_waagerechtLeiste) : 0;
    const bool senkrecht = maus && m_geometrie.zeilenSumme() > 0;
    const int nb = int(m_eingaben.masse.namenBreite());
    const int fw = std::max(0, w - nb - 1 - (senkrecht ? leiste : 0));
    const int fh = std::max(0, h - leiste);
    const int kopf = int(std::ceil(m_geometrie.kopfHoehe()));
    m_namenSpalte->setGeometry(0, 0, nb, fh);
    m_flaeche->setGeometry(nb + 1, 0, fw, fh);
    m_waagerechtLeiste->setVisible(maus);
    m_waagerechtLeiste->setGeometry(nb + 1, fh, fw, leiste);
    m_senkrechtLeiste->setVisible(senkrecht);
    m_senkrechtLeiste->setGeometry(nb + 1 + fw, kopf, leiste, std::max(0, fh - kopf));
    grenzenSetzen();
}

void WochenplanSeite::grenzenSetzen()
{
    // Until the grid has a size, the offsets it was given stand as they are.
    if (m_flaeche->width() <= 0 || m_flaeche->height() <= 0)
        return;
    const double sicht = std::max(0.0, m_flaeche->height() - m_geometrie.kopfHoehe());
    const double maxY = m_geometrie.maxVersatzY(sicht);
    m_raster.max = maxY;
    m_namen.max = maxY;
    m_waagerecht.max = m_geometrie.maxVersatzX(m_flaeche->width());
    {
        const QSignalBlocker a(m_senkrechtLeiste);
        const QSignalBlocker b(m_waagerechtLeiste);
        m_senkrechtLeiste->setRange(0, int(std::ceil(maxY)));
        m_senkrechtLeiste->setPageStep(std::max(1, int(sicht)));
        m_senkrechtLeiste->setSingleStep(20);
        m_waagerechtLeiste->setRange(0, int(std::ceil(m_waagerecht.max)));
        m_waagerechtLeiste->setPageStep(std::max(1, m_flaeche->width()));
        m_waagerechtLeiste->setSingleStep(int(std::max(1.0, m_geometrie.spaltenBreite())));
    }
    m_raster.springen(std::min(m_raster.wert, maxY));
    m_namen.springen(std::min(m_namen.wert, maxY));
    m_waagerecht.springen(std::min(m_waagerecht.wert, m_waagerecht.max));
    {
        const QSignalBlocker a(m_senkrechtLeiste);
        const QSignalBlocker b(m_waagerechtLeiste);
        m_senkrechtLeiste->setValue(int(std::lround(m_raster.wert)));
        m_waagerechtLeiste->setValue(int(std::lround(m_waagerecht.wert)));
    }
}

void WochenplanSeite::ladenPruefen()
{
    WochenplanStand* stand = m_eingaben.stand.data();
    if (!stand || m_eingaben.tage.isEmpty() || stand->mitarbeiterLaedt())
        return;
    const std::optional<WochenplanSeitenLage> lage = stand->seite(schluessel());
    if (lage && (lage->laedt || !lage->veraltet))
        return;
    if (m_ladenGeplant)
        return;
    m_ladenGeplant = true;
    // After the current frame, at most once per frame.
    m_ladeTimer->start(std::chrono::milliseconds(0), [this] {
        m_ladenGeplant = false;
        WochenplanStand* jetzt = m_eingaben.stand.data();
        if (!jetzt || m_eingaben.tage.isEmpty())
            return;
        detach(jetzt->seiteLaden(schluessel(), m_eingaben.tage.first(), m_eingaben.tage.last()), this,
               QStringLiteral("Wochenplan: Seite laden"));
    });
}

void WochenplanSeite::rasterGescrollt()
{
    {
        const QSignalBlocker b(m_senkrechtLeiste);
        m_senkrechtLeiste->setValue(int(std::lround(m_raster.wert)));
    }
    m_flaeche->update();
    if (m_rasterFolgt)
        return;
    m_namenFolgen = true;
    if (m_namen.wert != m_raster.wert)
        m_namen.springen(m_raster.wert);
    m_namenFolgen = false;
    if (m_eingaben.versatzGeaendert)
        m_eingaben.versatzGeaendert(m_raster.wert);
}

void WochenplanSeite::namenGescrollt()
{
    m_namenSpalte->update();
    if (m_namenFolgen)
        return;
    m_rasterFolgt = true;
    if (m_raster.wert != m_namen.wert)
        m_raster.springen(m_namen.wert);
    m_rasterFolgt = false;
    if (m_eingaben.versatzGeaendert)
        m_eingaben.versatzGeaendert(m_namen.wert);
}

void WochenplanSeite::waagerechtGescrollt()
{
    const QSignalBlocker b(m_waagerechtLeiste);
    m_waagerechtLeiste->setValue(int(std::lround(m_waagerecht.wert)));
    m_flaeche->update();
}

QRectF WochenplanSeite::zellRechteck(int zeile, int spalte) const
{
    return m_geometrie.zelle(zeile, spalte)
        .translated(-m_waagerecht.wert, m_geometrie.kopfHoehe() - m_raster.wert);
}

WochenplanZellEingaben WochenplanSeite::zellEingaben(int zeile, int spalte) const
{
    WochenplanZellEingaben e;
    const WochenplanStand* stand = m_eingaben.stand.data();
    const QString& uid = m_zeilen[zeile].id;
    const DateTime& tag = m_eingaben.tage[spalte];
    e.form = m_eingaben.masse.zellenform();
    e.breite = m_geometrie.spaltenBreite();
    e.hoehe = m_geometrie.zeilenHoehe(zeile);
    e.skala = m_eingaben.masse.skala();
    e.einstellungen = &m_eingaben.einstellungen;
    e.ortsKuerzel = &m_eingaben.kurznamen;
    e.fehlerhaft = m_zeileFehlerhaft[std::size_t(zeile)];
    e.heute = tag.date() == m_eingaben.heute.date();
    e.markiert = m_eingaben.auswahl && m_eingaben.auswahl->uid == uid
                 && m_eingaben.auswahl->tag.date() == tag.date();
    e.ziehZiel = m_ziehZiel && m_ziehZiel->first == zeile && m_ziehZiel->second == spalte;
    if (!stand) {
        e.tag = WochenplanTag::leer(tag);
        return e;
    }
    e.tag = stand->tag(uid, tag);
    e.geladen = m_geladen && stand->geladen(uid, tag);
    if (e.geladen) {
        e.sperre = WochenplanAktionen::sperre(stand->roh(uid, tag), stand->monatGesperrt(uid, tag));
        e.warnungen = stand->warnungen(uid, tag);
        e.papiere = stand->papiere(uid, tag);
    }
    return e;
}

std::optional<std::pair<int, int>> WochenplanSeite::zelleBei(const QPointF& punkt) const
{
    if (punkt.y() < m_geometrie.kopfHoehe() || punkt.x() < 0 || punkt.x() >= m_flaeche->width()
        || punkt.y() >= m_flaeche->height())
        return std::nullopt;
    const auto zeile = m_geometrie.zeileBei(punkt.y() - m_geometrie.kopfHoehe() + m_raster.wert);
    const auto spalte = m_geometrie.spalteBei(punkt.x() + m_waagerecht.wert);
    if (!zeile || !spalte)
        return std::nullopt;
    return std::pair{*zeile, *spalte};
}

std::optional<int> WochenplanSeite::kopfBei(const QPointF& punkt) const
{
    if (punkt.y() < 0 || punkt.y() >= m_geometrie.kopfHoehe())
        return std::nullopt;
    return m_geometrie.spalteBei(punkt.x() + m_waagerecht.wert);
}

std::optional<int> WochenplanSeite::nameBei(const QPointF& punkt) const
{
    if (punkt.y() < m_geometrie.kopfHoehe())
        return std::nullopt;
    return m_geometrie.zeileBei(punkt.y() - m_geometrie.kopfHoehe() + m_namen.wert);
}

bool WochenplanSeite::ablageAnnehmen(int zeile, int spalte, const ShiftDragData& daten) const
{
    const WochenplanStand* stand = m_eingaben.stand.data();
    if (!stand)
        return false;
    const QString& uid = m_zeilen[zeile].id;
    const DateTime& tag = m_eingaben.tage[spalte];
    const bool geladen = m_geladen && stand->geladen(uid, tag);
    const bool gesperrt =
        geladen && WochenplanAktionen::sperre(stand->roh(uid, tag), stand->monatGesperrt(uid, tag)).has_value();
    const bool eigene = daten.uid == uid && daten.tag.date() == tag.date();
    return wochenplanAblageErlaubt(geladen, gesperrt, stand->tag(uid, tag).lesbar, eigene);
}

bool WochenplanSeite::ziehbar(int zeile, int spalte) const
{
    const WochenplanStand* stand = m_eingaben.stand.data();
    if (!stand)
        return false;
    const QString& uid = m_zeilen[zeile].id;
    const DateTime& tag = m_eingaben.tage[spalte];
    const bool geladen = m_geladen && stand->geladen(uid, tag);
    const bool gesperrt =
        geladen && WochenplanAktionen::sperre(stand->roh(uid, tag), stand->monatGesperrt(uid, tag)).has_value();
    const WochenplanTag modell = stand->tag(uid, tag);
    return wochenplanZiehbar(geladen, gesperrt, modell.lesbar, modell.inhalt.planInhalt,
                             m_zeileFehlerhaft[std::size_t(zeile)]);
}

void WochenplanSeite::ziehenStarten(int zeile, int spalte, const QPointF& punkt)
{
    const compat::AppUser konto = m_zeilen[zeile];
    const DateTime tag = m_eingaben.tage[spalte];
    const ShiftDragData daten{konto.id, WochenplanAuswahl::name(konto), tag};

    // The image under the pointer: a copy of the cell without selection or
    // hover, raised, with rounded corners.
    WochenplanZellEingaben bild = zellEingaben(zeile, spalte);
    bild.markiert = false;
    bild.ziehZiel = false;
    const QRectF zelle = zellRechteck(zeile, spalte);
    constexpr double rand = 4;
    const qreal dpr = m_flaeche->devicePixelRatioF();
    QPixmap pixmap(QSize(int(std::ceil((zelle.width() + 2 * rand) * dpr)),
                         int(std::ceil((zelle.height() + 2 * rand) * dpr))));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF ziel(rand, rand, zelle.width(), zelle.height());
        for (int i = 4; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 14));
            p.drawRoundedRect(ziel.adjusted(-i * 0.5, -i * 0.25, i * 0.5, i), 4 + i * 0.5, 4 + i * 0.5);
        }
        QPainterPath form;
        form.addRoundedRect(ziel, 4, 4);
        p.setClipPath(form);
        p.fillRect(ziel, VeylContext::colors(m_flaeche).surface);
        wochenplanZelleZeichnen(p, ziel, bild, m_flaeche);
    }

    auto* drag = new QDrag(m_flaeche);
    drag->setMimeData(wochenplanZiehDaten(daten));
    drag->setPixmap(pixmap);
    drag->setHotSpot((punkt - zelle.topLeft() + QPointF(rand, rand)).toPoint());

    const auto ziehen = m_eingaben.aufrufe.ziehen;
    const QPointer<WochenplanSeite> selbst(this);
    m_ziehQuelle = WochenplanZellAuswahl{konto.id, tag};
    m_flaeche->update();
    if (ziehen)
        ziehen(true);
    if (selbst)
        m_umgebung.ziehenAusfuehren(drag);
    if (selbst) {
        m_ziehQuelle.reset();
        m_ziehZiel.reset();
        scrollStoppen();
        m_flaeche->update();
    }
    // Cancelled, ended or completed: the page hears of it in every case.
    if (ziehen)
        ziehen(false);
}

int WochenplanSeite::zoneBei(const QPointF& punkt) const
{
    if (!m_eingaben.ziehtGerade)
        return 0;
    const double kopf = m_geometrie.kopfHoehe();
    if (punkt.y() >= kopf && punkt.y() < kopf + kWochenplanScrollZone)
        return -1;
    if (punkt.y() >= m_flaeche->height() - kWochenplanScrollZone && punkt.y() < m_flaeche->height())
        return 1;
    return 0;
}

void WochenplanSeite::scrollStarten(int richtung)
{
    if (m_scrollRichtung != 0 || richtung == 0)
        return;
    m_scrollRichtung = richtung;
    if (!m_scrollTimer)
        m_scrollTimer = m_umgebung.timer();
    // A periodic step: every tick moves the rows and arms the next one.
    std::shared_ptr<std::function<void()>> schritt = std::make_shared<std::function<void()>>();
    *schritt = [this, weak = std::weak_ptr<std::function<void()>>(schritt)] {
        if (m_scrollRichtung == 0)
            return;
        const double neu = wochenplanScrollSchritt(m_raster.wert, m_scrollRichtung, m_raster.max);
        if (neu != m_raster.wert)
            m_raster.springen(neu);
        if (const auto naechster = weak.lock(); naechster && m_scrollRichtung != 0)
            m_scrollTimer->start(std::chrono::milliseconds(kWochenplanScrollTaktMs), [naechster] { (*naechster)(); });
    };
    m_scrollTimer->start(std::chrono::milliseconds(kWochenplanScrollTaktMs), [schritt] { (*schritt)(); });
}

void WochenplanSeite::scrollStoppen()
{
    m_scrollRichtung = 0;
    if (m_scrollTimer)
        m_scrollTimer->stop();
}

void WochenplanSeite::tippen(const QPointF& punkt, bool namen, const QPoint& global, bool sekundaer)
{
    if (sekundaer && !mitMaus(this))
        return;
    const WochenplanAufrufe aufrufe = m_eingaben.aufrufe;
    if (namen) {
        const auto zeile = nameBei(punkt);
        if (!zeile)
            return;
        const compat::AppUser konto = m_zeilen[*zeile];
        if (sekundaer) {
            if (aufrufe.namensMenue)
                aufrufe.namensMenue(konto, global);
        } else if (aufrufe.dienstplanOeffnen) {
            aufrufe.dienstplanOeffnen(konto);
        }
        return;
    }
    if (const auto kopf = kopfBei(punkt)) {
        if (!sekundaer && aufrufe.kopfTippen)
            aufrufe.kopfTippen(m_eingaben.tage[*kopf]);
        return;
    }
    const auto zelle = zelleBei(punkt);
    if (!zelle)
        return;
    const compat::AppUser konto = m_zeilen[zelle->first];
    const DateTime tag = m_eingaben.tage[zelle->second];
    if (sekundaer) {
        if (aufrufe.zellMenue)
            aufrufe.zellMenue(konto, tag, global);
    } else if (aufrufe.zelleTippen) {
        aufrufe.zelleTippen(konto, tag);
    }
}

QString WochenplanSeite::namensTooltip(int zeile) const
{
    const compat::AppUser& konto = m_zeilen[zeile];
    const WochenplanStand* stand = m_eingaben.stand.data();
    QStringList teile{WochenplanAuswahl::name(konto)};
    const QString rolle = ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten::rollenKuerzel(konto);
    if (!rolle.isEmpty())
        teile << rolle;
    const QString zusatz = stand ? stand->namenszusaetze().value(konto.id) : QString();
    if (!zusatz.isEmpty() && zusatz != rolle)
        teile << zusatz;
    if (stand && stand->inaktiv(konto))
        teile << QStringLiteral("Zugang gesperrt oder abgelaufen");
    return teile.join(QStringLiteral(" · "));
}

void WochenplanSeite::schweben(const QPointF& punkt, bool namen, const QPoint& global)
{
    if (namen) {
        const auto zeile = nameBei(punkt);
        if (!zeile) {
            m_tooltip->verlassen();
            return;
        }
        const QString text = namensTooltip(*zeile);
        m_tooltip->schweben(QStringLiteral("name-") + m_zeilen[*zeile].id, kRasterNamensTooltip,
                            [text] { return text; }, global, m_namenSpalte);
        return;
    }
    const auto zelle = zelleBei(punkt);
    if (!zelle) {
        m_tooltip->verlassen();
        return;
    }
    const QRectF rechteck = zellRechteck(zelle->first, zelle->second);
    const WochenplanZellEingaben eingaben = zellEingaben(zelle->first, zelle->second);
    const WochenplanZellHinweis hinweis = wochenplanZelleHinweis(eingaben, punkt - rechteck.topLeft(), m_flaeche);
    if (hinweis.text.isEmpty()) {
        m_tooltip->verlassen();
        return;
    }
    // The warning marker and the rest of the cell are two targets: their texts differ.
    const QString ziel = QStringLiteral("zelle-") + m_zeilen[zelle->first].id + QLatin1Char('-')
                         + m_eingaben.tage[zelle->second].dayKey() + QLatin1Char('\n') + hinweis.text;
    const QString text = hinweis.text;
    m_tooltip->schweben(ziel, std::chrono::milliseconds(hinweis.verzoegerungMs), [text] { return text; }, global,
                        m_flaeche);
}

void WochenplanSeite::rad(QWheelEvent* event, bool namen)
{
    const QPoint winkel = event->angleDelta();
    const bool blaettern = winkel.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    event->accept();
    if (blaettern) {
        // A forward step (right, or down with Shift) flips forward.
        const int schritt = -(winkel.x() != 0 ? winkel.x() : winkel.y());
        if (schritt == 0)
            return;
        const auto aufruf = m_eingaben.aufrufe.blaettern;
        if (aufruf)
            aufruf(schritt > 0 ? 1 : -1);
        return;
    }
    double pixel = event->pixelDelta().y();
    if (pixel == 0)
        pixel = winkel.y() / 120.0 * QApplication::wheelScrollLines() * 20;
    if (pixel == 0)
        return;
    WochenplanVersatz& ziel = namen ? m_namen : m_raster;
    ziel.springen(ziel.wert - pixel);
}

bool WochenplanSeite::beruehrung(QMouseEvent* event, bool namen)
{
    if (!rasterBeruehrung(event))
        return false;
    const QPointF ort = event->globalPosition();
    const qint64 zeit = qint64(event->timestamp());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        *m_wisch = Wisch{};
        m_wisch->add(zeit, ort);
        break;
    case QEvent::MouseMove: {
        if (m_wisch->proben.empty())
            break;
        const QPointF vorher = m_wisch->proben.back().ort;
        m_wisch->add(zeit, ort);
        const QPointF weg = ort - m_wisch->proben.front().ort;
        if (m_wisch->achse == 0 && (std::abs(weg.x()) > kRasterBeruehrSchwelle
                                     || std::abs(weg.y()) > kRasterBeruehrSchwelle))
            m_wisch->achse = std::abs(weg.x()) >= std::abs(weg.y()) ? 1 : 2;
        if (m_wisch->achse == 2) {
            WochenplanVersatz& ziel = namen ? m_namen : m_raster;
            ziel.springen(ziel.wert - (ort.y() - vorher.y()));
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (m_wisch->proben.empty())
            break;
        m_wisch->add(zeit, ort);
        const int achse = m_wisch->achse;
        const double geschwindigkeit = m_wisch->geschwindigkeit();
        *m_wisch = Wisch{};
        if (achse == 1) {
            const int richtung = wochenplanWischRichtung(geschwindigkeit);
            const auto aufruf = m_eingaben.aufrufe.blaettern;
            if (richtung != 0 && aufruf)
                aufruf(richtung);
        } else if (achse == 0) {
            tippen(event->position(), namen, event->globalPosition().toPoint(), false);
        }
        break;
    }
    default:
        break;
    }
    event->accept();
    return true;
}

} // namespace veyl::legacy::weekly_plan
