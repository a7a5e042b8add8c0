#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace veyl {
class VeylInputFrame;
struct VeylTextEditValue;
} // namespace veyl

namespace veyl::roster_day {

// Six-digit locomotive numbers in pairs ("12 34 56").
namespace SixDigitLocoFormatter {
// The value after an edit: the new text's digits grouped in pairs with the
// cursor at the end; the old value unchanged when more than six digits
// would remain.
VeylTextEditValue formatEditUpdate(const VeylTextEditValue& oldValue, const VeylTextEditValue& newValue);
// The display form of a stored number: its first six digits in pairs.
QString format(const QString& stored);
} // namespace SixDigitLocoFormatter

// The field of a locomotive number. It shows the owner's value in pairs and
// reports every edit; a value coming back from the owner replaces the text
// only when it names another number, so typing is never disturbed.
class LocoNumberField : public QWidget {
    Q_OBJECT
public:
    LocoNumberField(const QString& value, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    // The owner's value after a rebuild.
    void setValue(const QString& value);
    QString value() const { return m_value; }
    QLineEdit* lineEdit() const { return m_edit; }
    QWidget* clearButton() const;

private:
    QString m_value;
    std::function<void(const QString&)> m_onChanged;
    QLineEdit* m_edit;
    VeylInputFrame* m_frame;
};

struct DienstplanInputFieldOptions {
    bool digitsOnly = false;
    int maxLength = 0; // 0: no limit
    QString hint;
    bool bold = false;
};

// The general text field of the roster's cards. A value coming back from
// the owner replaces the text only when it differs from the text beyond
// leading and trailing blanks.
class DienstplanInputField : public QWidget {
    Q_OBJECT
public:
    DienstplanInputField(const QString& value, const QString& label, std::function<void(const QString&)> onChanged,
                         DienstplanInputFieldOptions options = {}, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const { return m_value; }
    QLineEdit* lineEdit() const { return m_edit; }
    // The clear icon, shown while the text is not empty.
    QWidget* clearButton() const;

private:
    QString m_value;
    std::function<void(const QString&)> m_onChanged;
    QLineEdit* m_edit;
    VeylInputFrame* m_frame;
};

// Whether the tenant released the customer confirmation; asked once per button.
using ConfirmationReleaseCheck = std::function<QCoro::Task<bool>()>;

// The customer-confirmation button of a shift card: "Vom Kunden bestätigen
// lassen", shown once the release answer is yes; while it is pending or no,
// the place stays empty. The card hands it new inputs on every rebuild; the
// answer is not asked again.
class KundenbestaetigungKnopf : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QDate date;
        int shift = 0;
        QString employeeName;
        bool operator==(const Inputs&) const = default;
    };
    KundenbestaetigungKnopf(Inputs inputs, ConfirmationReleaseCheck isReleased,
                            std::function<void(QWidget* context, const Inputs&)> onPressed, QWidget* parent = nullptr);

    void setInputs(Inputs inputs) { m_inputs = std::move(inputs); }
    const Inputs& inputs() const { return m_inputs; }
    // None while the answer is pending.
    std::optional<bool> released() const { return m_released; }
    QPushButton* button() const { return m_button; }

private:
    QCoro::Task<void> askOnce(ConfirmationReleaseCheck isReleased);

    Inputs m_inputs;
    std::function<void(QWidget*, const Inputs&)> m_onPressed;
    std::optional<bool> m_released;
    QPushButton* m_button;
};

} // namespace veyl::roster_day
