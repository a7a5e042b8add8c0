#include "sign_in_page.h"

#include "auth/login_email_memory.h"
#include "identity/identity.h"
#include "identity/sign_in_error.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "theme/veyl_color_scheme.h"
#include "components/veyl_banner.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl {

namespace {
// Where failures of the buttons' work are logged (refusals are shown on the page).
const QString kSignInWork = QStringLiteral("Anmeldung");
const QString kResetWork = QStringLiteral("Kennwort zurücksetzen");
} // namespace

class SignInPage::Private {
public:
    VeylSessionSource* source = nullptr;
    VeylLoginEmailMemory* memory = nullptr;
    QString title;

    bool busy = false;
    bool passwordHidden = true;
    bool remember = false;
    QString error;
    QString success;

    VeylIconView* symbol = nullptr;
    QAction* emailIcon = nullptr;
    QAction* passwordIcon = nullptr;
    QLabel* titleLabel = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* password = nullptr;
    QAction* togglePassword = nullptr;
    QCheckBox* rememberBox = nullptr;
    QLabel* rememberHint = nullptr;
    QWidget* errorBanner = nullptr;   // holds one VeylBanner while an error is shown
    QWidget* successBanner = nullptr; // the same for a success
    QString shownError;
    QString shownSuccess;
    QPushButton* signInButton = nullptr;
    VeylCircularProgress* busyIndicator = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* privacyButton = nullptr;
};

