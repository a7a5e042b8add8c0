#include "legacy/weekly_plan/wochenplan_tageskopf.h"

#include <QPainter>
#include <QRectF>

// Interim painter: the day's date only, until the full day head lands.
namespace veyl::legacy::weekly_plan {

void wochenplanTageskopfZeichnen(QPainter& painter, const QRectF& rect, const WochenplanTageskopfEingaben& eingaben,
                                 const QWidget*)
{
    painter.save();
    painter.setClipRect(rect);
    painter.drawText(rect, Qt::AlignCenter, eingaben.tag.date().toString(QStringLiteral("dd.MM.")));
    painter.restore();
}

} // namespace veyl::legacy::weekly_plan
