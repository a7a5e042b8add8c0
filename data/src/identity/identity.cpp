#include "identity.h"

#include "identity/sign_in_error.h"

#include "async/veyl_stream.h"
#include "errors/errors.h"
#include "value/veyl_value.h"

#include <QCoroTask>

#include <algorithm>

namespace veyl {

namespace {
std::optional<QString> usable(const std::optional<QString>& raw)
{
    if (!raw)
        return std::nullopt;
    QString t = raw->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}
} // namespace

TenantId::TenantId(const QString& raw)
{
    const auto t = usable(raw);
    if (!t)
        throw ArgumentError(QStringLiteral("Keine gueltige Mandantenkennung"), QStringLiteral("raw"), raw);
    m_value = *t;
}

std::optional<TenantId> TenantId::tryParse(const std::optional<QString>& raw)
{
    if (auto t = usable(raw))
        return TenantId(Trusted{}, *t);
    return std::nullopt;
}

UserId::UserId(const QString& raw)
{
    const auto t = usable(raw);
    if (!t)
        throw ArgumentError(QStringLiteral("Keine gueltige Nutzerkennung"), QStringLiteral("raw"), raw);
    m_value = *t;
}

std::optional<UserId> UserId::tryParse(const std::optional<QString>& raw)
{
    if (auto t = usable(raw))
        return UserId(Trusted{}, *t);
    return std::nullopt;
}

namespace VeylRoles {

const QList<VeylRole>& all()
{
    static const QList<VeylRole> roles{VeylRole::owner,      VeylRole::admin,     VeylRole::dispatcher,
                                       VeylRole::teamLead,   VeylRole::accounting, VeylRole::powerUser,
                                       VeylRole::kastelor,   VeylRole::driver,    VeylRole::user};
    return roles;
}

QString code(VeylRole role)
{
    switch (role) {
    case VeylRole::owner: return QStringLiteral("owner");
    case VeylRole::admin: return QStringLiteral("admin");
    case VeylRole::dispatcher: return QStringLiteral("dispatcher");
    case VeylRole::teamLead: return QStringLiteral("teamLead");
    case VeylRole::accounting: return QStringLiteral("accounting");
    case VeylRole::powerUser: return QStringLiteral("powerUser");
    case VeylRole::kastelor: return QStringLiteral("kastelor");
    case VeylRole::driver: return QStringLiteral("driver");
    case VeylRole::user: return QStringLiteral("user");
    }
    return {};
}

std::optional<VeylRole> tryParse(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (VeylRole r : all())
        if (code(r) == t)
            return r;
    return std::nullopt;
}

QSet<VeylRole> parseAll(const std::vector<VeylValue>& values)
{
    QSet<VeylRole> out;
    for (const VeylValue& v : values)
        if (auto r = tryParse(v.textForm()))
            out.insert(*r);
    return out;
}

QStringList codes(const QSet<VeylRole>& roles)
{
    QStringList out;
    for (VeylRole r : all())
        if (roles.contains(r))
            out.append(code(r));
    return out;
}

} // namespace VeylRoles

VeylSession::VeylSession(TenantId tenant, UserId user, QSet<VeylRole> roles, std::optional<UserId> clerk)
    : m_tenant(std::move(tenant)), m_user(std::move(user)), m_roles(std::move(roles)), m_clerk(std::move(clerk))
{
}

bool VeylSession::hasAnyRole(const QList<VeylRole>& roles) const
{
    return std::any_of(roles.begin(), roles.end(), [this](VeylRole r) { return m_roles.contains(r); });
}

VeylSession VeylSession::forEmployee(const UserId& employee) const
{
    if (!hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting, VeylRole::teamLead}))
        throw StateError(QStringLiteral("Fremde Akten oeffnet nur die Verwaltung. Vorhanden: ")
                         + VeylRoles::codes(m_roles).join(QStringLiteral(", ")));
    return VeylSession(m_tenant, employee, m_roles, m_clerk ? m_clerk : std::optional<UserId>(m_user));
}

QString VeylSession::debugText() const
{
    QString s = QStringLiteral("VeylSession(tenant: ") + m_tenant.value() + QStringLiteral(", user: ")
        + m_user.value() + QStringLiteral(", roles: ") + VeylRoles::codes(m_roles).join(QStringLiteral(", "));
    if (m_clerk)
        s += QStringLiteral(", clerk: ") + m_clerk->value();
    return s + u')';
}

bool VeylSession::operator==(const VeylSession& other) const
{
    return m_tenant == other.m_tenant && m_user == other.m_user && m_clerk == other.m_clerk
        && m_roles == other.m_roles;
}

size_t qHash(const VeylSession& session, size_t seed)
{
    size_t rolesHash = 0;
    for (VeylRole r : session.roles())
        rolesHash ^= qHash(r, 0x9e3779b9);
    return qHashMulti(seed, session.tenant(), session.user(),
                      session.clerk() ? session.clerk()->value() : QString(), rolesHash);
}

QString signedOutReasonName(VeylSignedOutReason reason)
{
    switch (reason) {
    case VeylSignedOutReason::unknown: return QStringLiteral("unknown");
    case VeylSignedOutReason::noUser: return QStringLiteral("noUser");
    case VeylSignedOutReason::noUserDocument: return QStringLiteral("noUserDocument");
    case VeylSignedOutReason::noTenant: return QStringLiteral("noTenant");
    case VeylSignedOutReason::accessLocked: return QStringLiteral("accessLocked");
    case VeylSignedOutReason::accessExpired: return QStringLiteral("accessExpired");
    case VeylSignedOutReason::contractEnded: return QStringLiteral("contractEnded");
    }
    return {};
}

namespace {
// The refusal of a source that has no sign-in service.
VeylSignInError noSignInService()
{
    return VeylSignInError(VeylSignInError::Code::operationNotAllowed, QStringLiteral("operation-not-allowed"),
                           QStringLiteral("Diese Sitzungsquelle meldet niemanden an oder ab."));
}
} // namespace

VeylSignedOutReason VeylSessionSource::signedOutReason() const
{
    return sessionOrNull() ? VeylSignedOutReason::unknown : VeylSignedOutReason::noUser;
}

VeylSubscription VeylSessionSource::onChanged(std::function<void()>) const
{
    return {};
}

QCoro::Task<void> VeylSessionSource::signIn(QString, QString)
{
    throw noSignInService();
    co_return;
}

QCoro::Task<void> VeylSessionSource::signOut()
{
    throw noSignInService();
    co_return;
}

QCoro::Task<void> VeylSessionSource::sendPasswordReset(QString)
{
    throw noSignInService();
    co_return;
}

VeylSession FixedSession::requireSession() const
{
    if (!m_session)
        throw StateError(QStringLiteral("Niemand angemeldet"));
    return *m_session;
}

} // namespace veyl
