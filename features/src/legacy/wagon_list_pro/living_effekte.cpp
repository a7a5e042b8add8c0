#include "legacy/wagon_list_pro/living_effekte.h"

#include "legacy/wagon_list_pro/living_frame.h"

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
    : QWidget(parent), m_child(child), m_radius(radius)
{
    einzigesKind(this, child);
    m_effect = new LivingFrameEffect(this, mode, radius, enabled);
}

void LivingBorder::setMode(LivingMode mode)
{
    m_effect->setMode(mode);
}

LivingMode LivingBorder::mode() const
{
    return m_effect->mode();
}

LivingBackground::LivingBackground(QWidget* child, bool dunkel, QList<QColor> farben, QWidget* parent)
    : QWidget(parent)
{
    einzigesKind(this, child);
    m_effect = new LivingAuroraEffect(this, dunkel, std::move(farben));
}

void LivingBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_effect->paint(painter, rect());
}

} // namespace veyl::legacy::wagon_list_pro
