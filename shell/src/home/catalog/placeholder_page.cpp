#include "placeholder_page.h"

#include "components/veyl_navigation.h"

#include <QLabel>
#include <QVBoxLayout>

namespace veyl {

VeylPlaceholderPage::VeylPlaceholderPage(const QString& title, const QString& pageClass, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(pageClass);
    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    m_notice = new QLabel(notice());
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addWidget(m_notice);
    layout->addStretch();
}

void VeylPlaceholderPage::addAppBar(QWidget* leading)
{
    if (m_appBar)
        return;
    auto* bar = new VeylAppBar(m_title->text(), this);
    bar->setObjectName(QStringLiteral("placeholderAppBar"));
    if (leading)
        bar->setLeading(leading);
    m_appBar = bar;
    // The bar carries the title; the body keeps the notice.
    m_title->hide();
    auto* body = static_cast<QVBoxLayout*>(layout());
    body->insertWidget(0, bar);
    body->setContentsMargins(0, 0, 0, 24);
    m_notice->setContentsMargins(24, 24, 24, 0);
}

QString VeylPlaceholderPage::notice()
{
    // No catalogue key says this; the text is the shell's fixed German one.
    return QStringLiteral("Dieser Bereich ist noch nicht verfügbar.");
}

QString VeylPlaceholderPage::title() const
{
    return m_title->text();
}

} // namespace veyl
