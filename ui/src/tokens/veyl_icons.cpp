#include "tokens/veyl_icons.h"

#include "tokens/veyl_fonts.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace veyl {

namespace {

// name → code point, from the table beside the font or, failing that, from
// the stylesheet of Debian's icon font package.
const QHash<QString, char32_t>& codepoints()
{
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> result;
        const QString assets = VeylFonts::assetsDir();
        QFile file(assets + QStringLiteral("/icons/MaterialIcons-Regular.codepoints"));
        if (!assets.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            while (!file.atEnd()) {
                const QList<QByteArray> parts = file.readLine().trimmed().split(' ');
                bool ok = false;
                if (parts.size() == 2) {
                    const uint code = parts[1].toUInt(&ok, 16);
                    if (ok)
                        result.insert(QString::fromLatin1(parts[0]), char32_t(code));
                }
            }
            return result;
        }
        QFile css(QStringLiteral(
            "/usr/share/fonts-material-design-icons-iconfont/css/material-design-icons.css"));
        if (css.open(QIODevice::ReadOnly | QIODevice::Text)) {
            static const QRegularExpression rule(
                QStringLiteral(R"re(\.material-icons\.([a-z0-9_]+):before\s*\{\s*content:\s*"\\([0-9a-f]+)")re"));
            const QString text = QString::fromUtf8(css.readAll());
            for (auto it = rule.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                if (!result.contains(m.captured(1)))
                    result.insert(m.captured(1), char32_t(m.captured(2).toUInt(nullptr, 16)));
            }
        }
        return result;
    }();
    return table;
}

} // namespace

QString VeylIcons::glyph(const QString& name)
{
    if (VeylFonts::iconFamily().isEmpty())
        return {};
    const auto it = codepoints().constFind(name);
    if (it == codepoints().constEnd())
        return {};
    const char32_t code = it.value();
    return QString::fromUcs4(&code, 1);
}

bool VeylIcons::has(const QString& name)
{
    return !glyph(name).isEmpty();
}

void VeylIcons::paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size)
{
    const QString g = glyph(name);
    if (g.isEmpty())
        return;
    QFont font(VeylFonts::iconFamily());
    font.setPixelSize(qMax(1, qRound(size)));
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, g);
    painter.restore();
}

QPixmap VeylIcons::pixmap(const QString& name, const QColor& color, int size, double devicePixelRatio)
{
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, QRectF(0, 0, size, size), name, color, size);
    return pm;
}

QIcon VeylIcons::icon(const QString& name, const QColor& color, int size)
{
    QIcon icon;
    icon.addPixmap(pixmap(name, color, size, 1.0));
    icon.addPixmap(pixmap(name, color, size, 2.0));
    return icon;
}

} // namespace veyl
