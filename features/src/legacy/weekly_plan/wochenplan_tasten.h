#pragma once

#include <QPoint>
#include <qnamespace.h>

#include <chrono>
#include <functional>
#include <optional>

namespace veyl::legacy::weekly_plan {

// What a key runs on the weekly plan page.
enum class WochenplanBefehl {
    // Page keys.
    zurueck,
    vor,
    zuHeute,
    rueckgaengig,
    neuLaden,
    // Cell keys.
    auswahlLinks,
    auswahlRechts,
    auswahlHoch,
    auswahlRunter,
    auswahlOeffnen,
    kopieren,
    einfuegen,
    loeschen,
};

// The keyboard map of the weekly plan. The page keys (Alt+←/→, Page up/down,
// Home, Ctrl+Z or Meta+Z, F5) always count; the cell keys (arrows, Enter,
// Ctrl+C/V or Meta+C/V, Delete) only when the page itself holds the focus
// (`zellTasten`), not a control inside it. Ctrl, Shift, Alt and Meta must be
// pressed exactly as listed; the keypad flag (Num Lock) is ignored, so the
// keypad's arrows and Enter work like the others. Pure; none for a key the
// page does not take, which then passes on.
namespace WochenplanTasten {

std::optional<WochenplanBefehl> befehl(int taste, Qt::KeyboardModifiers modifikatoren, bool zellTasten);

} // namespace WochenplanTasten

// The wheel of the weekly plan: a horizontal step, or a vertical one with
// Shift held, flips the page (a vertical wheel alone scrolls the rows), at
// most one page per 400 ms however fast the wheel turns. The clock is
// monotonic and injectable.
class WochenplanRad {
public:
    using Uhr = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kSperre{400};

    // The steady clock when none is given.
    explicit WochenplanRad(Uhr uhr = {});

    // The flip direction a wheel event asks for (−1 back, 1 forward), none
    // when it scrolls the rows. `winkel`: the wheel's angle delta as Qt
    // gives it (positive: away from the user, or to the left); the
    // horizontal step takes precedence over the vertical one.
    static std::optional<int> richtung(QPoint winkel, Qt::KeyboardModifiers modifikatoren);

    // The direction to flip now, none while the last flip lies less than
    // 400 ms back (the event still belongs to flipping) or when the event
    // scrolls the rows. A flip that happens is remembered.
    std::optional<int> blaettern(QPoint winkel, Qt::KeyboardModifiers modifikatoren);

private:
    Uhr m_uhr;
    std::optional<std::chrono::steady_clock::time_point> m_letztes;
};

} // namespace veyl::legacy::weekly_plan
