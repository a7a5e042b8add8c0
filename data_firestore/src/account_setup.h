#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::docdb {
class Database;
}
namespace veyl::identity {
class IdentityStore;
}

namespace veyl::setup {

// The operator's set-up steps, shared by the first start and the
// administration tool: a tenant document, and an account with its user
// document (tenant, roles, name) in one step.

// Refuses an existing tenant or an unusable id with a StateError.
void createTenant(docdb::Database& db, const QString& tenantId, const QString& name);
bool tenantExists(docdb::Database& db, const QString& tenantId);

struct CreatedAccount {
    QString uid;
    QString email;
    // Set only when the password was generated; shown once, never stored.
    std::optional<QString> generatedPassword;
};

// Creates the sign-in account and its user document. Without a password one
// is generated. Unknown role codes and a missing tenant are refused before
// anything is written.
CreatedAccount createAccount(docdb::Database& db, identity::IdentityStore& accounts, const QString& email,
                             const QString& tenantId, const QStringList& roles, const QString& displayName,
                             const std::optional<QString>& password = std::nullopt);

struct FirstStart {
    QString tenantId;
    CreatedAccount owner;
};

// On a store without any account: a first tenant and its owner account.
std::optional<FirstStart> seedIfEmpty(docdb::Database& db, identity::IdentityStore& accounts);

} // namespace veyl::setup
