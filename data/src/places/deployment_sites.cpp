#include "deployment_sites.h"

#include "collection/veyl_collections.h"

#include "number/veyl_number.h"

#include <limits>

namespace veyl {

namespace site_fields {

const QString kTitle = QStringLiteral("title");
const QString kUserId = QStringLiteral("userId");
const QString kCreatedAt = QStringLiteral("createdAt");
const QString kUpdatedAt = QStringLiteral("updatedAt");
const QString kElements = QStringLiteral("elements");
const QString kType = QStringLiteral("type");
const QString kTextValue = QStringLiteral("textValue");
const QString kImageUrl = QStringLiteral("imageUrl");
const QString kContactName = QStringLiteral("contactName");
const QString kContactPhone = QStringLiteral("contactPhoneNumber");
const QString kContactType = QStringLiteral("contactType");
const QString kContactPosition = QStringLiteral("contactPosition");
const QString kContactEvuName = QStringLiteral("contactEvuName");

std::optional<QString> textOrNull(const VeylMap& map, const QString& key)
{
    return VeylDocument::stringOf(map.value(key));
}

int orderOf(const VeylValue& value)
{
    const std::optional<qint64> order = VeylNumber::tryParseInt(value.isNumber() || value.isText()
                                                                    ? value
                                                                    : VeylValue(value.textForm().value_or(QString())));
    if (!order || *order > std::numeric_limits<int>::max() || *order < std::numeric_limits<int>::min())
        return 0;
    return int(*order);
}

places::SiteElement readElement(const VeylMap& map, qsizetype position)
{
    places::SiteElement element;
    element.id = textOrNull(map, QStringLiteral("id")).value_or(QStringLiteral("element_") + QString::number(position));
    element.order = orderOf(map.value(u"order"));
    element.customTitle = textOrNull(map, QStringLiteral("customTitle"));
    const QString type = textOrNull(map, kType).value_or(QString());
    if (type == u"googleMapsUrl") {
        element.content = places::SiteMapLink{textOrNull(map, kTextValue).value_or(QString())};
    } else if (type == u"image") {
        element.content = places::SiteImage{textOrNull(map, kImageUrl).value_or(QString())};
    } else if (type == u"contact") {
        places::SiteContact contact;
        contact.contactName = textOrNull(map, kContactName).value_or(QString());
        // Exact codes only: "EVU" names no kind.
        const VeylValue& kind = map.value(kContactType);
        if (kind.isText())
            contact.kind = places::siteContactKindFromCode(kind.toText());
        contact.contactPhoneNumber = textOrNull(map, kContactPhone);
        contact.contactPosition = textOrNull(map, kContactPosition);
        contact.contactEvuName = textOrNull(map, kContactEvuName);
        element.content = contact;
    } else {
        element.content = places::SiteText{textOrNull(map, kTextValue).value_or(QString())};
    }
    return element;
}

void insertPresent(VeylMap& map, const QString& key, const std::optional<QString>& value)
{
    if (value)
        map.insert(key, *value);
}

VeylMap writeElement(const places::SiteElement& element)
{
    VeylMap map;
    map.insert(QStringLiteral("id"), element.id);
    map.insert(QStringLiteral("order"), element.order);
    map.insert(QStringLiteral("customTitle"), element.customTitle ? VeylValue(*element.customTitle) : VeylValue());
    if (const auto* text = std::get_if<places::SiteText>(&element.content)) {
        map.insert(kType, QStringLiteral("text"));
        map.insert(kTextValue, text->textValue);
    } else if (const auto* link = std::get_if<places::SiteMapLink>(&element.content)) {
        map.insert(kType, QStringLiteral("googleMapsUrl"));
        map.insert(kTextValue, link->textValue);
    } else if (const auto* image = std::get_if<places::SiteImage>(&element.content)) {
        map.insert(kType, QStringLiteral("image"));
        map.insert(kImageUrl, image->imageUrl);
    } else if (const auto* contact = std::get_if<places::SiteContact>(&element.content)) {
        map.insert(kType, QStringLiteral("contact"));
        map.insert(kContactName, contact->contactName);
        insertPresent(map, kContactPhone, contact->contactPhoneNumber);
        if (contact->kind)
            map.insert(kContactType, places::storedCode(*contact->kind));
        insertPresent(map, kContactPosition, contact->contactPosition);
        insertPresent(map, kContactEvuName, contact->contactEvuName);
    }
    return map;
}

} // namespace

places::DeploymentSite DeploymentSiteCodec::read(const VeylDocument& document) const
{
    const QList<VeylMap> elementMaps = document.maps(site_fields::kElements);
    places::DeploymentSite site;
    site.title = document.requireString(site_fields::kTitle);
    site.userId = document.string(site_fields::kUserId).value_or(QString());
    site.createdAt = document.timestamp(site_fields::kCreatedAt);
    site.updatedAt = document.timestamp(site_fields::kUpdatedAt);
    for (qsizetype i = 0; i < elementMaps.size(); ++i)
        site.elements.append(site_fields::readElement(elementMaps.at(i), i));
    site.id = document.id();
    return site;
}

VeylMap DeploymentSiteCodec::write(const places::DeploymentSite& site) const
{
    VeylMap map;
    map.insert(site_fields::kTitle, site.title);
    map.insert(site_fields::kUserId, site.userId);
    if (site.createdAt)
        map.insert(site_fields::kCreatedAt, *site.createdAt);
    if (site.updatedAt)
        map.insert(site_fields::kUpdatedAt, *site.updatedAt);
    VeylList elements;
    elements.reserve(site.elements.size());
    for (const places::SiteElement& element : site.elements)
        elements.push_back(site_fields::writeElement(element));
    map.insert(site_fields::kElements, std::move(elements));
    return map;
}

std::optional<QString> DeploymentSiteCodec::idOf(const places::DeploymentSite& site) const
{
    if (site.id.isEmpty())
        return std::nullopt;
    return site.id;
}

const DeploymentSiteCodec& deploymentSiteCodec()
{
    static const DeploymentSiteCodec codec;
    return codec;
}

DeploymentSiteRepository::DeploymentSiteRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                                   UnreadableDocument onUnreadable)
    : AuthorGuarded<places::DeploymentSite>(store, sessionSource, collections::locationDescriptions,
                                            &deploymentSiteCodec(), site_fields::kUserId),
      m_onUnreadable(std::move(onUnreadable))
{
}

QCoro::Task<places::DeploymentSite> DeploymentSiteRepository::saveStamped(places::DeploymentSite site, DateTime now)
{
    places::DeploymentSite stamped = site;
    if (site.id.isEmpty())
        stamped.userId = session().user().value();
    stamped.createdAt = site.createdAt.value_or(now);
    stamped.updatedAt = now;
    // The guard writes the author: the session's user for a new
    // description, the stored author for an existing one.
    const QString id = co_await save(stamped);
    co_return stamped.withId(id);
}

void DeploymentSiteRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    if (m_onUnreadable)
        m_onUnreadable(document, error);
}

} // namespace veyl
