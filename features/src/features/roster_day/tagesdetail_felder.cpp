#include "features/roster_day/tagesdetail_felder.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veyl::roster_day {

QString formatDatumZeit(const std::optional<DateTime>& time)
{
    if (!time)
        return QStringLiteral("--:--");
    const DateTime local = time->toLocal();
    return QStringLiteral("%1.%2. %3:%4")
        .arg(local.day(), 2, 10, QLatin1Char('0'))
        .arg(local.month(), 2, 10, QLatin1Char('0'))
        .arg(local.hour(), 2, 10, QLatin1Char('0'))
        .arg(local.minute(), 2, 10, QLatin1Char('0'));
}

QString stundenMinutenText(Duration span)
{
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count();
    if (minutes < 1)
        return QStringLiteral("0h 00");
    return QStringLiteral("%1h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// ---- expandable card ----

KlappKarte::KlappKarte(const QString& symbol, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("klappKarte"));
    // As high as the content: a page with room to spare does not stretch it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    m_kopf = new QWidget(this);
    m_kopf->setObjectName(QStringLiteral("klappKopf"));
    m_kopf->setCursor(Qt::PointingHandCursor);
    m_kopf->installEventFilter(this);
    m_kopf->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(m_kopf);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(12);
    m_symbol = new VeylIconView(symbol, 24, m_kopf);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    m_kopfSpalte = new QVBoxLayout;
    m_kopfSpalte->setSpacing(2);
    m_titel = VeylStyle::label(QString(), "titleSmall", m_kopf);
    m_titel->setObjectName(QStringLiteral("klappTitel"));
    m_titel->setTextFormat(Qt::PlainText);
    m_kopfSpalte->addWidget(m_titel);
    m_untertitel = VeylStyle::label(QString(), "bodySmall", m_kopf);
    m_untertitel->setObjectName(QStringLiteral("klappUntertitel"));
    m_untertitel->setTextFormat(Qt::PlainText);
    m_untertitel->setWordWrap(true);
    VeylStyle::setTone(m_untertitel, "muted");
    m_untertitel->hide();
    m_kopfSpalte->addWidget(m_untertitel);
    row->addLayout(m_kopfSpalte, 1);
    m_chevron = new VeylIconView(QStringLiteral("expand_more"), 22, m_kopf);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    column->addWidget(m_kopf);
    m_koerper = new QWidget(this);
    m_koerper->setObjectName(QStringLiteral("klappInhalt"));
    m_inhalt = new QVBoxLayout(m_koerper);
    m_inhalt->setContentsMargins(12, 4, 12, 12);
    m_inhalt->setSpacing(10);
    m_koerper->hide();
    column->addWidget(m_koerper);
    veylOnThemeChange(this, [this] {
        symbolFaerben();
        update();
    });
}

void KlappKarte::setTitel(const QString& titel)
{
    m_titel->setText(titel);
}

QString KlappKarte::titel() const
{
    return m_titel->text();
}

void KlappKarte::setUntertitel(const QString& untertitel)
{
    m_untertitel->setText(untertitel);
    m_untertitel->setVisible(!untertitel.isEmpty());
}

QString KlappKarte::untertitel() const
{
    return m_untertitel->text();
}

void KlappKarte::setRahmen(std::optional<QColor> farbe, int breite)
{
    m_rahmen = std::move(farbe);
    m_rahmenBreite = breite;
    update();
}

void KlappKarte::setSymbolFarbe(std::optional<QColor> farbe)
{
    m_symbolFarbe = std::move(farbe);
    symbolFaerben();
}

void KlappKarte::symbolFaerben()
{
    m_symbol->setColor(m_symbolFarbe.value_or(VeylContext::colors(this).primary));
}

void KlappKarte::setOffen(bool offen)
{
    if (offen == m_offen)
        return;
    m_offen = offen;
    m_koerper->setVisible(offen);
    m_chevron->setIconName(offen ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    Q_EMIT offenGeaendert(offen);
}

bool KlappKarte::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_kopf && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_kopf->rect().contains(mouse->position().toPoint()))
            umschalten();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void KlappKarte::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme scheme = VeylContext::colors(this);
    const VeylColors colors = VeylContext::veylColors(this);
    const int breite = rahmenBreite();
    const qreal half = breite / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 12, 12);
    painter.fillPath(path, scheme.surfaceContainerLow);
    painter.setPen(QPen(m_rahmen.value_or(colors.divider), breite));
    painter.drawPath(path);
}

// ---- tappable box ----

