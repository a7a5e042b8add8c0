#include "living_frame.h"

#include "living_ticker.h"
#include "living_ui.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

// One generator for all frames, seeded anew in every process.
QRandomGenerator& sharedRandom()
{
    static QRandomGenerator rnd = QRandomGenerator::securelySeeded();
    return rnd;
}

double cycleValue(qint64 elapsedMs, int periodMs)
{
    if (periodMs <= 0)
        return 0;
    const double v = std::fmod(double(elapsedMs) / periodMs, 1.0);
    return v < 0 ? v + 1 : v;
}

// The widget a layer lies in: the element's window, or the content of the
// scroll area the element scrolls in (so the layer scrolls and clips with it).
QWidget* hostFor(QWidget* element)
{
    QWidget* w = element->parentWidget();
    if (!w)
        return nullptr;
    while (!w->isWindow() && w->parentWidget()) {
        QWidget* up = w->parentWidget();
        auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget());
        if (area && area->viewport() == up)
            return w;
        w = up;
    }
    return w;
}

// Stacks the layer right above the host's child that holds the element, so
// that sheets and dialogs opened later over the page stay above it. A branch
// raised after the layer was stacked (a sheet raises itself when shown) is
// caught up with on the next call.
void stackAbove(QWidget* layer, QWidget* host, QWidget* element)
{
    QWidget* branch = element;
    while (branch && branch->parentWidget() != host)
        branch = branch->parentWidget();
    if (!branch) {
        layer->raise();
        return;
    }
    const QObjectList& children = host->children();
    const qsizetype branchAt = children.indexOf(branch);
    const qsizetype layerAt = children.indexOf(layer);
    QWidget* next = nullptr;
    for (qsizetype i = branchAt + 1; i < children.size(); ++i) {
        auto* w = qobject_cast<QWidget*>(children[i]);
        // Other frames' layers share the place right above the branch.
        if (w && !qobject_cast<LivingFrameLayer*>(w) && !w->isWindow()) {
            next = w;
            break;
        }
    }
    if (layerAt > branchAt && (!next || layerAt < children.indexOf(next)))
        return; // already right above the branch
    if (next)
        layer->stackUnder(next);
    else
        layer->raise();
}

} // namespace

// ---- the frame ------------------------------------------------------------------

LivingFrameEffect::LivingFrameEffect(QWidget* element, LivingMode mode, double radius, bool enabled)
    : QObject(element),
      m_element(element),
      m_mode(mode),
      m_radius(radius),
      m_enabled(enabled),
      m_phase(sharedRandom().generateDouble()),
      m_speedJitter(0.8 + 0.6 * sharedRandom().generateDouble())
{
    recomputePeriod();
    LivingUi& living = LivingUi::instance();
    connect(&living, &LivingUi::changed, this, &LivingFrameEffect::sync);
    connect(&living, &LivingUi::settingsChanged, this, [this] {
        const double v = value();
        recomputePeriod();
        m_anchorMs = LivingTicker::instance().now() - qint64(v * m_periodMs);
        sync();
        if (m_layer)
            m_layer->update();
    });
    element->installEventFilter(this);
    sync();
}

LivingFrameEffect::~LivingFrameEffect()
{
    LivingTicker::instance().unsubscribe(this);
    dropLayer();
}

void LivingFrameEffect::dropLayer()
{
    // Later: this may run while Qt walks the host's children (a window that
    // hides or goes away).
    if (m_layer) {
        m_layer->hide();
        m_layer->deleteLater();
        m_layer = nullptr;
    }
}

void LivingFrameEffect::recomputePeriod()
{
    m_periodMs = living::durationForMode(m_mode, m_speedJitter, LivingUi::instance().settings().speed);
}

void LivingFrameEffect::setMode(LivingMode mode)
{
    if (mode == m_mode)
        return;
    const double v = value();
    m_mode = mode;
    recomputePeriod();
    // Continues without a pause, with the new mode's cycle.
    m_anchorMs = LivingTicker::instance().now() - qint64(v * m_periodMs);
    if (m_layer)
        m_layer->update();
}

