#include "train_driver_load_status.h"

#include "adaptive/veyl_context.h"
#include "legacy/tf_admin/train_driver_provider.h"
#include "theme/veyl_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace veyl::veyl_commander {

TrainDriverLoadStatus::TrainDriverLoadStatus(legacy::tf_admin::TrainDriverProvider* liste, QWidget* parent)
    : QWidget(parent), m_liste(liste)
{
    setObjectName(QStringLiteral("TrainDriverLoadStatus"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    m_fortschritt = new QProgressBar(this);
    m_fortschritt->setRange(0, 0);
    m_fortschritt->setTextVisible(false);
    m_fortschritt->setFixedSize(16, 16);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_neu = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Erneut laden"), this);
    layout->addWidget(m_fortschritt);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_neu);
    connect(m_neu, &QPushButton::clicked, this, [this] { m_liste->neuLaden(); });
    connect(m_liste, &legacy::tf_admin::TrainDriverProvider::changed, this, [this] { aktualisieren(); });
    aktualisieren();
}

QString TrainDriverLoadStatus::text() const
{
    return isHidden() ? QString() : m_text->text();
}

void TrainDriverLoadStatus::aktualisieren()
{
    const std::optional<QString> fehler = m_liste->ladeFehler();
    if (m_liste->isLoading()) {
        m_fehler = false;
        m_fortschritt->show();
        m_neu->hide();
        m_text->setText(QStringLiteral("Mitarbeiter werden geladen …"));
        show();
    } else if (!fehler && !m_liste->drivers().isEmpty()) {
        hide();
    } else {
        m_fehler = fehler.has_value();
        m_fortschritt->hide();
        m_neu->show();
        m_text->setText(fehler ? *fehler
                               : QStringLiteral("Keine Lokführer mit verknüpftem App-Konto für diesen Mandanten gefunden."));
        m_text->setStyleSheet(fehler ? QStringLiteral("color: %1;").arg(VeylContext::veylColors(this).danger.onContainer.name())
                                     : QString());
        show();
    }
    update();
}

void TrainDriverLoadStatus::paintEvent(QPaintEvent* event)
{
    if (!m_liste->isLoading()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The theme's error container, else its sunken surface.
        const VeylColors farben = VeylContext::veylColors(this);
        p.setBrush(m_fehler ? farben.danger.container : farben.surfaceSunken);
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 8, 8);
    }
    QWidget::paintEvent(event);
}

} // namespace veyl::veyl_commander
