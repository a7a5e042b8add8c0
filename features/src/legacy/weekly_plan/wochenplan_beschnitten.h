#pragma once

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace veyl::legacy::weekly_plan {

// Where content sits in the box that clips it.
enum class BeschnittAusrichtung { obenLinks, obenMitte, mitte };

// The place of content of size `inhalt` in the box `box`: it keeps its own
// size, never squeezed, and sits at the top or in the middle; a surplus
// hangs out below (top) or is split evenly (middle). Whatever lies outside
// the box is cut off by the painter.
QRectF beschnittenLage(const QRectF& box, const QSizeF& inhalt, BeschnittAusrichtung ausrichtung);

// Restricts painting to `box` (intersected with a clip already set) with a
// hard edge, until destroyed.
class BeschnittenMaler {
public:
    BeschnittenMaler(QPainter& painter, const QRectF& box);
    ~BeschnittenMaler();
    BeschnittenMaler(const BeschnittenMaler&) = delete;
    BeschnittenMaler& operator=(const BeschnittenMaler&) = delete;

private:
    QPainter& m_painter;
};

} // namespace veyl::legacy::weekly_plan
