#pragma once

#include "letterhead/partner_sharing.h"

#include <QCoroTask>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {

class VeylDocument;
class VeylPartnerReads;
class VeylSessionSource;
class VeylStore;

// A staff contact that a partner tenant releases: its fields are trimmed and
// absent when empty.
struct PartnerContact {
    QString partnerTenantId;
    QString userId;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;

    // The name, else the e-mail, else the user id.
    QString label() const;
    // Name, phone and e-mail all blank.
    bool isEmpty() const;

    bool operator==(const PartnerContact&) const = default;
};

size_t qHash(const PartnerContact& contact, size_t seed = 0);

// The own tenant's partner sharing and what mutual partners release.
// Partners are read one after the other, always anew.
class PartnerDirectoryRepository {
public:
    // All must outlive the repository; partners reaches the partner tenants.
    PartnerDirectoryRepository(VeylStore* store, const VeylSessionSource* sessionSource, VeylPartnerReads* partners)
        : m_store(store), m_sessionSource(sessionSource), m_partners(partners)
    {
    }

    // Read live; empty without a tenant document.
    [[nodiscard]] QCoro::Task<letterhead::PartnerSharing> ownSharing();
    // Admin or owner only (StateError "Partner-Freigaben schaltet nur der
    // Admin des Mandanten." before anything is written); merged into the
    // own tenant document.
    [[nodiscard]] QCoro::Task<void> saveOwnSharing(letterhead::PartnerSharing sharing);
    // The listed partners that list the own tenant too, sorted; missing and
    // refused partners are left out.
    [[nodiscard]] QCoro::Task<QStringList> mutualPartners();
    // The staff contacts all mutual partners release to the reader, sorted
    // by the lower-case label.
    [[nodiscard]] QCoro::Task<QList<PartnerContact>> all();

    // The partner's contacts from its directory documents, with only the
    // released fields; empty contacts dropped.
    static QList<PartnerContact> contactsOf(const QString& partnerId, const letterhead::PartnerSharing& sharing,
                                            const QList<VeylDocument>& documents);

private:
    [[nodiscard]] QCoro::Task<QList<PartnerContact>> releasedBy(QString partnerId, QString ownTenant,
                                                                bool dispatcher);

    VeylStore* m_store;
    const VeylSessionSource* m_sessionSource;
    VeylPartnerReads* m_partners;
};

} // namespace veyl
