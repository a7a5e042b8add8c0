#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QTimer;

namespace veyl {

// Switches the field and option hints of a subtree on or off. A widget
// without a scope above it, or a scope set to none, counts as on.
struct VeylFieldHintScope {
    static void set(QWidget* root, std::optional<bool> enabled);
    static bool enabledOf(const QWidget* widget);
    // Gives a dialog or menu opened from `context` the same setting.
    static void wrap(const QWidget* context, QWidget* child);
};

// The help text of one field as a tooltip: after the pointer rests 500 ms on
// the field, or at once when the user reaches the field with the keyboard.
// Only one keyboard-opened field hint is shown at a time.
class VeylFieldHint : public QWidget {
    Q_OBJECT
public:
    VeylFieldHint(QWidget* field, const QString& helpText, QWidget* parent = nullptr);
    ~VeylFieldHint() override;

    QWidget* field() const { return m_field; }
    QString helpText() const { return m_text; }
    // False when the text is blank: the field is then shown alone, unwatched.
    bool isActive() const { return m_active; }
    // The hint whose tooltip the keyboard opened, if any.
    static VeylFieldHint* current();
    // Shows the tooltip now (what the keyboard and the hover timer do).
    void showHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_field;
    QString m_text;
    bool m_active;
    QTimer* m_hover;
};

struct VeylFieldHintWrap {
    static VeylFieldHint* withFieldHint(QWidget* field, const QString& helpText, QWidget* parent = nullptr);
};

// Help texts for the entries of a drop-down list. The entries of the opened
// list carry the tooltip; the value shown in the closed box carries none.
// Reaching an entry with Tab or the arrow keys shows its hint at once, one at a time.
class VeylOptionHints : public QObject {
    Q_OBJECT
public:
    explicit VeylOptionHints(QComboBox* box);
    void setHint(int index, const QString& helpText);
    QString hintAt(int index) const;
    static VeylOptionHints* current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyboardReached(int row);
    QComboBox* m_box;
    bool m_keyboard = false;
};

struct VeylOptionHintText {
    // The text when it is not blank and hints are on for the widget; else none.
    static std::optional<QString> optionHint(const QWidget* context, const QString& text);
};

} // namespace veyl
