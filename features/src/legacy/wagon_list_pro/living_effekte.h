#pragma once

#include "living_painter.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace veyl::legacy::wagon_list_pro {

class LivingAuroraEffect;
class LivingFrameEffect;

// Wraps a field, card or button with the animated frame of the wagon-list
// screens (`LivingFrameEffect`): the child keeps its size and place, the
// frame's layer lies over it while the effects run.
class LivingBorder : public QWidget {
    Q_OBJECT
public:
    LivingBorder(QWidget* child, LivingMode mode, int radius = 12, bool enabled = true, QWidget* parent = nullptr);

    void setMode(LivingMode mode);
    LivingMode mode() const;
    int radius() const { return m_radius; }
    QWidget* child() const { return m_child; }
    LivingFrameEffect* effect() const { return m_effect; }
    // Whether the border draws its effect in place of the child's own
    // outline: never. The effect lies over the child's outline, so a field
    // keeps its outline also where the look switches a part off.
    static bool zeichnetEffekt() { return false; }

private:
    QWidget* m_child;
    int m_radius;
    LivingFrameEffect* m_effect;
};

// The background of the wagon-list screens behind one child: the breathing
// aurora while the effects run (`LivingAuroraEffect`), otherwise the still
// diagonal gradient of the given colours.
class LivingBackground : public QWidget {
    Q_OBJECT
public:
    LivingBackground(QWidget* child, bool dunkel, QList<QColor> farben, QWidget* parent = nullptr);
    LivingAuroraEffect* effect() const { return m_effect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LivingAuroraEffect* m_effect;
};

} // namespace veyl::legacy::wagon_list_pro
