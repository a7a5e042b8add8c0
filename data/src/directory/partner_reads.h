#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {

class VeylDocument;

// What a tenant may read of a partner tenant. The checked store keeps every
// session inside its own tenant, so these reads go through the server, whose
// rules answer only for mutual partners and only what the partner releases
// to the caller; a refusal arrives as VeylReadDenied.
class VeylPartnerReads {
public:
    virtual ~VeylPartnerReads() = default;
    // The partner's tenant document ("name", "companyName" and the three
    // sharing fields); none when it does not exist.
    [[nodiscard]] virtual QCoro::Task<std::optional<VeylDocument>> tenant(QString partnerId) = 0;
    // The partner's "partner_verzeichnis" documents written under the
    // release key.
    [[nodiscard]] virtual QCoro::Task<QList<VeylDocument>> directory(QString partnerId, QString releaseKey) = 0;
    // The partner's railway-undertaking contacts ("evu_contacts_v2").
    [[nodiscard]] virtual QCoro::Task<QList<VeylDocument>> evuContacts(QString partnerId) = 0;
};

} // namespace veyl
