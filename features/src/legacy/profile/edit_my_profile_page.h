#pragma once

#include "legacy/compat/ruduvuza.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace veyl::legacy::profile {

// The signed-in user's own account data: tenant and e-mail to read, display
// name and phone number to change. Contract and payroll data stay with the
// office, the federal state with the administrators; the page says so. Reads
// once when it is made and closes itself after a successful save; load and
// save failures stay on the page in red under the button.
class EditMyProfilePage : public QWidget {
    Q_OBJECT
public:
    explicit EditMyProfilePage(compat::Ruduvuza ruduvuza = {}, QWidget* parent = nullptr);
    ~EditMyProfilePage() override;

    bool isLoading() const { return m_loading; }
    std::optional<QString> errorMessage() const { return m_error; }
    std::optional<QString> stateCode() const { return m_state; }

    QLineEdit* tenantField() const { return m_tenant; }
    QLineEdit* emailField() const { return m_email; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* phoneField() const { return m_phone; }
    QLabel* nameError() const { return m_nameError; }
    QLabel* stateLabel() const { return m_stateLabel; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QPushButton* saveButton() const { return m_save; }

    // What the save button does.
    void save();

Q_SIGNALS:
    // Loading or saving ended (tests and the navigator's owner).
    void loadingChanged(bool loading);
    // The page asks to be closed where no navigator can close it.
    void closeRequested();

private:
    QCoro::Task<void> laden();
    QCoro::Task<void> saveProfileChanges();
    void setLoading(bool loading);
    void setError(std::optional<QString> message);
    void closePage();

    compat::Ruduvuza m_ruduvuza;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<QString> m_state;
    std::shared_ptr<bool> m_alive;

    QStackedWidget* m_stack;
    QLineEdit* m_tenant;
    QLineEdit* m_email;
    QLineEdit* m_name;
    QLineEdit* m_phone;
    QLabel* m_nameError;
    QLabel* m_stateLabel;
    QLabel* m_errorLabel;
    QPushButton* m_save;
};

} // namespace veyl::legacy::profile
