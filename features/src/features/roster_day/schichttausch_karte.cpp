#include "features/roster_day/schichttausch_karte.h"

#include "catalog/veyl_catalog.h"
#include "features/shift_swap/shift_swap_employee_view.h"

#include "swap/shift_swap_repository.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_navigation.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_navigator.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace veyl::roster_day {

namespace {

const QString kZiel = QStringLiteral("shiftSwapBoard");

} // namespace

QString schichttauschTitel()
{
    for (const VeylDestination& destination : VeylCatalog::all())
        if (destination.id == kZiel && destination.label)
            return destination.label(veylTexts());
    return veylTexts().navShiftSwapBoard();
}

SchichttauschKarte::SchichttauschKarte(QString displayName, swap::ShiftSwapRepository* repository, QWidget* parent)
    : QWidget(parent), m_name(std::move(displayName)), m_repository(repository)
{
    setObjectName(QStringLiteral("dienstplan-schichttausch"));
    // myGroups is empty when nobody is signed in.
    m_angeboten = m_repository && !m_repository->myGroups().isEmpty();
    setVisible(m_angeboten);
    if (!m_angeboten)
        return;
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 16, 0, 0);
    m_card = new QWidget(this);
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(m_card);
    auto* row = new QHBoxLayout(m_card);
    row->setContentsMargins(16, 14, 12, 14);
    row->setSpacing(14);
    auto* icon = new VeylIconView(QStringLiteral("swap_horiz"), 24, m_card);
    icon->setColorPicker([](const VeylColors& c) { return c.highlight.base; });
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_titel = VeylStyle::label(schichttauschTitel(), "titleMedium", m_card);
    QFont bold = m_titel->font();
    bold.setBold(true);
    m_titel->setFont(bold);
    texts->addWidget(m_titel);
    const VeylLocalizations& t = veylTexts();
    m_zeile = VeylStyle::label(t.shiftSwapBoardTitle() + QStringLiteral(" · ") + t.shiftSwapMineTitle(), "bodySmall",
                               m_card);
    VeylStyle::setTone(m_zeile, "muted");
    texts->addWidget(m_zeile);
    row->addLayout(texts, 1);
    row->addWidget(new VeylIconView(QStringLiteral("chevron_right"), 24, m_card), 0, Qt::AlignVCenter);
}

QString SchichttauschKarte::titel() const
{
    return m_titel ? m_titel->text() : QString();
}

QString SchichttauschKarte::zeile() const
{
    return m_zeile ? m_zeile->text() : QString();
}

void SchichttauschKarte::oeffnen()
{
    if (!m_angeboten)
        return;
    auto* page = new SchichttauschSeite(m_name, m_repository);
    if (VeylNavigator* navigator = VeylNavigator::of(this)) {
        connect(page, &SchichttauschSeite::closeRequested, navigator, [navigator, page] { navigator->remove(page); });
        navigator->push(page);
        return;
    }
    page->setParent(window(), Qt::Window);
    page->setAttribute(Qt::WA_DeleteOnClose);
    connect(page, &SchichttauschSeite::closeRequested, page, &QWidget::close);
    page->resize(720, 760);
    page->show();
}

void SchichttauschKarte::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_card && m_card->geometry().contains(event->position().toPoint()))
        oeffnen();
}

void SchichttauschKarte::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        oeffnen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SchichttauschKarte::paintEvent(QPaintEvent*)
{
    if (!m_card)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme scheme = VeylContext::colors(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(m_card->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(path, scheme.surfaceContainerLow);
    painter.setPen(QPen(hasFocus() ? scheme.primary : scheme.outlineVariant, hasFocus() ? 2 : 1));
    painter.drawPath(path);
}

// ---- the page ----

SchichttauschSeite::SchichttauschSeite(QString displayName, swap::ShiftSwapRepository* repository, QWidget* parent)
    : QWidget(parent)
{
    // The view builds its own repository over the registered services (the
    // same store and session as the card's); the one the card was given
    // serves the card's own check and may end with the roster page.
    Q_UNUSED(repository);
    setObjectName(QStringLiteral("SchichttauschSeite"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString title = schichttauschTitel();
    auto* bar = new VeylAppBar(title, this);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), bar);
    back->setObjectName(QStringLiteral("schichttauschZurueck"));
    connect(back, &QAbstractButton::clicked, this, &SchichttauschSeite::schliessen);
    bar->setLeading(back);
    column->addWidget(bar);
    m_inhalt = new shift_swap::ShiftSwapEmployeeView(std::move(displayName), nullptr, this);
    column->addWidget(m_inhalt, 1);
}

void SchichttauschSeite::schliessen()
{
    VeylNavigator* navigator = VeylNavigator::of(this);
    QWidget* route = VeylNavigator::routeOf(this);
    if (navigator && route && !navigator->isFirst(route)) {
        navigator->remove(route);
        return;
    }
    Q_EMIT closeRequested();
}

} // namespace veyl::roster_day
