#include "raster.h"

#include <algorithm>

namespace veyl::veyl_commander {

Raster::Raster(int maxSpalten, QWidget* parent) : QWidget(parent), m_maxSpalten(std::max(1, maxSpalten))
{
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

void Raster::setZellen(const QList<Zelle>& zellen)
{
    for (const Zelle& alt : std::as_const(m_zellen))
        if (alt.inhalt && !std::any_of(zellen.begin(), zellen.end(), [&](const Zelle& z) { return z.inhalt == alt.inhalt; }))
            alt.inhalt->deleteLater();
    m_zellen = zellen;
    for (const Zelle& zelle : std::as_const(m_zellen)) {
        if (!zelle.inhalt)
            continue;
        zelle.inhalt->setParent(this);
        zelle.inhalt->show();
    }
    anordnen(width(), true);
    updateGeometry();
}

int Raster::anordnen(int breite, bool setzen) const
{
    const RasterMass m = rasterMass(breite, m_maxSpalten);
    int x = 0;
    int y = 0;
    int zeilenHoehe = 0;
    for (const Zelle& zelle : m_zellen) {
        if (!zelle.inhalt)
            continue;
        const int w = zellBreite(zelle.spanne, m);
        if (x > 0 && x + w > breite) {
            x = 0;
            y += zeilenHoehe + kRasterAbstand;
            zeilenHoehe = 0;
        }
        const int h = std::max(zelle.inhalt->hasHeightForWidth() ? zelle.inhalt->heightForWidth(w)
                                                                 : zelle.inhalt->sizeHint().height(),
                               zelle.inhalt->minimumHeight());
        if (setzen)
            zelle.inhalt->setGeometry(x, y, w, h);
        zeilenHoehe = std::max(zeilenHoehe, h);
        x += w + kRasterAbstand;
    }
    return m_zellen.isEmpty() ? 0 : y + zeilenHoehe;
}

int Raster::heightForWidth(int breite) const
{
    return anordnen(breite, false);
}

QSize Raster::sizeHint() const
{
    const int breite = std::max(width(), kRasterMindestBreite);
    return {breite, anordnen(breite, false)};
}

QSize Raster::minimumSizeHint() const
{
    return {0, 0};
}

void Raster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    anordnen(width(), true);
}

} // namespace veyl::veyl_commander
