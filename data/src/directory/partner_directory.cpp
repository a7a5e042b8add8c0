#include "partner_directory.h"

#include "partner_reads.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "store/veyl_store.h"
#include "tenant/tenant_profile_codec.h"

#include "errors/errors.h"

#include <algorithm>

namespace veyl {

using letterhead::PartnerShareArea;
using letterhead::PartnerShareKey;
using letterhead::PartnerSharing;

namespace {

std::optional<QString> releasedText(const VeylDocument& document, const QString& key, bool released)
{
    if (!released)
        return std::nullopt;
    return document.string(key);
}

bool blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

} // namespace

QString PartnerContact::label() const
{
    if (!blank(name))
        return name->trimmed();
    if (!blank(email))
        return email->trimmed();
    return userId;
}

bool PartnerContact::isEmpty() const { return blank(name) && blank(phone) && blank(email); }

size_t qHash(const PartnerContact& contact, size_t seed)
{
    return qHashMulti(seed, contact.partnerTenantId, contact.userId, contact.name.value_or(QString()),
                      contact.name.has_value(), contact.phone.value_or(QString()), contact.phone.has_value(),
                      contact.email.value_or(QString()), contact.email.has_value());
}

QCoro::Task<PartnerSharing> PartnerDirectoryRepository::ownSharing()
{
    const VeylSession session = m_sessionSource->requireSession();
    const std::optional<VeylDocument> tenant
        = co_await m_store->readLive(collections::tenants, session.tenant().value(), session);
    if (!tenant)
        co_return PartnerSharing();
    co_return TenantProfileCodec::readPartnerSharing(*tenant);
}

QCoro::Task<void> PartnerDirectoryRepository::saveOwnSharing(PartnerSharing sharing)
{
    const VeylSession session = m_sessionSource->requireSession();
    if (!session.hasRole(VeylRole::admin) && !session.hasRole(VeylRole::owner))
        throw StateError(QStringLiteral("Partner-Freigaben schaltet nur der Admin des Mandanten."));
    co_await m_store->write(collections::tenants, session.tenant().value(),
                            TenantProfileCodec::writePartnerSharing(sharing), session);
}

QCoro::Task<QStringList> PartnerDirectoryRepository::mutualPartners()
{
    const VeylSession session = m_sessionSource->requireSession();
    const QString own = session.tenant().value();
    const PartnerSharing sharing = co_await ownSharing();
    QStringList mutual;
    for (const QString& partner : sharing.partners()) {
        if (partner == own || mutual.contains(partner))
            continue;
        std::optional<VeylDocument> document;
        try {
            document = co_await m_partners->tenant(partner);
        } catch (const VeylReadDenied&) {
            continue;
        }
        if (document && TenantProfileCodec::readPartnerSharing(*document).lists(own))
            mutual.append(partner);
    }
    std::sort(mutual.begin(), mutual.end());
    co_return mutual;
}

QList<PartnerContact> PartnerDirectoryRepository::contactsOf(const QString& partnerId, const PartnerSharing& sharing,
                                                            const QList<VeylDocument>& documents)
{
    QList<PartnerContact> contacts;
    for (const VeylDocument& document : documents) {
        PartnerContact contact{partnerId, document.id(),
                               releasedText(document, QStringLiteral("displayName"),
                                            sharing.allows(PartnerShareKey::contactNames)),
                               releasedText(document, QStringLiteral("phoneNumber"),
                                            sharing.allows(PartnerShareKey::contactPhones)),
                               releasedText(document, QStringLiteral("email"),
                                            sharing.allows(PartnerShareKey::contactEmails))};
        if (!contact.isEmpty())
            contacts.append(std::move(contact));
    }
    return contacts;
}

QCoro::Task<QList<PartnerContact>> PartnerDirectoryRepository::releasedBy(QString partnerId, QString ownTenant,
                                                                          bool dispatcher)
{
    const std::optional<VeylDocument> tenant = co_await m_partners->tenant(partnerId);
    if (!tenant)
        co_return QList<PartnerContact>();
    const PartnerSharing sharing = TenantProfileCodec::readPartnerSharing(*tenant);
    if (!sharing.lists(ownTenant) || !sharing.sharesContacts()
        || !sharing.reaches(PartnerShareArea::contacts, dispatcher))
        co_return QList<PartnerContact>();
    const QList<VeylDocument> documents = co_await m_partners->directory(partnerId, sharing.contactReleaseKey());
    co_return contactsOf(partnerId, sharing, documents);
}

QCoro::Task<QList<PartnerContact>> PartnerDirectoryRepository::all()
{
    const VeylSession session = m_sessionSource->requireSession();
    const bool dispatcher = session.hasRole(VeylRole::dispatcher);
    QList<PartnerContact> contacts;
    for (const QString& partner : co_await mutualPartners()) {
        try {
            contacts.append(co_await releasedBy(partner, session.tenant().value(), dispatcher));
        } catch (const VeylReadDenied&) {
        }
    }
    std::stable_sort(contacts.begin(), contacts.end(), [](const PartnerContact& a, const PartnerContact& b) {
        return a.label().toLower() < b.label().toLower();
    });
    co_return contacts;
}

} // namespace veyl
