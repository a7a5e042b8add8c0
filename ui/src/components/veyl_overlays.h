#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace veyl {

// A modal layer inside the application window: the scrim over everything and
// a panel on it. A tap on the scrim or Escape closes it with no result.
class VeylOverlay : public QWidget {
    Q_OBJECT
public:
    int result() const { return m_result; }
    bool isClosing() const { return m_closing; }
    QWidget* panel() const { return m_panel; }

public slots:
    // Closes with a result (0 for "nothing chosen"); emits finished once.
    void done(int result);

signals:
    void finished(int result);

protected:
    explicit VeylOverlay(QWidget* anchor);
    virtual QRect panelGeometry() const = 0;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placePanel();
    bool animated() const;

    QWidget* m_panel = nullptr;

private:
    int m_result = 0;
    bool m_closing = false;
};

// A modal bottom sheet: top corners 16, drag handle, raised surface. Taller
// content scrolls inside the panel's share of the window height.
class VeylBottomSheet : public VeylOverlay {
    Q_OBJECT
public:
    // heightFactor: the most of the window's height the sheet may take.
    VeylBottomSheet(QWidget* anchor, QWidget* content, double heightFactor = 0.9, int maxWidth = 640,
                    bool fill = false);
    QWidget* content() const { return m_content; }

protected:
    QRect panelGeometry() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content;
    QWidget* m_handle;
    double m_heightFactor;
    int m_maxWidth;
    bool m_fill;
    int m_dragStart = -1;
};

// The drawer that slides in from the start edge over a scrim.
class VeylDrawer : public VeylOverlay {
    Q_OBJECT
public:
    VeylDrawer(QWidget* anchor, QWidget* content, int width = 304);
    QWidget* content() const { return m_content; }

protected:
    QRect panelGeometry() const override;

private:
    QWidget* m_content;
    int m_width;
};

// The drawer panel docked beside the page: raised surface, a divider at its end.
class VeylDockedDrawer : public QWidget {
    Q_OBJECT
public:
    explicit VeylDockedDrawer(QWidget* content, int width = 304, QWidget* parent = nullptr);
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
};

} // namespace veyl
