#include "sign_in_page.h"

#include "auth/login_email_memory.h"
#include "firebase_session.h"
#include "identity/auth_error.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl {

class SignInPage::Private {
public:
    FirebaseSessionSource* source = nullptr;
    VeylLoginEmailMemory* memory = nullptr;
    QString title;

    bool busy = false;
    bool passwordHidden = true;
    bool remember = false;
    QString error;
    QString success;

    QLabel* symbol = nullptr;
    QLabel* titleLabel = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* password = nullptr;
    QAction* togglePassword = nullptr;
    QCheckBox* rememberBox = nullptr;
    QLabel* rememberHint = nullptr;
    QLabel* errorBanner = nullptr;
    QLabel* successBanner = nullptr;
    QPushButton* signInButton = nullptr;
    QProgressBar* busyIndicator = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* privacyButton = nullptr;
};

SignInPage::SignInPage(FirebaseSessionSource& source, VeylLoginEmailMemory& memory, const QString& title,
                       QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("SignInPage"));
    d->source = &source;
    d->memory = &memory;
    d->title = title;

    auto* column = new QWidget;
    column->setMaximumWidth(420);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(16);

    d->symbol = new QLabel;
    d->symbol->setAlignment(Qt::AlignCenter);
    const char32_t train = 0x1F686;
    d->symbol->setText(QString::fromUcs4(&train, 1));
    QFont symbolFont = d->symbol->font();
    symbolFont.setPixelSize(48);
    d->symbol->setFont(symbolFont);
    d->symbol->setForegroundRole(QPalette::Highlight);

    d->titleLabel = new QLabel(title);
    d->titleLabel->setObjectName(QStringLiteral("title"));
    d->titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = d->titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    d->titleLabel->setFont(titleFont);

    d->email = new QLineEdit;
    d->email->setObjectName(QStringLiteral("email"));
    d->email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    d->email->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QLineEdit::LeadingPosition);

    d->password = new QLineEdit;
    d->password->setObjectName(QStringLiteral("password"));
    d->password->setEchoMode(QLineEdit::Password);
    d->password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    d->togglePassword = d->password->addAction(style()->standardIcon(QStyle::SP_DialogYesButton),
                                               QLineEdit::TrailingPosition);
    d->togglePassword->setObjectName(QStringLiteral("togglePassword"));

    d->rememberBox = new QCheckBox;
    d->rememberBox->setObjectName(QStringLiteral("remember"));
    d->rememberHint = new QLabel;
    d->rememberHint->setWordWrap(true);
    d->rememberHint->setObjectName(QStringLiteral("rememberHint"));
    QFont hintFont = d->rememberHint->font();
    hintFont.setPointSizeF(hintFont.pointSizeF() * 0.9);
    d->rememberHint->setFont(hintFont);

    d->errorBanner = new QLabel;
    d->errorBanner->setObjectName(QStringLiteral("errorBanner"));
    d->errorBanner->setWordWrap(true);
    d->errorBanner->setStyleSheet(QStringLiteral("QLabel { background: #fde7e9; color: #8c1d18; border: 1px solid #b3261e; border-radius: 8px; padding: 10px; }"));
    d->successBanner = new QLabel;
    d->successBanner->setObjectName(QStringLiteral("successBanner"));
    d->successBanner->setWordWrap(true);
    d->successBanner->setStyleSheet(QStringLiteral("QLabel { background: #e4f4e6; color: #1b5e20; border: 1px solid #2e7d32; border-radius: 8px; padding: 10px; }"));

    d->signInButton = new QPushButton;
    d->signInButton->setObjectName(QStringLiteral("signIn"));
    d->signInButton->setDefault(true);
    d->busyIndicator = new QProgressBar;
    d->busyIndicator->setObjectName(QStringLiteral("busy"));
    d->busyIndicator->setRange(0, 0);
    d->busyIndicator->setTextVisible(false);
    d->busyIndicator->setMaximumHeight(6);
    d->resetButton = new QPushButton;
    d->resetButton->setObjectName(QStringLiteral("forgotPassword"));
    d->resetButton->setFlat(true);
    d->privacyButton = new QPushButton;
    d->privacyButton->setObjectName(QStringLiteral("privacy"));
    d->privacyButton->setFlat(true);

    layout->addWidget(d->symbol);
    layout->addWidget(d->titleLabel);
    layout->addWidget(d->email);
    layout->addWidget(d->password);
    layout->addWidget(d->rememberBox);
    layout->addWidget(d->rememberHint);
    layout->addWidget(d->errorBanner);
    layout->addWidget(d->successBanner);
    layout->addWidget(d->signInButton);
    layout->addWidget(d->busyIndicator);
    layout->addWidget(d->resetButton);
    layout->addWidget(d->privacyButton);

    auto* centre = new QWidget;
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->addStretch();
    centreLayout->addWidget(column, 1);
    centreLayout->addStretch();
    auto* outer = new QVBoxLayout;
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addStretch();
    innerLayout->addWidget(centre);
    innerLayout->addStretch();
    scroll->setWidget(inner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setLayout(outer);

    connect(d->email, &QLineEdit::returnPressed, this, [this] { d->password->setFocus(); });
    connect(d->password, &QLineEdit::returnPressed, this, [this] { signIn(); });
    connect(d->signInButton, &QPushButton::clicked, this, [this] { signIn(); });
    connect(d->resetButton, &QPushButton::clicked, this, [this] { resetPassword(); });
    connect(d->privacyButton, &QPushButton::clicked, this, &SignInPage::privacyRequested);
    connect(d->togglePassword, &QAction::triggered, this, [this] {
        d->passwordHidden = !d->passwordHidden;
        render();
    });
    connect(d->rememberBox, &QCheckBox::toggled, this, &SignInPage::onRememberToggled);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &SignInPage::retranslate);

    retranslate();
    // Once the page is on screen: focus the address, then look for a
    // remembered one (which moves the focus on to the password).
    QTimer::singleShot(0, this, [this] {
        d->email->setFocus();
        loadRememberedEmail();
    });
}

