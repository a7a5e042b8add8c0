#include "website_link_repository.h"

#include "collection/veyl_collections.h"

namespace veyl {

namespace {

const QString kName = QStringLiteral("name");
const QString kUrl = QStringLiteral("url");
const QString kDescription = QStringLiteral("description");
const QString kAddedBy = QStringLiteral("addedByUserId");
const QString kPredefined = QStringLiteral("isPredefined");
const QString kLogoUrl = QStringLiteral("logoUrl");

} // namespace

directory::WebsiteLink WebsiteLinkCodec::read(const VeylDocument& document) const
{
    directory::WebsiteLink link;
    link.id = document.id();
    link.name = document.requireString(kName);
    link.url = document.requireString(kUrl);
    link.description = document.string(kDescription).value_or(QString());
    link.addedByUserId = document.string(kAddedBy).value_or(QString());
    link.isPredefined = document.data().value(kPredefined).isTrue();
    link.logoUrl = document.string(kLogoUrl);
    return link;
}

VeylMap WebsiteLinkCodec::write(const directory::WebsiteLink& link) const
{
    VeylMap map;
    map.insert(kName, link.name.trimmed());
    map.insert(kUrl, link.url.trimmed());
    map.insert(kDescription, link.description.trimmed());
    map.insert(kAddedBy, link.addedByUserId.trimmed());
    map.insert(kPredefined, false);
    const QString logo = link.logoUrl.value_or(QString()).trimmed();
    if (logo.isEmpty())
        map.insert(kLogoUrl, VeylDelete{});
    else
        map.insert(kLogoUrl, logo);
    return map;
}

std::optional<QString> WebsiteLinkCodec::idOf(const directory::WebsiteLink& link) const
{
    if (link.id.isEmpty())
        return std::nullopt;
    return link.id;
}

const WebsiteLinkCodec& websiteLinkCodec()
{
    static const WebsiteLinkCodec codec;
    return codec;
}

WebsiteLinkRepository::WebsiteLinkRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                             UnreadableDocument onUnreadable)
    : AuthorGuarded(store, sessionSource, collections::websites, &websiteLinkCodec(), kAddedBy),
      m_onUnreadable(std::move(onUnreadable))
{
}

QCoro::Task<QString> WebsiteLinkRepository::save(directory::WebsiteLink link)
{
    if (codec().idOf(link))
        co_return co_await AuthorGuarded::save(std::move(link));
    const VeylSession current = session();
    VeylMap map = codec().write(link);
    if (map.value(kLogoUrl).isDelete())
        map.remove(kLogoUrl);
    map.insert(kAddedBy, current.user().value());
    co_return co_await store().create(collection(), std::move(map), current);
}

void WebsiteLinkRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    if (m_onUnreadable)
        m_onUnreadable(document, error);
}

QString WebsiteLinkRepository::unreadableLine(const VeylDocument& document, const VeylFieldError& error)
{
    return QStringLiteral("Webseite ") + document.id() + QStringLiteral(" nicht lesbar - ") + error.message();
}

} // namespace veyl
