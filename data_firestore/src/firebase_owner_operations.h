#pragma once

#include "firebase_callables.h"

#include "admin/owner_operations.h"

#include <optional>

namespace veyl {

// The owner operations over the server functions "kontoAnlegen" (create and
// withdraw a login), "kontoLoeschen" and "verzeichnisseNeuAufbauen", each
// with 300 seconds. A refused call becomes a UserAdminException with a text
// for the operator: "unauthenticated" asks to sign in again, "unavailable"
// and "deadline-exceeded" say the server is not reachable, any other code
// gives the server's message or names the code. Without a callable every
// operation fails as a server that cannot be reached.
class FirebaseOwnerOperations final : public VeylOwnerOperations {
public:
    explicit FirebaseOwnerOperations(std::optional<VeylCallable> callable = std::nullopt);

    [[nodiscard]] QCoro::Task<QString> createLogin(QString displayName, QString email, QString password) override;
    [[nodiscard]] QCoro::Task<void> withdrawLogin(QString uid) override;
    [[nodiscard]] QCoro::Task<void> deleteAccount(QString uid) override;
    [[nodiscard]] QCoro::Task<DirectoryRebuildReport> rebuildDirectories() override;

    // The operator's text of a refused call.
    static UserAdminException failureOf(const VeylCallableFailure& failure);

private:
    std::optional<VeylCallable> m_callable;
};

// Creates the login, runs the document step, and withdraws the login when
// that step fails (a failing withdrawal is ignored; the step's failure
// reaches the caller).
class FirebaseAccountCreator final : public VeylAccountCreator {
public:
    explicit FirebaseAccountCreator(std::optional<VeylCallable> callable = std::nullopt);

    [[nodiscard]] QCoro::Task<QString> createAccount(QString displayName, QString email, QString password,
                                                     DocumentStep documentStep) override;

private:
    std::optional<VeylCallable> m_callable;
};

} // namespace veyl