WahlBox::WahlBox(Optionen optionen, std::function<void()> onTap, std::function<void()> onClear, QWidget* parent)
    : QWidget(parent), m_optionen(std::move(optionen)), m_onTap(std::move(onTap)), m_onClear(std::move(onClear))
{
    const bool gross = m_optionen.gross;
    setObjectName(QStringLiteral("wahlBox"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_optionen.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    if (gross)
        row->setContentsMargins(12, 8, 8, 8);
    else
        row->setContentsMargins(10, 6, 6, 6);
    row->setSpacing(gross ? 10 : 8);
    if (!m_optionen.symbol.isEmpty())
        row->addWidget(new VeylIconView(m_optionen.symbol, 18, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_label = VeylStyle::label(m_optionen.label, "bodySmall", this);
    m_label->setTextFormat(Qt::PlainText);
    VeylStyle::setTone(m_label, "muted");
    // A box under a caption of its own shows no label.
    m_label->setVisible(!m_optionen.label.isEmpty());
    texts->addWidget(m_label);
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("wahlBoxWert"));
    m_value->setTextFormat(Qt::PlainText);
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
    m_leeren = new QToolButton(this);
    m_leeren->setObjectName(QStringLiteral("wahlBoxLeeren"));
    m_leeren->setToolTip(m_optionen.leerenTooltip);
    m_leeren->setAutoRaise(true);
    m_leeren->setFixedSize(gross ? 32 : 28, gross ? 32 : 28);
    row->addWidget(m_leeren, 0, Qt::AlignVCenter);
    if (!m_optionen.endSymbol.isEmpty()) {
        m_endSymbol = new VeylIconView(m_optionen.endSymbol, gross ? 20 : 18, this);
        row->addWidget(m_endSymbol, 0, Qt::AlignVCenter);
    }
    connect(m_leeren, &QToolButton::clicked, this, [this] {
        if (m_onClear)
            m_onClear();
    });
    veylOnThemeChange(this, [this] { refresh(); });
    refresh();
}

void WahlBox::setWert(const QString& wert)
{
    if (wert == m_wert)
        return;
    m_wert = wert;
    refresh();
}

QString WahlBox::angezeigt() const
{
    return m_wert.trimmed().isEmpty() ? m_optionen.platzhalter : m_wert;
}

bool WahlBox::zeigtLeeren() const
{
    return !m_wert.trimmed().isEmpty() && m_onClear;
}

QString WahlBox::label() const
{
    return m_label->text();
}

void WahlBox::tap()
{
    if (m_onTap && isEnabled())
        m_onTap();
}

void WahlBox::refresh()
{
    const bool blank = m_wert.trimmed().isEmpty();
    m_value->setText(angezeigt());
    const VeylColors colors = VeylContext::veylColors(this);
    const bool gross = m_optionen.gross;
    VeylStyle::applyTextStyle(m_value, VeylStyle::textStyle(VeylContext::textStyles(this), gross ? "bodyLarge" : "bodyMedium")
                                           .withWeight(blank ? 400 : (gross ? 700 : 600))
                                           .withColor(blank ? colors.textMuted : colors.text));
    m_leeren->setVisible(zeigtLeeren());
    if (m_endSymbol && gross)
        m_endSymbol->setVisible(!zeigtLeeren());
    m_leeren->setIcon(VeylIcons::icon(QStringLiteral("close"), colors.textMuted, gross ? 18 : 16));
}

void WahlBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        tap();
}

void WahlBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WahlBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VeylColors colors = VeylContext::veylColors(this);
    QPainterPath path;
    const qreal radius = m_optionen.gross ? 10 : 8;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setPen(QPen(hasFocus() ? VeylContext::colors(this).primary : colors.outline, hasFocus() ? 2 : 1));
    painter.drawPath(path);
}

WertFeld wertFeld(const QString& label, const QString& symbol, QWidget* parent, bool mitLeeren)
{
    WertFeld feld;
    feld.box = new QWidget(parent);
    auto* lines = new QVBoxLayout(feld.box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* title = new QLabel(label, feld.box);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: gray; font-size: 11px;"));
    lines->addWidget(title);
    auto* row = new QHBoxLayout;
    feld.wert = new QPushButton(feld.box);
    feld.wert->setIcon(VeylIcons::icon(symbol, QColor(0x607D8B), 18));
    feld.wert->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 8px; }"));
    row->addWidget(feld.wert, 1);
    if (mitLeeren) {
        feld.leeren = new QPushButton(feld.box);
        feld.leeren->setIcon(VeylIcons::icon(QStringLiteral("close"), QColor(Qt::gray), 16));
        feld.leeren->setToolTip(QStringLiteral("Zuordnung entfernen"));
        feld.leeren->setFlat(true);
        feld.leeren->setFixedSize(28, 28);
        row->addWidget(feld.leeren);
    }
    lines->addLayout(row);
    return feld;
}

QHBoxLayout* wertFeldZeile(const WertFeld& links, const WertFeld& rechts)
{
    auto* row = new QHBoxLayout;
    row->addWidget(links.box, 1);
    row->addWidget(rechts.box, 1);
    return row;
}

} // namespace veyl::roster_day
