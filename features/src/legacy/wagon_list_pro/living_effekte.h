#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace veyl::legacy::wagon_list_pro {

// The animation modes of the wagon-list screens' animated borders.
enum class LivingMode { beam, alertPulse, golden, success };

// Wraps a field with the animated border of the wagon-list screens. This
// version draws no effect of its own: it shows its child alone, so the
// field keeps its own outline (`zeichnetEffekt` is no).
class LivingBorder : public QWidget {
    Q_OBJECT
public:
    LivingBorder(QWidget* child, LivingMode mode, int radius = 12, bool enabled = true, QWidget* parent = nullptr);

    void setMode(LivingMode mode) { m_mode = mode; }
    LivingMode mode() const { return m_mode; }
    int radius() const { return m_radius; }
    QWidget* child() const { return m_child; }
    // Whether the border draws its effect in place of the child's own outline.
    static bool zeichnetEffekt() { return false; }

private:
    QWidget* m_child;
    LivingMode m_mode;
    int m_radius;
    bool m_enabled;
};

// The background of the wagon-list screens behind one child. This version
// draws no animation: the still diagonal gradient of the given colours.
class LivingBackground : public QWidget {
    Q_OBJECT
public:
    LivingBackground(QWidget* child, bool dunkel, QList<QColor> farben, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QColor> m_farben;
};

} // namespace veyl::legacy::wagon_list_pro
