#include "components/veyl_snack_bar.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace veyl {

VeylSnackBarHost* VeylSnackBarHost::of(QWidget* widget)
{
    QWidget* window = VeylContext::appWindow(widget);
    if (!window)
        return nullptr;
    if (auto* host = window->findChild<VeylSnackBarHost*>(QString(), Qt::FindDirectChildrenOnly))
        return host;
    return new VeylSnackBarHost(window);
}

VeylSnackBarHost::VeylSnackBarHost(QWidget* window) : QWidget(window), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("veylSnackBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(8);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    m_action = VeylStyle::textButton(QString(), this);
    row->addWidget(m_action);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &VeylSnackBarHost::dismiss);
    connect(m_action, &QPushButton::clicked, this, [this] {
        auto action = m_current.action;
        dismiss();
        if (action)
            action();
    });
    window->installEventFilter(this);
    veylOnThemeChange(this, [this] { refreshColors(); });
    QWidget::hide();
}

void VeylSnackBarHost::refreshColors()
{
    const VeylComponentTheme& k = VeylContext::theme(this)->components;
    VeylStyle::applyTextStyle(m_text, VeylContext::textStyles(this).bodyMedium.withColor(
                                          m_current.background ? QColor(Qt::white) : k.snackBarText));
    m_action->setStyleSheet(QStringLiteral("color: %1;").arg(k.snackBarAction.name(QColor::HexRgb)));
    update();
}

QString VeylSnackBarHost::currentText() const
{
    return m_showing ? m_current.text : QString();
}

void VeylSnackBarHost::show(VeylSnackBarMessage message)
{
    m_queue.enqueue(std::move(message));
    if (!m_showing)
        next();
}

void VeylSnackBarHost::next()
{
    if (m_queue.isEmpty()) {
        m_showing = false;
        QWidget::hide();
        return;
    }
    m_current = m_queue.dequeue();
    m_showing = true;
    m_text->setText(m_current.text);
    m_action->setText(m_current.actionLabel);
    m_action->setVisible(!m_current.actionLabel.isEmpty());
    refreshColors();
    place();
    QWidget::show();
    raise();
    m_timer->start(m_current.duration);
    emit messageShown(m_current.text);
}

void VeylSnackBarHost::dismiss()
{
    if (!m_showing)
        return;
    m_timer->stop();
    const QString text = m_current.text;
    m_showing = false;
    QWidget::hide();
    emit messageDismissed(text);
    next();
}

void VeylSnackBarHost::place()
{
    QWidget* window = parentWidget();
    const int w = std::min(window->width() - 32, 560);
    const int h = std::max(48, heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height());
    setGeometry((window->width() - w) / 2, window->height() - h - 16, w, h);
}

bool VeylSnackBarHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_showing)
        place();
    return QWidget::eventFilter(watched, event);
}

void VeylSnackBarHost::paintEvent(QPaintEvent*)
{
    const VeylComponentTheme& k = VeylContext::theme(this)->components;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_current.background.value_or(k.snackBarBackground));
    p.drawRoundedRect(QRectF(rect()), k.snackBarRadius, k.snackBarRadius);
}

} // namespace veyl
