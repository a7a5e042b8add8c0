#include "billing_repository.h"

#include "collection/veyl_collections.h"

#include "errors/errors.h"

namespace veyl::billing_detail {

VeylSession sessionFor(const BillingSessionSource& sessions, const VeylCollection& collection)
{
    VeylSession session = sessions.requireSession();
    if (!collection.mayWrite(session))
        throw VeylWriteDenied(collection.name(), VeylWriteDenialReason::missingRole, collection.writeAccess(),
                              session.roles());
    return session;
}

void refuseProcessOnly(const VeylCollection& collection)
{
    using namespace collections;
    if (collection == counters || collection == invoiceJournal || collection == billingAuditLog
        || collection == billingPayments)
        throw StateError(QStringLiteral("Diesen Eintrag nur im zugehörigen Geschäftsvorgang anlegen."));
}

void checkStaysDraft(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& written)
{
    if (!(collection == collections::billingDocuments) && !(collection == collections::billingContracts))
        return;
    const VeylValue draft(QStringLiteral("draft"));
    const bool wasDraft = !stored || stored->value(u"status") == draft;
    if (wasDraft && !(written.value(u"status") == draft))
        throw StateError(QStringLiteral("Ausstellen benötigt den atomaren Nummernvorgang."));
}

QString checkedReason(const QString& reason)
{
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(QStringLiteral("Korrekturgrund fehlt."));
    return trimmed;
}

QString parentIdOf(const VeylMap& itemFields)
{
    const VeylValue& id = itemFields.value(u"documentId");
    if (!id.isText())
        throw StateError(QStringLiteral("Belegbezug fehlt."));
    return id.toText();
}

void checkDraftParent(const std::optional<VeylDocument>& parent)
{
    if (!parent || !(parent->data().value(u"status") == VeylValue(QStringLiteral("draft"))))
        throw StateError(QStringLiteral("Positionen ausgestellter Belege sind unveränderlich."));
}

void missingEntry()
{
    throw StateError(QStringLiteral("Eintrag fehlt."));
}

namespace {

// Reads a document inside a transaction as it is stored; never writes.
class DocumentReader final : public VeylCodec<VeylDocument> {
public:
    VeylDocument read(const VeylDocument& document) const override { return document; }
    VeylMap write(const VeylDocument&) const override { throw StateError(QStringLiteral("Nur lesen.")); }
    std::optional<QString> idOf(const VeylDocument& document) const override { return document.id(); }
};

} // namespace

bool isDocumentItems(const VeylCollection& collection)
{
    return collection == collections::billingDocumentItems;
}

VeylTransactionRef<VeylDocument> parentRefOf(QString documentId)
{
    static const DocumentReader reader;
    return VeylTransactionRef<VeylDocument>(collections::billingDocuments, std::move(documentId), reader);
}

} // namespace veyl::billing_detail
