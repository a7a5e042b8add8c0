#include "home_page.h"

#include "home/shell_account.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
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
    auto* bar = new QHBoxLayout;
    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("title"));
    QFont f = m_title->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    m_title->setFont(f);
    m_signOut = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString());
    m_signOut->setObjectName(QStringLiteral("signOut"));
    bar->addWidget(m_title);
    bar->addStretch();
    bar->addWidget(m_signOut);

    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("userName"));
    QFont nf = m_name->font();
    nf.setPointSizeF(nf.pointSizeF() * 1.3);
    m_name->setFont(nf);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addSpacing(24);
    layout->addWidget(m_name);
    layout->addStretch();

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
