#include "privacy_notice_gate.h"

#include "log/shell_log.h"
#include "privacy/privacy_acknowledgement_repository.h"
#include "privacy/privacy_page.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"
#include "identity/identity.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace veyl {

namespace {

const QString kGate = QStringLiteral("Datenschutzhinweis");

QWidget* progressPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("privacyChecking"));
    auto* progress = new VeylCircularProgress;
    progress->setObjectName(QStringLiteral("loading"));
    auto* v = new QVBoxLayout(page);
    v->addStretch(1);
    v->addWidget(progress, 0, Qt::AlignHCenter);
    v->addStretch(1);
    return page;
}

} // namespace

VeylPrivacyNoticeGate::VeylPrivacyNoticeGate(VeylPrivacyServices services, QWidget* content, QWidget* parent)
    : QWidget(parent), m_services(services), m_content(content)
{
    setObjectName(QStringLiteral("VeylPrivacyNoticeGate"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(progressPage());
    // Held (hidden) until the notice is confirmed, so it goes with the gate.
    if (m_content) {
        m_content->setParent(this);
        m_content->hide();
    }
    detach(pruefe(), this, kGate);
}

void VeylPrivacyNoticeGate::show(Stand stand)
{
    m_stand = stand;
    QWidget* next = nullptr;
    if (stand == Stand::zeigen) {
        QPointer<VeylPrivacyNoticeGate> self(this);
        std::function<void()> myData;
        if (m_services.openMyData) {
            myData = [self, open = m_services.openMyData] {
                if (self)
                    open(self);
            };
        }
        next = new VeylPrivacyPage(
            m_info, [self] { if (self) detach(self->gelesen(), self, kGate); }, std::move(myData));
    } else if (stand == Stand::fertig) {
        next = m_content ? m_content : new QWidget;
    }
    if (!next)
        return;
    QWidget* previous = m_stack->currentWidget();
    m_stack->addWidget(next);
    m_stack->setCurrentWidget(next);
    if (previous && previous != next) {
        m_stack->removeWidget(previous);
        previous->deleteLater();
    }
}

QCoro::Task<void> VeylPrivacyNoticeGate::pruefe()
{
    QPointer<VeylPrivacyNoticeGate> self(this);
    const VeylPrivacyServices services = m_services;
    bool confirmed = false;
    try {
        if (!services.store || !services.sessions)
            throw std::runtime_error("kein Speicher");
        confirmed = co_await PrivacyAcknowledgementRepository(*services.store, *services.sessions).isAcknowledged();
    } catch (const std::exception&) {
        // Not known to be confirmed: the notice is shown.
        veylLogFailure(veylShellLog(), QStringLiteral("Kenntnisnahme nicht geprüft"), std::current_exception());
    }
    TenantPrivacyInfo info;
    if (!confirmed) {
        try {
            if (services.store && services.sessions)
                info = co_await TenantPrivacyRepository(*services.store, *services.sessions).own();
        } catch (const std::exception&) {
            veylLogFailure(veylShellLog(), QStringLiteral("Datenschutzangaben nicht gelesen"), std::current_exception());
        }
    }
    if (!self)
        co_return;
    m_info = info;
    show(confirmed ? Stand::fertig : Stand::zeigen);
}

QCoro::Task<void> VeylPrivacyNoticeGate::gelesen()
{
    if (m_stand != Stand::zeigen || m_confirming)
        co_return;
    m_confirming = true;
    QPointer<VeylPrivacyNoticeGate> self(this);
    // Taken before waiting: the page may be gone when the answer comes.
    QPointer<VeylSnackBarHost> messages = VeylSnackBarHost::of(this);
    const QString failedText = veylTexts().privacyAcknowledgeFailed();
    const VeylPrivacyServices services = m_services;
    bool failed = !services.store || !services.sessions;
    if (!failed) {
        try {
            co_await PrivacyAcknowledgementRepository(*services.store, *services.sessions).acknowledge();
        } catch (const std::exception&) {
            veylLogFailure(veylShellLog(), QStringLiteral("Kenntnisnahme nicht gespeichert"), std::current_exception());
            failed = true;
        }
    }
    if (failed && messages)
        messages->show(failedText);
    if (self && m_stand == Stand::zeigen)
        show(Stand::fertig);
}

} // namespace veyl
