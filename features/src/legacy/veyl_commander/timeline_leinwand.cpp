#include "legacy/veyl_commander/timeline_leinwand.h"

#include "tokens/veyl_icons.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace veyl::veyl_commander {

using dispatch::TrainRun;
using dispatch_timeline::BalkenBild;
using dispatch_timeline::BalkenMarke;
using dispatch_timeline::FahrtZeichen;
using dispatch_timeline::kStundenKopfHoehe;
using dispatch_timeline::Rechteck;
using dispatch_timeline::TimelineMode;

namespace {

constexpr double kTlwGriffBreite = 10.0;
const QColor kTlwFlaeche(0xFF, 0x15, 0x15, 0x1F);

QColor tlwFarbe(quint32 argb, double deckkraft = 1.0)
{
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(c.alphaF() * deckkraft);
    return c;
}

QFont tlwSchrift(double pixel, bool fett = false)
{
    QFont f = QApplication::font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixel))));
    f.setBold(fett);
    return f;
}

QRectF tlwRechteck(const Rechteck& r)
{
    return QRectF(r.links, r.oben, r.breite, r.hoehe);
}

QString tlwUhrzeit(const DateTime& zeit)
{
    const DateTime lokal = zeit.toLocal();
    return QStringLiteral("%1:%2").arg(lokal.hour(), 2, 10, QLatin1Char('0')).arg(lokal.minute(), 2, 10, QLatin1Char('0'));
}

QString tlwZeichenName(FahrtZeichen zeichen)
{
    switch (zeichen) {
    case FahrtZeichen::gemeldet:
        return QStringLiteral("assignment_turned_in");
    case FahrtZeichen::verborgen:
        return QStringLiteral("visibility_off");
    case FahrtZeichen::warnung:
        return QStringLiteral("warning");
    case FahrtZeichen::zug:
        return QStringLiteral("train");
    }
    return QStringLiteral("train");
}

QColor tlwZeichenFarbe(FahrtZeichen zeichen)
{
    switch (zeichen) {
    case FahrtZeichen::gemeldet:
        return QColor(0x69, 0xF0, 0xAE);
    case FahrtZeichen::verborgen:
        return QColor(0xFF, 0x98, 0x00);
    case FahrtZeichen::warnung:
        return QColor(0xF4, 0x43, 0x36);
    case FahrtZeichen::zug:
        return QColor(Qt::white);
    }
    return QColor(Qt::white);
}

// A text line cut with an ellipsis to the width.
void tlwZeile(QPainter& p, const QRectF& r, const QString& text, const QFont& schrift, const QColor& farbe,
              Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(schrift);
    p.setPen(farbe);
    const QString kurz = QFontMetricsF(schrift).elidedText(text, Qt::ElideRight, std::max(0.0, r.width()));
    p.drawText(r, ausrichtung | Qt::TextSingleLine, kurz);
}

} // namespace

TimelineLeinwand::TimelineLeinwand(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("timelineLeinwand"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::WheelFocus);
}

void TimelineLeinwand::setBild(LeinwandBild bild)
{
    const bool kopfNeu = m_kopfZellen.isEmpty() || !(bild.fensterStart == m_bild.fensterStart) ||
                         bild.hourWidth != m_bild.hourWidth;
    m_bild = std::move(bild);
    if (kopfNeu)
        m_kopfZellen = dispatch_timeline::kopfZellen(m_bild.fensterStart, m_bild.hourWidth);
    balkenOrteNeu();
    update();
}

void TimelineLeinwand::balkenOrteNeu()
{
    m_balken.clear();
    for (int spur = 0; spur < m_bild.belegung.spuren.size(); ++spur) {
        const QList<TrainRun> fahrten = m_bild.belegung.fahrtenJeSpur.value(spur);
        for (int i = 0; i < fahrten.size(); ++i)
            m_balken.append({spur, i,
                             tlwRechteck(dispatch_timeline::fahrtBalken(fahrten.at(i), spur, m_bild.fensterStart,
                                                                        m_bild.hourWidth, m_bild.rowHeight))});
    }
}

const TrainRun& TimelineLeinwand::fahrtVon(const BalkenOrt& ort) const
{
    return m_bild.belegung.fahrtenJeSpur.find(ort.spur)->at(ort.index);
}

void TimelineLeinwand::setScroll(double x, double y)
{
    if (x == m_scrollX && y == m_scrollY)
        return;
    m_scrollX = x;
    m_scrollY = y;
    update();
}

double TimelineLeinwand::sichtbareBreite() const
{
    return std::max(0.0, width() - m_bild.namensSpalte);
}

double TimelineLeinwand::sichtbareHoehe() const
{
    return std::max(0.0, height() - kStundenKopfHoehe);
}

int TimelineLeinwand::zeilen() const
{
    return dispatch_timeline::rasterZeilen(m_bild.belegung.spuren.size(), height(), m_bild.rowHeight);
}

QPointF TimelineLeinwand::inFlaeche(const QPointF& punkt) const
{
    return QPointF(punkt.x() - m_bild.namensSpalte + m_scrollX, punkt.y() - kStundenKopfHoehe + m_scrollY);
}

