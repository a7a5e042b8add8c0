#include "legacy/weekly_plan/wochenplan_tooltip.h"

#include <QToolTip>
#include <QWidget>

namespace veyl::legacy::weekly_plan {

WochenplanTooltip::WochenplanTooltip(legacy::roster::RosterTimerFactory timer, QObject* parent)
    : QObject(parent), m_timer(timer ? timer() : legacy::roster::qtRosterTimer())
{
}

WochenplanTooltip::~WochenplanTooltip() = default;

void WochenplanTooltip::schweben(const QString& ziel, std::chrono::milliseconds warten,
                                 std::function<QString()> text, const QPoint& global, QWidget* widget)
{
    m_global = global;
    if (ziel == m_ziel && !ziel.isEmpty())
        return;
    verlassen();
    if (ziel.isEmpty())
        return;
    m_ziel = ziel;
    m_text = std::move(text);
    m_widget = widget;
    m_timer->start(warten, [this] { zeigen(); });
}

void WochenplanTooltip::verlassen()
{
    m_timer->stop();
    m_ziel.clear();
    m_text = nullptr;
    if (!m_angezeigtZiel.isEmpty())
        QToolTip::hideText();
    m_angezeigtZiel.clear();
    m_angezeigtText.clear();
}

void WochenplanTooltip::zeigen()
{
    const QString text = m_text ? m_text() : QString();
    if (text.isEmpty() || !m_widget)
        return;
    m_angezeigtZiel = m_ziel;
    m_angezeigtText = text;
    QToolTip::showText(m_global, text, m_widget);
}

} // namespace veyl::legacy::weekly_plan
