#pragma once

#include <QCoroTask>
#include <QWidget>

#include <memory>

namespace veyl {

class VeylLoginEmailMemory;
class VeylSessionSource;
class VeylSignInError;

// The screen of a person who is not signed in: e-mail and password, an
// optional memory of the address on this device, password reset and the
// privacy information. A successful sign-in needs no navigation: the session
// source reports the account and the sign-in gate replaces this page.
class SignInPage : public QWidget {
    Q_OBJECT
public:
    SignInPage(VeylSessionSource& source, VeylLoginEmailMemory& memory, const QString& title,
               QWidget* parent = nullptr);
    ~SignInPage() override;

    bool isBusy() const;
    QString errorText() const;
    QString successText() const;

    // The error text for a refusal of the sign-in service.
    static QString errorTextFor(const VeylSignInError& error);

    // What the buttons start; a refusal becomes the error text, any other
    // failure reaches the caller.
    [[nodiscard]] QCoro::Task<void> signIn();
    [[nodiscard]] QCoro::Task<void> resetPassword();

Q_SIGNALS:
    // Asks the application to show the privacy information.
    void privacyRequested();

private:
    void retranslate();
    void render();
    // Shows one banner of the level in the slot while the text is not empty.
    void showBanner(QWidget* slot, QString& shown, const QString& text, int level, const QString& icon);
    void loadRememberedEmail();
    // Runs one request with the page busy; refusals become the error text.
    QCoro::Task<void> runBusy(QCoro::Task<void> (SignInPage::*work)());
    QCoro::Task<void> requestSignIn();
    QCoro::Task<void> requestReset();
    void onRememberToggled(bool checked);

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl
