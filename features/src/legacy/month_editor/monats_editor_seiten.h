#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::month_editor {

// The month editor by page class; the weekly plan, the confirmations
// dashboard, the roster administration hub and the planner reach it only
// through the page factory registry. Arguments: "userId" and "userName"
// (the employee; the full account replaces it once the accounts list holds
// it), "initialDate" (a date or date-time; now when missing),
// "fromWeeklyPlan".
QWidget* buildAdminUserDienstplanPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factory above under "AdminUserDienstplanPage".
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::month_editor
