#include "account_setup.h"

#include "docdb/database.h"
#include "errors/errors.h"
#include "identity/identity.h"
#include "identity/identity_store.h"
#include "identity/passwords.h"
#include "value/veyl_value.h"

#include <QRegularExpression>

namespace veyl::setup {

namespace {
bool isUsableId(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return re.match(id).hasMatch();
}
} // namespace

bool tenantExists(docdb::Database& db, const QString& tenantId)
{
    return isUsableId(tenantId) && db.get(QStringLiteral("tenants/") + tenantId).exists;
}

void createTenant(docdb::Database& db, const QString& tenantId, const QString& name)
{
    if (!isUsableId(tenantId))
        throw StateError(QStringLiteral("Ungültige Mandantenkennung \"%1\": erlaubt sind Buchstaben, Ziffern, - und _.").arg(tenantId));
    if (name.trimmed().isEmpty())
        throw StateError(QStringLiteral("Der Mandant braucht einen Namen."));
    if (tenantExists(db, tenantId))
        throw StateError(QStringLiteral("Den Mandanten \"%1\" gibt es schon.").arg(tenantId));
    db.set(QStringLiteral("tenants/") + tenantId,
           VeylMap{{"name", name.trimmed()}, {"createdAt", VeylServerTime{}}});
}

CreatedAccount createAccount(docdb::Database& db, identity::IdentityStore& accounts, const QString& email,
                             const QString& tenantId, const QStringList& roles, const QString& displayName,
                             const std::optional<QString>& password)
{
    if (!tenantExists(db, tenantId))
        throw StateError(QStringLiteral("Den Mandanten \"%1\" gibt es nicht.").arg(tenantId));
    VeylList roleList;
    for (const QString& r : roles) {
        if (!VeylRoles::tryParse(r))
            throw StateError(QStringLiteral("Unbekannte Rolle \"%1\".").arg(r));
        roleList.push_back(r.trimmed());
    }
    if (roleList.empty())
        roleList.push_back(QStringLiteral("user"));
    CreatedAccount created;
    const QString chosen = password.value_or(identity::generatePassword());
    if (!password)
        created.generatedPassword = chosen;
    const identity::Account account = accounts.createAccount(email, chosen);
    created.uid = account.uid;
    created.email = account.email;
    VeylMap user{{"tenantId", tenantId}, {"roles", roleList}, {"email", account.email},
                 {"createdAt", VeylServerTime{}}};
    if (!displayName.trimmed().isEmpty())
        user.insert(QStringLiteral("displayName"), displayName.trimmed());
    db.set(QStringLiteral("users/") + account.uid, user);
    return created;
}

std::optional<FirstStart> seedIfEmpty(docdb::Database& db, identity::IdentityStore& accounts)
{
    if (!accounts.accounts().isEmpty())
        return std::nullopt;
    FirstStart first;
    first.tenantId = QStringLiteral("betrieb");
    if (!tenantExists(db, first.tenantId))
        createTenant(db, first.tenantId, QStringLiteral("Mein Betrieb"));
    first.owner = createAccount(db, accounts, QStringLiteral("inhaber@kastelor.local"), first.tenantId,
                                {QStringLiteral("owner"), QStringLiteral("admin")}, QStringLiteral("Inhaber"));
    return first;
}

} // namespace veyl::setup
