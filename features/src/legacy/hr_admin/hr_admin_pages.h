#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::hr_admin {

// The page factories of the personnel records of the office, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
// The personnel files of the kind in the argument "kind" ("personal", "buchhaltung").
QWidget* buildHrRecordsListPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildHrDeadlinesDashboard(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::hr_admin
