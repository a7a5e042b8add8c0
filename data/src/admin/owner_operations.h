#pragma once

#include "errors/errors.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace veyl {

// A refusal of the account and tenant administration, with a German text
// that the operator's pages show as it is.
class UserAdminException : public VeylError {
public:
    using VeylError::VeylError;
};

// What the server's directory rebuild did, over all tenants.
struct DirectoryRebuildReport {
    qint64 tenants = 0;
    qint64 entries = 0;
    qint64 removed = 0;

    // Counts the maps of "mandanten"; their "kollegen" and "partner" add to
    // entries as a number, or as a map through "geschrieben" (entries) and
    // "geloescht" (removed). Anything else counts nothing.
    static DirectoryRebuildReport fromResponse(const VeylMap& answer);
    bool operator==(const DirectoryRebuildReport&) const = default;
};

// The server work on sign-in accounts that the client may not do itself.
// Failures of the server arrive as UserAdminException with a text for the
// operator.
class VeylOwnerOperations {
public:
    virtual ~VeylOwnerOperations() = default;
    // The new account's uid.
    [[nodiscard]] virtual QCoro::Task<QString> createLogin(QString displayName, QString email, QString password) = 0;
    // Takes back a login made by createLogin whose account was not finished.
    [[nodiscard]] virtual QCoro::Task<void> withdrawLogin(QString uid) = 0;
    [[nodiscard]] virtual QCoro::Task<void> deleteAccount(QString uid) = 0;
    [[nodiscard]] virtual QCoro::Task<DirectoryRebuildReport> rebuildDirectories() = 0;
};

// Creates an account as one step: the login, then the caller's document step
// with the new uid; a failing document step withdraws the login again.
class VeylAccountCreator {
public:
    using DocumentStep = std::function<QCoro::Task<void>(QString uid)>;
    virtual ~VeylAccountCreator() = default;
    [[nodiscard]] virtual QCoro::Task<QString> createAccount(QString displayName, QString email, QString password,
                                                             DocumentStep documentStep) = 0;
};

} // namespace veyl