void LivingFrameEffect::setRadius(double radius)
{
    m_radius = radius;
    if (m_layer)
        m_layer->update();
}

void LivingFrameEffect::setEnabled(bool enabled)
{
    m_enabled = enabled;
    sync();
}

double LivingFrameEffect::value() const
{
    if (!m_running)
        return 0;
    return cycleValue(LivingTicker::instance().now() - m_anchorMs, m_periodMs);
}

living::EffectFrame LivingFrameEffect::currentFrame() const
{
    if (!m_running)
        return {};
    return living::effectFrame(m_mode, value(), m_phase, m_radius, LivingUi::instance().settings());
}

void LivingFrameEffect::sync()
{
    const bool run = m_enabled && m_element && m_element->isVisible() && LivingUi::instance().animates();
    setRunning(run);
}

void LivingFrameEffect::setRunning(bool run)
{
    if (run == m_running) {
        if (run && m_layer)
            m_layer->follow();
        return;
    }
    m_running = run;
    LivingTicker& ticker = LivingTicker::instance();
    if (run) {
        m_anchorMs = ticker.now();
        QWidget* host = hostFor(m_element);
        if (!host) {
            m_running = false;
            return;
        }
        m_layer = new LivingFrameLayer(this, host);
        stackAbove(m_layer, host, m_element);
        m_layer->follow();
        ticker.subscribe(this, [this] { onTick(); });
    } else {
        // Stopped: value back to 0, no layer, no ticking.
        ticker.unsubscribe(this);
        dropLayer();
    }
}

void LivingFrameEffect::onTick()
{
    if (!m_layer)
        return;
    m_layer->follow();
    // Only the ring around the element's edge changes.
    const QRect element = m_layer->elementRect();
    QRegion ring(m_layer->rect());
    const QRect inner = element.adjusted(16, 16, -16, -16);
    if (inner.isValid())
        ring -= QRegion(inner);
    m_layer->update(ring);
}

bool LivingFrameEffect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_element) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            sync();
            break;
        case QEvent::ParentChange:
            // Another window or scroll content: the layer moves with it.
            if (m_running) {
                setRunning(false);
                sync();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_layer)
                m_layer->follow();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

LivingFrameLayer::LivingFrameLayer(LivingFrameEffect* effect, QWidget* host) : QWidget(host), m_effect(effect)
{
    setObjectName(QStringLiteral("livingFrameLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void LivingFrameLayer::follow()
{
    QWidget* element = m_effect ? m_effect->element() : nullptr;
    QWidget* host = parentWidget();
    if (!element || !host)
        return;
    m_margin = living::effectMargin(LivingUi::instance().settings());
    const QRect at(element->mapTo(host, QPoint(0, 0)), element->size());
    const QRect wanted = at.adjusted(-m_margin, -m_margin, m_margin, m_margin);
    if (geometry() != wanted)
        setGeometry(wanted);
    stackAbove(this, host, element);
    m_elementRect = QRect(QPoint(m_margin, m_margin), element->size());
    const bool shown = element->isVisible();
    if (shown != isVisible())
        setVisible(shown);
}

void LivingFrameLayer::paintEvent(QPaintEvent*)
{
    QElapsedTimer took;
    took.start();
    const living::EffectFrame frame = m_effect ? m_effect->currentFrame() : living::EffectFrame{};
    if (!frame.isEmpty()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF origin = m_elementRect.topLeft();
        const QSizeF size = m_elementRect.size();
        if (frame.glow)
            living::paintGlow(painter, origin, size, *frame.glow);
        if (frame.pulse)
            living::paintPulseFrame(painter, origin, size, *frame.pulse);
        if (frame.beam)
            living::paintBeam(painter, origin, size, *frame.beam);
    }
    LivingTicker::instance().reportPaintTime(took.nsecsElapsed() / 1000);
}

// ---- the background ------------------------------------------------------------

LivingAuroraEffect::LivingAuroraEffect(QWidget* owner, bool dark, QList<QColor> stillColours)
    : QObject(owner), m_owner(owner), m_dark(dark), m_still(std::move(stillColours))
{
    LivingUi& living = LivingUi::instance();
    connect(&living, &LivingUi::changed, this, &LivingAuroraEffect::sync);
    connect(&living, &LivingUi::settingsChanged, this, &LivingAuroraEffect::sync);
    owner->installEventFilter(this);
    sync();
}

LivingAuroraEffect::~LivingAuroraEffect()
{
    LivingTicker::instance().unsubscribe(this);
}

double LivingAuroraEffect::value() const
{
    if (!m_running)
        return m_heldValue;
    return cycleValue(LivingTicker::instance().now() - m_anchorMs, living::kAuroraCycleMs);
}

void LivingAuroraEffect::sync()
{
    const LivingUi& living = LivingUi::instance();
    setRunning(m_owner && m_owner->isVisible() && living.animates() && living.settings().auroraEnabled);
    if (m_owner)
        m_owner->update();
}

void LivingAuroraEffect::setRunning(bool run)
{
    if (run == m_running)
        return;
    LivingTicker& ticker = LivingTicker::instance();
    if (run) {
        // Continues from where it stopped.
        m_anchorMs = ticker.now() - qint64(m_heldValue * living::kAuroraCycleMs);
        m_running = true;
        ticker.subscribe(
            this,
            [this] {
                if (m_owner)
                    m_owner->update();
            },
            2);
    } else {
        m_heldValue = value();
        m_running = false;
        ticker.unsubscribe(this);
        m_frame = QImage();
    }
}

void LivingAuroraEffect::paint(QPainter& painter, const QRect& area)
{
    if (area.isEmpty())
        return;
    if (!m_running) {
        if (m_still.isEmpty())
            return;
        QLinearGradient still(area.topLeft(), area.bottomRight());
        const int n = int(m_still.size());
        for (int i = 0; i < n; ++i)
            still.setColorAt(n == 1 ? 0 : double(i) / (n - 1), m_still[i]);
        painter.fillRect(area, still);
        return;
    }
    QElapsedTimer took;
    took.start();
    const QSize small((area.width() + 3) / 4, (area.height() + 3) / 4);
    if (m_frame.size() != small)
        m_frame = QImage(small, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&m_frame);
        p.setRenderHint(QPainter::Antialiasing);
        living::paintAurora(p, QSizeF(small), living::auroraOf(value(), m_dark, LivingUi::instance().settings()));
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(area), m_frame);
    painter.restore();
    LivingTicker::instance().reportPaintTime(took.nsecsElapsed() / 1000);
}

bool LivingAuroraEffect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_owner && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        sync();
    return QObject::eventFilter(watched, event);
}

// ---- the warning pulse -----------------------------------------------------------

RotPulsierend::RotPulsierend(QWidget* marker, std::function<void(double)> builder)
    : QObject(marker), m_marker(marker), m_builder(std::move(builder))
{
    connect(&LivingUi::instance(), &LivingUi::changed, this, &RotPulsierend::sync);
    marker->installEventFilter(this);
    sync();
}

RotPulsierend::~RotPulsierend()
{
    LivingTicker::instance().unsubscribe(this);
}

double RotPulsierend::value() const
{
    if (!m_running)
        return 1.0;
    // 900 ms up and 900 ms down.
    const double p = std::fmod(double(LivingTicker::instance().now() - m_anchorMs) / 900.0, 2.0);
    const double raw = p < 1 ? p : 2 - p;
    static const QEasingCurve easeInOut = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return easeInOut.valueForProgress(raw);
}

void RotPulsierend::sync()
{
    const bool run = m_marker && m_marker->isVisible() && LivingUi::instance().motionAllowed();
    LivingTicker& ticker = LivingTicker::instance();
    if (run && !m_running) {
        m_running = true;
        m_anchorMs = ticker.now();
        ticker.subscribe(this, [this] { m_builder(value()); });
    } else if (!run && m_running) {
        m_running = false;
        ticker.unsubscribe(this);
    }
    m_builder(value());
}

bool RotPulsierend::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_marker && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        sync();
    return QObject::eventFilter(watched, event);
}

} // namespace veyl::legacy::wagon_list_pro
