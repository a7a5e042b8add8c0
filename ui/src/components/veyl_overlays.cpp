#include "components/veyl_overlays.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace veyl {

namespace {

class Panel : public QWidget {
public:
    Panel(QWidget* parent, bool roundTop, bool endBorder) : QWidget(parent), m_roundTop(roundTop), m_endBorder(endBorder)
    {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VeylComponentTheme& k = VeylContext::theme(this)->components;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        if (m_roundTop) {
            const QRectF r = QRectF(rect()).adjusted(0, 0, 0, 16);
            path.addRoundedRect(r, 16, 16);
        } else {
            path.addRect(QRectF(rect()));
        }
        p.fillPath(path, k.sheetBackground);
        if (m_endBorder)
            p.fillRect(QRect(width() - 1, 0, 1, height()), VeylContext::veylColors(this).divider);
    }

private:
    bool m_roundTop;
    bool m_endBorder;
};

} // namespace

VeylOverlay::VeylOverlay(QWidget* anchor) : QWidget(VeylContext::appWindow(anchor))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
}

bool VeylOverlay::animated() const
{
    return VeylContext::theme(this)->components.animatedTransitions;
}

void VeylOverlay::placePanel()
{
    if (m_panel)
        m_panel->setGeometry(panelGeometry());
}

bool VeylOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePanel();
    }
    return QWidget::eventFilter(watched, event);
}

void VeylOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), VeylContext::veylColors(this).scrim);
}

void VeylOverlay::mousePressEvent(QMouseEvent* event)
{
    if (m_panel && !m_panel->geometry().contains(event->position().toPoint()))
        done(0);
}

void VeylOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        done(0);
        return;
    }
    QWidget::keyPressEvent(event);
}

void VeylOverlay::done(int result)
{
    if (m_closing)
        return;
    m_closing = true;
    m_result = result;
    hide();
    emit finished(result);
    deleteLater();
}

VeylBottomSheet::VeylBottomSheet(QWidget* anchor, QWidget* content, double heightFactor, int maxWidth, bool fill)
    : VeylOverlay(anchor), m_content(content), m_heightFactor(heightFactor), m_maxWidth(maxWidth), m_fill(fill)
{
    m_panel = new Panel(this, true, false);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The drag handle: 32 × 4 in the outline colour, 22 high with its margins.
    m_handle = new QWidget(m_panel);
    m_handle->setFixedHeight(22);
    m_handle->setCursor(Qt::SizeVerCursor);
    m_handle->installEventFilter(this);
    column->addWidget(m_handle);
    content->setParent(m_panel);
    column->addWidget(content, 1);
    placePanel();
    show();
    raise();
    setFocus();
    if (animated()) {
        auto* slide = new QPropertyAnimation(m_panel, "pos", this);
        slide->setDuration(200);
        slide->setStartValue(QPoint(m_panel->x(), height()));
        slide->setEndValue(m_panel->pos());
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

QRect VeylBottomSheet::panelGeometry() const
{
    const int w = std::min(width(), m_maxWidth);
    const int maxH = int(height() * m_heightFactor);
    const int wanted = m_fill ? maxH : m_panel->sizeHint().height();
    const int h = std::clamp(wanted, std::min(120, maxH), maxH);
    return QRect((width() - w) / 2, height() - h, w, h);
}

bool VeylBottomSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_handle) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(m_handle);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(VeylContext::veylColors(this).outline);
            p.drawRoundedRect(QRectF(m_handle->width() / 2.0 - 16, 9, 32, 4), 2, 2);
            return true;
        }
        case QEvent::MouseButtonPress:
            m_dragStart = int(static_cast<QMouseEvent*>(event)->globalPosition().y());
            return true;
        case QEvent::MouseButtonRelease: {
            const int moved = int(static_cast<QMouseEvent*>(event)->globalPosition().y()) - m_dragStart;
            m_dragStart = -1;
            // Pulled down by a third of its height: close.
            if (moved > m_panel->height() / 3)
                done(0);
            else
                placePanel();
            return true;
        }
        case QEvent::MouseMove:
            if (m_dragStart >= 0) {
                const int moved = int(static_cast<QMouseEvent*>(event)->globalPosition().y()) - m_dragStart;
                const QRect home = panelGeometry();
                m_panel->move(home.x(), home.y() + std::max(0, moved));
            }
            return true;
        default: break;
        }
    }
    return VeylOverlay::eventFilter(watched, event);
}

VeylDrawer::VeylDrawer(QWidget* anchor, QWidget* content, int width)
    : VeylOverlay(anchor), m_content(content), m_width(width)
{
    m_panel = new Panel(this, false, false);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    content->setParent(m_panel);
    column->addWidget(content);
    placePanel();
    show();
    raise();
    setFocus();
    if (animated()) {
        auto* slide = new QPropertyAnimation(m_panel, "pos", this);
        slide->setDuration(200);
        slide->setStartValue(QPoint(-m_panel->width(), 0));
        slide->setEndValue(QPoint(0, 0));
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

QRect VeylDrawer::panelGeometry() const
{
    return QRect(0, 0, std::min(m_width, width() - 56), height());
}

VeylDockedDrawer::VeylDockedDrawer(QWidget* content, int width, QWidget* parent) : QWidget(parent), m_content(content)
{
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 1, 0);
    content->setParent(this);
    column->addWidget(content);
}

void VeylDockedDrawer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), VeylContext::theme(this)->components.drawerBackground);
    p.fillRect(QRect(width() - 1, 0, 1, height()), VeylContext::veylColors(this).divider);
}

} // namespace veyl
