#include "veyl_auto_hide_bar_frame.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWindow>

namespace veyl {

namespace {

// The height of the system's gesture area at the bottom edge; desktop
// windows have none.
constexpr int kGestureInset = 0;

} // namespace

VeylAutoHideBarFrame::VeylAutoHideBarFrame(QWidget* content, QWidget* bar, QWidget* parent)
    : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("veylAutoHideBarFrame"));
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(hideDelayMs);
    connect(m_timer, &QTimer::timeout, this, &VeylAutoHideBarFrame::hideBar);
    if (m_content) {
        m_content->setParent(this);
        m_content->show();
    }
    setBar(bar);
}

VeylAutoHideBarFrame::~VeylAutoHideBarFrame()
{
    watchPointer(false);
}

QWidget* VeylAutoHideBarFrame::takeContent()
{
    QWidget* content = m_content;
    m_content = nullptr;
    if (content)
        content->setParent(nullptr);
    return content;
}

void VeylAutoHideBarFrame::setBar(QWidget* bar)
{
    if (bar == m_bar)
        return;
    m_timer->stop();
    if (m_slide) {
        m_slide->stop();
        m_slide->deleteLater();
        m_slide = nullptr;
    }
    if (m_bar)
        m_bar->deleteLater();
    m_bar = bar;
    m_shown = false;
    m_held = false;
    m_dragging = false;
    m_pointerInSensor = false;
    if (m_bar) {
        m_bar->setParent(this);
        // Placed below the edge before it is shown, so that it never appears
        // under a resting mouse at a place where it does not belong.
        m_bar->setGeometry(hiddenBarRect());
        m_bar->installEventFilter(this);
        for (QWidget* child : m_bar->findChildren<QWidget*>())
            child->installEventFilter(this);
        m_bar->show();
        m_bar->raise();
    }
    watchPointer(m_bar != nullptr);
    place();
}

QRect VeylAutoHideBarFrame::sensorRect() const
{
    if (!m_bar)
        return {};
    const int h = kGestureInset + sensorHeight;
    return QRect(0, height() - h, width(), h);
}

QRect VeylAutoHideBarFrame::shownBarRect() const
{
    const int h = m_bar ? m_bar->sizeHint().height() : 0;
    return QRect(0, height() - h, width(), h);
}

QRect VeylAutoHideBarFrame::hiddenBarRect() const
{
    const int h = m_bar ? m_bar->sizeHint().height() : 0;
    return QRect(0, height(), width(), h);
}

void VeylAutoHideBarFrame::place()
{
    if (m_content)
        m_content->setGeometry(rect());
    if (m_bar) {
        if (!m_slide || m_slide->state() != QAbstractAnimation::Running)
            m_bar->setGeometry(m_shown ? shownBarRect() : hiddenBarRect());
        else
            m_bar->resize(width(), m_bar->sizeHint().height());
        m_bar->raise();
    }
}

void VeylAutoHideBarFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void VeylAutoHideBarFrame::slideTo(const QRect& target, int durationMs, bool easeOut)
{
    if (!m_bar)
        return;
    if (m_slide) {
        m_slide->stop();
        m_slide->deleteLater();
        m_slide = nullptr;
    }
    if (!VeylContext::theme(this)->components.animatedTransitions || !isVisible()) {
        m_bar->setGeometry(target);
        return;
    }
    m_bar->resize(target.size());
    m_slide = new QPropertyAnimation(m_bar, "pos", this);
    m_slide->setDuration(durationMs);
    m_slide->setStartValue(m_bar->pos());
    m_slide->setEndValue(target.topLeft());
    m_slide->setEasingCurve(easeOut ? QEasingCurve::OutCubic : QEasingCurve::InOutCubic);
    m_slide->start();
}

void VeylAutoHideBarFrame::showBar(bool held)
{
    if (!m_bar)
        return;
    m_timer->stop();
    m_held = held;
    if (!m_shown) {
        m_shown = true;
        slideTo(shownBarRect(), slideInMs, true);
    }
    if (!held)
        m_timer->start();
}

void VeylAutoHideBarFrame::hideBar()
{
    m_timer->stop();
    if (!m_bar || !m_shown)
        return;
    m_shown = false;
    m_held = false;
    slideTo(hiddenBarRect(), slideOutMs, false);
}

void VeylAutoHideBarFrame::watchPointer(bool on)
{
    if (on == m_watching || !qApp)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void VeylAutoHideBarFrame::pointerAt(const QPoint& framePos, QEvent::Type type, Qt::MouseButtons buttons)
{
    const bool inSensor = sensorRect().contains(framePos);
    switch (type) {
    case QEvent::MouseMove:
        if (inSensor && !m_pointerInSensor && !m_shown)
            showBar();
        m_pointerInSensor = inSensor;
        if (m_dragging && (buttons & Qt::LeftButton)) {
            // An upward swipe from the strip: the distance runs negative.
            if (framePos.y() - m_dragStartY < -swipeDistance) {
                m_dragging = false;
                showBar();
            }
        }
        break;
    case QEvent::MouseButtonPress:
        m_pointerInSensor = inSensor;
        if (inSensor) {
            m_dragging = true;
            m_dragStartY = framePos.y();
        }
        break;
    case QEvent::MouseButtonRelease: m_dragging = false; break;
    default: break;
    }
}

bool VeylAutoHideBarFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* barWidget = qobject_cast<QWidget*>(watched);
    if (m_bar && barWidget && (barWidget == m_bar || m_bar->isAncestorOf(barWidget))) {
        switch (type) {
        case QEvent::Enter:
            if (barWidget == m_bar)
                showBar(true);
            break;
        case QEvent::Leave:
            if (barWidget == m_bar)
                showBar(false);
            break;
        case QEvent::MouseButtonPress: showBar(m_held); break;
        default: break;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    if (!m_bar || !isVisible())
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    // Only pointers over this frame's own area count: not over a drawer,
    // sheet or dialog that lies above it.
    QWidget* under = nullptr;
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        if (!this->window()->windowHandle() || window != this->window()->windowHandle())
            return QWidget::eventFilter(watched, event);
        under = QApplication::widgetAt(global);
    } else if (auto* widget = qobject_cast<QWidget*>(watched)) {
        under = widget;
    }
    if (!under || !(under == this || isAncestorOf(under)))
        return QWidget::eventFilter(watched, event);
    pointerAt(mapFromGlobal(global), type, mouse->buttons());
    return QWidget::eventFilter(watched, event);
}

} // namespace veyl
