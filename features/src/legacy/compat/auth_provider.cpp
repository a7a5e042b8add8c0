#include "auth_provider.h"

#include "legacy_di.h"

#include "legacy/personal_kern/holiday_helper.h"

#include "collection/veyl_collections.h"
#include "home/shell_account.h"
#include "store/veyl_store.h"

#include "async/veyl_detach.h"

#include <QCoroSignal>
#include <QPointer>

namespace veyl::compat {

AuthProvider::AuthProvider(VeylShellAccount& account, QObject* parent) : QObject(parent), m_account(account)
{
    m_connection = connect(&account, &VeylShellAccount::changed, this, [this] {
        startHolidayLoad();
        Q_EMIT changed();
    });
    startHolidayLoad();
}

AuthProvider::~AuthProvider()
{
    disconnect(m_connection);
}

std::optional<AppUser> AuthProvider::appUser() const
{
    const std::optional<VeylSession> session = m_account.sessionOrNull();
    if (!session)
        return std::nullopt;
    AppUser user;
    user.id = session->user().value();
    user.tenantId = session->tenant().value();
    // Every code the session holds, management codes included: the older
    // pages open their management branches by them.
    user.roles = VeylRoles::codes(session->roles());
    user.displayName = m_account.displayName();
    return user;
}

QSet<VeylRole> AuthProvider::kontoRollen() const
{
    const std::optional<VeylSession> session = m_account.sessionOrNull();
    return session ? session->roles() : QSet<VeylRole>();
}

bool AuthProvider::isOwner() const
{
    const auto user = appUser();
    return user && user->isOwner();
}

bool AuthProvider::isAdmin() const
{
    const auto user = appUser();
    return user && user->isAdmin();
}

std::optional<QString> AuthProvider::tenantId() const
{
    const auto user = appUser();
    return user ? std::optional<QString>(user->tenantId) : std::nullopt;
}

bool AuthProvider::isAuthenticated() const
{
    return m_account.sessionOrNull().has_value();
}

bool AuthProvider::darfVerzeichnissePflegen() const
{
    const std::optional<VeylSession> session = m_account.sessionOrNull();
    return session && session->hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner});
}

void AuthProvider::startHolidayLoad()
{
    const std::optional<VeylSession> session = m_account.sessionOrNull();
    const std::optional<QString> tenant = session ? std::optional<QString>(session->tenant().value()) : std::nullopt;
    // Signed out at the start equals the absent tenant: nothing to install.
    if (tenant == m_installedTenant)
        return;
    m_installedTenant = tenant;
    ++m_running;
    detach(loadHolidays(QPointer<AuthProvider>(this), tenant), this, QStringLiteral("Zusatzfeiertage laden"));
}

QCoro::Task<void> AuthProvider::loadHolidays(QPointer<AuthProvider> self, std::optional<QString> tenant)
{
    struct Done {
        QPointer<AuthProvider> self;
        ~Done()
        {
            if (self && --self->m_running == 0)
                Q_EMIT self->holidayLoadsFinished();
        }
    } done{self};
    const std::optional<VeylSession> session = self->m_account.sessionOrNull();
    if (!session || !tenant) {
        personal_kern::HolidayHelper::setzeZusatz({});
        co_return;
    }
    VeylStore* store = LegacyDi::find<VeylStore>();
    if (!store)
        co_return;
    try {
        const std::optional<VeylDocument> document = co_await store->read(collections::tenants, *tenant, *session);
        // A load that finished after a newer tenant was recorded installs nothing.
        if (!self || self->m_installedTenant != tenant)
            co_return;
        personal_kern::HolidayHelper::setzeZusatz(
            document ? personal_kern::ZusatzFeiertag::liste(document->data().value(u"zusatzFeiertage"))
                     : QList<personal_kern::ZusatzFeiertag>());
    } catch (...) {
        // The installed holidays stay as they were.
    }
}

QCoro::Task<void> AuthProvider::zusatzGeladen()
{
    QPointer<AuthProvider> self(this);
    while (self && self->m_running > 0)
        co_await qCoro(self.data(), &AuthProvider::holidayLoadsFinished);
}

} // namespace veyl::compat
