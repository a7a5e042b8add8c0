#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QHBoxLayout;

namespace veyl {

// The decoration around an input: its label above (or resting inside the empty
// field), the control with optional leading and trailing parts, and a help or
// error line below. Colours and fonts follow the theme's input settings.
class VeylInputFrame : public QWidget {
    Q_OBJECT
public:
    enum class LabelMode { floatsWhenFilled, alwaysAbove };

    VeylInputFrame(const QString& label, QWidget* control, QWidget* parent = nullptr);

    void setLabelMode(LabelMode mode);
    // Tells the frame whether the control is empty (the label rests inside then).
    void setEmpty(bool empty);
    void setHelpText(const std::optional<QString>& help);
    void setError(const std::optional<QString>& error);
    void addTrailing(QWidget* widget);

    QString labelText() const;
    // The label is shown above the control (not resting inside it).
    bool labelFloats() const;
    QLabel* labelWidget() const { return m_label; }
    QLabel* helpWidget() const { return m_help; }
    QLabel* errorWidget() const { return m_error; }
    QWidget* control() const { return m_control; }
    QHBoxLayout* controlRow() const { return m_row; }

signals:
    // The text the control should show while its label rests inside it (empty otherwise).
    void placeholderChanged(const QString& placeholder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void refreshTrailingSpace();
    QString m_labelText;
    QWidget* m_control;
    QLabel* m_label;
    QLabel* m_help;
    QLabel* m_error;
    QHBoxLayout* m_row;
    LabelMode m_mode = LabelMode::floatsWhenFilled;
    bool m_empty = true;
    bool m_hasError = false;
};

} // namespace veyl