SignInPage::~SignInPage() = default;

bool SignInPage::isBusy() const { return d->busy; }
QString SignInPage::errorText() const { return d->error; }
QString SignInPage::successText() const { return d->success; }

QString SignInPage::errorTextForCode(const QString& code)
{
    const VeylLocalizations& t = veylTexts();
    if (code == u"invalid-email")
        return t.signInErrorInvalidEmail();
    if (code == u"user-disabled")
        return t.signInErrorDisabled();
    if (code == u"invalid-credential" || code == u"wrong-password" || code == u"user-not-found")
        return t.signInErrorCredentials();
    if (code == u"too-many-requests")
        return t.signInErrorTooManyRequests();
    if (code == u"network-request-failed")
        return t.signInErrorNetwork();
    return t.signInErrorGeneric(code);
}

void SignInPage::retranslate()
{
    const VeylLocalizations& t = veylTexts();
    d->email->setPlaceholderText(t.emailAddress());
    d->email->setAccessibleName(t.emailAddress());
    d->password->setPlaceholderText(t.password());
    d->password->setAccessibleName(t.password());
    d->rememberBox->setText(t.signInRememberEmail());
    d->rememberHint->setText(t.hintSignInRememberEmail());
    d->signInButton->setText(t.signIn());
    d->resetButton->setText(t.forgotPassword());
    d->privacyButton->setText(t.privacyTitle());
    render();
}

void SignInPage::render()
{
    const VeylLocalizations& t = veylTexts();
    d->password->setEchoMode(d->passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    d->togglePassword->setToolTip(d->passwordHidden ? t.passwordShow() : t.passwordHide());
    d->togglePassword->setIcon(style()->standardIcon(d->passwordHidden ? QStyle::SP_DialogYesButton
                                                                       : QStyle::SP_DialogNoButton));
    d->errorBanner->setText(d->error);
    d->errorBanner->setVisible(!d->error.isEmpty());
    d->successBanner->setText(d->success);
    d->successBanner->setVisible(!d->success.isEmpty());
    d->signInButton->setEnabled(!d->busy);
    d->signInButton->setVisible(!d->busy);
    d->busyIndicator->setVisible(d->busy);
    d->resetButton->setEnabled(!d->busy);
    d->rememberBox->setEnabled(!d->busy);
}

QCoro::Task<void> SignInPage::loadRememberedEmail()
{
    QPointer<SignInPage> self(this);
    VeylLoginEmailMemory* memory = d->memory;
    const std::optional<QString> address = co_await memory->load();
    if (!self || !address)
        co_return;
    if (d->email->text().isEmpty())
        d->email->setText(*address);
    d->rememberBox->setChecked(true);
    d->password->setFocus();
}

void SignInPage::onRememberToggled(bool checked)
{
    d->remember = checked;
    if (!checked)
        d->memory->forget();
}

QCoro::Task<void> SignInPage::runBusy(QCoro::Task<void> (SignInPage::*work)())
{
    QPointer<SignInPage> self(this);
    d->busy = true;
    d->error.clear();
    d->success.clear();
    render();
    std::exception_ptr other;
    try {
        co_await (this->*work)();
    } catch (const identity::AuthError& e) {
        if (self)
            d->error = errorTextForCode(e.code());
    } catch (...) {
        other = std::current_exception();
    }
    if (self) {
        d->busy = false;
        render();
    }
    // Failures other than refusals of the sign-in service are not ours to show.
    if (other)
        std::rethrow_exception(other);
}

QCoro::Task<void> SignInPage::signIn()
{
    if (d->busy)
        co_return;
    co_await runBusy(&SignInPage::requestSignIn);
}

QCoro::Task<void> SignInPage::requestSignIn()
{
    const QString email = d->email->text();
    const QString password = d->password->text();
    const bool remember = d->remember;
    FirebaseSessionSource* source = d->source;
    VeylLoginEmailMemory* memory = d->memory;
    co_await source->signIn(email, password);
    if (remember)
        co_await memory->remember(email);
    else
        co_await memory->forget();
}

QCoro::Task<void> SignInPage::resetPassword()
{
    if (d->busy)
        co_return;
    if (d->email->text().trimmed().isEmpty()) {
        d->error = veylTexts().signInResetNeedsEmail();
        d->success.clear();
        render();
        co_return;
    }
    co_await runBusy(&SignInPage::requestReset);
}

QCoro::Task<void> SignInPage::requestReset()
{
    QPointer<SignInPage> self(this);
    const QString address = d->email->text().trimmed();
    FirebaseSessionSource* source = d->source;
    co_await source->sendPasswordReset(address);
    if (self)
        d->success = veylTexts().signInResetSent(address);
}

} // namespace veyl
