#include "device_unlock_gate.h"

#include "auth/device_unlock_controller.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_navigator_key.h"
#include "home/shell_account.h"
#include "log/shell_log.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_controls.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "json/veyl_json.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace veyl {

namespace {

const QString kGate = QStringLiteral("Gerätesperre");

VeylAppLifecycle lifecycleOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: return VeylAppLifecycle::resumed;
    case Qt::ApplicationInactive: return VeylAppLifecycle::inactive;
    case Qt::ApplicationHidden: return VeylAppLifecycle::hidden;
    case Qt::ApplicationSuspended: return VeylAppLifecycle::paused;
    }
    return VeylAppLifecycle::inactive;
}

// A wrapped label in a type style, centred.
QLabel* centredText(const char* style, const char* name)
{
    auto* label = VeylStyle::label(QString(), style);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

// The offer to switch the device unlock on: yes only for the enable button.
QCoro::Task<bool> askOffer(QPointer<QWidget> parent)
{
    const VeylLocalizations& t = veylTexts();
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("deviceUnlockOffer"));
    dialog->setWindowTitle(t.deviceUnlockOfferTitle());
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    auto* icon = new VeylIconView(QStringLiteral("fingerprint"), 32);
    veylOnThemeChange(icon, [icon] { icon->setColor(VeylContext::colors(icon).primary); });
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = VeylStyle::label(t.deviceUnlockOfferTitle(), "headlineSmall");
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* body = VeylStyle::label(t.deviceUnlockOfferBody(), "bodyMedium");
    body->setWordWrap(true);
    column->addWidget(body);
    dialog->setMinimumWidth(460);
    auto* later = VeylStyle::textButton(t.deviceUnlockOfferLater());
    later->setObjectName(QStringLiteral("later"));
    later->setMinimumWidth(later->sizeHint().width() + 24);
    auto* enable = VeylStyle::filledButton(t.deviceUnlockOfferEnable());
    enable->setObjectName(QStringLiteral("enable"));
    enable->setDefault(true);
    enable->setMinimumWidth(enable->sizeHint().width() + 24);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(later);
    row->addWidget(enable);
    column->addLayout(row);
    QObject::connect(later, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(enable, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

// The online check of the account. The answer is not used here: an invalid
// account ends the session in the session source, which shows up as an
// account change; every failure counts as offline.
QCoro::Task<void> verifyQuietly(VeylShellAccount* account)
{
    try {
        co_await account->verifyAccount();
    } catch (const std::exception&) {
    }
}

} // namespace

bool verlaesstApp(VeylAppLifecycle state)
{
    return state == VeylAppLifecycle::paused || state == VeylAppLifecycle::hidden;
}

DeviceUnlockGate::DeviceUnlockGate(DeviceUnlockController& controller, VeylShellAccount& account,
                                   VeylNavigatorKey& navigatorKey, QWidget* content, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_account(account), m_navigatorKey(navigatorKey),
      m_content(content ? content : new QWidget)
{
    setObjectName(QStringLiteral("DeviceUnlockGate"));
    m_lockPage = makeLockPage();
    // Both fill the same place; the lock page lies above the content.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_content, 0, 0);
    grid->addWidget(m_lockPage, 0, 0);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { lifecycleChanged(lifecycleOf(state)); });
    connect(&m_account, &VeylShellAccount::changed, this, [this] { accountChanged(false); });
    connect(&m_controller, &VeylDeviceUnlock::changed, this, &DeviceUnlockGate::controllerChanged);
    m_checkTimer = new QTimer(this);
    m_checkTimer->setInterval(kAccountCheckSeconds * 1000);
    connect(m_checkTimer, &QTimer::timeout, this, &DeviceUnlockGate::checkAccount);
    m_checkTimer->start();
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &DeviceUnlockGate::retranslate);
    retranslate();
    accountChanged(true);
}

DeviceUnlockGate::~DeviceUnlockGate()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

QWidget* DeviceUnlockGate::makeLockPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("deviceUnlockLockPage"));
    page->setAutoFillBackground(true);
    auto* column = new QWidget;
    column->setMaximumWidth(960);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(16);
    layout->setContentsMargins(24, 32, 24, 32);
    auto* logo = new VeylIconView(QStringLiteral("train"), 140);
    logo->setObjectName(QStringLiteral("logo"));
    veylOnThemeChange(logo, [logo] { logo->setColor(VeylContext::colors(logo).primary); });
    m_title = centredText("headlineSmall", "deviceUnlockLocked");
    m_progress = new VeylCircularProgress;
    m_progress->setObjectName(QStringLiteral("waiting"));
    m_unlock = VeylStyle::filledButton(QString());
    m_unlock->setObjectName(QStringLiteral("deviceUnlockAction"));
    m_failure = centredText("bodyMedium", "failure");
    VeylStyle::setTone(m_failure, "danger");
    m_signOutFailedText = centredText("bodyMedium", "signOutFailed");
    VeylStyle::setTone(m_signOutFailedText, "danger");
    m_password = VeylStyle::textButton(QString());
    m_password->setObjectName(QStringLiteral("deviceUnlockPassword"));
    m_passwordHint = centredText("bodySmall", "deviceUnlockPasswordHint");
    VeylStyle::setTone(m_passwordHint, "muted");
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    layout->addWidget(m_unlock, 0, Qt::AlignHCenter);
    layout->addWidget(m_failure);
    layout->addWidget(m_signOutFailedText);
    layout->addWidget(m_password, 0, Qt::AlignHCenter);
    layout->addWidget(m_passwordHint);

    auto* centring = new QWidget;
    auto* v = new QVBoxLayout(centring);
    v->addStretch(1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(column, 100);
    h->addStretch(1);
    v->addLayout(h);
    v->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centring);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(m_unlock, &QPushButton::clicked, this, [this] {
        detach(m_controller.authenticate(veylTexts().deviceUnlockReason()), this, kGate);
    });
    connect(m_password, &QPushButton::clicked, this, [this] { detach(passwordSignIn(), this, kGate); });
    veylOnThemeChange(m_unlock, [this] { refresh(); });
    return page;
}

