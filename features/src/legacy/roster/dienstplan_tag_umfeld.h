#pragma once

#include "features/roster_day/shift_time_controls.h"

#include "time/date_time.h"

#include <QString>

#include <functional>

class QWidget;

namespace veyl {
class ReportConfirmationRepository;
}
namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::legacy::roster {

class DienstplanTagAdapter;
class DienstplanViewModel;
class RosterPager;

// What the day pages and their cards get from the roster page: the view
// model and its edits, the page view's position, the pickers and the
// dialogs of the page. Owned by the page; the cards only borrow it.
struct DienstplanTagUmfeld {
    DienstplanViewModel* vm = nullptr;
    DienstplanTagAdapter* adapter = nullptr;
    RosterPager* pager = nullptr;
    // The confirmation records of the customer confirmation; none without a store.
    const ReportConfirmationRepository* bestaetigungen = nullptr;
    // The shift swap board of the swap card; none without a store.
    swap::ShiftSwapRepository* tauschboerse = nullptr;
    roster_day::DateTimePicker picker;
    std::function<DateTime()> clock;
    // The plan-lock hint of the page.
    std::function<void()> planSperrHinweis;
    // The shift status dialog of a shift (context, shift index).
    std::function<void(QWidget*, int)> schichtStatusDialog;
    // The day status dialog (context).
    std::function<void(QWidget*)> tagesstatusDialog;

    DateTime jetzt() const { return clock ? clock() : DateTime::now(); }
};

} // namespace veyl::legacy::roster
