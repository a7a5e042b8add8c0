#include "components/veyl_hour_picker.h"

#include "components/veyl_form_fields.h"
#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"
#include "tokens/veyl_typography.h"

#include <QCoroSignal>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl {

VeylHourPickerDialog::VeylHourPickerDialog(const QString& title, std::optional<int> current, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    column->addWidget(VeylStyle::label(title, "headlineSmall", this));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // 432 wide content holds six 64-wide buttons with 8 between them.
    const int perRow = (432 + 8) / (64 + 8);
    const QFont figures = VeylTypography::numeric(14).toFont();
    QPushButton* focusTarget = nullptr;
    for (int hour = 0; hour < 24; ++hour) {
        const bool isCurrent = current && *current == hour;
        auto* b = isCurrent ? VeylStyle::filledButton(veylHourLabel(hour), this)
                            : VeylStyle::outlinedButton(veylHourLabel(hour), this);
        b->setProperty("veylHour", hour);
        b->setFixedWidth(64);
        b->setMinimumHeight(48);
        b->setStyleSheet(QStringLiteral("padding: 0px 4px; min-height: 48px;"));
        b->setFont(figures);
        grid->addWidget(b, hour / perRow, hour % perRow);
        connect(b, &QPushButton::clicked, this, [this, hour] {
            m_chosen = hour;
            accept();
        });
        m_buttons.append(b);
        if (isCurrent)
            focusTarget = b;
    }
    column->addLayout(grid);
    m_cancel = VeylStyle::textButton(VeylUiTexts::cancel(), this);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(m_cancel);
    column->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (focusTarget) {
        focusTarget->setDefault(false);
        setFocusProxy(focusTarget);
        focusTarget->setFocus();
    }
}

QCoro::Task<std::optional<int>> showVeylHourPicker(QWidget* parent, std::optional<int> current, QString title)
{
    QPointer<VeylHourPickerDialog> dialog = new VeylHourPickerDialog(title, current, parent);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<int> chosen;
    if (dialog) {
        chosen = dialog->chosenHour();
        dialog->deleteLater();
    }
    co_return chosen;
}

} // namespace veyl
