#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace veyl::testing {

// A PNG picture of one colour in the given size.
inline QByteArray pngOf(int width, int height, QColor colour = QColor(0x0E, 0x5F, 0x6B))
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace veyl::testing
