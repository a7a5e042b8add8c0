#include "directory_functions.h"

#include "firebase_session.h"

#include "docdb/database.h"
#include "functions/function_host.h"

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

} // namespace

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
    if (tenantId.trimmed().isEmpty() || tenantId.contains(u'/'))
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
    for (const docdb::DocSnapshot& user : all(db, kUsers)) {
        if (tenantOf(user.data) != tenantId)
            continue;
        const UserDocumentSession evaluated = sessionOfUserDocument(user.id, user.data, now);
        if (!evaluated.session || evaluated.session->tenant().value() != tenantId)
            continue;
        const auto driver = drivers.constFind(user.id);
        wanted.insert(user.id, entryOf(user.data, evaluated,
                                       driver == drivers.cend() ? std::nullopt : std::optional(*driver)));
    }
    const QString path = colleaguesPath(tenantId);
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

struct ColleagueDirectoryKeeper::Private {
    docdb::Database* db;
    std::function<DateTime()> clock;
    VeylSubscription users;
    VeylSubscription drivers;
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
        for (const QString& tenant : tenantsWithStaff(*d->db))
            rebuildColleagueDirectory(*d->db, tenant, now);
    } catch (const docdb::DocDbError& e) {
        qCWarning(lcDirectory).noquote() << "Kollegenverzeichnis nicht neu aufgebaut:" << e.message();
    }
}

void registerDirectoryFunctions(functions::FunctionHost& host, docdb::Database& db, std::function<DateTime()> clock)
{
    host.registerFunction(
        QStringLiteral("verzeichnisseNeuAufbauen"),
        [db = &db, clock = std::move(clock)](Caller caller, VeylMap) -> QCoro::Task<VeylMap> {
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
                answer.push_back(VeylMap{{QStringLiteral("id"), tenant},
                                         {QStringLiteral("kollegen"),
                                          VeylMap{{QStringLiteral("geschrieben"), colleagues.written},
                                                  {QStringLiteral("geloescht"), colleagues.removed}}}});
            }
            co_return VeylMap{{QStringLiteral("mandanten"), answer}};
        });
}

} // namespace veyl
