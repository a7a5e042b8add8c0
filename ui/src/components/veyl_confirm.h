#pragma once

#include <QDialog>
#include <QString>

#include <QCoroTask>

#include <optional>

class QLineEdit;
class QPushButton;

namespace veyl {

// A yes/no question. Cancel, Escape and closing count as no.
class VeylConfirmDialog : public QDialog {
    Q_OBJECT
public:
    VeylConfirmDialog(const QString& title, const QString& message, const QString& confirmLabel,
                      const std::optional<QString>& cancelLabel = std::nullopt, bool destructive = false,
                      QWidget* parent = nullptr);
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};

// A question confirmed only by typing an expected word exactly (surrounding
// spaces ignored, letter case counts). An empty expected word never matches.
class VeylTypedConfirmDialog : public QDialog {
    Q_OBJECT
public:
    VeylTypedConfirmDialog(const QString& title, const QString& message, const QString& confirmLabel,
                           const QString& expectedWord, const QString& fieldLabel, const QString& fieldHint,
                           bool destructive = true, QWidget* parent = nullptr);
    static bool matches(const QString& typed, const QString& expected);
    QLineEdit* field() const { return m_field; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QString m_expected;
    QLineEdit* m_field;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};

QCoro::Task<bool> veylConfirm(QWidget* parent, QString title, QString message, QString confirmLabel,
                              std::optional<QString> cancelLabel = std::nullopt, bool destructive = false);
QCoro::Task<bool> veylConfirmTyped(QWidget* parent, QString title, QString message, QString confirmLabel,
                                   QString expectedWord, QString fieldLabel, QString fieldHint,
                                   bool destructive = true);

} // namespace veyl
