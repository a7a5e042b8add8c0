#pragma once

#include "letterhead/tenant_letterhead.h"

#include "identity/identity.h"

#include "errors/errors.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {

class VeylFileStore;
class VeylStore;

// Refusals of the tenant profile pages; the message is shown as it is.
class TenantLogoRejected : public VeylError {
public:
    using VeylError::VeylError;
};

class TenantCompanyDataRejected : public VeylError {
public:
    using VeylError::VeylError;
};

class TenantPayrollRulesRejected : public VeylError {
public:
    using VeylError::VeylError;
};

// The company logo of the session's tenant: the picture lies in the file area
// branding, folder "logo", as "logo.png" or "logo.jpg"; the tenant document
// names it in "logoPath". The document is always changed before an old file
// goes, so "logoPath" never names a file that was deleted.
class TenantLogoRepository {
public:
    // Larger logos are refused (exactly this size is accepted).
    static constexpr qint64 kMaxBytes = 2097152;

    TenantLogoRepository(VeylStore& store, VeylFileStore& files) : m_store(store), m_files(files) {}

    // The logo's bytes, or none. Never fails: a missing document, path or
    // file and bytes that are no PNG or JPEG all give none.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> load(VeylSession session) const;

    // Stores a new logo for admins and owners; TenantLogoRejected for other
    // roles, other formats and pictures above 2 MiB, before anything is
    // stored. The file store's own refusals and failures reach the caller.
    [[nodiscard]] QCoro::Task<void> upload(VeylSession session, QByteArray bytes) const;

    // Removes the logo (admins and owners).
    [[nodiscard]] QCoro::Task<void> remove(VeylSession session) const;

    // "image/png" for at least 8 bytes beginning with the PNG signature's
    // first four bytes, "image/jpeg" for at least 3 bytes FF D8 FF, else none.
    static std::optional<QString> imageType(const QByteArray& bytes);

private:
    VeylStore& m_store;
    VeylFileStore& m_files;
};

// The company data printed on letters and documents (the letterhead).
class TenantCompanyDataRepository {
public:
    explicit TenantCompanyDataRepository(VeylStore& store) : m_store(store) {}

    // The letterhead of the session's tenant; all fields empty without a
    // document. Store failures reach the caller.
    [[nodiscard]] QCoro::Task<letterhead::TenantLetterhead> load(VeylSession session) const;

    // Admins and owners only; the company name must not be blank and a
    // non-blank IBAN must pass the check. Refusals are
    // TenantCompanyDataRejected, before anything is written.
    [[nodiscard]] QCoro::Task<void> save(VeylSession session, letterhead::TenantLetterhead letterhead) const;

private:
    VeylStore& m_store;
};

// The tenant's payroll rules, kept in the tenant document under fixed keys.
// Values are stored as given: the payroll readers interpret them.
class TenantPayrollRulesRepository {
public:
    explicit TenantPayrollRulesRepository(VeylStore& store) : m_store(store) {}

    // The rule keys in their fixed order.
    static const QStringList& ruleKeys();

    // Every rule key the tenant document holds (also with a null value), in
    // the fixed order; empty without a document. Store failures reach the
    // caller.
    [[nodiscard]] QCoro::Task<VeylMap> load(VeylSession session) const;

    // Owners, admins and accounting only (TenantPayrollRulesRejected); keys
    // that are no rule keys give ArgumentError "Keine Lohnregel: " and those
    // keys. Merges the map, so rules not in it keep their values; an empty
    // map writes nothing.
    [[nodiscard]] QCoro::Task<void> save(VeylSession session, VeylMap rules) const;

private:
    VeylStore& m_store;
};

} // namespace veyl
