#include "directory_functions.h"

#include "firebase_session.h"

#include "docdb/database.h"
#include "functions/function_host.h"

#include "letterhead/partner_sharing.h"
#include "staff/colleague.h"

#include <QHash>
#include <QLoggingCategory>
#include <QTimer>

namespace veyl {

namespace {

Q_LOGGING_CATEGORY(lcDirectory, "veyl.directory")

using functions::Caller;
using functions::FunctionFailure;

const QString kUsers = QStringLiteral("users");
const QString kTrainDrivers = QStringLiteral("train_drivers");

QString tenantOf(const VeylMap& data)
{
    QString tenant = data.value(u"tenantId").textForm().value_or(QString()).trimmed();
    if (tenant.isEmpty())
        tenant = data.value(u"customerId").textForm().value_or(QString()).trimmed();
    return tenant;
}

QString colleaguesPath(const QString& tenantId)
{
    return QStringLiteral("tenants/") + tenantId + QStringLiteral("/kollegen");
}

QList<docdb::DocSnapshot> all(docdb::Database& db, const QString& path)
{
    docdb::Query query;
    query.collectionPath = path;
    return db.query(query);
}

struct DriverRecord {
    bool deployable = false;
};

VeylMap entryOf(const VeylMap& user, const UserDocumentSession& evaluated,
                const std::optional<DriverRecord>& driver)
{
    staff::ColleagueFunction function = staff::ColleagueFunction::other;
    if (driver || evaluated.session->hasRole(VeylRole::driver)) {
        function = staff::ColleagueFunction::trainDriver;
    } else {
        const VeylValue& stored = user.value(u"function");
        const staff::ColleagueFunction parsed = staff::parseColleagueFunction(
            stored.isText() ? std::optional<QString>(stored.toText()) : std::nullopt);
        if (parsed == staff::ColleagueFunction::wagonInspector || parsed == staff::ColleagueFunction::shunter)
            function = parsed;
    }
    return VeylMap{{QStringLiteral("displayName"), evaluated.displayName.value_or(QString()).trimmed()},
                   {QStringLiteral("function"), staff::code(function)},
                   {QStringLiteral("deployable"), user.value(u"deployable").isTrue() || (driver && driver->deployable)}};
}

// Makes the documents of the collection path exactly the wanted ones, in one
// transaction; unchanged documents are not written.
DirectoryRebuildCount syncCollection(docdb::Database& db, const QString& path, const QHash<QString, VeylMap>& wanted)
{
    QStringList ids;
    for (const docdb::DocSnapshot& entry : all(db, path))
        ids.append(entry.id);
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        if (!ids.contains(it.key()))
            ids.append(it.key());
    return db.runTransaction([&](docdb::Transaction& tx) {
        // Every read before the first write, so a change meanwhile runs it again.
        QList<docdb::DocSnapshot> current;
        current.reserve(ids.size());
        for (const QString& id : ids)
            current.append(tx.get(path + u'/' + id));
        DirectoryRebuildCount count;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const QString documentPath = path + u'/' + ids.at(i);
            const auto entry = wanted.constFind(ids.at(i));
            if (entry == wanted.cend()) {
                if (current.at(i).exists) {
                    tx.remove(documentPath);
                    ++count.removed;
                }
            } else if (!current.at(i).exists || current.at(i).data != *entry) {
                tx.set(documentPath, *entry);
                ++count.written;
            }
        }
        return count;
    });
}

// The accounts of the tenant that may sign in, with their evaluation.
QList<std::pair<docdb::DocSnapshot, UserDocumentSession>> activeUsers(docdb::Database& db, const QString& tenantId,
                                                                      const DateTime& now)
{
    QList<std::pair<docdb::DocSnapshot, UserDocumentSession>> users;
    for (const docdb::DocSnapshot& user : all(db, kUsers)) {
        if (tenantOf(user.data) != tenantId)
            continue;
        UserDocumentSession evaluated = sessionOfUserDocument(user.id, user.data, now);
        if (evaluated.session && evaluated.session->tenant().value() == tenantId)
            users.append({user, std::move(evaluated)});
    }
    return users;
}

bool validTenantId(const QString& tenantId)
{
    return !tenantId.trimmed().isEmpty() && !tenantId.contains(u'/') && tenantId != u"." && tenantId != u"..";
}

letterhead::PartnerSharing sharingOf(const docdb::DocSnapshot& tenant)
{
    VeylMap data = tenant.exists ? tenant.data : VeylMap();
    VeylList partners;
    if (data.value(letterhead::PartnerSharing::kPartnerTenants).isList())
        for (const VeylValue& entry : data.value(letterhead::PartnerSharing::kPartnerTenants).toList())
            if (const QString id = entry.textForm().value_or(QString()).trimmed(); !id.isEmpty())
                partners.emplace_back(id);
    data.insert(letterhead::PartnerSharing::kPartnerTenants, std::move(partners));
    return letterhead::PartnerSharing::fromStored(data);
}

} // namespace

