#include "mandanten_logo.h"

#include "auth_provider.h"
#include "legacy_di.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace veyl::compat {

namespace {

QFont logoFont(QFont font)
{
    font.setPointSizeF(48);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

MandantenLogo::MandantenLogo(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString MandantenLogo::text() const
{
    const AuthProvider* auth = LegacyDi::find<AuthProvider>();
    if (!auth)
        return {};
    const std::optional<AppUser> user = auth->appUser();
    return user ? user->tenantId : QString();
}

QStringList MandantenLogo::zeilen(const QString& text, const QFont& font, int breite)
{
    QStringList result;
    if (text.isEmpty() || breite <= 0)
        return result;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int start = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(breite);
        if (result.size() == 1) {
            const QFontMetrics metrics(font);
            result.append(metrics.elidedText(text.mid(start).trimmed(), Qt::ElideRight, breite));
            break;
        }
        result.append(text.mid(line.textStart(), line.textLength()).trimmed());
        start = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return result;
}

void MandantenLogo::paintEvent(QPaintEvent*)
{
    const QFont font = logoFont(this->font());
    const QStringList lines = zeilen(text(), font, width());
    if (lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font);
    const int total = metrics.lineSpacing() * int(lines.size());
    int y = (height() - total) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(0, y, width(), metrics.lineSpacing()), Qt::AlignCenter, line);
        y += metrics.lineSpacing();
    }
}

} // namespace veyl::compat