SignInPage::SignInPage(VeylSessionSource& source, VeylLoginEmailMemory& memory, const QString& title,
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

    d->symbol = new VeylIconView(QStringLiteral("train"), 48);
    d->symbol->setObjectName(QStringLiteral("symbol"));

    d->titleLabel = VeylStyle::label(title, "displaySmall");
    d->titleLabel->setObjectName(QStringLiteral("title"));
    d->titleLabel->setAlignment(Qt::AlignCenter);

    d->email = new QLineEdit;
    d->email->setObjectName(QStringLiteral("email"));
    d->email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    d->emailIcon = d->email->addAction(QIcon(), QLineEdit::LeadingPosition);

    d->password = new QLineEdit;
    d->password->setObjectName(QStringLiteral("password"));
    d->password->setEchoMode(QLineEdit::Password);
    d->password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    d->passwordIcon = d->password->addAction(QIcon(), QLineEdit::LeadingPosition);
    d->togglePassword = d->password->addAction(QIcon(), QLineEdit::TrailingPosition);
    d->togglePassword->setObjectName(QStringLiteral("togglePassword"));

    d->rememberBox = new QCheckBox;
    d->rememberBox->setObjectName(QStringLiteral("remember"));
    d->rememberHint = VeylStyle::label(QString(), "bodySmall");
    VeylStyle::setTone(d->rememberHint, "muted");
    d->rememberHint->setWordWrap(true);
    d->rememberHint->setObjectName(QStringLiteral("rememberHint"));

    for (QWidget** slot : {&d->errorBanner, &d->successBanner}) {
        *slot = new QWidget;
        auto* slotLayout = new QVBoxLayout(*slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
    }
    d->errorBanner->setObjectName(QStringLiteral("errorBanner"));
    d->successBanner->setObjectName(QStringLiteral("successBanner"));

    d->signInButton = VeylStyle::filledButton(QString());
    d->signInButton->setObjectName(QStringLiteral("signIn"));
    d->signInButton->setDefault(true);
    d->busyIndicator = new VeylCircularProgress(20, 2.5);
    d->busyIndicator->setObjectName(QStringLiteral("busy"));
    d->resetButton = VeylStyle::textButton(QString());
    d->resetButton->setObjectName(QStringLiteral("forgotPassword"));
    d->privacyButton = VeylStyle::textButton(QString());
    d->privacyButton->setObjectName(QStringLiteral("privacy"));

    layout->addWidget(d->symbol, 0, Qt::AlignHCenter);
    layout->addWidget(d->titleLabel);
    layout->addWidget(d->email);
    layout->addWidget(d->password);
    layout->addWidget(d->rememberBox);
    layout->addWidget(d->rememberHint);
    layout->addWidget(d->errorBanner);
    layout->addWidget(d->successBanner);
    layout->addWidget(d->signInButton);
    layout->addWidget(d->busyIndicator, 0, Qt::AlignHCenter);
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
    connect(d->password, &QLineEdit::returnPressed, this, [this] { detach(signIn(), this, kSignInWork); });
    connect(d->signInButton, &QPushButton::clicked, this, [this] { detach(signIn(), this, kSignInWork); });
    connect(d->resetButton, &QPushButton::clicked, this, [this] { detach(resetPassword(), this, kResetWork); });
    connect(d->privacyButton, &QPushButton::clicked, this, &SignInPage::privacyRequested);
    connect(d->togglePassword, &QAction::triggered, this, [this] {
        d->passwordHidden = !d->passwordHidden;
        render();
    });
    connect(d->rememberBox, &QCheckBox::toggled, this, &SignInPage::onRememberToggled);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &SignInPage::retranslate);
    veylOnThemeChange(this, [this] { render(); });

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

QString SignInPage::errorTextFor(const VeylSignInError& error)
{
    const VeylLocalizations& t = veylTexts();
    switch (error.code()) {
    case VeylSignInError::Code::invalidEmail: return t.signInErrorInvalidEmail();
    case VeylSignInError::Code::accountDisabled: return t.signInErrorDisabled();
    case VeylSignInError::Code::wrongCredentials: return t.signInErrorCredentials();
    case VeylSignInError::Code::tooManyAttempts: return t.signInErrorTooManyRequests();
    case VeylSignInError::Code::networkFailed: return t.signInErrorNetwork();
    case VeylSignInError::Code::operationNotAllowed:
    case VeylSignInError::Code::other: break;
    }
    return t.signInErrorGeneric(error.serviceCode());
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
    d->symbol->setColor(VeylContext::colors(this).primary);
    const QColor iconColour = VeylContext::veylColors(this).textMuted;
    d->emailIcon->setIcon(VeylIcons::icon(QStringLiteral("alternate_email"), iconColour, 20));
    d->passwordIcon->setIcon(VeylIcons::icon(QStringLiteral("lock"), iconColour, 20));
    d->togglePassword->setIcon(VeylIcons::icon(
        d->passwordHidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"), iconColour, 20));
    showBanner(d->errorBanner, d->shownError, d->error, int(VeylBannerLevel::critical), QString());
    showBanner(d->successBanner, d->shownSuccess, d->success, int(VeylBannerLevel::success), QStringLiteral("mark_email_read"));
    d->signInButton->setEnabled(!d->busy);
    d->signInButton->setVisible(!d->busy);
    d->busyIndicator->setVisible(d->busy);
    d->resetButton->setEnabled(!d->busy);
    d->rememberBox->setEnabled(!d->busy);
}

void SignInPage::showBanner(QWidget* slot, QString& shown, const QString& text, int level, const QString& icon)
{
    slot->setVisible(!text.isEmpty());
    if (text == shown)
        return;
    shown = text;
    for (QWidget* old : slot->findChildren<VeylBanner*>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    if (text.isEmpty())
        return;
    VeylBanner::Options options;
    options.icon = icon;
    slot->layout()->addWidget(new VeylBanner(VeylBannerLevel(level), text, options));
}

void SignInPage::loadRememberedEmail()
{
    const std::optional<QString> address = d->memory->load();
    if (!address)
        return;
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
    } catch (const VeylSignInError& e) {
        if (self)
            d->error = errorTextFor(e);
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
    VeylSessionSource* source = d->source;
    VeylLoginEmailMemory* memory = d->memory;
    co_await source->signIn(email, password);
    if (remember)
        memory->remember(email);
    else
        memory->forget();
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
    VeylSessionSource* source = d->source;
    // Without a mail channel the service refuses every reset alike; the page
    // then says who resets passwords here, and never that a message is on
    // its way. Nothing in it depends on whether the address has an account.
    bool noMailChannel = false;
    try {
        co_await source->sendPasswordReset(address);
    } catch (const VeylSignInError& e) {
        if (e.code() != VeylSignInError::Code::operationNotAllowed)
            throw;
        noMailChannel = true;
    }
    if (!self)
        co_return;
    if (noMailChannel)
        d->error = veylTexts().signInResetAskAdministrator();
    else
        d->success = veylTexts().signInResetSent(address);
}

} // namespace veyl
