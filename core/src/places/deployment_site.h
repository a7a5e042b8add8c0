#pragma once

#include "time/date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace veyl::places {

// Whom a contact block of a site description names.
enum class SiteContactKind { railwayUndertaking, person };

// "evu" or "employee".
QString storedCode(SiteContactKind kind);
std::optional<SiteContactKind> siteContactKindFromCode(const QString& code);

struct SiteText {
    QString textValue;
    bool operator==(const SiteText&) const = default;
};

struct SiteMapLink {
    // The map address.
    QString textValue;
    bool operator==(const SiteMapLink&) const = default;
};

struct SiteImage {
    QString imageUrl;
    bool operator==(const SiteImage&) const = default;
};

struct SiteContact {
    QString contactName;
    std::optional<SiteContactKind> kind;
    std::optional<QString> contactPhoneNumber;
    std::optional<QString> contactPosition;
    // The company of a person.
    std::optional<QString> contactEvuName;
    bool operator==(const SiteContact&) const = default;
};

// One block of a site description: a text, a map link, a picture or a contact.
struct SiteElement {
    QString id;
    int order = 0;
    std::optional<QString> customTitle;
    std::variant<SiteText, SiteMapLink, SiteImage, SiteContact> content;

    bool operator==(const SiteElement&) const = default;
};

// A tenant's description of one deployment site.
struct DeploymentSite {
    // Empty for a description not yet stored.
    QString id;
    QString title;
    // The author.
    QString userId;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    QList<SiteElement> elements;

    DeploymentSite withId(const QString& newId) const;

    QString toString() const;
    // Elements compare pairwise, so their order matters.
    bool operator==(const DeploymentSite&) const = default;
};

} // namespace veyl::places