void DeviceUnlockGate::retranslate()
{
    const VeylLocalizations& t = veylTexts();
    m_title->setText(t.deviceUnlockLocked());
    m_unlock->setText(t.deviceUnlockAction());
    m_signOutFailedText->setText(t.deviceUnlockSignOutFailed());
    m_password->setText(t.deviceUnlockPassword());
    m_passwordHint->setText(t.deviceUnlockPasswordHint());
    refresh();
}

std::optional<QString> DeviceUnlockGate::currentAccountKey() const
{
    const std::optional<VeylSession> session = m_account.sessionOrNull();
    if (!session)
        return std::nullopt;
    return VeylJson::toText(VeylValue(VeylList{session->tenant().value(), session->user().value()}));
}

void DeviceUnlockGate::accountChanged(bool afterFrame)
{
    const std::optional<QString> key = currentAccountKey();
    if (m_handled && key == m_lastKey && m_controller.isReady())
        return;
    const bool changed = !m_handled || key != m_lastKey;
    if (changed)
        m_switching = true;
    m_lastKey = key;
    m_handled = true;
    if (changed && key)
        checkAccount();
    const std::optional<VeylSession> session = m_account.sessionOrNull();
    const std::optional<QString> userId = session ? std::optional<QString>(session->user().value()) : std::nullopt;
    if (afterFrame) {
        QTimer::singleShot(0, this, [this, key, userId] {
            if (m_lastKey == key)
                detach(m_controller.selectAccount(key, userId), this, kGate);
        });
    } else {
        detach(m_controller.selectAccount(key, userId), this, kGate);
    }
    if (changed) {
        QTimer::singleShot(0, this, [this, key] {
            if (m_lastKey != key)
                return;
            popToFirst();
            m_switching = false;
            refresh();
        });
    }
    // A controller that is already settled for this account does not notify again.
    controllerChanged();
}

