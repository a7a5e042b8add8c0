#include "purpose_notice.h"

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
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl {

namespace {

constexpr VeylPurpose kPurposes[] = {VeylPurpose::location, VeylPurpose::microphone, VeylPurpose::camera,
                                     VeylPurpose::calendar};

struct PurposeTexts {
    QString icon;
    QString title;
    QString body;
};

PurposeTexts textsOf(const VeylLocalizations& t, VeylPurpose purpose)
{
    switch (purpose) {
    case VeylPurpose::location: return {QStringLiteral("location_on"), t.purposeLocationTitle(), t.purposeLocationBody()};
    case VeylPurpose::microphone: return {QStringLiteral("mic"), t.purposeMicrophoneTitle(), t.purposeMicrophoneBody()};
    case VeylPurpose::camera: return {QStringLiteral("photo_camera"), t.purposeCameraTitle(), t.purposeCameraBody()};
    case VeylPurpose::calendar: return {QStringLiteral("event_note"), t.purposeCalendarTitle(), t.purposeCalendarBody()};
    }
    return {};
}

// A scrollable body of wrapped text for the notices' dialogs.
QScrollArea* scrolling(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->setMinimumWidth(440);
    scroll->setMinimumHeight(200);
    return scroll;
}

} // namespace

QString veylPurposeName(VeylPurpose purpose)
{
    switch (purpose) {
    case VeylPurpose::location: return QStringLiteral("location");
    case VeylPurpose::microphone: return QStringLiteral("microphone");
    case VeylPurpose::camera: return QStringLiteral("camera");
    case VeylPurpose::calendar: return QStringLiteral("calendar");
    }
    return {};
}

VeylPurposeNotice::VeylPurposeNotice(prefs::Preferences& preferences, VeylNavigatorKey& navigatorKey,
                                     VeylPrivacyServices privacy)
    : m_preferences(preferences), m_navigatorKey(navigatorKey), m_privacy(privacy)
{
}

QString VeylPurposeNotice::keyFor(VeylPurpose purpose, const std::optional<VeylSession>& session)
{
    QString key = QString::fromLatin1(kKeyPrefix) + veylPurposeName(purpose);
    if (session)
        key += u'.' + session->tenant().value() + u'.' + session->user().value();
    return key;
}

QCoro::Task<bool> VeylPurposeNotice::ensure(VeylPurpose purpose, QPointer<QWidget> context)
{
    if (m_unavailable.contains(purpose))
        co_return false;
    const std::optional<VeylSession> session = m_privacy.sessions ? m_privacy.sessions->sessionOrNull() : std::nullopt;
    const QString key = keyFor(purpose, session);
    if (m_preferences.contains(key))
        co_return true;
    QWidget* where = context && context->isVisible() ? context.data() : m_navigatorKey.currentContext();
    if (!where)
        co_return false;
    prefs::Preferences* preferences = &m_preferences;
    const bool accepted = co_await showVeylPurposeNotice(where, purpose, m_privacy);
    if (accepted)
        preferences->setText(key, QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    co_return accepted;
}

QCoro::Task<bool> showVeylPurposeNotice(QWidget* parent, VeylPurpose purpose, VeylPrivacyServices privacy)
{
    const VeylLocalizations& t = veylTexts();
    const PurposeTexts texts = textsOf(t, purpose);
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("purposeNotice-") + veylPurposeName(purpose));
    dialog->setWindowTitle(texts.title);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    auto* icon = new VeylIconView(texts.icon, 32);
    veylOnThemeChange(icon, [icon] { icon->setColor(VeylContext::colors(icon).primary); });
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = VeylStyle::label(texts.title, "headlineSmall");
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* body = VeylStyle::label(texts.body, "bodyMedium");
    body->setObjectName(QStringLiteral("body"));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(scrolling(body), 1);
    auto* more = VeylStyle::textButton(t.purposeMorePrivacy());
    more->setObjectName(QStringLiteral("morePrivacy"));
    auto* cancel = VeylStyle::textButton(t.purposeCancel());
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* go = VeylStyle::filledButton(t.purposeContinue());
    go->setObjectName(QStringLiteral("continue"));
    auto* row = new QHBoxLayout;
    row->addWidget(more);
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(go);
    column->addLayout(row);
    QObject::connect(more, &QPushButton::clicked, dialog,
                     [dialog, privacy] { detach(VeylPrivacyPage::open(dialog, privacy), dialog, QStringLiteral("Datenschutz")); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(go, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->resize(580, 440);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

QCoro::Task<void> showVeylPurposeNotices(QWidget* parent)
{
    const VeylLocalizations& t = veylTexts();
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("purposeNotices"));
    dialog->setWindowTitle(t.privacyDeviceHeading());
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    column->addWidget(VeylStyle::label(t.privacyDeviceHeading(), "headlineSmall"));
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 8, 0);
    list->setSpacing(6);
    for (const VeylPurpose purpose : kPurposes) {
        const PurposeTexts texts = textsOf(t, purpose);
        auto* title = VeylStyle::label(texts.title, "titleSmall");
        title->setObjectName(QStringLiteral("title-") + veylPurposeName(purpose));
        auto* body = VeylStyle::label(texts.body, "bodyMedium");
        body->setWordWrap(true);
        list->addWidget(title);
        list->addWidget(body);
        list->addSpacing(10);
    }
    list->addStretch(1);
    column->addWidget(scrolling(content), 1);
    auto* close = VeylStyle::textButton(t.commonDismiss());
    close->setObjectName(QStringLiteral("close"));
    column->addWidget(close, 0, Qt::AlignRight);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->resize(560, 620);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
}

} // namespace veyl
