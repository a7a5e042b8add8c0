#pragma once

#include "time/date_time.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace veyl::docdb {
class Database;
}
namespace veyl::functions {
class FunctionHost;
}

namespace veyl {

// What one rebuild of a directory did.
struct DirectoryRebuildCount {
    qint64 written = 0;
    qint64 removed = 0;
    bool operator==(const DirectoryRebuildCount&) const = default;
};

// Rebuilds the colleague list "tenants/<tenant>/kollegen" from the accounts
// ("users") and the train-driver records ("train_drivers"), in one
// transaction. Every account of the tenant that may sign in (see
// sessionOfUserDocument) gets one entry under its user id with exactly
// "displayName", "function" and "deployable":
// - function: "trainDriver" for the driver role or a train-driver record
//   naming the account ("firebaseUserId"); otherwise the account's
//   "function" when it is "wagonInspector" or "shunter"; else "other";
// - deployable: the account's "deployable" stored as exactly true, or a
//   train-driver record naming the account whose "deployable" is not
//   stored as false.
// Entries of other ids are removed; unchanged entries are not written.
DirectoryRebuildCount rebuildColleagueDirectory(docdb::Database& db, const QString& tenantId,
                                                const DateTime& now = DateTime::now());

// Rebuilds the partner directory "tenants/<tenant>/partner_verzeichnis":
// while the tenant releases staff contacts to partners, one document per
// account that may sign in, with "displayName", "phoneNumber" and "email"
// each only when released and not blank, and "sharingKey", the current
// release key; without such a release the directory is emptied.
DirectoryRebuildCount rebuildPartnerDirectory(docdb::Database& db, const QString& tenantId,
                                              const DateTime& now = DateTime::now());

// Every stored tenant and every tenant id that an account or a
// train-driver record names.
QSet<QString> tenantsWithStaff(docdb::Database& db);

// Keeps every tenant's colleague list and partner directory current:
// watches "users", "train_drivers" and "tenants" and rebuilds both after
// each change (once per burst
// of changes, on the next turn of the event loop). A failed rebuild is
// logged and tried again with the next change. The database must outlive
// the keeper.
class ColleagueDirectoryKeeper : public QObject {
public:
    explicit ColleagueDirectoryKeeper(docdb::Database& db, std::function<DateTime()> clock = &DateTime::now);
    ~ColleagueDirectoryKeeper() override;

    // Rebuilds at once (also what the watches trigger).
    void rebuildAll();

private:
    void schedule();

    struct Private;
    std::unique_ptr<Private> d;
};

// The directory functions of this installation:
// - "verzeichnisseNeuAufbauen" {} (owner only, "permission-denied"
//   otherwise): rebuilds the colleague list of every tenant and answers
//   {"mandanten": [{"id", "kollegen": {"geschrieben", "geloescht"},
//   "partner": {…}}, …]};
// - "partnerLesen" {"partner", "art"}: what a tenant may read of a partner,
//   answered only for mutual partners ("permission-denied" otherwise):
//   "mandant" {"dokument": names and sharing fields, or null when the
//   partner is gone}; "verzeichnis" with "freigabe" (the release key)
//   {"dokumente": [{"id", "daten"}]}, the directory documents of that key
//   with the released fields, when the partner releases contacts and they
//   reach the caller; "evu" the same for the partner's railway-undertaking
//   contacts (released evuContacts reaching the caller).
// The database must outlive the host.
void registerDirectoryFunctions(functions::FunctionHost& host, docdb::Database& db,
                                std::function<DateTime()> clock = &DateTime::now);

} // namespace veyl
