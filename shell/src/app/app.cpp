#include "app.h"

#include "auth/sign_in_page.h"
#include "home/home_page.h"
#include "home/shell_account.h"
#include "log/shell_log.h"
#include "privacy/privacy_notice_gate.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace veyl {

namespace {

QWidget* centred(QWidget* content, int maxWidth)
{
    content->setMaximumWidth(maxWidth);
    auto* wrapper = new QWidget;
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(content, 1);
    h->addStretch();
    auto* v = new QVBoxLayout(wrapper);
    v->addStretch();
    v->addLayout(h);
    v->addStretch();
    return wrapper;
}

} // namespace

NoTenantPage::NoTenantPage(VeylSignedOutReason reason, std::function<void()> signOut, QWidget* parent)
    : QWidget(parent), m_reason(reason)
{
    setObjectName(QStringLiteral("NoTenantPage"));
    const bool locked = reason == VeylSignedOutReason::contractEnded || reason == VeylSignedOutReason::accessLocked
        || reason == VeylSignedOutReason::accessExpired;
    // The base colours of the error (red) and warning (amber) roles.
    auto colourOf = [locked](const VeylColors& c) { return locked ? c.danger.base : c.warning.base; };

    auto* notice = new QWidget;
    auto* layout = new QVBoxLayout(notice);
    layout->setSpacing(16);
    m_icon = new VeylIconView(locked ? QStringLiteral("lock") : QStringLiteral("badge"), 40);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setColorPicker(colourOf);
    m_title = VeylStyle::label(QString(), "headlineSmall");
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_message = VeylStyle::label(QString(), "bodyMedium");
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_signOut = VeylStyle::outlinedButton(QString());
    m_signOut->setObjectName(QStringLiteral("signOut"));
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addWidget(m_signOut, 0, Qt::AlignHCenter);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(centred(notice, 460));
    connect(m_signOut, &QPushButton::clicked, this, [signOut = std::move(signOut)] { signOut(); });
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &NoTenantPage::retranslate);
    veylOnThemeChange(this, [this, colourOf] {
        m_signOut->setIcon(VeylIcons::icon(QStringLiteral("logout"), VeylContext::veylColors(this).highlight.base, 18));
        const QColor c = colourOf(VeylContext::veylColors(this));
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
    });
    retranslate();
}

void NoTenantPage::retranslate()
{
    const VeylLocalizations& t = veylTexts();
    switch (m_reason) {
    case VeylSignedOutReason::contractEnded:
        m_title->setText(t.accessContractEndedTitle());
        m_message->setText(t.accessContractEnded());
        break;
    case VeylSignedOutReason::accessLocked:
        m_title->setText(t.accessDeniedTitle());
        m_message->setText(t.accessLocked());
        break;
    case VeylSignedOutReason::accessExpired:
        m_title->setText(t.accessDeniedTitle());
        m_message->setText(t.accessExpired());
        break;
    case VeylSignedOutReason::noUserDocument:
        m_title->setText(t.accessAlmostDoneTitle());
        m_message->setText(t.accessNoUserDocument());
        break;
    case VeylSignedOutReason::noTenant:
        m_title->setText(t.accessAlmostDoneTitle());
        m_message->setText(t.accessNoTenant());
        break;
    default:
        m_title->setText(t.accessAlmostDoneTitle());
        m_message->setText(t.accessIncomplete());
        break;
    }
    m_signOut->setText(t.signOut());
}

TenantGate::TenantGate(VeylShellAccount& account, VeylPrivacyServices privacy, VeylTenantLoader loader,
                       VeylHomeBuilder home, const QString& title, VeylSession session, QWidget* parent)
    : QWidget(parent), m_account(account), m_privacy(privacy), m_loader(std::move(loader)), m_home(std::move(home)),
      m_title(title), m_session(session)
{
    setObjectName(QStringLiteral("TenantGate"));
    m_stack = new QStackedWidget;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    detach(load(m_session), this, QStringLiteral("Mandantendaten laden"));
}

