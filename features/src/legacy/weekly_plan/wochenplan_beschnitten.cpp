#include "legacy/weekly_plan/wochenplan_beschnitten.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::weekly_plan {

QRectF beschnittenLage(const QRectF& box, const QSizeF& inhalt, BeschnittAusrichtung ausrichtung)
{
    const double fx = ausrichtung == BeschnittAusrichtung::obenLinks ? -1.0 : 0.0;
    const double fy = ausrichtung == BeschnittAusrichtung::mitte ? 0.0 : -1.0;
    const double x = box.left() + (box.width() - inhalt.width()) * (1 + fx) / 2;
    const double y = box.top() + (box.height() - inhalt.height()) * (1 + fy) / 2;
    return QRectF(x, y, inhalt.width(), inhalt.height());
}

BeschnittenMaler::BeschnittenMaler(QPainter& painter, const QRectF& box) : m_painter(painter)
{
    m_painter.save();
    // Whole pixels inside the box: the edge is hard, never blended into the
    // neighbour.
    const int links = int(std::ceil(box.left()));
    const int oben = int(std::ceil(box.top()));
    const int rechts = int(std::floor(box.right()));
    const int unten = int(std::floor(box.bottom()));
    const QRect kante(links, oben, std::max(rechts - links, 0), std::max(unten - oben, 0));
    m_painter.setClipRect(kante, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

BeschnittenMaler::~BeschnittenMaler()
{
    m_painter.restore();
}

} // namespace veyl::legacy::weekly_plan
