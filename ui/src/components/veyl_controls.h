#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

namespace veyl {

// The on/off switch: a 52 × 32 track with a thumb that grows when on.
class VeylSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit VeylSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

// A chip: label (and icon) on the sunken surface with an outline, corners 4.
// Checkable chips show a check mark and the secondary container when on.
class VeylChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit VeylChip(const QString& label, const QString& icon = {}, QWidget* parent = nullptr);
    void setIconName(const QString& icon);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon;
    bool m_hover = false;
};

// One choice out of a few segments side by side; the chosen one is filled and checked.
class VeylSegmentedChoice : public QWidget {
    Q_OBJECT
public:
    explicit VeylSegmentedChoice(QStringList labels, int selected = 0, QWidget* parent = nullptr);
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    // New labels for the same segments (another language).
    void setLabels(QStringList labels);
    QStringList labels() const { return m_labels; }
    // A glyph before each label; the chosen segment shows the check mark instead.
    void setIcons(QStringList icons);
    // Without the check mark the chosen segment keeps its own glyph.
    void setShowsCheck(bool shows);
    QRect segmentRect(int index) const;
    QSize sizeHint() const override;

signals:
    void selectionChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList m_labels;
    QStringList m_icons;
    int m_selected;
    bool m_showsCheck = true;
};

} // namespace veyl
