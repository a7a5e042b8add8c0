#pragma once

#include <QColor>
#include <QString>

class QIcon;
class QPainter;
class QPixmap;
class QRectF;

namespace veyl {

// Icons are glyphs of the Material icon font, named by their Material names
// ("info_outline", "search", "close"). Unknown names draw nothing.
struct VeylIcons {
    // The glyph text of a name, empty when the font or the name is unknown.
    static QString glyph(const QString& name);
    static bool has(const QString& name);
    // Draws the icon centred in rect at the given pixel size.
    static void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size);
    static QPixmap pixmap(const QString& name, const QColor& color, int size, double devicePixelRatio = 1.0);
    static QIcon icon(const QString& name, const QColor& color, int size = 24);
};

} // namespace veyl
