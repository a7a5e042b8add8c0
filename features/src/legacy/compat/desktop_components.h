#pragma once

#include "components/veyl_widgets.h"

#include "async/veyl_stream.h"

#include <QColor>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;
class QWheelEvent;

namespace veyl {
class VeylCircularProgress;
}

namespace veyl::compat {

// The wheel delta of one event in logical pixels, positive towards the end:
// the pixel delta where the device gives one (touchpads), else one notch
// (120 eighths of a degree) as 100 pixels.
struct WheelDelta {
    double horizontal = 0;
    double vertical = 0;
    static WheelDelta of(const QWheelEvent& event);
};

// A horizontally scrolling strip (header bars, chip rows, wide tables) that
// the mouse wheel scrolls sideways, with fading edge hints where more content
// lies. A plain vertical wheel turn scrolls it only with Shift held or when
// verticalWheelScrolls is set. A taken wheel event is accepted, so that no
// other handler scrolls with it.
class HorizontalWheelScrollView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kEdgeWidth = 28;

    HorizontalWheelScrollView(QWidget* content, QMargins padding = {}, bool edgeHints = true,
                              bool verticalWheelScrolls = true, QWidget* parent = nullptr);

    bool leftHintShown() const { return m_left; }
    bool rightHintShown() const { return m_right; }
    QWidget* leftHint() const { return m_leftHint; }
    QWidget* rightHint() const { return m_rightHint; }
    int offset() const;
    int maxExtent() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkEdges();
    bool m_edgeHints;
    bool m_verticalWheel;
    bool m_left = false;
    bool m_right = false;
    QWidget* m_leftHint = nullptr;
    QWidget* m_rightHint = nullptr;
};

// Makes the mouse wheel scroll a scrollable tab bar sideways: the first
// horizontal scroll area inside the wrapped widget (searched depth first,
// anew for each event) jumps by the wheel's delta, clamped to its range. No
// modifier key is needed.
class MausradQuer : public QWidget {
    Q_OBJECT
public:
    explicit MausradQuer(QWidget* tabBar, QWidget* parent = nullptr);
    QWidget* tabBar() const { return m_tabBar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    QWidget* m_tabBar;
};

// An area that takes one file: dropped onto it from the desktop (the first of
// several) or chosen by clicking it. Busy covers it with a veil; clicks then
// open nothing, drops are still taken. Every result is handed over after the
// current event and only while the zone exists.
class UniversalDropZone : public QWidget {
    Q_OBJECT
public:
    using OnFile = std::function<void(const QString& path)>;
    // Picks one file of any type; none when cancelled.
    using FilePicker = std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>)>;

    UniversalDropZone(OnFile onFile, QString label, QString icon = QStringLiteral("upload_file"),
                      std::optional<int> height = std::nullopt, QWidget* content = nullptr,
                      double reportedWidth = 480, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    bool isDragging() const { return m_dragging; }
    // Replaces the system file dialog (tests).
    void setFilePicker(FilePicker picker) { m_picker = std::move(picker); }

    // What the zone shows: icon size, and the label's size or none.
    int iconSize() const;
    std::optional<int> labelSize() const;
    VeylIconView* iconView() const { return m_icon; }
    QLabel* labelView() const { return m_label; }

    // The reported width (the intrinsic-width shield): layouts that measure
    // intrinsic widths get this, never the content's own width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Opens the picker (what a click does); nothing while busy.
    void pick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setDragging(bool dragging);
    void refresh();
    QCoro::Task<void> runPicker();

    OnFile m_onFile;
    QString m_labelText;
    QString m_iconName;
    std::optional<int> m_height;
    QWidget* m_content;
    double m_reportedWidth;
    bool m_busy = false;
    bool m_dragging = false;
    FilePicker m_picker;
    VeylIconView* m_icon;
    QLabel* m_label;
    QWidget* m_veil;
    VeylCircularProgress* m_spinner;
};

// A placeholder that loads a preview from an outside server only when the
// user asks for it; nothing is fetched before the tap.
class VorschauAufTipp : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;
    explicit VorschauAufTipp(Builder builder, QWidget* placeholder = nullptr, QWidget* parent = nullptr);
    bool isLoaded() const { return m_loaded; }
    void load();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Builder m_builder;
    QWidget* m_placeholder;
    bool m_loaded = false;
};

