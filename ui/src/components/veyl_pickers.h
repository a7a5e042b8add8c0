#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>
#include <QTime>

#include <QCoroTask>

#include <optional>

class QCalendarWidget;
class QLabel;
class QSpinBox;
class QPushButton;

namespace veyl {

// The date picker: a month calendar limited to a range, the chosen date as a
// headline, cancel and confirm.
class VeylDatePickerDialog : public QDialog {
    Q_OBJECT
public:
    VeylDatePickerDialog(QDate initial, QDate first, QDate last, QWidget* parent = nullptr);
    QDate selectedDate() const;
    void setSelectedDate(QDate date);
    QCalendarWidget* calendar() const { return m_calendar; }
    QPushButton* confirmButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void refreshHeadline();
    QCalendarWidget* m_calendar;
    QLabel* m_headline;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// The time picker, always in 24-hour form: hour and minute as large figures
// that the keyboard, the wheel and the arrows change.
class VeylTimePickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit VeylTimePickerDialog(QTime initial, QWidget* parent = nullptr);
    QTime selectedTime() const;
    void setSelectedTime(QTime time);
    QSpinBox* hourBox() const { return m_hour; }
    QSpinBox* minuteBox() const { return m_minute; }
    QPushButton* confirmButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QSpinBox* m_hour;
    QSpinBox* m_minute;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// Open a picker and complete with the choice, or nothing when it was cancelled.
// The calendar speaks the catalogue's language unless a locale is given.
QCoro::Task<std::optional<QDate>> showVeylDatePicker(QWidget* parent, QDate initial, QDate first, QDate last,
                                                     std::optional<QLocale> locale = std::nullopt);
QCoro::Task<std::optional<QTime>> showVeylTimePicker(QWidget* parent, QTime initial);

} // namespace veyl
