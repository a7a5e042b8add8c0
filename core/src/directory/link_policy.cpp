#include "link_policy.h"

#include <QUrl>

namespace veyl::directory::LinkPolicy {

bool isOpenable(const QString& url, const QStringList& ownFileUrlPrefixes)
{
    const QString text = url.trimmed();
    if (text.isEmpty())
        return false;
    for (const QString& prefix : ownFileUrlPrefixes) {
        if (!prefix.isEmpty() && text.startsWith(prefix))
            return true;
    }
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    const QString scheme = parsed.scheme();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
           && !parsed.host().isEmpty();
}

} // namespace veyl::directory::LinkPolicy