// A small pulsing dot with a soft glow of its colour; the scale runs from
// 0.75 to 1.35 and back, 900 ms each way, as long as the badge exists.
class PulsingBadge : public QWidget {
    Q_OBJECT
public:
    explicit PulsingBadge(QColor color, int size = 9, QWidget* parent = nullptr);
    double scale() const { return m_scale; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    int m_size;
    double m_scale = 0.75;
};

// The latest state of a stream for DudaroStream's builder.
template <typename T>
struct StreamSnapshot {
    enum class State { waiting, active, done };
    State state = State::waiting;
    std::optional<T> data;
    std::exception_ptr error;
};

// Shared by every DudaroStream: one column that holds the built content.
void dudaroSetLayout(QWidget* host);
void dudaroReplaceContent(QWidget* host, QWidget* content);

// A view fed by a stream that keeps its subscription across rebuilds: the
// stream is made anew only when the dependency key changes (by equality),
// never just because the factory is a new function. The builder makes the
// content from the latest snapshot. The stream itself is never closed here;
// the subscription ends when the stream is replaced or the view goes.
template <typename T>
class DudaroStream : public QWidget {
public:
    using Factory = std::function<VeylStream<T>()>;
    using Builder = std::function<QWidget*(QWidget* parent, const StreamSnapshot<T>&)>;

    DudaroStream(Factory factory, QVariant dependencyKey, Builder builder, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        dudaroSetLayout(this);
        reconfigure(std::move(factory), std::move(dependencyKey), std::move(builder));
    }

    // A rebuild with a new configuration.
    void reconfigure(Factory factory, QVariant dependencyKey, Builder builder)
    {
        m_builder = std::move(builder);
        if (!m_subscribed || dependencyKey != m_key) {
            m_key = std::move(dependencyKey);
            m_subscribed = true;
            m_snapshot = {};
            m_subscription = VeylSubscription();
            const VeylStream<T> stream = factory();
            QPointer<QWidget> alive = this;
            m_subscription = stream.listen(
                [this, alive](const T& value) {
                    if (!alive)
                        return;
                    m_snapshot.state = StreamSnapshot<T>::State::active;
                    m_snapshot.data = value;
                    m_snapshot.error = nullptr;
                    present();
                },
                [this, alive](std::exception_ptr error) {
                    if (!alive)
                        return;
                    m_snapshot.state = StreamSnapshot<T>::State::active;
                    m_snapshot.error = error;
                    present();
                });
        }
        present();
    }

    const StreamSnapshot<T>& snapshot() const { return m_snapshot; }

private:
    void present() { dudaroReplaceContent(this, m_builder ? m_builder(this, m_snapshot) : nullptr); }

    Builder m_builder;
    QVariant m_key;
    bool m_subscribed = false;
    StreamSnapshot<T> m_snapshot;
    VeylSubscription m_subscription;
};

// An icon at the given size and colour (the theme's defaults otherwise).
class AdaptiveIcon : public VeylIconView {
    Q_OBJECT
public:
    explicit AdaptiveIcon(const QString& icon, std::optional<QColor> color = std::nullopt,
                          std::optional<int> size = std::nullopt, QWidget* parent = nullptr);
};

// The content on a plain background in the theme's surface colour.
class SexyBackground : public QWidget {
    Q_OBJECT
public:
    explicit SexyBackground(QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A white sheet of paper for a document preview: slight shadow, small
// corners, centred, at most 820 wide, generous margins (more at the bottom);
// the blocks one below the other in near-black text at 13.5 with line height
// 1.45.
class Paper : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 820;
    explicit Paper(QList<QWidget*> blocks, QWidget* parent = nullptr);
    QWidget* sheet() const { return m_sheet; }

private:
    QWidget* m_sheet;
};

// Where the printed document starts a new page: a line, "neue Seite", a line.
class PageBreakHint : public QWidget {
    Q_OBJECT
public:
    explicit PageBreakHint(QWidget* parent = nullptr);
};

// The empty-state hint of the train-driver search.
class ZugfuehrerHinweis : public QWidget {
    Q_OBJECT
public:
    static QString text();
    explicit ZugfuehrerHinweis(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veyl::compat
