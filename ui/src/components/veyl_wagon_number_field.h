#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace veyl {

// Text and selection of an input; the cursor is the end of the selection.
struct VeylTextEditValue {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;
    friend bool operator==(const VeylTextEditValue&, const VeylTextEditValue&) = default;
};

// Keeps a wagon number in the grouped form NN NN NNNN NNN-C while it is typed:
// places the cursor after the digit it followed, turns the deletion of a
// separator into the deletion of the neighbouring digit, and refuses a 12th
// typed digit. Stateless.
struct VeylWagonNumberFormatter {
    static VeylTextEditValue formatEditUpdate(const VeylTextEditValue& oldValue, const VeylTextEditValue& newValue);
};

struct VeylWagonNumberFieldOptions {
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    bool showCheckDigit = true;
    bool submitWhenComplete = false;
    bool useFormatter = true;
    std::optional<QColor> badgeColor;
    std::optional<QColor> badgeTextColor;
};

// A wagon number input: the formatter above, the computed check digit as a
// badge at the right end, and optionally the number handed over the moment it
// is complete (the shown check digit is then stripped back into the badge).
// Text set from code does not pass through the formatter.
class VeylWagonNumberField : public QLineEdit {
    Q_OBJECT
public:
    using Options = VeylWagonNumberFieldOptions;

    explicit VeylWagonNumberField(Options options = {}, QWidget* parent = nullptr);

    // Empty with fewer than 11 digits; else the check digit of the first 11, or "?".
    static QString checkDigitFor(const QString& text);
    // "NN NN NNNN NNN" for a text of exactly 11 characters; any other text unchanged.
    static QString groupEleven(const QString& text);

    QString checkDigit() const { return m_checkDigit; }
    QLabel* badge() const { return m_badge; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VeylTextEditValue current() const;
    void userEdited();
    void textChangedFromAnywhere();
    void placeBadge();
    void refreshBadge();
    template <typename Base>
    void runUserEdit(Base&& base);

    Options m_options;
    QString m_checkDigit;
    QLabel* m_badge;
    std::optional<VeylTextEditValue> m_before;
    bool m_editing = false;
    bool m_formatting = false;
};

} // namespace veyl
