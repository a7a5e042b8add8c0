#pragma once

#include <functional>

class QWidget;

namespace veyl {

// A page that may hold unsaved work asks before the shell replaces it: the
// guard answers yes when the page may go (after asking the user, if need
// be). A page without a guard may always go. Setting a guard again replaces
// it; the guard lives as long as the page.
void veylSetLeaveGuard(QWidget* page, std::function<bool()> mayLeave);

// Whether the page, or a widget inside it, objects to being left.
bool veylMayLeave(QWidget* page);

// Asks the guards inside the window before it closes; a guard that says no
// keeps the window open.
void veylAskBeforeClosing(QWidget* window);

} // namespace veyl
