#include "chat_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::chat {

QWidget* buildChatStartPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ChatStartPage"), buildChatStartPage);
}

} // namespace veyl::legacy::chat
