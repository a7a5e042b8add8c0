#include "listen_leisten.h"

#include "pro_hilfe.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString farbe(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

void knopfFarbe(QPushButton* knopf, const QColor& c)
{
    knopf->setStyleSheet(QStringLiteral("QPushButton { color: %1; min-width: 48px; min-height: 48px; }").arg(farbe(c)));
}

} // namespace

// --- Load-change hint ------------------------------------------------------------------

LastwechselHinweis::LastwechselHinweis(std::optional<int> anzahl, std::function<void()> aktion, QWidget* parent)
    : QWidget(parent)
    , m_anzahl(anzahl)
{
    setObjectName(QStringLiteral("lastwechselHinweis"));
    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(8, gezaehlt() ? 4 : 0, 8, 4);
    m_flaeche = new QWidget(this);
    aussen->addWidget(m_flaeche);
    m_raster = new QGridLayout(m_flaeche);
    m_raster->setContentsMargins(12, 0, 0, 0);
    m_raster->setHorizontalSpacing(0);
    m_raster->setVerticalSpacing(0);

    m_zeile = new QWidget(m_flaeche);
    auto* zeile = new QHBoxLayout(m_zeile);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(8);
    m_icon = new VeylIconView(QStringLiteral("scale"), 18, m_zeile);
    zeile->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_text = new QLabel(hinweisText(anzahl), m_zeile);
    m_text->setWordWrap(true);
    QFont schrift = m_text->font();
    schrift.setPointSizeF(12);
    schrift.setBold(gezaehlt());
    m_text->setFont(schrift);
    zeile->addWidget(m_text, 1);

    m_knopf = VeylStyle::textButton(knopfText(anzahl), m_flaeche);
    m_knopf->setMinimumSize(48, 48);
    connect(m_knopf, &QPushButton::clicked, this, [aktion = std::move(aktion)] {
        if (aktion)
            aktion();
    });
    anordnen(true);
    veylOnThemeChange(this, [this] { farbenSetzen(); });
}

QString LastwechselHinweis::hinweisText(std::optional<int> anzahl)
{
    if (anzahl)
        return QString::number(*anzahl) + QString::fromUtf8(" Wagen ohne Umstellgewicht – vorsichtig „leer“ gerechnet");
    return QString::fromUtf8("Umstellgewicht fehlt – gerechnet „leer“");
}

QString LastwechselHinweis::knopfText(std::optional<int> anzahl)
{
    return anzahl ? QStringLiteral("Nachtragen") : QStringLiteral("Lastwechsel nachtragen");
}

bool LastwechselHinweis::einzeilig(int breite, int knopfTextBreite, int wortBreite)
{
    return breite - 26 - (knopfTextBreite + 24) >= wortBreite + 8;
}

void LastwechselHinweis::anordnen(bool einzeilig)
{
    m_einzeilig = einzeilig;
    m_raster->removeWidget(m_zeile);
    m_raster->removeWidget(m_knopf);
    if (einzeilig) {
        m_zeile->layout()->setContentsMargins(0, 0, 0, 0);
        m_raster->addWidget(m_zeile, 0, 0);
        m_raster->addWidget(m_knopf, 0, 1, Qt::AlignVCenter);
    } else {
        m_zeile->layout()->setContentsMargins(0, 8, 8, 0);
        m_raster->addWidget(m_zeile, 0, 0);
        m_raster->addWidget(m_knopf, 1, 0, Qt::AlignRight);
    }
    m_raster->setColumnStretch(0, 1);
}

void LastwechselHinweis::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QFont labelSchrift = VeylContext::textStyles(this).labelLarge.toFont();
    const int knopfBreite = QFontMetrics(labelSchrift).horizontalAdvance(m_knopf->text());
    const int wortBreite = QFontMetrics(m_text->font()).horizontalAdvance(QStringLiteral("Umstellgewicht"));
    const bool jetzt = einzeilig(width(), knopfBreite, wortBreite);
    if (jetzt != m_einzeilig)
        anordnen(jetzt);
}

void LastwechselHinweis::farbenSetzen()
{
    const VeylColors farben = VeylContext::veylColors(this);
    const QColor vorn = farben.warning.onContainer;
    m_icon->setColor(vorn);
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(farbe(vorn)));
    knopfFarbe(m_knopf, vorn);
    update();
}

void LastwechselHinweis::paintEvent(QPaintEvent*)
{
    const VeylColors farben = VeylContext::veylColors(this);
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF flaeche = QRectF(m_flaeche->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    maler.setBrush(farben.warning.container);
    if (gezaehlt())
        maler.setPen(QPen(farben.warning.base, 1));
    else
        maler.setPen(Qt::NoPen);
    maler.drawRoundedRect(flaeche, 12, 12);
}

// --- Critical-findings bar ----------------------------------------------------------------

KritischBalken::KritischBalken(std::function<void()> aktion, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kritischBalken"));
    setAttribute(Qt::WA_StyledBackground);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(12, 4, 8, 4);
    zeile->setSpacing(12);
    m_icon = new VeylIconView(QStringLiteral("error_outline"), 24, this);
    zeile->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_text = new QLabel(QString::fromUtf8("KRITISCHER FEHLER!\nPrüfung erforderlich."), this);
    QFont schrift = m_text->font();
    schrift.setBold(true);
    m_text->setFont(schrift);
    zeile->addWidget(m_text, 1);
    m_knopf = VeylStyle::textButton(QStringLiteral("ANZEIGEN"), this);
    m_knopf->setMinimumSize(48, 48);
    zeile->addWidget(m_knopf, 0, Qt::AlignVCenter);
    connect(m_knopf, &QPushButton::clicked, this, [aktion = std::move(aktion)] {
        if (aktion)
            aktion();
    });
    veylOnThemeChange(this, [this] { farbenSetzen(); });
}

void KritischBalken::farbenSetzen()
{
    const VeylColors farben = VeylContext::veylColors(this);
    const QColor vorn = farben.danger.onContainer;
    setStyleSheet(QStringLiteral("#kritischBalken { background: %1; }").arg(farbe(farben.danger.container)));
    m_icon->setColor(vorn);
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(farbe(vorn)));
    knopfFarbe(m_knopf, vorn);
}

// --- Order bar ----------------------------------------------------------------------------

ReihungsLeiste::ReihungsLeiste(std::function<void()> aktion, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reihungsLeiste"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(12, 8, 12, 0);
    zeile->setSpacing(8);
    auto* hinweis = new QLabel(QString::fromUtf8("Neue Position eintragen oder Wagen lange drücken."), this);
    hinweis->setWordWrap(true);
    QFont schrift = hinweis->font();
    schrift.setPointSizeF(12);
    hinweis->setFont(schrift);
    zeile->addWidget(hinweis, 1);
    m_knopf = VeylStyle::filledButton(QString::fromUtf8("Reihung übernehmen"), this);
    veylOnThemeChange(m_knopf, [knopf = m_knopf] {
        knopf->setIcon(VeylIcons::icon(QStringLiteral("check"), VeylContext::colors(knopf).onPrimary, 18));
    });
    zeile->addWidget(m_knopf, 0, Qt::AlignVCenter);
    connect(m_knopf, &QPushButton::clicked, this, [aktion = std::move(aktion)] {
        if (aktion)
            aktion();
    });
    ProHilfe::anbringen(m_knopf, pro_hilfe::reihung);
}

} // namespace veyl::legacy::wagon_list_pro
