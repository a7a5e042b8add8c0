#include "legacy/weekly_plan/wochenplan_zelle.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>

// Interim painter: the cell's frame and day status only, until the full cell lands.
namespace veyl::legacy::weekly_plan {

void wochenplanZelleZeichnen(QPainter& painter, const QRectF& rect, const WochenplanZellEingaben& eingaben,
                             const QWidget*)
{
    painter.save();
    painter.setClipRect(rect);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    if (eingaben.geladen && !eingaben.tag.schichten.isEmpty())
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("D"));
    painter.restore();
}

QString wochenplanZelleTooltip(const WochenplanZellEingaben&, const QPointF&, const QWidget*)
{
    return {};
}

} // namespace veyl::legacy::weekly_plan
