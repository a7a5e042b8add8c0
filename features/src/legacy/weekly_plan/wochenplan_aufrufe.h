#pragma once

#include "time/date_time.h"

#include <QPoint>
#include <QString>

#include <functional>

namespace veyl::compat {
struct AppUser;
} // namespace veyl::compat

namespace veyl::legacy::weekly_plan {

// The payload of a dragged day entry: the source row's employee, the name
// shown for it and the source day.
struct ShiftDragData {
    QString uid;
    QString name;
    DateTime tag;
};

// The callbacks a grid page reports user input through; the page fills them
// and alone decides what follows (menus, writes, page flips).
struct WochenplanAufrufe {
    using Konto = ::veyl::compat::AppUser;

    // A cell is tapped.
    std::function<void(const Konto&, const DateTime&)> zelleTippen;
    // A cell gets a secondary click, at a global screen position.
    std::function<void(const Konto&, const DateTime&, const QPoint&)> zellMenue;
    // A dragged day is dropped on a cell that accepts it.
    std::function<void(const ShiftDragData&, const Konto&, const DateTime&)> verschieben;
    // A name is tapped.
    std::function<void(const Konto&)> dienstplanOeffnen;
    // A name gets a secondary click, at a global screen position.
    std::function<void(const Konto&, const QPoint&)> namensMenue;
    // A day head is tapped.
    std::function<void(const DateTime&)> kopfTippen;
    // The page is swiped: -1 back, +1 forward.
    std::function<void(int)> blaettern;
    // A drag starts (true) or ends in any way (false).
    std::function<void(bool)> ziehen;
    // "Filter zurücksetzen" is pressed.
    std::function<void()> filterZuruecksetzen;
};

} // namespace veyl::legacy::weekly_plan
