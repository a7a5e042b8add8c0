#include "own_records/own_records_repository.h"

#include "files/veyl_file_links.h"
#include "log/data_log.h"

namespace veyl::own_records {

bool isOwn(const VeylMap& data, const QString& ownerField, const VeylSession& session)
{
    const VeylValue& owner = data.value(ownerField);
    return owner.isText() && owner.toText() == session.user().value();
}

void refuse(const VeylCollection& collection, VeylWriteDenialReason reason, const VeylSession& session)
{
    throw VeylWriteDenied(collection.name(), reason, collection.writeAccess(), session.roles());
}

void checkChange(const VeylStore& store, const VeylCollection& collection, const VeylDocument& stored,
                 const QString& ownerField, bool appendOnly, const VeylSession& session)
{
    const bool belongs = store.belongsTo(collection, stored, session);
    const VeylValue& tenant = stored.data().value(u"tenantId");
    if (!belongs && tenant.isText() && tenant.toText() != session.tenant().value())
        refuse(collection, VeylWriteDenialReason::foreignDocument, session);
    if (!belongs || !isOwn(stored.data(), ownerField, session))
        refuse(collection, VeylWriteDenialReason::notAuthor, session);
    if (appendOnly)
        refuse(collection, VeylWriteDenialReason::missingRole, session);
}

VeylMap merged(const VeylMap& stored, const VeylMap& written)
{
    VeylMap result = stored;
    for (const auto& [key, value] : written) {
        if (value.isDelete())
            result.remove(key);
        else
            result.insert(key, value);
    }
    return result;
}

QSet<VeylFileRef> replacedFiles(const VeylCollection& collection, const VeylMap& stored, const VeylMap& written,
                                const VeylSession& session)
{
    QSet<VeylFileRef> before = VeylFileLinks::refsOf(collection, stored, session);
    before.subtract(VeylFileLinks::refsOf(collection, merged(stored, written), session));
    return before;
}

bool hasFileLinks(const VeylCollection& collection) { return !VeylFileLinks::of(collection).isEmpty(); }

bool isReadableId(const QString& id) { return !id.isEmpty() && !id.contains(u'/'); }

void detail::logUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    qCWarning(veylDataLog).noquote() << "Eigener Eintrag" << document.path() << document.id()
                                     << "nicht lesbar:" << error.message();
}

} // namespace veyl::own_records
