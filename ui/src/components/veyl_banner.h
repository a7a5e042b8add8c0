#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QHBoxLayout;

namespace veyl {

class VeylLocalizations;
class VeylIconView;
class VeylIconButton;
struct VeylColors;
struct VeylColorRole;

enum class VeylBannerLevel { info, success, warning, critical };

struct VeylBannerLevels {
    static QString labelIn(VeylBannerLevel level, const VeylLocalizations& catalogue);
    static QString defaultIcon(VeylBannerLevel level);
    static const VeylColorRole& role(VeylBannerLevel level, const VeylColors& colors);
};

// A message on a tinted background in one of four levels, with an optional
// action control and an optional close button.
class VeylBanner : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString icon;                    // replaces the level's symbol
        QWidget* action = nullptr;       // taken over by the banner
        std::function<void()> onDismiss; // shows the close button when set
        bool dense = false;
    };

    VeylBanner(VeylBannerLevel level, const QString& message, QWidget* parent = nullptr);
    VeylBanner(VeylBannerLevel level, const QString& message, Options options, QWidget* parent = nullptr);

    VeylBannerLevel level() const { return m_level; }
    QString message() const;
    bool isDense() const { return m_options.dense; }
    QString iconName() const;
    QWidget* actionWidget() const { return m_options.action; }
    VeylIconButton* closeButton() const { return m_close; }
    QHBoxLayout* rowLayout() const { return m_row; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    VeylBannerLevel m_level;
    Options m_options;
    VeylIconView* m_icon = nullptr;
    QLabel* m_message = nullptr;
    VeylIconButton* m_close = nullptr;
    QHBoxLayout* m_row = nullptr;
};

} // namespace veyl
