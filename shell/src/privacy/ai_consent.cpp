#include "ai_consent.h"

#include "home/frame/veyl_navigator_key.h"
#include "privacy/privacy_page.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl {

QString DeviceAiConsentStore::keyFor(const VeylSession& session)
{
    return QString::fromLatin1(kKeyPrefix) + session.tenant().value() + u'.' + session.user().value();
}

bool DeviceAiConsentStore::isGiven(const VeylSession& session) const
{
    return m_preferences.contains(keyFor(session));
}

void DeviceAiConsentStore::give(const VeylSession& session) const
{
    m_preferences.setText(keyFor(session), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
}

QCoro::Task<bool> showVeylAiConsentDialog(QWidget* parent, VeylPrivacyServices privacy)
{
    const VeylLocalizations& t = veylTexts();
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("aiConsent"));
    dialog->setWindowTitle(t.aiConsentTitle());
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    auto* icon = new VeylIconView(QStringLiteral("privacy_tip"), 32);
    veylOnThemeChange(icon, [icon] { icon->setColor(VeylContext::colors(icon).primary); });
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = VeylStyle::label(t.aiConsentTitle(), "headlineSmall");
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* body = VeylStyle::label(t.aiConsentBody(), "bodyMedium");
    body->setObjectName(QStringLiteral("body"));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    scroll->setMinimumWidth(460);
    column->addWidget(scroll, 1);
    auto* more = VeylStyle::textButton(t.purposeMorePrivacy());
    more->setObjectName(QStringLiteral("morePrivacy"));
    auto* decline = VeylStyle::textButton(t.aiConsentDecline());
    decline->setObjectName(QStringLiteral("decline"));
    auto* accept = VeylStyle::filledButton(t.aiConsentAccept());
    accept->setObjectName(QStringLiteral("accept"));
    auto* row = new QHBoxLayout;
    row->addWidget(more);
    row->addStretch(1);
    row->addWidget(decline);
    row->addWidget(accept);
    column->addLayout(row);
    QObject::connect(more, &QPushButton::clicked, dialog,
                     [dialog, privacy] { detach(VeylPrivacyPage::open(dialog, privacy), dialog, QStringLiteral("Datenschutz")); });
    QObject::connect(decline, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->resize(560, 520);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

QCoro::Task<bool> veylAiConsentPrompt(VeylNavigatorKey& navigatorKey, VeylPrivacyServices privacy)
{
    QWidget* context = navigatorKey.currentContext();
    if (!context)
        co_return false;
    co_return co_await showVeylAiConsentDialog(context, privacy);
}

QCoro::Task<bool> veylAiConsentPrompt(VeylPrivacyServices privacy)
{
    return veylAiConsentPrompt(veylNavigatorKey(), privacy);
}

} // namespace veyl
