#include "befund_glocke.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVariantAnimation>

#include <algorithm>

namespace veyl::roster_ui {

using day_document::Befund;
using day_document::Dringlichkeit;

namespace {

constexpr int kSymbol = 26;
// Room for the glow at the height of a pulse.
constexpr int kSize = 64;
// One way of the pulse; a loop goes up and down again.
constexpr int kPulsMs = 1100;

} // namespace

BefundGlocke::BefundGlocke(QWidget* parent)
    : QWidget(parent)
    , m_puls(new QVariantAnimation(this))
{
    m_puls->setStartValue(0.0);
    m_puls->setKeyValueAt(0.5, 1.0);
    m_puls->setEndValue(0.0);
    m_puls->setDuration(2 * kPulsMs);
    m_puls->setLoopCount(-1);
    connect(m_puls, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_pulsWert = v.toDouble();
        update();
    });
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setVisible(false);
    updateTooltip();
}

BefundGlocke::~BefundGlocke() = default;

void BefundGlocke::setBefunde(std::vector<Befund> befunde)
{
    m_befunde = std::move(befunde);
    setVisible(!m_befunde.empty());
    updateTooltip();
    steuerePuls();
    update();
}

void BefundGlocke::setTooltipText(std::optional<QString> text)
{
    m_tooltip = std::move(text);
    updateTooltip();
}

void BefundGlocke::updateTooltip()
{
    setToolTip(m_tooltip.value_or(QString::number(m_befunde.size()) + QStringLiteral(" Hinweis(e) zu dieser Erfassung")));
}

bool BefundGlocke::hatWarnung() const
{
    return std::any_of(m_befunde.begin(), m_befunde.end(),
                       [](const Befund& b) { return b.dringlichkeit == Dringlichkeit::warnung; });
}

QColor BefundGlocke::farbe() const
{
    const VeylColors colors = VeylContext::veylColors(this);
    return hatWarnung() ? colors.danger.base : colors.orange.base;
}

bool BefundGlocke::pulsiert() const
{
    return m_puls->state() == QAbstractAnimation::Running;
}

BefundGlocke::Glow BefundGlocke::glowFor(double v)
{
    return Glow{0.45 * v + 0.25, 3 * v + 1, 14 * v + 6};
}

void BefundGlocke::steuerePuls()
{
    const bool warnung = hatWarnung();
    if (warnung && !pulsiert()) {
        m_puls->start();
    } else if (!warnung && pulsiert()) {
        m_puls->stop();
        m_pulsWert = 0;
        update();
    }
}

QSize BefundGlocke::sizeHint() const
{
    return m_befunde.empty() ? QSize(0, 0) : QSize(kSize, kSize);
}

void BefundGlocke::paintEvent(QPaintEvent*)
{
    if (m_befunde.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = farbe();
    const QPointF centre = QRectF(rect()).center();

    // The glow: a solid disc of the symbol's radius plus the spread, fading
    // out over the blur.
    const Glow glow = glowFor(m_pulsWert);
    const double solid = kSymbol / 2.0 + glow.spread;
    // The glow fades out inside the widget, so its edge is never cut.
    const double outer = std::min(solid + glow.blur, kSize / 2.0);
    QRadialGradient gradient(centre, outer);
    QColor inner = color;
    inner.setAlphaF(float(std::clamp(glow.opacity, 0.0, 1.0)));
    QColor edge = color;
    edge.setAlphaF(0);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(solid / outer, inner);
    gradient.setColorAt(1, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(centre, outer, outer);

    const QRectF symbol(centre.x() - kSymbol / 2.0, centre.y() - kSymbol / 2.0, kSymbol, kSymbol);
    VeylIcons::paint(p, symbol, QStringLiteral("warning_amber"), color, kSymbol);

    if (zeigtZaehler()) {
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        const QString count = QString::number(m_befunde.size());
        const QFontMetricsF metrics(font);
        const double h = 15;
        const double w = std::max(h, metrics.horizontalAdvance(count) + 8);
        // At the symbol's upper right corner.
        const QRectF badge(symbol.right() - w / 2 + 2, symbol.top() - h / 2 - 1, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(badge, 6, 6);
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, count);
    }
}

void BefundGlocke::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

} // namespace veyl::roster_ui
