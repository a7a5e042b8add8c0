#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::chat_hub {

// The page factories of the chat moderation and the feedback hub, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildChatReportsPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildFeedbackHubPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::chat_hub
