#pragma once

#include "identity/identity.h"

#include "errors/errors.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace veyl {

// Where the documents of a collection lie for a session and which of them
// the session sees. The order is the order of declaration everywhere.
enum class VeylScope { shared, perTenant, perUser, underUser, underTenant, underTenantUser, tenantOrGlobal, perTenantMembers };

QString scopeName(VeylScope scope);

// Who may write a collection from the program. Exactly three kinds exist;
// each rule is a constant of the program, so descriptors can refer to it.
class VeylWriteAccess {
public:
    virtual bool allows(const VeylSession& session) const = 0;
    virtual QString debugText() const = 0;

protected:
    constexpr VeylWriteAccess() = default;
    // Rules are constants, never owned or deleted through this type.
    ~VeylWriteAccess() = default;
};

// Always allowed.
class WriteByEveryone final : public VeylWriteAccess {
public:
    constexpr WriteByEveryone() = default;
    bool allows(const VeylSession&) const override { return true; }
    QString debugText() const override { return QStringLiteral("jeder"); }
};

// Never allowed: written only by server functions or operator tools.
class WriteByNobody final : public VeylWriteAccess {
public:
    constexpr WriteByNobody() = default;
    bool allows(const VeylSession&) const override { return false; }
    QString debugText() const override { return QStringLiteral("niemand"); }
};

// Allowed for a session holding at least one of the roles. The roles keep
// the order in which the rule lists them; the debug text follows it.
class WriteByRoles final : public VeylWriteAccess {
public:
    static constexpr int kMaxRoles = 9;

    template <typename... Roles>
    constexpr explicit WriteByRoles(Roles... roles) : m_roles{roles...}, m_count(int(sizeof...(roles)))
    {
        static_assert(sizeof...(roles) <= kMaxRoles);
    }

    QList<VeylRole> roles() const;
    bool allows(const VeylSession& session) const override;
    QString debugText() const override;

private:
    std::array<VeylRole, kMaxRoles> m_roles{};
    int m_count = 0;
};

// The write rules the descriptors use.
namespace VeylWriteRules {
inline constexpr WriteByEveryone everyone;
inline constexpr WriteByNobody nobody;
// owner, admin, dispatcher, teamLead, accounting
inline constexpr WriteByRoles office{VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::teamLead,
                                     VeylRole::accounting};
// owner, admin, accounting
inline constexpr WriteByRoles billing{VeylRole::owner, VeylRole::admin, VeylRole::accounting};
// admin, dispatcher, owner
inline constexpr WriteByRoles maintenance{VeylRole::admin, VeylRole::dispatcher, VeylRole::owner};
// owner, admin, dispatcher, accounting
inline constexpr WriteByRoles personnel{VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting};
// owner
inline constexpr WriteByRoles owner{VeylRole::owner};
} // namespace VeylWriteRules

// The description of one collection of the document database: its name,
// where its documents lie for a session, and who may write it. Every
// descriptor is a constant of the program (see veyl_collections.h); code
// never names a collection by a bare text. The descriptors are constant-
// initialised, so other constants may use them safely at start-up.
class VeylCollection {
public:
    constexpr VeylCollection(QStringView name, VeylScope scope, const VeylWriteAccess& writeAccess,
                             bool confirmed = true, QStringView note = {}, QStringView entryCollection = {})
        : m_name(name), m_scope(scope), m_writeAccess(&writeAccess), m_confirmed(confirmed), m_note(note),
          m_entryCollection(entryCollection)
    {
    }

    // The name in the database.
    QString name() const { return QString::fromRawData(m_name.data(), m_name.size()); }
    QStringView nameView() const { return m_name; }
    VeylScope scope() const { return m_scope; }
    const VeylWriteAccess& writeAccess() const { return *m_writeAccess; }
    // Documentation only: false where the scope still awaits the operator's
    // confirmation. Nothing reads it.
    bool confirmed() const { return m_confirmed; }
    // Design note for maintainers; nothing reads it.
    std::optional<QString> note() const;
    // The innermost collection of scope underTenantUser as given; absent means "eintraege".
    std::optional<QString> entryCollection() const;

    // The collection path for the session. A tenant or user id with "/"
    // cannot become a path segment: StateError, and nothing is read or written.
    QString pathFor(const VeylSession& session) const;
    bool mayWrite(const VeylSession& session) const { return m_writeAccess->allows(session); }

    // "name (scope)".
    QString debugText() const;

    // Equal when name and scope are equal; the other fields do not count.
    bool operator==(const VeylCollection& other) const { return m_scope == other.m_scope && m_name == other.m_name; }

private:
    QStringView m_name;
    VeylScope m_scope;
    const VeylWriteAccess* m_writeAccess;
    bool m_confirmed;
    QStringView m_note;
    QStringView m_entryCollection;
};

size_t qHash(const VeylCollection& collection, size_t seed = 0);

// writeOnce: a record that stays as it was created (an acknowledgement, a
// receipt, an archived original) would be changed or removed.
enum class VeylWriteDenialReason { missingRole, foreignDocument, notAuthor, notMember, writeOnce };

QString writeDenialReasonName(VeylWriteDenialReason reason);

// A refused write. The text names the collection and why; for a missing role
// also the rule and the roles the session holds.
class VeylWriteDenied : public VeylError {
public:
    VeylWriteDenied(QString collection, VeylWriteDenialReason reason, const VeylWriteAccess& access,
                    QSet<VeylRole> roles);

    const QString& collection() const { return m_collection; }
    VeylWriteDenialReason reason() const { return m_reason; }
    const VeylWriteAccess& access() const { return *m_access; }
    const QSet<VeylRole>& roles() const { return m_roles; }

private:
    QString m_collection;
    VeylWriteDenialReason m_reason;
    const VeylWriteAccess* m_access;
    QSet<VeylRole> m_roles;
};

// A read the database refused. The path is the collection path and "/" and
// the id for a single document, the collection path alone for a query.
class VeylReadDenied : public VeylError {
public:
    explicit VeylReadDenied(QString path);
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace veyl
