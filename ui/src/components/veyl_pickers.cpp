#include "components/veyl_pickers.h"

#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"

#include "veyl_localizations.h"

#include <QCalendarWidget>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace veyl {

namespace {

QHBoxLayout* actionRow(QPushButton* cancel, QPushButton* ok)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cancel);
    row->addSpacing(8);
    row->addWidget(ok);
    return row;
}

QString okText()
{
    return QStringLiteral("OK");
}

// Two digits always: 07, not 7.
class TwoDigitSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
};

} // namespace

VeylDatePickerDialog::VeylDatePickerDialog(QDate initial, QDate first, QDate last, QWidget* parent)
    : QDialog(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);
    m_headline = VeylStyle::label(QString(), "headlineSmall", this);
    column->addWidget(m_headline);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setLocale(QLocale(veylTexts().localeCode()));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    if (first.isValid())
        m_calendar->setMinimumDate(first);
    if (last.isValid())
        m_calendar->setMaximumDate(last);
    m_calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    column->addWidget(m_calendar);
    m_cancel = VeylStyle::textButton(VeylUiTexts::cancel(), this);
    m_ok = VeylStyle::textButton(okText(), this);
    column->addLayout(actionRow(m_cancel, m_ok));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { refreshHeadline(); });
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    refreshHeadline();
}

QDate VeylDatePickerDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

void VeylDatePickerDialog::setSelectedDate(QDate date)
{
    m_calendar->setSelectedDate(date);
}

void VeylDatePickerDialog::refreshHeadline()
{
    m_headline->setText(QLocale(veylTexts().localeCode()).toString(selectedDate(), QLocale::LongFormat));
}

VeylTimePickerDialog::VeylTimePickerDialog(QTime initial, QWidget* parent) : QDialog(parent)
{
    const QTime start = initial.isValid() ? initial : QTime::currentTime();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    auto* row = new QHBoxLayout;
    auto makeBox = [this](int max, int value) {
        auto* box = new TwoDigitSpinBox(this);
        box->setRange(0, max);
        box->setWrapping(true);
        box->setValue(value);
        box->setAlignment(Qt::AlignCenter);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setProperty("veylVariant", QStringLiteral("timeDial"));
        box->setMinimumSize(96, 72);
        box->setDisplayIntegerBase(10);
        return box;
    };
    m_hour = makeBox(23, start.hour());
    m_minute = makeBox(59, start.minute());
    row->addStretch(1);
    row->addWidget(m_hour);
    row->addWidget(VeylStyle::label(QStringLiteral(":"), "displayMedium", this));
    row->addWidget(m_minute);
    row->addStretch(1);
    column->addLayout(row);
    m_cancel = VeylStyle::textButton(VeylUiTexts::cancel(), this);
    m_ok = VeylStyle::textButton(okText(), this);
    column->addLayout(actionRow(m_cancel, m_ok));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QTime VeylTimePickerDialog::selectedTime() const
{
    return QTime(m_hour->value(), m_minute->value());
}

void VeylTimePickerDialog::setSelectedTime(QTime time)
{
    m_hour->setValue(time.hour());
    m_minute->setValue(time.minute());
}

QCoro::Task<std::optional<QDate>> showVeylDatePicker(QWidget* parent, QDate initial, QDate first, QDate last,
                                                     std::optional<QLocale> locale)
{
    QPointer<VeylDatePickerDialog> dialog = new VeylDatePickerDialog(initial, first, last, parent);
    if (locale)
        dialog->calendar()->setLocale(*locale);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QDate> picked;
    if (dialog && result == QDialog::Accepted)
        picked = dialog->selectedDate();
    if (dialog)
        dialog->deleteLater();
    co_return picked;
}

QCoro::Task<std::optional<QTime>> showVeylTimePicker(QWidget* parent, QTime initial)
{
    QPointer<VeylTimePickerDialog> dialog = new VeylTimePickerDialog(initial, parent);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QTime> picked;
    if (dialog && result == QDialog::Accepted)
        picked = dialog->selectedTime();
    if (dialog)
        dialog->deleteLater();
    co_return picked;
}

} // namespace veyl
