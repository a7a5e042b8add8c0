#include "legacy/wagon_list_pro/living_effekte.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

void einzigesKind(QWidget* host, QWidget* child)
{
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

} // namespace

LivingBorder::LivingBorder(QWidget* child, LivingMode mode, int radius, bool enabled, QWidget* parent)
    : QWidget(parent), m_child(child), m_mode(mode), m_radius(radius), m_enabled(enabled)
{
    einzigesKind(this, child);
}

LivingBackground::LivingBackground(QWidget* child, bool dunkel, QList<QColor> farben, QWidget* parent)
    : QWidget(parent), m_farben(std::move(farben))
{
    Q_UNUSED(dunkel);
    einzigesKind(this, child);
}

void LivingBackground::paintEvent(QPaintEvent*)
{
    if (m_farben.isEmpty())
        return;
    QPainter painter(this);
    QLinearGradient verlauf(rect().topLeft(), rect().bottomRight());
    const int n = int(m_farben.size());
    for (int i = 0; i < n; ++i)
        verlauf.setColorAt(n == 1 ? 0 : double(i) / (n - 1), m_farben[i]);
    painter.fillRect(rect(), verlauf);
}

} // namespace veyl::legacy::wagon_list_pro
