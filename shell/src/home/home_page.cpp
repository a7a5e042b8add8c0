#include "home_page.h"

#include "home/shell_account.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_navigation.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl {

namespace {
QCoro::Task<void> signOutReporting(VeylShellAccount* account)
{
    try {
        co_await account->signOut();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Abmelden: ") + QString::fromUtf8(e.what());
    }
}
} // namespace

HomePage::HomePage(VeylShellAccount& account, const QString& title, QWidget* parent)
    : QWidget(parent), m_account(account)
{
    setObjectName(QStringLiteral("HomePage"));
    auto* bar = new VeylAppBar(title);
    m_title = bar->titleLabel();
    m_title->setObjectName(QStringLiteral("title"));
    m_signOut = VeylStyle::textButton(QString());
    m_signOut->setObjectName(QStringLiteral("signOut"));
    bar->addAction(m_signOut);

    m_name = VeylStyle::label(QString(), "headlineSmall");
    m_name->setObjectName(QStringLiteral("userName"));

    auto* content = new QVBoxLayout;
    content->setContentsMargins(24, 24, 24, 24);
    content->addWidget(m_name);
    content->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(content);

    veylOnThemeChange(this, [this] {
        m_signOut->setIcon(VeylIcons::icon(QStringLiteral("logout"), VeylContext::veylColors(this).highlight.base, 18));
    });
    connect(m_signOut, &QPushButton::clicked, this, [this] { signOutReporting(&m_account); });
    connect(&m_account, &VeylShellAccount::changed, this, &HomePage::refresh);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &HomePage::retranslate);
    retranslate();
}

void HomePage::retranslate()
{
    m_signOut->setText(veylTexts().signOut());
    refresh();
}

void HomePage::refresh()
{
    m_name->setText(m_account.displayName().value_or(QString()));
}

} // namespace veyl
