#include "components/veyl_confirm.h"

#include "components/veyl_field_hint.h"
#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl {

namespace {

QVBoxLayout* dialogColumn(QDialog* dialog, const QString& title)
{
    dialog->setWindowTitle(title);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    column->addWidget(VeylStyle::label(title, "headlineSmall", dialog));
    return column;
}

QHBoxLayout* buttonRow(QPushButton* cancel, QPushButton* confirm)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cancel);
    row->addSpacing(8);
    row->addWidget(confirm);
    return row;
}

QCoro::Task<bool> runDialog(QPointer<QDialog> dialog)
{
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

} // namespace

VeylConfirmDialog::VeylConfirmDialog(const QString& title, const QString& message, const QString& confirmLabel,
                                     const std::optional<QString>& cancelLabel, bool destructive, QWidget* parent)
    : QDialog(parent)
{
    auto* column = dialogColumn(this, title);
    auto* text = VeylStyle::label(message, "bodyMedium", this);
    text->setWordWrap(true);
    column->addWidget(text);
    m_cancel = VeylStyle::textButton(cancelLabel.value_or(VeylUiTexts::cancel()), this);
    m_cancel->setObjectName(QStringLiteral("veylConfirmNo"));
    m_confirm = VeylStyle::textButton(confirmLabel, this);
    m_confirm->setObjectName(QStringLiteral("veylConfirmYes"));
    VeylStyle::setDestructive(m_confirm, destructive);
    column->addLayout(buttonRow(m_cancel, m_confirm));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
}

bool VeylTypedConfirmDialog::matches(const QString& typed, const QString& expected)
{
    return !expected.isEmpty() && typed.trimmed() == expected;
}

VeylTypedConfirmDialog::VeylTypedConfirmDialog(const QString& title, const QString& message,
                                               const QString& confirmLabel, const QString& expectedWord,
                                               const QString& fieldLabel, const QString& fieldHint, bool destructive,
                                               QWidget* parent)
    : QDialog(parent), m_expected(expectedWord)
{
    auto* column = dialogColumn(this, title);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    auto* text = VeylStyle::label(message, "bodyMedium", content);
    text->setWordWrap(true);
    inner->addWidget(text);
    inner->addSpacing(16);
    inner->addWidget(VeylStyle::label(fieldLabel, "labelLarge", content));
    inner->addSpacing(4);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("veylConfirmTypedField"));
    m_field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    m_field->setAccessibleName(fieldLabel);
    VeylFieldHintScope::wrap(parent, this);
    inner->addWidget(VeylFieldHintWrap::withFieldHint(m_field, fieldHint, content));
    scroll->setWidget(content);
    column->addWidget(scroll);
    m_cancel = VeylStyle::textButton(VeylUiTexts::cancel(), this);
    m_cancel->setObjectName(QStringLiteral("veylConfirmNo"));
    m_confirm = VeylStyle::textButton(confirmLabel, this);
    m_confirm->setObjectName(QStringLiteral("veylConfirmYes"));
    m_confirm->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    VeylStyle::setDestructive(m_confirm, destructive);
    m_confirm->setEnabled(false);
    column->addLayout(buttonRow(m_cancel, m_confirm));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (matches(m_field->text(), m_expected))
            accept();
    });
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& typed) { m_confirm->setEnabled(matches(typed, m_expected)); });
    // Enter confirms only a matching input.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (matches(m_field->text(), m_expected))
            accept();
    });
    m_field->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<bool> veylConfirm(QWidget* parent, QString title, QString message, QString confirmLabel,
                              std::optional<QString> cancelLabel, bool destructive)
{
    return runDialog(new VeylConfirmDialog(title, message, confirmLabel, cancelLabel, destructive, parent));
}

QCoro::Task<bool> veylConfirmTyped(QWidget* parent, QString title, QString message, QString confirmLabel,
                                   QString expectedWord, QString fieldLabel, QString fieldHint, bool destructive)
{
    return runDialog(new VeylTypedConfirmDialog(title, message, confirmLabel, expectedWord, fieldLabel, fieldHint,
                                                destructive, parent));
}

} // namespace veyl
