#pragma once

#include "status_listen_regeln.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace veyl::veyl_commander {

// The responsive cell grid of the planner's forms: cells follow each other
// left to right and wrap, 16 px apart across and down; the column count and
// width follow rasterMass of the grid's width. The grid owns the cell
// widgets it is given.
class Raster : public QWidget {
public:
    struct Zelle {
        QWidget* inhalt = nullptr;
        // Columns the cell spans; below 1 or above the column count: a whole row.
        int spanne = 1;
    };

    explicit Raster(int maxSpalten, QWidget* parent = nullptr);

    void setZellen(const QList<Zelle>& zellen);
    int maxSpalten() const { return m_maxSpalten; }
    RasterMass mass() const { return rasterMass(width(), m_maxSpalten); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the cells out for the width; returns the height used.
    int anordnen(int breite, bool setzen) const;

    int m_maxSpalten;
    QList<Zelle> m_zellen;
};

} // namespace veyl::veyl_commander
