#include "chat_hub_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::chat_hub {

QWidget* buildChatReportsPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildFeedbackHubPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ChatReportsPage"), buildChatReportsPage);
    factories.add(QStringLiteral("FeedbackHubPage"), buildFeedbackHubPage);
}

} // namespace veyl::chat_hub
