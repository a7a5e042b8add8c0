#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// The page factory of the full wagon-list editor: "id" (or "listId") of the
// request opens that stored list, none a draft page. The catalogue reaches
// the page only through the page factory registry.
QWidget* buildWagonListProPage(const VeylPageRequest& request, QWidget* parent);

// The illustrated manual; "abschnitt" of the request names the section to show.
QWidget* buildProAnleitungPage(const VeylPageRequest& request, QWidget* parent);
// Registers the factories above and the help sheets' way into the manual.
void registerEditorPages(VeylPageFactories& factories);

} // namespace veyl::legacy::wagon_list_pro
