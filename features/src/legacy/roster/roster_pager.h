#pragma once

#include <QObject>

#include <chrono>

class QVariantAnimation;

namespace veyl::legacy::roster {

// The position of the roster's paged day view: a page number with a
// fraction while an animation runs between pages. Jumps set the position at
// once; animations move it over 400 ms with an ease-in-out curve. The view
// reports a page once the position settles on it, never for the pages an
// animation passes. Moves before the view is laid out (not attached) are
// ignored.
class RosterPager : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAnimation{400};

    explicit RosterPager(int initialPage, QObject* parent = nullptr);

    bool isAttached() const { return m_attached; }
    void setAttached(bool attached) { m_attached = attached; }
    double position() const { return m_position; }
    // The position rounded to the nearest page.
    int page() const;
    bool isAnimating() const;
    QVariantAnimation* animation() const { return m_animation; }

    // Without animation; reports the page when it differs from the last one.
    void jumpToPage(int page);
    void animateToPage(int page);

    // _jumpPages: clamp(page + delta), animated.
    void jumpPages(int delta);
    // _jumpToMonthStart: the first of another month, at most 7 pages animated.
    void jumpToMonthStart(int deltaMonths);

Q_SIGNALS:
    void positionChanged(double position);
    // The view settled on a page other than the last one reported.
    void pageSettled(int page);

private:
    void setPosition(double position);
    void settle();

    double m_position;
    int m_reported;
    bool m_attached = false;
    QVariantAnimation* m_animation;
};

} // namespace veyl::legacy::roster
