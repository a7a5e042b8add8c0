#include "components/veyl_progress.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_theme.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl {

QWidget* VeylCircularProgress::waitingPane(QWidget* parent)
{
    auto* pane = new QWidget(parent);
    auto* column = new QVBoxLayout(pane);
    column->addWidget(new VeylCircularProgress(40, 4, pane), 0, Qt::AlignCenter);
    return pane;
}

VeylCircularProgress::VeylCircularProgress(int diameter, double strokeWidth, QWidget* parent)
    : QWidget(parent), m_diameter(diameter), m_stroke(strokeWidth), m_timer(new QTimer(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % 120;
        update();
    });
}

void VeylCircularProgress::setValue(std::optional<double> value)
{
    m_value = value ? std::optional<double>(std::clamp(*value, 0.0, 1.0)) : std::nullopt;
    if (m_value)
        m_timer->stop();
    else if (isVisible())
        m_timer->start();
    update();
}

bool VeylCircularProgress::isSpinning() const
{
    return m_timer->isActive();
}

QSize VeylCircularProgress::sizeHint() const
{
    return QSize(m_diameter, m_diameter);
}

void VeylCircularProgress::showEvent(QShowEvent* event)
{
    if (!m_value)
        m_timer->start();
    QWidget::showEvent(event);
}

void VeylCircularProgress::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}

void VeylCircularProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = VeylContext::colors(this).primary;
    const double d = std::min(width(), height()) - m_stroke;
    const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    QPen pen(primary, m_stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    if (m_value) {
        QColor track = primary;
        track.setAlphaF(0.2);
        p.setPen(QPen(track, m_stroke));
        p.drawEllipse(r);
        p.setPen(pen);
        p.drawArc(r, 90 * 16, -int(*m_value * 360 * 16));
        return;
    }
    // The arc grows and shrinks while it turns.
    const double t = m_phase / 120.0;
    const double sweep = 40 + 230 * (0.5 - 0.5 * std::cos(t * 2 * 3.14159265));
    const double start = 90 - t * 720;
    p.drawArc(r, int(start * 16), -int(sweep * 16));
}

} // namespace veyl