DirectoryRebuildCount rebuildPartnerDirectory(docdb::Database& db, const QString& tenantId, const DateTime& now)
{
    if (!validTenantId(tenantId))
        return {};
    const letterhead::PartnerSharing sharing = sharingOf(db.get(QStringLiteral("tenants/") + tenantId));
    QHash<QString, VeylMap> wanted;
    if (sharing.sharesContacts()) {
        const QString key = sharing.contactReleaseKey();
        for (const auto& [user, evaluated] : activeUsers(db, tenantId, now)) {
            VeylMap entry;
            const auto add = [&](letterhead::PartnerShareKey released, const QString& field, const QString& value) {
                if (sharing.allows(released) && !value.trimmed().isEmpty())
                    entry.insert(field, value.trimmed());
            };
            add(letterhead::PartnerShareKey::contactNames, QStringLiteral("displayName"),
                evaluated.displayName.value_or(QString()));
            add(letterhead::PartnerShareKey::contactPhones, QStringLiteral("phoneNumber"),
                user.data.value(u"phoneNumber").textForm().value_or(QString()));
            add(letterhead::PartnerShareKey::contactEmails, QStringLiteral("email"),
                user.data.value(u"email").textForm().value_or(QString()));
            entry.insert(QStringLiteral("sharingKey"), key);
            wanted.insert(user.id, entry);
        }
    }
    return syncCollection(db, QStringLiteral("tenants/") + tenantId + QStringLiteral("/partner_verzeichnis"), wanted);
}

QSet<QString> tenantsWithStaff(docdb::Database& db)
{
    QSet<QString> tenants;
    // Tenants without staff any more keep no stale entries.
    for (const docdb::DocSnapshot& tenant : all(db, QStringLiteral("tenants")))
        tenants.insert(tenant.id);
    for (const QString& path : {kUsers, kTrainDrivers})
        for (const docdb::DocSnapshot& document : all(db, path))
            if (const QString tenant = tenantOf(document.data); !tenant.isEmpty() && !tenant.contains(u'/'))
                tenants.insert(tenant);
    return tenants;
}

DirectoryRebuildCount rebuildColleagueDirectory(docdb::Database& db, const QString& tenantId, const DateTime& now)
{
    if (!validTenantId(tenantId))
        return {};
    QHash<QString, DriverRecord> drivers;
    docdb::Query driverQuery;
    driverQuery.collectionPath = kTrainDrivers;
    driverQuery.filters.append({QStringLiteral("tenantId"), docdb::FilterOp::Equal, tenantId});
    for (const docdb::DocSnapshot& record : db.query(driverQuery)) {
        const QString uid = record.data.value(u"firebaseUserId").textForm().value_or(QString()).trimmed();
        if (uid.isEmpty())
            continue;
        const VeylValue& deployable = record.data.value(u"deployable");
        DriverRecord& driver = drivers[uid];
        driver.deployable = driver.deployable || !(deployable.isBool() && !deployable.toBool());
    }
    QHash<QString, VeylMap> wanted;
    for (const auto& [user, evaluated] : activeUsers(db, tenantId, now)) {
        const auto driver = drivers.constFind(user.id);
        wanted.insert(user.id, entryOf(user.data, evaluated,
                                       driver == drivers.cend() ? std::nullopt : std::optional(*driver)));
    }
    return syncCollection(db, colleaguesPath(tenantId), wanted);
}

struct ColleagueDirectoryKeeper::Private {
    docdb::Database* db;
    std::function<DateTime()> clock;
    VeylSubscription users;
    VeylSubscription drivers;
    VeylSubscription tenants;
    bool scheduled = false;
};

