#pragma once

class QWidget;

namespace veyl::legacy::weekly_plan {

// The platforms a screen can be shown for.
enum class Bedienplattform { windows, macOS, linuxOS, android, iOS, fuchsia };

// The platform this program runs on.
Bedienplattform laufendePlattform();
// Windows, macOS and Linux are worked with a mouse; the others by touch.
bool mitMaus(Bedienplattform plattform);
// Whether the screen the context lies in is worked with a mouse: by the
// platform its theme is shown for. A widget or one of its ancestors may
// carry the property `kPlattformEigenschaft` (a `Bedienplattform` as int)
// to show its screen as on that platform; without one the running
// platform counts. Decides tooltips, how a drag starts, right-click or
// long-press menus and dialogs or bottom sheets in the weekly plan.
bool mitMaus(const QWidget* kontext);

inline constexpr const char* kPlattformEigenschaft = "veylBedienplattform";

} // namespace veyl::legacy::weekly_plan