bool DeviceUnlockGate::pflichtAbmeldung() const
{
    return m_controller.isReady() && m_controller.accountKey() && m_controller.accountKey() == m_lastKey
        && !m_controller.isEnabled() && m_account.restoredSession();
}

void DeviceUnlockGate::controllerChanged()
{
    refresh();
    // Only the state of the account the gate has selected counts.
    if (!m_controller.isReady() || !m_controller.accountKey() || m_controller.accountKey() != m_lastKey || m_signingOut)
        return;
    if (pflichtAbmeldung()) {
        if (m_signOutStartedFor == m_lastKey)
            return;
        m_signOutStartedFor = m_lastKey;
        QTimer::singleShot(0, this, [this] { detach(passwortPflicht(), this, kGate); });
        return;
    }
    if (!m_controller.isEnabled() && m_controller.isSupported() && !m_account.restoredSession()) {
        if (m_offerShownFor == m_lastKey)
            return;
        m_offerShownFor = m_lastKey;
        QTimer::singleShot(0, this, [this] { detach(angebotZeigen(), this, kGate); });
    }
}

void DeviceUnlockGate::checkAccount()
{
    if (!m_account.sessionOrNull())
        return;
    detach(verifyQuietly(&m_account), this, kGate);
}

void DeviceUnlockGate::popToFirst()
{
    if (VeylNavigator* navigator = m_navigatorKey.navigator())
        navigator->popToFirst();
}

QCoro::Task<void> DeviceUnlockGate::passwortPflicht()
{
    QPointer<DeviceUnlockGate> self(this);
    m_signingOut = true;
    m_signOutFailed = false;
    refresh();
    popToFirst();
    VeylShellAccount* account = &m_account;
    try {
        co_await account->signOut();
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Abmelden: "), std::current_exception());
        if (self)
            m_signOutFailed = true;
    }
    if (!self)
        co_return;
    m_signingOut = false;
    refresh();
}

QCoro::Task<void> DeviceUnlockGate::passwordSignIn()
{
    QPointer<DeviceUnlockGate> self(this);
    const std::optional<VeylSession> session = m_account.sessionOrNull();
    const std::optional<QString> userId = session ? std::optional<QString>(session->user().value()) : std::nullopt;
    m_signingOut = true;
    m_signOutFailed = false;
    refresh();
    popToFirst();
    VeylShellAccount* account = &m_account;
    DeviceUnlockStore* store = &m_controller.store();
    try {
        co_await account->signOut();
        // The restored session of this user needs the password again until
        // the device unlock is switched on anew.
        if (userId)
            store->save(*userId, false);
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Abmelden: "), std::current_exception());
        if (self)
            m_signOutFailed = true;
    }
    if (!self)
        co_return;
    m_signingOut = false;
    refresh();
}

QCoro::Task<void> DeviceUnlockGate::angebotZeigen()
{
    QPointer<DeviceUnlockGate> self(this);
    QWidget* context = nullptr;
    if (VeylNavigator* navigator = m_navigatorKey.navigator())
        context = navigator->top() ? navigator->top() : navigator;
    const bool enable = co_await askOffer(context ? context : this);
    if (enable && self)
        co_await m_controller.authenticate(veylTexts().deviceUnlockReason(), true);
}

bool DeviceUnlockGate::isCovered() const
{
    return m_controller.blocksContent() || m_signingOut || m_switching || pflichtAbmeldung();
}

