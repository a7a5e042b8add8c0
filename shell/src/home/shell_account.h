#pragma once

#include "identity/identity.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

namespace veyl {

class FirebaseSessionSource;

// The screens' view of the signed-in account: session, name to show, whether
// the session was restored from an earlier run, and the sign-out with its
// clean-ups. Notifies whenever the session source does.
class VeylShellAccount : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VeylShellAccount() override = default;

    virtual std::optional<VeylSession> sessionOrNull() const = 0;
    virtual std::optional<QString> displayName() const = 0;
    // True unless a sign-in was started on the sign-in page in this run.
    virtual bool restoredSession() const = 0;
    // The online check of the account: ok, offline (nothing changed) or
    // invalid (the session has ended).
    [[nodiscard]] virtual QCoro::Task<VeylAccountCheck> verifyAccount() = 0;
    [[nodiscard]] virtual QCoro::Task<void> signOut() = 0;
    virtual void dispose() = 0;

Q_SIGNALS:
    void changed();
};

class FirebaseShellAccount : public VeylShellAccount {
    Q_OBJECT
public:
    explicit FirebaseShellAccount(FirebaseSessionSource& source, QObject* parent = nullptr);

    std::optional<VeylSession> sessionOrNull() const override;
    std::optional<QString> displayName() const override;
    bool restoredSession() const override;
    // The session source's verifyOnServer: a disabled or deleted account
    // ends the session as accessLocked.
    [[nodiscard]] QCoro::Task<VeylAccountCheck> verifyAccount() override;
    // The clean-ups before sign-out, the sign-out, then the clean-ups after it.
    // A failing sign-out reaches the caller; the after-clean-ups then do not run.
    [[nodiscard]] QCoro::Task<void> signOut() override;
    void dispose() override;

private:
    FirebaseSessionSource& m_source;
    QMetaObject::Connection m_connection;
};

} // namespace veyl
