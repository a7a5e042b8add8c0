#include "sortierbare_liste.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

const char* const kInhaltName = "sortierbareListeInhalt";
const char* const kAnimationName = "sortierbareListeRollen";
constexpr int kRandZone = 40;
constexpr int kRandSchritt = 12;

} // namespace

SortierbareListe::SortierbareListe(Erzeuger erzeuger, Aktualisierer aktualisierer, QWidget* parent)
    : QScrollArea(parent), m_erzeuger(std::move(erzeuger)), m_aktualisierer(std::move(aktualisierer)),
      m_inhalt(new QWidget), m_rollen(new QTimer(this))
{
    setObjectName(QStringLiteral("sortierbareListe"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_inhalt->setObjectName(QString::fromLatin1(kInhaltName));
    m_inhalt->setAutoFillBackground(false);
    setWidget(m_inhalt);
    viewport()->setAutoFillBackground(false);
    m_inhalt->installEventFilter(this);
    viewport()->installEventFilter(this);
    m_rollen->setInterval(16);
    connect(m_rollen, &QTimer::timeout, this, &SortierbareListe::randRollen);
}

void SortierbareListe::setRaender(int oben, int unten)
{
    m_oben = oben;
    m_unten = unten;
    anordnen();
}

void SortierbareListe::setAbstand(int abstand)
{
    m_abstand = abstand;
    anordnen();
}

void SortierbareListe::setzen(const QList<Schluessel>& schluessel)
{
    if (m_gezogen >= 0) {
        m_rollen->stop();
        if (QWidget* gezogen = zeileAn(m_gezogen))
            gezogen->setGraphicsEffect(nullptr);
        m_gezogen = -1;
    }
    const QSet<Schluessel> bleibend(schluessel.cbegin(), schluessel.cend());
    for (auto it = m_zeilen.begin(); it != m_zeilen.end();) {
        if (!bleibend.contains(it.key())) {
            if (QWidget* alt = it.value()) {
                alt->hide();
                alt->deleteLater();
            }
            it = m_zeilen.erase(it);
        } else {
            ++it;
        }
    }
    m_schluessel = schluessel;
    for (int platz = 0; platz < m_schluessel.size(); ++platz) {
        const Schluessel key = m_schluessel[platz];
        QPointer<QWidget>& zeile = m_zeilen[key];
        if (!zeile) {
            zeile = m_erzeuger(key);
            zeile->setParent(m_inhalt);
            zeile->show();
        }
        if (m_aktualisierer)
            m_aktualisierer(key, zeile, platz);
    }
    anordnen();
}

QWidget* SortierbareListe::zeile(Schluessel schluessel) const
{
    return m_zeilen.value(schluessel);
}

QWidget* SortierbareListe::zeileAn(int platz) const
{
    return platz >= 0 && platz < m_schluessel.size() ? zeile(m_schluessel[platz]) : nullptr;
}

int SortierbareListe::zeilenHoehe(QWidget* zeile) const
{
    const int breite = viewport()->width();
    const int hoehe = zeile->hasHeightForWidth() ? zeile->heightForWidth(breite) : zeile->sizeHint().height();
    return std::clamp(hoehe, zeile->minimumHeight(), std::max(zeile->minimumHeight(), zeile->maximumHeight()));
}

void SortierbareListe::anordnen()
{
    const int breite = viewport()->width();
    QWidget* gezogen = zeileAn(m_gezogen);
    const int luecke = gezogen ? zeilenHoehe(gezogen) : 0;
    int y = m_oben;
    int platz = 0;
    for (int i = 0; i < m_schluessel.size(); ++i) {
        QWidget* z = zeileAn(i);
        if (!z || z == gezogen)
            continue;
        if (gezogen && platz == m_zielPlatz)
            y += luecke + m_abstand;
        const int h = zeilenHoehe(z);
        z->setGeometry(0, y, breite, h);
        y += h + m_abstand;
        ++platz;
    }
    if (gezogen && platz == m_zielPlatz)
        y += luecke + m_abstand;
    if (y > m_oben)
        y -= m_abstand;
    m_inhalt->resize(breite, y + m_unten);
    if (gezogen)
        gezogen->resize(breite, luecke);
}

int SortierbareListe::zielPlatz() const
{
    QWidget* gezogen = zeileAn(m_gezogen);
    if (!gezogen)
        return -1;
    const int mitte = gezogen->y() + gezogen->height() / 2;
    int y = m_oben;
    int platz = 0;
    for (int i = 0; i < m_schluessel.size(); ++i) {
        QWidget* z = zeileAn(i);
        if (!z || z == gezogen)
            continue;
        const int h = zeilenHoehe(z);
        if (y + h / 2 < mitte)
            ++platz;
        y += h + m_abstand;
    }
    return platz;
}

void SortierbareListe::ziehenBeginnen(QWidget* zeile, QPoint global)
{
    const int platz = int(m_schluessel.indexOf(m_zeilen.key(zeile)));
    if (platz < 0 || m_gezogen >= 0)
        return;
    m_gezogen = platz;
    m_zielPlatz = platz;
    m_griffVersatz = m_inhalt->mapFromGlobal(global).y() - zeile->y();
    m_letzterPunkt = global;
    auto* schatten = new QGraphicsDropShadowEffect(zeile);
    schatten->setBlurRadius(16);
    schatten->setOffset(0, 4);
    schatten->setColor(QColor(0, 0, 0, 90));
    zeile->setGraphicsEffect(schatten);
    zeile->raise();
    m_rollen->start();
}

void SortierbareListe::ziehenBewegen(QPoint global)
{
    QWidget* gezogen = zeileAn(m_gezogen);
    if (!gezogen)
        return;
    m_letzterPunkt = global;
    const int hoechstens = std::max(0, m_inhalt->height() - gezogen->height());
    const int y = std::clamp(m_inhalt->mapFromGlobal(global).y() - m_griffVersatz, 0, hoechstens);
    gezogen->move(0, y);
    const int ziel = zielPlatz();
    if (ziel != m_zielPlatz) {
        m_zielPlatz = ziel;
        anordnen();
    }
}

void SortierbareListe::ziehenBeenden()
{
    QWidget* gezogen = zeileAn(m_gezogen);
    m_rollen->stop();
    if (!gezogen) {
        m_gezogen = -1;
        return;
    }
    const int alt = m_gezogen;
    const int neu = m_zielPlatz;
    gezogen->setGraphicsEffect(nullptr);
    m_gezogen = -1;
    m_zielPlatz = -1;
    // The row goes back to its place until the owner sets the new order.
    anordnen();
    if (neu >= 0 && neu != alt)
        Q_EMIT verschoben(alt, neu);
}

void SortierbareListe::randRollen()
{
    if (m_gezogen < 0)
        return;
    const int y = viewport()->mapFromGlobal(m_letzterPunkt).y();
    QScrollBar* leiste = verticalScrollBar();
    int schritt = 0;
    if (y < kRandZone)
        schritt = -kRandSchritt;
    else if (y > viewport()->height() - kRandZone)
        schritt = kRandSchritt;
    if (schritt == 0)
        return;
    const int vorher = leiste->value();
    leiste->setValue(vorher + schritt);
    if (leiste->value() != vorher)
        ziehenBewegen(m_letzterPunkt);
}

bool SortierbareListe::eventFilter(QObject* watched, QEvent* event)
{
    // A row whose content changed asks its parent for room.
    if (watched == m_inhalt && event->type() == QEvent::LayoutRequest && m_gezogen < 0)
        anordnen();
    // A scroll bar that comes or goes changes the rows' width.
    if (watched == viewport() && event->type() == QEvent::Resize && m_inhalt->width() != viewport()->width())
        anordnen();
    return QScrollArea::eventFilter(watched, event);
}

void SortierbareListe::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    anordnen();
}

void SortierbareListe::sichtbarMachen(QWidget* widget, bool oben)
{
    QScrollArea* flaeche = nullptr;
    for (QWidget* w = widget->parentWidget(); w && !flaeche; w = w->parentWidget())
        flaeche = qobject_cast<QScrollArea*>(w);
    if (!flaeche || !flaeche->widget())
        return;
    QScrollBar* leiste = flaeche->verticalScrollBar();
    const int anfang = widget->mapTo(flaeche->widget(), QPoint(0, 0)).y();
    const int ende = anfang + widget->height();
    const int jetzt = leiste->value();
    int ziel = oben ? std::min(anfang, jetzt) : std::max(ende - flaeche->viewport()->height(), jetzt);
    ziel = std::clamp(ziel, leiste->minimum(), leiste->maximum());
    if (ziel == jetzt)
        return;
    if (auto* laufend = flaeche->findChild<QPropertyAnimation*>(QString::fromLatin1(kAnimationName),
                                                                 Qt::FindDirectChildrenOnly))
        laufend->stop();
    auto* animation = new QPropertyAnimation(leiste, "value", flaeche);
    animation->setObjectName(QString::fromLatin1(kAnimationName));
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(jetzt);
    animation->setEndValue(ziel);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- Handle ---------------------------------------------------------------------

ZiehGriff::ZiehGriff(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ziehGriff"));
    setCursor(Qt::OpenHandCursor);
    setToolTip(QStringLiteral("Ziehen zum Verschieben"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize ZiehGriff::sizeHint() const
{
    return {40, 40};
}

void ZiehGriff::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    VeylIcons::paint(p, rect(), QStringLiteral("drag_handle"), VeylContext::veylColors(this).textMuted, 24);
}

SortierbareListe* ZiehGriff::liste(QWidget** zeile) const
{
    for (QWidget* w = const_cast<ZiehGriff*>(this); w; w = w->parentWidget()) {
        QWidget* eltern = w->parentWidget();
        if (eltern && eltern->objectName() == QLatin1String(kInhaltName) && eltern->parentWidget()) {
            if (auto* liste = qobject_cast<SortierbareListe*>(eltern->parentWidget()->parentWidget())) {
                *zeile = w;
                return liste;
            }
        }
    }
    return nullptr;
}

void ZiehGriff::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_gedrueckt = true;
    m_zieht = false;
    m_start = event->globalPosition().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void ZiehGriff::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_gedrueckt)
        return QWidget::mouseMoveEvent(event);
    const QPoint hier = event->globalPosition().toPoint();
    QWidget* zeile = nullptr;
    SortierbareListe* l = liste(&zeile);
    if (!l)
        return;
    if (!m_zieht) {
        if ((hier - m_start).manhattanLength() < QApplication::startDragDistance())
            return;
        m_zieht = true;
        l->ziehenBeginnen(zeile, m_start);
    }
    l->ziehenBewegen(hier);
}

void ZiehGriff::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const bool zog = m_zieht;
    m_gedrueckt = false;
    m_zieht = false;
    setCursor(Qt::OpenHandCursor);
    QWidget* zeile = nullptr;
    if (zog)
        if (SortierbareListe* l = liste(&zeile))
            l->ziehenBeenden();
}

} // namespace veyl::legacy::wagon_list_pro