void TenantGate::setSession(const VeylSession& session)
{
    const bool tenantChanged = !(session.tenant() == m_session.tenant());
    m_session = session;
    if (tenantChanged)
        detach(load(m_session), this, QStringLiteral("Mandantendaten laden"));
    else if (!m_loading && !(m_homeUser == session.user()))
        showHome();
}

QCoro::Task<void> TenantGate::load(VeylSession session)
{
    QPointer<TenantGate> self(this);
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    m_homeUser.reset();
    while (m_stack->count() > 0) {
        QWidget* w = m_stack->widget(0);
        m_stack->removeWidget(w);
        w->deleteLater();
    }
    auto* progress = new VeylCircularProgress;
    progress->setObjectName(QStringLiteral("loading"));
    m_stack->addWidget(centred(progress, 40));
    VeylTenantLoader loader = m_loader;
    if (loader) {
        try {
            co_await loader(session);
        } catch (const std::exception&) {
            // A failed load hides what needs the tenant's data; it is not shown.
            veylLogFailure(veylShellLog(), QStringLiteral("Mandantendaten nicht geladen"), std::current_exception());
        }
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    showHome();
}

void TenantGate::showHome()
{
    while (m_stack->count() > 0) {
        QWidget* w = m_stack->widget(0);
        m_stack->removeWidget(w);
        w->deleteLater();
    }
    m_homeUser = m_session.user();
    QWidget* home = m_home ? m_home(m_session) : new HomePage(m_account, m_title);
    m_stack->addWidget(new VeylPrivacyNoticeGate(m_privacy, home));
}

AuthGate::AuthGate(VeylSessionSource& source, VeylShellAccount& account, VeylLoginEmailMemory& memory,
                   VeylPrivacyServices privacy, VeylTenantLoader loader, const QString& title, VeylHomeBuilder home,
                   QWidget* parent)
    : QStackedWidget(parent), m_source(source), m_account(account), m_memory(memory),
      m_privacy(std::move(privacy)), m_loader(std::move(loader)), m_home(std::move(home)), m_title(title)
{
    setObjectName(QStringLiteral("AuthGate"));
    m_sourceChanges = m_source.onChanged([this] { update(); });
    update();
}

void AuthGate::replace(QWidget* page)
{
    if (m_current) {
        removeWidget(m_current);
        m_current->hide();
        m_current->deleteLater();
    }
    m_current = page;
    addWidget(page);
    setCurrentWidget(page);
}

void AuthGate::update()
{
    if (const auto session = m_source.sessionOrNull()) {
        if (auto* gate = qobject_cast<TenantGate*>(m_current)) {
            gate->setSession(*session);
            return;
        }
        replace(new TenantGate(m_account, m_privacy, m_loader, m_home, m_title, *session));
        return;
    }
    const VeylSignedOutReason reason = m_source.signedOutReason();
    switch (reason) {
    case VeylSignedOutReason::noUserDocument:
    case VeylSignedOutReason::noTenant:
    case VeylSignedOutReason::accessLocked:
    case VeylSignedOutReason::accessExpired:
    case VeylSignedOutReason::contractEnded: {
        if (auto* notice = qobject_cast<NoTenantPage*>(m_current); notice && notice->reason() == reason)
            return;
        // No session exists, so there is nothing to clean up: only sign out.
        VeylSessionSource* source = &m_source;
        replace(new NoTenantPage(reason, [this, source] { detach(source->signOut(), this, QStringLiteral("Abmelden")); }));
        return;
    }
    case VeylSignedOutReason::unknown:
    case VeylSignedOutReason::noUser:
        // Keep a sign-in page that is already shown, with what was typed.
        if (qobject_cast<SignInPage*>(m_current))
            return;
        auto* page = new SignInPage(m_source, m_memory, m_title);
        connect(page, &SignInPage::privacyRequested, this, &AuthGate::privacyRequested);
        replace(page);
        return;
    }
}

} // namespace veyl