ColleagueDirectoryKeeper::ColleagueDirectoryKeeper(docdb::Database& db, std::function<DateTime()> clock)
    : d(std::make_unique<Private>())
{
    d->db = &db;
    d->clock = std::move(clock);
    const auto changed = [this](const QList<docdb::DocSnapshot>&) { schedule(); };
    const auto failed = [](const docdb::DocDbError& e) {
        qCWarning(lcDirectory).noquote() << "Kollegenverzeichnis: Beobachtung fehlgeschlagen:" << e.message();
    };
    docdb::Query users;
    users.collectionPath = kUsers;
    d->users = db.watchQuery(users, changed, failed);
    docdb::Query drivers;
    drivers.collectionPath = kTrainDrivers;
    d->drivers = db.watchQuery(drivers, changed, failed);
    docdb::Query tenants;
    tenants.collectionPath = QStringLiteral("tenants");
    d->tenants = db.watchQuery(tenants, changed, failed);
}

ColleagueDirectoryKeeper::~ColleagueDirectoryKeeper() = default;

void ColleagueDirectoryKeeper::schedule()
{
    if (d->scheduled)
        return;
    d->scheduled = true;
    QTimer::singleShot(0, this, [this] {
        d->scheduled = false;
        rebuildAll();
    });
}

void ColleagueDirectoryKeeper::rebuildAll()
{
    try {
        const DateTime now = d->clock();
        for (const QString& tenant : tenantsWithStaff(*d->db)) {
            rebuildColleagueDirectory(*d->db, tenant, now);
            rebuildPartnerDirectory(*d->db, tenant, now);
        }
    } catch (const docdb::DocDbError& e) {
        qCWarning(lcDirectory).noquote() << "Verzeichnisse nicht neu aufgebaut:" << e.message();
    }
}

namespace {

VeylMap countOf(const DirectoryRebuildCount& count)
{
    return VeylMap{{QStringLiteral("geschrieben"), count.written}, {QStringLiteral("geloescht"), count.removed}};
}

[[noreturn]] void refused()
{
    throw FunctionFailure(QStringLiteral("permission-denied"), QStringLiteral("Keine Freigabe dieses Partners."));
}

// Only what the client reads of a partner's tenant document.
VeylMap partnerTenantFields(const VeylMap& tenant)
{
    VeylMap kept;
    for (const QString& key : {QStringLiteral("name"), QStringLiteral("companyName"),
                               letterhead::PartnerSharing::kPartnerTenants, letterhead::PartnerSharing::kPartnerSharing,
                               letterhead::PartnerSharing::kPartnerAudience})
        if (tenant.contains(key))
            kept.insert(key, tenant.value(key));
    return kept;
}

const QStringList& evuContactFields()
{
    static const QStringList fields{QStringLiteral("name"),        QStringLiteral("vkm"),
                                    QStringLiteral("emails"),      QStringLiteral("phoneNumbers"),
                                    QStringLiteral("telefonnummern"), QStringLiteral("mitarbeiter"),
                                    QStringLiteral("emailVerteiler"), QStringLiteral("source")};
    return fields;
}

VeylMap documentOf(const QString& id, const VeylMap& data, const QStringList& fields)
{
    VeylMap kept;
    for (const QString& field : fields)
        if (data.contains(field))
            kept.insert(field, data.value(field));
    return VeylMap{{QStringLiteral("id"), id}, {QStringLiteral("daten"), kept}};
}

VeylMap readPartner(docdb::Database& db, const VeylSession& session, const VeylMap& payload)
{
    const QString partner = payload.value(u"partner").textForm().value_or(QString()).trimmed();
    const QString kind = payload.value(u"art").textForm().value_or(QString());
    const QString own = session.tenant().value();
    if (!validTenantId(partner) || partner == own)
        throw FunctionFailure(QStringLiteral("invalid-argument"), QStringLiteral("Kein Partner."));
    // Only mutual partners read each other.
    if (!sharingOf(db.get(QStringLiteral("tenants/") + own)).lists(partner))
        refused();
    const docdb::DocSnapshot tenant = db.get(QStringLiteral("tenants/") + partner);
    if (!tenant.exists) {
        if (kind == u"mandant")
            return VeylMap{{QStringLiteral("dokument"), VeylValue()}};
        return VeylMap{{QStringLiteral("dokumente"), VeylList()}};
    }
    const letterhead::PartnerSharing sharing = sharingOf(tenant);
    if (!sharing.lists(own))
        refused();
    const bool dispatcher = session.hasRole(VeylRole::dispatcher);
    if (kind == u"mandant")
        return VeylMap{{QStringLiteral("dokument"), partnerTenantFields(tenant.data)}};
    VeylList documents;
    if (kind == u"verzeichnis") {
        if (!sharing.sharesContacts() || !sharing.reaches(letterhead::PartnerShareArea::contacts, dispatcher))
            refused();
        const QString key = sharing.contactReleaseKey();
        if (payload.value(u"freigabe").textForm().value_or(QString()) != key)
            return VeylMap{{QStringLiteral("dokumente"), documents}};
        QStringList released{QStringLiteral("sharingKey")};
        if (sharing.allows(letterhead::PartnerShareKey::contactNames))
            released.append(QStringLiteral("displayName"));
        if (sharing.allows(letterhead::PartnerShareKey::contactPhones))
            released.append(QStringLiteral("phoneNumber"));
        if (sharing.allows(letterhead::PartnerShareKey::contactEmails))
            released.append(QStringLiteral("email"));
        for (const docdb::DocSnapshot& entry : all(db, QStringLiteral("tenants/") + partner + QStringLiteral("/partner_verzeichnis")))
            if (entry.data.value(u"sharingKey").textForm() == key)
                documents.push_back(documentOf(entry.id, entry.data, released));
    } else if (kind == u"evu") {
        if (!sharing.allows(letterhead::PartnerShareKey::evuContacts)
            || !sharing.reaches(letterhead::PartnerShareArea::evuDirectory, dispatcher))
            refused();
        docdb::Query contacts;
        contacts.collectionPath = QStringLiteral("evu_contacts_v2");
        contacts.filters.append({QStringLiteral("tenantId"), docdb::FilterOp::Equal, partner});
        for (const docdb::DocSnapshot& contact : db.query(contacts))
            documents.push_back(documentOf(contact.id, contact.data, evuContactFields()));
    } else {
        throw FunctionFailure(QStringLiteral("invalid-argument"), QStringLiteral("Unbekannte Art."));
    }
    return VeylMap{{QStringLiteral("dokumente"), documents}};
}

} // namespace