QRectF TimelineLeinwand::balkenRechteck(int spur, int index) const
{
    for (const BalkenOrt& ort : m_balken)
        if (ort.spur == spur && ort.index == index)
            return ort.lage.translated(m_bild.namensSpalte - m_scrollX, kStundenKopfHoehe - m_scrollY);
    return {};
}

std::optional<QPointF> TimelineLeinwand::ziehKopie() const
{
    if (!m_zieht)
        return std::nullopt;
    return m_ziehPunkt - m_ziehVersatz;
}

int TimelineLeinwand::balkenBei(const QPointF& punkt) const
{
    if (punkt.x() < m_bild.namensSpalte || punkt.y() < kStundenKopfHoehe)
        return -1;
    const QPointF f = inFlaeche(punkt);
    // Later bars lie on top.
    for (int i = m_balken.size() - 1; i >= 0; --i)
        if (m_balken.at(i).lage.contains(f))
            return i;
    return -1;
}

int TimelineLeinwand::dienstBei(const QPointF& punkt) const
{
    if (punkt.x() < m_bild.namensSpalte || punkt.y() < kStundenKopfHoehe)
        return -1;
    const QPointF f = inFlaeche(punkt);
    for (int i = m_bild.dienste.size() - 1; i >= 0; --i) {
        const DienstElement& e = m_bild.dienste.at(i);
        if (!tlwRechteck(e.lage).contains(f))
            continue;
        // The big "AUSFALL" of a cancellation mark lets taps through; only
        // its caption line at the top reacts.
        if (e.art == DienstElementArt::ausfallMarke && f.y() > e.lage.oben + 22)
            continue;
        return i;
    }
    return -1;
}

TimelineLeinwand::Treffer TimelineLeinwand::trefferBei(const QPointF& punkt) const
{
    Treffer t;
    const bool spalte = m_bild.modus != TimelineMode::stacking;
    if (spalte && punkt.y() < kStundenKopfHoehe && punkt.x() >= m_bild.namensSpalte - kTlwGriffBreite &&
        punkt.x() <= m_bild.namensSpalte) {
        t.art = Treffer::Art::griff;
        t.tooltip = QStringLiteral("Ziehen: Namensspalte breiter oder schmaler");
        return t;
    }
    if (spalte && punkt.x() < m_bild.namensSpalte && punkt.y() >= kStundenKopfHoehe) {
        const int zeile =
            static_cast<int>(std::floor((punkt.y() - kStundenKopfHoehe + m_scrollY) / m_bild.rowHeight));
        if (zeile >= 0 && zeile < m_bild.belegung.spuren.size()) {
            t.art = Treffer::Art::kopfZeile;
            t.index = zeile;
            const std::optional<KopfFahrerBlock>& block =
                zeile < m_bild.kopfBloecke.size() ? m_bild.kopfBloecke.at(zeile) : std::optional<KopfFahrerBlock>();
            if (block && block->marke.art != KopfPlanArt::keine) {
                // The plan mark stands after the state text in the block's first line.
                const double zeilenOben = kStundenKopfHoehe + zeile * m_bild.rowHeight - m_scrollY;
                const double mitte = zeilenOben + m_bild.rowHeight / 2;
                const double textBreite = QFontMetricsF(tlwSchrift(9, true)).horizontalAdvance(block->zustand.text);
                const QRectF marke(12 + textBreite + 8, mitte + 2, 12, 12);
                if (marke.adjusted(-2, -2, 2, 2).contains(punkt)) {
                    t.art = Treffer::Art::planMarke;
                    t.tooltip = block->marke.tooltip;
                }
            }
        }
        return t;
    }
    const int balken = balkenBei(punkt);
    if (balken >= 0) {
        t.art = Treffer::Art::fahrt;
        t.index = balken;
        const BalkenOrt& ort = m_balken.at(balken);
        const TrainRun& fahrt = fahrtVon(ort);
        const BalkenBild bild = dispatch_timeline::balkenBild(fahrt, m_bild.konflikte.value(fahrt.id), m_bild.modus);
        const QRectF r = balkenRechteck(ort.spur, ort.index);
        const QString konfliktText = m_bild.konfliktTexte.value(fahrt.id);
        // Markers at the bottom right carry the conflict text.
        const QRectF marke(r.right() - 6 - 14, r.bottom() - 4 - 14, 14, 14);
        if (marke.contains(punkt) && !konfliktText.isEmpty() &&
            (bild.marke != BalkenMarke::status || bild.hinweisMarke))
            t.tooltip = konfliktText;
        else if (bild.zeichen == FahrtZeichen::gemeldet && QRectF(r.left() + 8, r.top(), 18, r.height()).contains(punkt))
            t.tooltip = QStringLiteral("Ist gemeldet: Der Fahrer hat diese Fahrt im Dienstplan erfasst");
        else if (bild.kastelor &&
                 QRectF(r.right() - bild.kastelorRechts - 14, r.bottom() - 4 - 14, 14, 14).contains(punkt))
            t.tooltip = QStringLiteral("KAST: ") + fahrt.kastelorName.value_or(QString()) +
                        (bild.listeFertig ? QStringLiteral(" (Liste fertig)") : QStringLiteral(" (In Arbeit)"));
        else
            t.tooltip = QStringLiteral("Zugfahrt bearbeiten\nRechtsklick: weitere Aktionen · Ziehen: verschieben");
        return t;
    }
    const int dienst = dienstBei(punkt);
    if (dienst >= 0) {
        t.art = Treffer::Art::dienst;
        t.index = dienst;
        t.tooltip = m_bild.dienste.at(dienst).tooltip;
    }
    return t;
}