void DeviceUnlockGate::refresh()
{
    const bool covered = isCovered();
    const bool waiting = !m_controller.isReady() || m_controller.isBusy() || m_signingOut || m_switching;
    m_progress->setVisible(waiting);
    m_unlock->setVisible(!waiting);
    m_unlock->setIcon(VeylIcons::icon(QStringLiteral("fingerprint"), VeylContext::colors(m_unlock).onPrimary, 18));
    const std::optional<DeviceUnlockFailure> failure = m_controller.failure();
    m_failure->setText(failure ? deviceUnlockFailureText(*failure) : QString());
    m_failure->setVisible(failure.has_value());
    m_signOutFailedText->setVisible(m_signOutFailed);
    m_password->setEnabled(!waiting);
    // Hidden content keeps its pages and their state, out of reach of the focus.
    m_lockPage->setVisible(covered);
    m_content->setVisible(!covered);
    if (covered)
        m_lockPage->raise();
}

void DeviceUnlockGate::lifecycleChanged(VeylAppLifecycle state)
{
    if (m_lifecycle == state)
        return;
    m_lifecycle = state;
    if (state == VeylAppLifecycle::resumed) {
        m_controller.resume();
        checkAccount();
    } else if (verlaesstApp(state)) {
        m_controller.background();
    }
}

void DeviceUnlockGate::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* top = window();
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        if (top && top != this)
            top->installEventFilter(this);
    }
}

bool DeviceUnlockGate::eventFilter(QObject* watched, QEvent* event)
{
    // A minimised window has left the foreground, a restored one is back.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange) {
        const bool minimised = m_watchedWindow->windowState() & Qt::WindowMinimized;
        if (minimised)
            lifecycleChanged(VeylAppLifecycle::hidden);
        else if (m_lifecycle && verlaesstApp(*m_lifecycle))
            lifecycleChanged(VeylAppLifecycle::resumed);
    }
    return QWidget::eventFilter(watched, event);
}

DeviceUnlockSetting::DeviceUnlockSetting(DeviceUnlockController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("DeviceUnlockSetting"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_row = new QWidget;
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = VeylStyle::label(QString(), "bodyLarge");
    m_title->setObjectName(QStringLiteral("deviceUnlockTitle"));
    m_subtitle = VeylStyle::label(QString(), "bodySmall");
    m_subtitle->setObjectName(QStringLiteral("deviceUnlockHint"));
    m_subtitle->setWordWrap(true);
    VeylStyle::setTone(m_subtitle, "muted");
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    m_switch = new VeylSwitch;
    m_switch->setObjectName(QStringLiteral("deviceUnlockSwitch"));
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_failure = VeylStyle::label(QString(), "bodySmall");
    m_failure->setObjectName(QStringLiteral("failure"));
    m_failure->setWordWrap(true);
    VeylStyle::setTone(m_failure, "danger");
    column->addWidget(m_row);
    column->addWidget(m_failure);

    // The switch shows the stored state; a change takes effect only after the
    // authentication and once it is stored.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool wanted) {
        m_switch->setChecked(m_controller.isEnabled());
        detach(m_controller.authenticate(veylTexts().deviceUnlockReason(), wanted), this, kGate);
    });
    connect(&m_controller, &VeylDeviceUnlock::changed, this, &DeviceUnlockSetting::refresh);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &DeviceUnlockSetting::refresh);
    refresh();
}

void DeviceUnlockSetting::refresh()
{
    const bool shown = m_controller.accountKey() && m_controller.isReady();
    m_row->setVisible(shown);
    const VeylLocalizations& t = veylTexts();
    m_title->setText(t.deviceUnlockTitle());
    m_subtitle->setText(m_controller.isSupported() ? t.deviceUnlockHint() : t.deviceUnlockUnsupported());
    m_switch->setChecked(m_controller.isEnabled());
    m_switch->setEnabled(m_controller.isSupported() && !m_controller.isBusy());
    m_switch->setAccessibleName(t.deviceUnlockTitle());
    const std::optional<DeviceUnlockFailure> failure = m_controller.failure();
    m_failure->setText(failure ? deviceUnlockFailureText(*failure) : QString());
    m_failure->setVisible(shown && failure.has_value());
}

} // namespace veyl
