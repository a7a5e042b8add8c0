#pragma once

#include "privacy/privacy_services.h"
#include "privacy/tenant_privacy.h"

#include <QCoroTask>
#include <QWidget>

class QStackedLayout;

namespace veyl {

// Stands between the tenant gate and the home page: a person reaches the
// home page only after confirming the current version of the privacy notice
// once. Until the check has answered it shows a progress page; a confirmed
// version shows the content at once; otherwise the privacy page in its
// confirming form, filled with the tenant's information. The confirmation is
// information, not consent: a failure to store it does not hold the person
// back (the notice then comes again at the next start). One gate per user:
// the tenant gate makes a new one for each.
class VeylPrivacyNoticeGate : public QWidget {
    Q_OBJECT
public:
    enum class Stand { pruefe, zeigen, fertig };

    // The content (the home page) is taken over and shown once confirmed.
    VeylPrivacyNoticeGate(VeylPrivacyServices services, QWidget* content, QWidget* parent = nullptr);

    Stand stand() const { return m_stand; }
    QWidget* content() const { return m_content; }

private:
    [[nodiscard]] QCoro::Task<void> pruefe();
    [[nodiscard]] QCoro::Task<void> gelesen();
    void show(Stand stand);

    VeylPrivacyServices m_services;
    QWidget* m_content;
    QStackedLayout* m_stack;
    Stand m_stand = Stand::pruefe;
    bool m_confirming = false;
    TenantPrivacyInfo m_info;
};

} // namespace veyl