// ---- Painting ---------------------------------------------------------------

void TimelineLeinwand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kTlwFlaeche);

    // Lane area, clipped to its own rectangle.
    const QRectF flaeche(m_bild.namensSpalte, kStundenKopfHoehe, sichtbareBreite(), sichtbareHoehe());
    p.save();
    p.setClipRect(flaeche);
    p.translate(m_bild.namensSpalte - m_scrollX, kStundenKopfHoehe - m_scrollY);
    malRaster(p);
    const std::optional<double> jetztX =
        dispatch_timeline::jetztLinieX(m_bild.fensterStart, m_bild.jetzt, m_bild.hourWidth);
    if (m_zieht)
        p.fillRect(QRectF(m_scrollX, m_scrollY, flaeche.width(), flaeche.height()), QColor(0x21, 0x96, 0xF3, 26));
    malDienste(p);
    const QRectF sichtbar(m_scrollX, m_scrollY, flaeche.width(), flaeche.height());
    for (int i = 0; i < m_balken.size(); ++i) {
        const BalkenOrt& ort = m_balken.at(i);
        if (!ort.lage.intersects(sichtbar))
            continue;
        malBalken(p, ort, ort.lage, m_zieht && i == m_gedrueckt ? 0.3 : 1.0);
    }
    if (jetztX) {
        const double h = std::max(sichtbar.bottom(), zeilen() * m_bild.rowHeight);
        p.fillRect(QRectF(*jetztX - 1, 0, 2, h), QColor(0xF4, 0x43, 0x36));
        const QString zeit = tlwUhrzeit(m_bild.jetzt);
        const QFont schrift = tlwSchrift(10, true);
        const double breite = QFontMetricsF(schrift).horizontalAdvance(zeit) + 8;
        const QRectF label(*jetztX - breite / 2, m_scrollY + 2, breite, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF4, 0x43, 0x36));
        p.drawRoundedRect(label, 4, 4);
        tlwZeile(p, label, zeit, schrift, Qt::white, Qt::AlignCenter);
    }
    p.restore();

    if (m_bild.modus != TimelineMode::stacking)
        malNamen(p);
    malKopf(p);

    // The copy that follows the pointer, raised above everything.
    if (m_zieht && m_gedrueckt >= 0 && m_gedrueckt < m_balken.size()) {
        const BalkenOrt& ort = m_balken.at(m_gedrueckt);
        const QPointF ecke = m_ziehPunkt - m_ziehVersatz;
        const QRectF kopie(ecke, QSizeF(dispatch_timeline::ziehKopieBreite(ort.lage.width()), ort.lage.height()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRoundedRect(kopie.translated(0, 6).adjusted(2, 2, 2, 2), 8, 8);
        malBalken(p, ort, kopie, 1.0);
    }
}

void TimelineLeinwand::malKopf(QPainter& p) const
{
    const double spalte = m_bild.namensSpalte;
    p.fillRect(QRectF(0, 0, width(), kStundenKopfHoehe), QColor(0x1A, 0x1A, 0x24));
    p.save();
    p.setClipRect(QRectF(spalte, 0, sichtbareBreite(), kStundenKopfHoehe));
    const double hw = m_bild.hourWidth;
    const int erste = std::max(0, static_cast<int>(std::floor(m_scrollX / hw)));
    const int letzte = std::min(dispatch_timeline::kFensterStunden - 1,
                                static_cast<int>(std::ceil((m_scrollX + sichtbareBreite()) / hw)));
    const QFont tagSchrift = tlwSchrift(11, true);
    const QFont stundenSchrift = tlwSchrift(10);
    for (int h = erste; h <= letzte && h < m_kopfZellen.size(); ++h) {
        const dispatch_timeline::KopfZelle& zelle = m_kopfZellen.at(h);
        const QRectF r(spalte + h * hw - m_scrollX, 0, hw, kStundenKopfHoehe);
        if (zelle.tagZelle) {
            p.fillRect(r, QColor(0x21, 0x96, 0xF3, 40));
            p.fillRect(QRectF(r.right() - 2, 0, 2, r.height()), QColor(0x21, 0x96, 0xF3));
            // The date may be wider than a narrow hour: let it run on.
            p.setFont(tagSchrift);
            p.setPen(QColor(0x90, 0xCA, 0xF9));
            p.drawText(QRectF(r.left() + 4, 0, std::max(hw, 90.0), r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       zelle.text);
        } else {
            p.fillRect(QRectF(r.right() - 1, 0, 1, r.height()), QColor(255, 255, 255, 20));
            if (!zelle.text.isEmpty())
                tlwZeile(p, r, zelle.text, stundenSchrift, QColor(0xBD, 0xBD, 0xBD), Qt::AlignCenter);
        }
    }
    p.restore();
    p.fillRect(QRectF(0, kStundenKopfHoehe - 1, width(), 1), QColor(255, 255, 255, 30));
    if (m_bild.modus != TimelineMode::stacking) {
        p.fillRect(QRectF(0, 0, spalte, kStundenKopfHoehe), QColor(0x10, 0x10, 0x18));
        p.fillRect(QRectF(spalte - 1, 0, 1, kStundenKopfHoehe), QColor(255, 255, 255, 26));
        // The handle of the name column.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, m_geste == Geste::griff ? 160 : 90));
        p.drawRoundedRect(QRectF(spalte - 6, 9, 3, kStundenKopfHoehe - 18), 1.5, 1.5);
    }
}

void TimelineLeinwand::malNamen(QPainter& p) const
{
    const double spalte = m_bild.namensSpalte;
    p.save();
    p.setClipRect(QRectF(0, kStundenKopfHoehe, spalte, sichtbareHoehe()));
    p.fillRect(QRectF(0, kStundenKopfHoehe, spalte, sichtbareHoehe()), tlwFarbe(kKopfHintergrund));
    const double rh = m_bild.rowHeight;
    const int zeilenAnzahl = zeilen();
    const int erste = std::max(0, static_cast<int>(std::floor(m_scrollY / rh)));
    const int letzte = std::min(zeilenAnzahl - 1, static_cast<int>(std::ceil((m_scrollY + sichtbareHoehe()) / rh)));
    const QFont namenSchrift = tlwSchrift(12, true);
    const QFont zustandSchrift = tlwSchrift(9, true);
    const QFont zahlSchrift = tlwSchrift(8);
    const QFontMetricsF namenMass(namenSchrift);
    const double innen = std::max(0.0, spalte - 24);
    for (int i = erste; i <= letzte; ++i) {
        const double oben = kStundenKopfHoehe + i * rh - m_scrollY;
        p.fillRect(QRectF(0, oben + rh - 1, spalte, 1), tlwFarbe(kKopfLinie));
        if (i >= m_bild.belegung.spuren.size())
            continue;
        const QString& name = m_bild.belegung.spuren.at(i).name;
        const std::optional<KopfFahrerBlock>& block =
            i < m_bild.kopfBloecke.size() ? m_bild.kopfBloecke.at(i) : std::optional<KopfFahrerBlock>();
        // The name takes up to two lines; the block two more below it.
        const QRectF zweiZeilen = namenMass.boundingRect(QRectF(0, 0, innen, 1000), Qt::TextWordWrap, name);
        const double namenHoehe = std::min(zweiZeilen.height(), 2 * namenMass.lineSpacing());
        const double blockHoehe = block ? 30 : 0;
        const double start = oben + (rh - namenHoehe - blockHoehe) / 2;
        p.setFont(namenSchrift);
        p.setPen(Qt::white);
        QString gezeigt = name;
        if (zweiZeilen.height() > 2 * namenMass.lineSpacing() + 0.5)
            gezeigt = namenMass.elidedText(name, Qt::ElideRight, innen * 2 - 8);
        p.drawText(QRectF(12, start, innen, namenHoehe), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, gezeigt);
        if (!block)
            continue;
        const double erste = start + namenHoehe + 2;
        const double zustandBreite = QFontMetricsF(zustandSchrift).horizontalAdvance(block->zustand.text);
        tlwZeile(p, QRectF(12, erste, zustandBreite + 1, 14), block->zustand.text, zustandSchrift,
                 tlwFarbe(block->zustand.farbe));
        const QRectF marke(12 + zustandBreite + 8, erste + 1, 12, 12);
        switch (block->marke.art) {
        case KopfPlanArt::bestaetigt:
            VeylIcons::paint(p, marke, QStringLiteral("check_circle"), QColor(0x69, 0xF0, 0xAE), 12);
            break;
        case KopfPlanArt::gesehen:
            VeylIcons::paint(p, marke, QStringLiteral("visibility"), QColor(0x44, 0x8A, 0xFF), 12);
            break;
        case KopfPlanArt::nichtGesehen:
            VeylIcons::paint(p, marke, QStringLiteral("visibility_off"), QColor(255, 255, 255, 61), 12);
            break;
        case KopfPlanArt::keine:
            break;
        }
        // Second line, shrunk as a whole to fit the width.
        const QString fahrt = kopfStundenText(block->fahrtStunden);
        const QString reise = kopfStundenText(block->reiseStunden);
        const QFontMetricsF zahlMass(zahlSchrift);
        const double natuerlich = 10 + zahlMass.horizontalAdvance(fahrt) + 8 + 10 + zahlMass.horizontalAdvance(reise);
        const double faktor = natuerlich > innen && natuerlich > 0 ? innen / natuerlich : 1.0;
        p.save();
        p.translate(12, erste + 16);
        p.scale(faktor, faktor);
        double x = 0;
        VeylIcons::paint(p, QRectF(x, 0, 9, 12), QStringLiteral("train"), QColor(255, 255, 255, 61), 8);
        x += 10;
        p.setFont(zahlSchrift);
        p.setPen(QColor(255, 255, 255, 138));
        p.drawText(QRectF(x, 0, zahlMass.horizontalAdvance(fahrt) + 1, 12), Qt::AlignLeft | Qt::AlignVCenter, fahrt);
        x += zahlMass.horizontalAdvance(fahrt) + 8;
        VeylIcons::paint(p, QRectF(x, 0, 9, 12), QStringLiteral("directions_bus"), QColor(255, 255, 255, 61), 8);
        x += 10;
        p.drawText(QRectF(x, 0, zahlMass.horizontalAdvance(reise) + 1, 12), Qt::AlignLeft | Qt::AlignVCenter, reise);
        p.restore();
    }
    p.restore();
    p.fillRect(QRectF(spalte - 1, kStundenKopfHoehe, 1, sichtbareHoehe()), tlwFarbe(kKopfLinie));
}

void TimelineLeinwand::malRaster(QPainter& p) const
{
    const double hw = m_bild.hourWidth;
    const double rh = m_bild.rowHeight;
    const int zeilenAnzahl = zeilen();
    const double breite = dispatch_timeline::kFensterStunden * hw;
    const double hoehe = std::max(zeilenAnzahl * rh, sichtbareHoehe());
    const QRectF sichtbar(m_scrollX, m_scrollY, sichtbareBreite(), sichtbareHoehe());
    p.fillRect(QRectF(0, 0, std::max(breite, sichtbareBreite()), hoehe), QColor(0x12, 0x12, 0x1A));
    const QColor zeilenFarbe(255, 255, 255, 13);
    const int ersteZeile = std::max(0, static_cast<int>(std::floor(sichtbar.top() / rh)));
    const int letzteZeile = std::min(zeilenAnzahl, static_cast<int>(std::ceil(sichtbar.bottom() / rh)));
    for (int i = ersteZeile; i <= letzteZeile; ++i)
        p.fillRect(QRectF(sichtbar.left(), i * rh, std::min(sichtbar.width(), breite), 1), zeilenFarbe);
    const int ersteSpalte = std::max(0, static_cast<int>(std::floor(sichtbar.left() / hw)));
    const int letzteSpalte =
        std::min(dispatch_timeline::kFensterStunden, static_cast<int>(std::ceil(sichtbar.right() / hw)));
    for (int i = ersteSpalte; i <= letzteSpalte; ++i) {
        switch (dispatch_timeline::rasterLinie(i, hw)) {
        case dispatch_timeline::RasterLinie::tag:
            p.fillRect(QRectF(i * hw - 1, 0, 2, hoehe), QColor(0x21, 0x96, 0xF3, 38));
            break;
        case dispatch_timeline::RasterLinie::stunde:
            p.fillRect(QRectF(i * hw, 0, 0.5, hoehe), zeilenFarbe);
            break;
        case dispatch_timeline::RasterLinie::keine:
            break;
        }
    }
}

void TimelineLeinwand::malDienste(QPainter& p) const
{
    const QRectF sichtbar(m_scrollX, m_scrollY, sichtbareBreite(), sichtbareHoehe());
    for (const DienstElement& e : m_bild.dienste) {
        const QRectF r = tlwRechteck(e.lage);
        if (!r.intersects(sichtbar))
            continue;
        switch (e.art) {
        case DienstElementArt::ausfallMarke: {
            p.setPen(QPen(tlwFarbe(kDienstOrange, 0.5), 1.5));
            p.setBrush(tlwFarbe(kDienstOrange, 0.12));
            p.drawRoundedRect(r, 4, 4);
            tlwZeile(p, r, QStringLiteral("AUSFALL"), tlwSchrift(16, true), tlwFarbe(kDienstOrange, 0.55),
                     Qt::AlignCenter);
            VeylIcons::paint(p, QRectF(r.left() + 4, r.top() + 4, 14, 14), QStringLiteral("event_busy"),
                             tlwFarbe(kDienstOrange), 13);
            tlwZeile(p, QRectF(r.left() + 22, r.top() + 3, r.width() - 26, 16), e.titel, tlwSchrift(10, true),
                     tlwFarbe(kDienstOrange));
            break;
        }
        case DienstElementArt::tagesStatus: {
            const KopfZustand anzeige = tagesStatusAnzeige(e.tagesStatus);
            p.setPen(QPen(tlwFarbe(anzeige.farbe, 0.2), 1));
            p.setBrush(tlwFarbe(anzeige.farbe, 0.1));
            p.drawRoundedRect(r, 4, 4);
            tlwZeile(p, r, anzeige.text, tlwSchrift(16, true), tlwFarbe(anzeige.farbe, 0.4), Qt::AlignCenter);
            break;
        }
        case DienstElementArt::schicht: {
            p.setPen(QPen(tlwFarbe(e.farbe, 0.3), 1.5));
            p.setBrush(tlwFarbe(e.farbe, 0.15));
            p.drawRoundedRect(r, 4, 4);
            const QRectF innen = r.adjusted(6, 3, -6, -3);
            const QFont klein = tlwSchrift(8);
            const double bericht = QFontMetricsF(klein).horizontalAdvance(QStringLiteral("BERICHT")) + 4;
            tlwZeile(p, QRectF(innen.left(), innen.top(), innen.width() - bericht, 14), e.titel, tlwSchrift(10, true),
                     tlwFarbe(e.farbe, 0.7));
            tlwZeile(p, QRectF(innen.right() - bericht, innen.top(), bericht, 14), QStringLiteral("BERICHT"), klein,
                     tlwFarbe(e.farbe, 0.4), Qt::AlignRight | Qt::AlignVCenter);
            if (!e.zweiteZeile.isEmpty()) {
                QFont schrift = tlwSchrift(9);
                schrift.setStrikeOut(e.durchgestrichen);
                tlwZeile(p, QRectF(innen.left(), innen.bottom() - 14, innen.width(), 14), e.zweiteZeile, schrift,
                         tlwFarbe(e.farbe, 0.5));
            }
            break;
        }
        case DienstElementArt::gemeldeteFahrt: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawRoundedRect(r.translated(0, 1.5), 6, 6);
            p.setPen(QPen(tlwFarbe(e.rahmenFarbe), 1));
            p.setBrush(tlwFarbe(e.farbe));
            p.drawRoundedRect(r, 6, 6);
            const QRectF innen = r.adjusted(4, 2, -4, -2);
            VeylIcons::paint(p, QRectF(innen.left(), innen.top(), 14, 14),
                             e.ausfall ? QStringLiteral("event_busy") : QStringLiteral("assignment"),
                             e.ausfall ? QColor(Qt::white) : QColor(0x69, 0xF0, 0xAE), 12);
            QFont nummer = tlwSchrift(11, true);
            nummer.setStrikeOut(e.durchgestrichen);
            tlwZeile(p, QRectF(innen.left() + 16, innen.top(), innen.width() - 16, 14), e.titel, nummer, Qt::white);
            if (!e.zweiteZeile.isEmpty())
                tlwZeile(p, QRectF(innen.left(), innen.top() + 15, innen.width(), 12), e.zweiteZeile, tlwSchrift(8),
                         QColor(255, 255, 255, 179));
            break;
        }
        case DienstElementArt::reise: {
            p.setPen(QPen(tlwFarbe(e.farbe, 0.45), 1.5));
            p.setBrush(tlwFarbe(e.farbe, 0.15));
            p.drawRoundedRect(r, 4, 4);
            const QRectF innen = r.adjusted(4, 3, -4, -3);
            tlwZeile(p, QRectF(innen.left(), innen.top(), innen.width(), 12), e.titel, tlwSchrift(8, true),
                     tlwFarbe(e.farbe));
            if (!e.zweiteZeile.isEmpty()) {
                p.setFont(tlwSchrift(9));
                p.setPen(QColor(255, 255, 255, 179));
                p.drawText(QRectF(innen.left(), innen.top() + 13, innen.width(), 26),
                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, e.zweiteZeile);
            }
            break;
        }
        }
    }
}

void TimelineLeinwand::malBalken(QPainter& p, const BalkenOrt& ort, const QRectF& r, double deckkraft) const
{
    const TrainRun& fahrt = fahrtVon(ort);
    const BalkenBild bild = dispatch_timeline::balkenBild(fahrt, m_bild.konflikte.value(fahrt.id), m_bild.modus);
    p.save();
    p.setOpacity(deckkraft);
    // Shadow: orange or red and stronger in those two states.
    QColor schatten(0, 0, 0, 90);
    if (bild.overrideQuittiert)
        schatten = tlwFarbe(dispatch_timeline::kFarbeOrange, 0.45);
    else if (bild.konflikt)
        schatten = tlwFarbe(dispatch_timeline::kFarbeRot, 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(schatten);
    p.drawRoundedRect(r.translated(0, 2).adjusted(-1, -1, 1, 1), 8, 8);
    p.setPen(QPen(tlwFarbe(bild.rahmenFarbe), bild.rahmenBreite));
    p.setBrush(QColor(0x24, 0x24, 0x30));
    p.drawRoundedRect(r, 8, 8);
    // The stripe in the bar colour along the left edge.
    QPainterPath form;
    form.addRoundedRect(r, 8, 8);
    p.setClipPath(form, Qt::IntersectClip);
    p.fillRect(QRectF(r.left(), r.top(), 4, r.height()), tlwFarbe(bild.farbe));

    const QRectF innen = r.adjusted(10, 4, -6, -4);
    QList<std::pair<QString, QFont>> zeilen;
    QFont nummer = tlwSchrift(12, true);
    nummer.setStrikeOut(bild.nummerDurchgestrichen);
    nummer.setUnderline(bild.nummerUnterstrichen);
    const QFont klein = tlwSchrift(10);
    const QFont kleiner = tlwSchrift(9);
    double hoehe = 16;
    QStringList weitere;
    QList<QFont> weitereSchrift;
    weitere << fahrt.startStation + QStringLiteral(" → ") + fahrt.endStation;
    weitereSchrift << klein;
    if (bild.fahrerZeile) {
        weitere << QStringLiteral("👤 ") + fahrt.driverName.value_or(QString());
        weitereSchrift << kleiner;
    }
    if (bild.lokZeile) {
        weitere << QStringLiteral("🚂 ") + fahrt.locoId.value_or(QString());
        weitereSchrift << kleiner;
    }
    // As many lines as fit, vertically centred.
    int passend = 0;
    for (const QFont& f : weitereSchrift) {
        const double zeile = QFontMetricsF(f).height();
        if (hoehe + zeile > innen.height())
            break;
        hoehe += zeile;
        ++passend;
    }
    double y = innen.top() + std::max(0.0, (innen.height() - hoehe) / 2);
    // First line: sign and number, shrunk to the bar's width.
    const QFontMetricsF nummerMass(nummer);
    const double ersteBreite = 16 + nummerMass.horizontalAdvance(fahrt.trainNumber);
    const double faktor = ersteBreite > innen.width() && ersteBreite > 0 ? innen.width() / ersteBreite : 1.0;
    p.save();
    p.translate(innen.left(), y);
    p.scale(faktor, faktor);
    VeylIcons::paint(p, QRectF(0, 1, 14, 14), tlwZeichenName(bild.zeichen), tlwZeichenFarbe(bild.zeichen), 13);
    p.setFont(nummer);
    p.setPen(Qt::white);
    p.drawText(QRectF(16, 0, nummerMass.horizontalAdvance(fahrt.trainNumber) + 2, 16), Qt::AlignLeft | Qt::AlignVCenter,
               fahrt.trainNumber);
    p.restore();
    y += 16;
    for (int i = 0; i < passend; ++i) {
        const double zeile = QFontMetricsF(weitereSchrift.at(i)).height();
        tlwZeile(p, QRectF(innen.left(), y, innen.width(), zeile), weitere.at(i), weitereSchrift.at(i),
                 i == 0 ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x9E, 0x9E, 0x9E));
        y += zeile;
    }

    // Kastelor sign.
    if (bild.kastelor)
        VeylIcons::paint(p, QRectF(r.right() - bild.kastelorRechts - 14, r.bottom() - 4 - 14, 14, 14),
                         bild.listeFertig ? QStringLiteral("playlist_add_check") : QStringLiteral("engineering"),
                         bild.listeFertig ? QColor(0x4C, 0xAF, 0x50) : QColor(0xFF, 0x98, 0x00), 13);
    const QRectF marke(r.right() - 6 - 14, r.bottom() - 4 - 14, 14, 14);
    switch (bild.marke) {
    case BalkenMarke::overrideQuittiert:
        VeylIcons::paint(p, marke, QStringLiteral("info"), tlwFarbe(dispatch_timeline::kFarbeOrange), 13);
        break;
    case BalkenMarke::konflikt:
        VeylIcons::paint(p, marke, QStringLiteral("error"), tlwFarbe(dispatch_timeline::kFarbeRot), 13);
        break;
    case BalkenMarke::status: {
        if (bild.hinweisMarke)
            VeylIcons::paint(p, QRectF(r.right() - bild.hinweisRechts - 14, r.bottom() - 4 - 14, 14, 14),
                             QStringLiteral("verified"), tlwFarbe(dispatch_timeline::kFarbeHinweis), 13);
        const QString status = dispatch::label(fahrt.status).toUpper();
        const QFont schrift = tlwSchrift(7, true);
        const double breite = QFontMetricsF(schrift).horizontalAdvance(status) + 8;
        if (breite + 12 < r.width() - ersteBreite) {
            const QRectF label(r.right() - 6 - breite, r.top() + 4, breite, 12);
            const QColor farbe = tlwFarbe(dispatch_timeline::statusFarbe(fahrt.status));
            p.setPen(QPen(tlwFarbe(dispatch_timeline::statusFarbe(fahrt.status), 0.5), 0.6));
            p.setBrush(tlwFarbe(dispatch_timeline::statusFarbe(fahrt.status), 0.15));
            p.drawRoundedRect(label, 3, 3);
            tlwZeile(p, label, status, schrift, farbe, Qt::AlignCenter);
        }
        break;
    }
    }
    p.restore();
}

// ---- Mouse -------------------------------------------------------------------

void TimelineLeinwand::mousePressEvent(QMouseEvent* event)
{
    const QPointF punkt = event->position();
    m_druckPunkt = punkt;
    m_zieht = false;
    m_gedrueckt = -1;
    m_geste = Geste::keine;
    const Treffer t = trefferBei(punkt);
    if (event->button() == Qt::RightButton) {
        if (t.art == Treffer::Art::fahrt)
            Q_EMIT fahrtKontextMenue(fahrtVon(m_balken.at(t.index)), event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    switch (t.art) {
    case Treffer::Art::griff:
        m_geste = Geste::griff;
        m_griffStart = m_bild.namensSpalte;
        update();
        break;
    case Treffer::Art::fahrt: {
        m_geste = Geste::fahrt;
        m_gedrueckt = t.index;
        const QRectF r = balkenRechteck(m_balken.at(t.index).spur, m_balken.at(t.index).index);
        m_ziehVersatz = punkt - r.topLeft();
        if (m_zeitgeber) {
            QPointer<TimelineLeinwand> selbst(this);
            m_langDruck = m_zeitgeber(500, [selbst] {
                if (!selbst || selbst->m_geste != Geste::fahrt || selbst->m_zieht || selbst->m_gedrueckt < 0 ||
                    selbst->m_gedrueckt >= selbst->m_balken.size())
                    return;
                const TrainRun fahrt = selbst->fahrtVon(selbst->m_balken.at(selbst->m_gedrueckt));
                selbst->m_geste = Geste::keine;
                selbst->m_gedrueckt = -1;
                Q_EMIT selbst->fahrtLangGedrueckt(fahrt);
            });
        }
        break;
    }
    case Treffer::Art::dienst:
        if (m_bild.dienste.at(t.index).tippbar) {
            m_geste = Geste::dienst;
            m_gedrueckt = t.index;
        }
        break;
    default:
        break;
    }
}

void TimelineLeinwand::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF punkt = event->position();
    if (m_geste == Geste::keine) {
        const Treffer t = trefferBei(punkt);
        setCursor(t.art == Treffer::Art::griff ? Qt::SizeHorCursor
                  : t.art == Treffer::Art::fahrt || (t.art == Treffer::Art::dienst && m_bild.dienste.at(t.index).tippbar)
                      ? Qt::PointingHandCursor
                      : Qt::ArrowCursor);
        return;
    }
    if (m_geste == Geste::griff) {
        Q_EMIT namensSpalteGezogen(
            dispatch_timeline::namensSpalteNachZiehen(m_griffStart, punkt.x() - m_druckPunkt.x()));
        return;
    }
    if (m_geste == Geste::fahrt) {
        if (!m_zieht && (punkt - m_druckPunkt).manhattanLength() >= QApplication::startDragDistance()) {
            m_langDruck.reset();
            m_zieht = true;
            Q_EMIT ziehenGeaendert(true);
        }
        if (m_zieht) {
            m_ziehPunkt = punkt;
            setCursor(Qt::ClosedHandCursor);
            update();
        }
    }
}

void TimelineLeinwand::mouseReleaseEvent(QMouseEvent* event)
{
    const Geste geste = m_geste;
    m_geste = Geste::keine;
    m_langDruck.reset();
    const QPointF punkt = event->position();
    if (geste == Geste::griff) {
        update();
        return;
    }
    if (geste == Geste::dienst) {
        const int index = m_gedrueckt;
        m_gedrueckt = -1;
        if (index >= 0 && dienstBei(punkt) == index)
            Q_EMIT dienstAngetippt(m_bild.dienste.at(index));
        return;
    }
    if (geste != Geste::fahrt || m_gedrueckt < 0 || m_gedrueckt >= m_balken.size())
        return;
    const TrainRun fahrt = fahrtVon(m_balken.at(m_gedrueckt));
    if (!m_zieht) {
        m_gedrueckt = -1;
        Q_EMIT fahrtAngetippt(fahrt);
        return;
    }
    m_zieht = false;
    m_gedrueckt = -1;
    setCursor(Qt::ArrowCursor);
    update();
    Q_EMIT ziehenGeaendert(false);
    // Dropped anywhere on the lane area: the copy's top-left corner in the
    // lane area's own coordinates (before scrolling).
    const QRectF flaeche(m_bild.namensSpalte, kStundenKopfHoehe, sichtbareBreite(), sichtbareHoehe());
    if (!flaeche.contains(punkt))
        return;
    const QPointF ecke = punkt - m_ziehVersatz;
    Q_EMIT fahrtAbgelegt(fahrt, QPointF(ecke.x() - m_bild.namensSpalte, ecke.y() - kStundenKopfHoehe));
}

void TimelineLeinwand::wheelEvent(QWheelEvent* event)
{
    if (!ausgelegt() || event->position().x() < m_bild.namensSpalte) {
        // Over the name column the wheel moves the lanes up and down.
        if (ausgelegt()) {
            const double grenze = std::max(0.0, zeilen() * m_bild.rowHeight - sichtbareHoehe());
            Q_EMIT scrollGewuenscht(m_scrollX, std::clamp(m_scrollY - event->angleDelta().y(), 0.0, grenze));
        }
        event->accept();
        return;
    }
    // Qt reports a turn away from the user as positive; the rules take the
    // scroll movement, which is the opposite.
    const QPoint winkel = event->angleDelta();
    const QPoint pixel = event->pixelDelta();
    const double radY = -(pixel.isNull() ? winkel.y() : pixel.y());
    const double radX = -(pixel.isNull() ? winkel.x() : pixel.x());
    if (event->modifiers() & Qt::ControlModifier)
        Q_EMIT zoomGewuenscht(dispatch_timeline::stundenBreiteNachRad(m_bild.hourWidth, radY));
    else
        Q_EMIT scrollGewuenscht(
            dispatch_timeline::offsetNachRad(m_scrollX, radX, radY, m_bild.hourWidth, sichtbareBreite()), m_scrollY);
    event->accept();
}

void TimelineLeinwand::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT groesseGeaendert();
}

bool TimelineLeinwand::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* hilfe = static_cast<QHelpEvent*>(event);
        const Treffer t = trefferBei(hilfe->pos());
        if (t.tooltip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(hilfe->globalPos(), t.tooltip, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace veyl::veyl_commander
