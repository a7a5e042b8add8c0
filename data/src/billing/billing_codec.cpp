#include "billing_codec.h"

#include "billing/billing_guard.h"

#include "collection/veyl_collections.h"

#include "errors/errors.h"

namespace veyl {

namespace {

// Whether the path lies in the tenant's folder of the collection and climbs
// out of nothing.
bool inArchive(const VeylValue& path, const VeylSession& session, QStringView folder)
{
    if (!path.isText())
        return false;
    const QString text = path.toText();
    const QString prefix = QStringLiteral("tenants/") + session.tenant().value() + u'/' + folder.toString() + u'/';
    return text.startsWith(prefix) && !text.contains(QStringLiteral("/../"));
}

} // namespace

VeylMap billingWriteForSession(const VeylCollection& collection, VeylMap fields, const VeylSession& session,
                               const std::optional<VeylDocument>& stored)
{
    fields.insert(QStringLiteral("updatedBy"), session.user().value());
    if (collection == collections::billingCustomers)
        fields.insert(QStringLiteral("tenantId"), session.tenant().value());
    if (collection == collections::counters)
        fields.insert(QStringLiteral("updatedAt"), VeylServerTime{});
    if (collection == collections::billingContracts) {
        const bool storedSigned = stored && !stored->data().value(u"signedDate").isNull();
        if (!storedSigned && !fields.value(u"signedDate").isNull())
            fields.insert(QStringLiteral("signedDate"), VeylServerTime{});
    }
    return fields;
}

void billingValidateWrite(const VeylCollection& collection, const std::optional<VeylDocument>& stored,
                          const VeylMap& write, const VeylSession& session)
{
    const std::optional<VeylMap> storedData = stored ? std::optional<VeylMap>(stored->data()) : std::nullopt;
    if (collection == collections::billingDocuments || collection == collections::billingReminders
        || collection == collections::billingContracts) {
        const VeylValue& pdf = write.value(u"pdfPath");
        const bool changed = !(pdf == (storedData ? storedData->value(u"pdfPath") : VeylValue()));
        if (changed && !inArchive(pdf, session, collection.nameView()))
            throw StateError(QStringLiteral("Originalpfad liegt nicht im Mandantenarchiv."));
    }
    if (collection == collections::billingContracts) {
        const VeylValue& scan = write.value(u"signedFilePath");
        if (!scan.isNull() && !inArchive(scan, session, collections::billingContracts.nameView()))
            throw StateError(QStringLiteral("Unterschriebener Scan liegt nicht im Mandantenarchiv."));
    }
    BillingGuard::validate(collection, storedData, write);
}

} // namespace veyl
