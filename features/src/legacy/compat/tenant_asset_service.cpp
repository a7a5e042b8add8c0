#include "tenant_asset_service.h"

#include "compat_log.h"
#include "ruduvuza.h"

#include "tenant/tenant_profile_repositories.h"

#include "errors/failure_text.h"

namespace veyl::compat {

namespace TenantAssetService {

QCoro::Task<std::optional<QByteArray>> getLogoBytesForTenant(std::optional<QString> tenantId)
{
    const Ruduvuza facade;
    const std::optional<VeylSession> session = facade.sitzung();
    VeylStore* store = facade.speicher();
    VeylFileStore* files = facade.files();
    if (!session || !store || !files)
        co_return std::nullopt;
    if (tenantId && !tenantId->isEmpty() && *tenantId != session->tenant().value())
        co_return std::nullopt;
    try {
        const TenantLogoRepository logos(*store, *files);
        co_return co_await logos.load(*session);
    } catch (const std::exception& e) {
        compatLog(QStringLiteral("Mandantenlogo nicht geladen: ") + veylFailureText(e));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QByteArray>> getCurrentLogoBytesOrNull()
{
    return getLogoBytesForTenant(std::nullopt);
}

} // namespace TenantAssetService

} // namespace veyl::compat