void registerDirectoryFunctions(functions::FunctionHost& host, docdb::Database& db, std::function<DateTime()> clock)
{
    host.registerFunction(
        QStringLiteral("verzeichnisseNeuAufbauen"),
        [db = &db, clock](Caller caller, VeylMap) -> QCoro::Task<VeylMap> {
            const DateTime now = clock();
            const docdb::DocSnapshot user = db->get(QStringLiteral("users/") + caller.uid);
            const UserDocumentSession evaluated = sessionOfUserDocument(caller.uid, user.exists ? user.data : VeylMap(), now);
            if (!evaluated.session || !evaluated.session->hasRole(VeylRole::owner))
                throw FunctionFailure(QStringLiteral("permission-denied"),
                                      QStringLiteral("Die Verzeichnisse baut nur der Besitzer neu auf."));
            QStringList tenants = tenantsWithStaff(*db).values();
            tenants.sort();
            VeylList answer;
            for (const QString& tenant : tenants) {
                const DirectoryRebuildCount colleagues = rebuildColleagueDirectory(*db, tenant, now);
                const DirectoryRebuildCount partners = rebuildPartnerDirectory(*db, tenant, now);
                answer.push_back(VeylMap{{QStringLiteral("id"), tenant},
                                         {QStringLiteral("kollegen"), countOf(colleagues)},
                                         {QStringLiteral("partner"), countOf(partners)}});
            }
            co_return VeylMap{{QStringLiteral("mandanten"), answer}};
        });
    host.registerFunction(QStringLiteral("partnerLesen"),
                          [db = &db, clock](Caller caller, VeylMap payload) -> QCoro::Task<VeylMap> {
                              const docdb::DocSnapshot user = db->get(QStringLiteral("users/") + caller.uid);
                              const UserDocumentSession evaluated = sessionOfUserDocument(
                                  caller.uid, user.exists ? user.data : VeylMap(), clock());
                              if (!evaluated.session)
                                  refused();
                              co_return readPartner(*db, *evaluated.session, payload);
                          });
}

} // namespace veyl
