#include "firebase_partner_reads.h"

#include "collection/veyl_collection.h"
#include "document/veyl_document.h"

namespace veyl {

namespace {

const QString kTenants = QStringLiteral("tenants");
const QString kPartnerDirectory = QStringLiteral("/partner_verzeichnis");
const QString kEvuContacts = QStringLiteral("evu_contacts_v2");
const QString kFunction = QStringLiteral("partnerLesen");
const QString kDenied = QStringLiteral("permission-denied");
const QString kKind = QStringLiteral("art");
const QString kDocument = QStringLiteral("dokument");
const QString kTenantKind = QStringLiteral("mandant");
const QString kDirectoryKind = QStringLiteral("verzeichnis");
const QString kEvuKind = QStringLiteral("evu");
const QString kReleaseKey = QStringLiteral("freigabe");
const QString kPartner = QStringLiteral("partner");

QList<VeylDocument> documentsOf(const VeylMap& answer, const QString& path)
{
    QList<VeylDocument> documents;
    const VeylValue& list = answer.value(u"dokumente");
    if (!list.isList())
        return documents;
    for (const VeylValue& item : list.toList()) {
        if (!item.isMap())
            continue;
        const QString id = item.toMap().value(u"id").textForm().value_or(QString());
        if (!id.isEmpty())
            documents.append(VeylDocument(path, id, item.toMap().value(u"daten").toMap()));
    }
    return documents;
}

} // namespace

QCoro::Task<VeylMap> FirebasePartnerReads::call(QString partnerId, VeylMap payload)
{
    payload.insert(kPartner, partnerId);
    try {
        co_return co_await m_callable(kFunction, std::move(payload), std::nullopt);
    } catch (const VeylCallableFailure& failure) {
        if (failure.code() == kDenied)
            throw VeylReadDenied(kTenants + u'/' + partnerId);
        throw;
    }
}

QCoro::Task<std::optional<VeylDocument>> FirebasePartnerReads::tenant(QString partnerId)
{
    VeylMap payload;
    payload.insert(kKind, kTenantKind);
    const VeylMap answer = co_await call(partnerId, std::move(payload));
    const VeylValue& document = answer.value(kDocument);
    if (!document.isMap())
        co_return std::nullopt;
    co_return VeylDocument(kTenants, partnerId, document.toMap());
}

QCoro::Task<QList<VeylDocument>> FirebasePartnerReads::directory(QString partnerId, QString releaseKey)
{
    VeylMap payload;
    payload.insert(kKind, kDirectoryKind);
    payload.insert(kReleaseKey, releaseKey);
    const VeylMap answer = co_await call(partnerId, std::move(payload));
    co_return documentsOf(answer, kTenants + u'/' + partnerId + kPartnerDirectory);
}

QCoro::Task<QList<VeylDocument>> FirebasePartnerReads::evuContacts(QString partnerId)
{
    VeylMap payload;
    payload.insert(kKind, kEvuKind);
    const VeylMap answer = co_await call(partnerId, std::move(payload));
    co_return documentsOf(answer, kEvuContacts);
}

} // namespace veyl
