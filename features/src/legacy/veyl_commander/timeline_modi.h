#pragma once

class QWidget;

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::veyl_commander {

class TrainTimelineView;

// The timeline's day plan and month grid as the planner shows them: the
// views are registered once for every timeline, and each redraw hands them
// the view's chosen employee, chosen day and drivers. The month grid's
// sidebar exports the deployment plan, its shift cards open the shift
// report; the day plan prints the daily report.
void timelineModiRegistrieren();

// Hands `page` (a day plan or month grid built by the registered views) the
// current inputs of `view`, and on the first call joins its actions.
void timelineModusSeiteAktualisieren(TrainTimelineView* view, QWidget* page, const compat::Ruduvuza& basis);

} // namespace veyl::veyl_commander
