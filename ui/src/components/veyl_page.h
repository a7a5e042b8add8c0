#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace veyl {

class VeylWindowWatcher;

// Limits its child to a maximum width, centred at the top; an infinite width
// leaves the child as it is.
class VeylContentFrame : public QWidget {
    Q_OBJECT
public:
    VeylContentFrame(QWidget* child, double maxWidth, QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }
    double maxWidth() const { return m_maxWidth; }

private:
    QWidget* m_child;
    double m_maxWidth;
};

// Title (a heading for screen readers), optional control at the end, optional subtitle.
class VeylPageHeader : public QWidget {
    Q_OBJECT
public:
    VeylPageHeader(const QString& title, const std::optional<QString>& subtitle = std::nullopt,
                   QWidget* headerAction = nullptr, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QWidget* headerAction() const { return m_action; }
    // "headlineSmall" in compact windows, "displaySmall" in wider ones.
    QString titleStyle() const;

private:
    void refresh();
    QLabel* m_title;
    QLabel* m_subtitle = nullptr;
    QWidget* m_action;
    VeylWindowWatcher* m_watcher;
};

struct VeylPageFailure {
    QString message;
    std::function<void()> retry;
};

// The frame of the newer list and detail pages: header, banners, and a body
// that gives way to a waiting view while loading and to a failure view with
// a retry button when loading failed.
class VeylPage : public QWidget {
    Q_OBJECT
public:
    static constexpr double unlimited = std::numeric_limits<double>::infinity();

    struct Config {
        QString title;
        std::optional<QString> subtitle;
        QWidget* headerAction = nullptr;
        QList<QWidget*> banners;
        double maxWidth = unlimited;
        bool scrollable = true;
        bool loading = false;
        std::optional<VeylPageFailure> failure;
        QWidget* body = nullptr;
    };

    explicit VeylPage(Config config, QWidget* parent = nullptr);

    void setLoading(bool loading);
    void setFailure(std::optional<VeylPageFailure> failure);
    void setBanners(QList<QWidget*> banners);
    void setBody(QWidget* body);

    enum class Content { body, waiting, failure };
    Content content() const;
    bool isScrolling() const { return m_scroll != nullptr; }
    VeylPageHeader* header() const { return m_header; }
    QWidget* body() const { return m_config.body; }
    QWidget* contentWidget() const { return m_content; }
    VeylContentFrame* frame() const { return m_frame; }
    QVBoxLayout* columnLayout() const { return m_column; }

private:
    void rebuild();
    void applyPadding();
    Config m_config;
    VeylPageHeader* m_header = nullptr;
    QPointer<QWidget> m_content;
    QWidget* m_inner = nullptr;
    VeylContentFrame* m_frame = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    VeylWindowWatcher* m_watcher;
};

} // namespace veyl
