#pragma once

#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "directory/directory_entries.h"

namespace veyl {

// The stored form of a website link: "name" and "url" required (trimmed,
// not empty), "description" and "addedByUserId" empty when missing,
// "isPredefined" as stored (always written as false: presets are never
// documents), "logoUrl" none when missing; a link without logo writes the
// delete marker, so a removed logo leaves the document on merge.
class WebsiteLinkCodec final : public VeylCodec<directory::WebsiteLink> {
public:
    directory::WebsiteLink read(const VeylDocument& document) const override;
    VeylMap write(const directory::WebsiteLink& link) const override;
    // None for an empty id.
    std::optional<QString> idOf(const directory::WebsiteLink& link) const override;
};

const WebsiteLinkCodec& websiteLinkCodec();

// The tenant's useful websites ("websites"): anyone of the tenant adds one;
// only its author or admin, dispatcher or owner change or delete it.
class WebsiteLinkRepository final : public AuthorGuarded<directory::WebsiteLink> {
public:
    WebsiteLinkRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                          UnreadableDocument onUnreadable = {});

    // A new link is created without the logo's delete marker, which only a
    // merge into a stored document can carry; otherwise the author guard's.
    [[nodiscard]] QCoro::Task<QString> save(directory::WebsiteLink link) override;

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

    // The debug line of the website list for a link it left out.
    static QString unreadableLine(const VeylDocument& document, const VeylFieldError& error);

private:
    UnreadableDocument m_onUnreadable;
};

} // namespace veyl
