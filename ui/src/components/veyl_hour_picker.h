#pragma once

#include <QDialog>
#include <QList>

#include <QCoroTask>

#include <optional>

class QPushButton;

namespace veyl {

// Twenty-four hour buttons 0..23 in rows of six; the current hour is filled
// and focused. A button closes the dialog with its hour; cancel with none.
class VeylHourPickerDialog : public QDialog {
    Q_OBJECT
public:
    VeylHourPickerDialog(const QString& title, std::optional<int> current, QWidget* parent = nullptr);
    std::optional<int> chosenHour() const { return m_chosen; }
    const QList<QPushButton*>& hourButtons() const { return m_buttons; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QList<QPushButton*> m_buttons;
    QPushButton* m_cancel;
    std::optional<int> m_chosen;
};

QCoro::Task<std::optional<int>> showVeylHourPicker(QWidget* parent, std::optional<int> current, QString title);

} // namespace veyl
