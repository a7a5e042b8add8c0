#pragma once

#include <QColor>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace veyl {

struct VeylSnackBarMessage {
    QString text;
    QString actionLabel;             // empty: no action
    std::function<void()> action;
    std::chrono::milliseconds duration{4000};
    // A colour of its own (green for saved, orange for a note, red for a
    // failure) with white text; none: the theme's snack bar colours.
    std::optional<QColor> background;
};

// Shows short messages floating at the bottom of the application window, one
// at a time, each for its duration or until its action is used.
class VeylSnackBarHost : public QWidget {
    Q_OBJECT
public:
    // The host of the widget's application window, made on first use.
    static VeylSnackBarHost* of(QWidget* widget);

    void show(VeylSnackBarMessage message);
    void show(const QString& text) { show(VeylSnackBarMessage{text, {}, {}, std::chrono::milliseconds(4000)}); }
    // Dismisses the message on screen now.
    void dismiss();
    bool isShowing() const { return m_showing; }
    QString currentText() const;
    QPushButton* actionButton() const { return m_action; }
    int queued() const { return int(m_queue.size()); }

signals:
    void messageShown(const QString& text);
    void messageDismissed(const QString& text);

protected:
    explicit VeylSnackBarHost(QWidget* window);
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void next();
    void place();
    void refreshColors();
    QQueue<VeylSnackBarMessage> m_queue;
    VeylSnackBarMessage m_current;
    bool m_showing = false;
    QLabel* m_text;
    QPushButton* m_action;
    QTimer* m_timer;
};

} // namespace veyl
