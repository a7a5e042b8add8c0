#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace veyl::compat {

// The tenant's logo for documents. A user only ever gets the own tenant's logo.
namespace TenantAssetService {

// None when signed out, without store or file store, for another tenant's id
// (without any read) and on any failure (logged).
QCoro::Task<std::optional<QByteArray>> getLogoBytesForTenant(std::optional<QString> tenantId);
QCoro::Task<std::optional<QByteArray>> getCurrentLogoBytesOrNull();

} // namespace TenantAssetService

} // namespace veyl::compat
