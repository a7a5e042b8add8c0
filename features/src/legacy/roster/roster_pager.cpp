#include "roster_pager.h"

#include "dienstplan_konstanten.h"
#include "dienstplan_navigation.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <cmath>

namespace veyl::legacy::roster {

RosterPager::RosterPager(int initialPage, QObject* parent)
    : QObject(parent),
      m_position(clampRosterPage(initialPage)),
      m_reported(clampRosterPage(initialPage)),
      m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(int(kAnimation.count()));
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPosition(value.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { settle(); });
}

int RosterPager::page() const { return int(std::lround(m_position)); }

bool RosterPager::isAnimating() const { return m_animation->state() == QAbstractAnimation::Running; }

void RosterPager::jumpToPage(int page)
{
    m_animation->stop();
    setPosition(clampRosterPage(page));
    settle();
}

void RosterPager::animateToPage(int page)
{
    m_animation->stop();
    const int target = clampRosterPage(page);
    if (double(target) == m_position) {
        settle();
        return;
    }
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(double(target));
    m_animation->start();
}

void RosterPager::jumpPages(int delta)
{
    if (!m_attached)
        return;
    animateToPage(pageAfterDays(page(), delta));
}

void RosterPager::jumpToMonthStart(int deltaMonths)
{
    if (!m_attached)
        return;
    const MonthJump jump = monthJumpFrom(page(), deltaMonths);
    if (jump.jumpFirst) {
        // The jump is part of the move: only the page the animation ends on
        // is reported.
        m_animation->stop();
        setPosition(*jump.jumpFirst);
    }
    animateToPage(jump.target);
}

void RosterPager::setPosition(double position)
{
    if (position == m_position)
        return;
    m_position = position;
    Q_EMIT positionChanged(m_position);
}

void RosterPager::settle()
{
    const int now = page();
    m_position = now;
    if (now == m_reported)
        return;
    m_reported = now;
    Q_EMIT pageSettled(now);
}

} // namespace veyl::legacy::roster
