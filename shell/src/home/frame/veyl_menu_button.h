#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace veyl {

class VeylShellScope;

// The leading control of a feature page's app bar. On a page pushed over
// another it is the back button; below a home frame that has a menu to open
// it is the menu button; otherwise (no scope, or the menu is docked) it takes
// no space. It follows the scope and its place as they change.
class VeylMenuButton : public QWidget {
    Q_OBJECT
public:
    enum class Mode { none, back, menu };

    explicit VeylMenuButton(QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // The button shown (back or menu); null while the control takes no space.
    QAbstractButton* button() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The tooltip of the menu button.
    static QString openMenuTooltip();
    static QString backTooltip();

protected:
    bool event(QEvent* event) override;

private:
    void refresh();
    void retranslate();
    void activate();

    Mode m_mode = Mode::none;
    QPointer<VeylShellScope> m_scope;
    class VeylIconButton* m_back;
    class VeylIconButton* m_menu;
};

} // namespace veyl
