#include "tenant_profile_repositories.h"

#include "tenant_fields.h"
#include "tenant_profile_codec.h"

#include "collection/veyl_collections.h"
#include "files/veyl_file_ref.h"
#include "files/veyl_file_store.h"
#include "store/veyl_store.h"

namespace veyl {

namespace {

const QString kLogoFolder = QStringLiteral("logo");
const QString kPngName = QStringLiteral("logo.png");
const QString kJpegName = QStringLiteral("logo.jpg");
const QString kPngType = QStringLiteral("image/png");
const QString kJpegType = QStringLiteral("image/jpeg");

VeylFileRef logoFile(const QString& name) { return VeylFileRef(VeylFileArea::branding, kLogoFolder, name); }

bool isAdminOrOwner(const VeylSession& session)
{
    return session.hasAnyRole({VeylRole::admin, VeylRole::owner});
}

// Checks run in plain functions before the coroutines start: core/src/async/README.md.

// The content type of an acceptable logo, or the refusal.
QString checkedLogoUpload(const VeylSession& session, const QByteArray& bytes)
{
    if (!isAdminOrOwner(session))
        throw TenantLogoRejected(QStringLiteral("Das Firmenlogo lädt nur der Admin des Unternehmens hoch."));
    const std::optional<QString> type = TenantLogoRepository::imageType(bytes);
    if (!type)
        throw TenantLogoRejected(QStringLiteral("Bitte ein PNG- oder JPEG-Bild wählen."));
    if (bytes.size() > TenantLogoRepository::kMaxBytes)
        throw TenantLogoRejected(QStringLiteral("Das Bild ist größer als 2 MB."));
    return *type;
}

void checkLogoRemoval(const VeylSession& session)
{
    if (!isAdminOrOwner(session))
        throw TenantLogoRejected(QStringLiteral("Das Firmenlogo entfernt nur der Admin des Unternehmens."));
}

void checkCompanyData(const VeylSession& session, const letterhead::TenantLetterhead& letterhead)
{
    if (!isAdminOrOwner(session))
        throw TenantCompanyDataRejected(
            QStringLiteral("Die Firmendaten ändern nur der Admin des Unternehmens oder der Besitzer."));
    if (letterhead.companyName.trimmed().isEmpty())
        throw TenantCompanyDataRejected(QStringLiteral("Bitte den Firmennamen eintragen."));
    if (!letterhead.iban.trimmed().isEmpty() && !letterhead::TenantLetterhead::isValidIban(letterhead.iban))
        throw TenantCompanyDataRejected(QStringLiteral("Die IBAN ist nicht gültig."));
}

void checkPayrollRules(const VeylSession& session, const VeylMap& rules)
{
    if (!session.hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::accounting}))
        throw TenantPayrollRulesRejected(QStringLiteral("Die Lohnregeln ändern nur Admin, Buchhaltung oder der Besitzer."));
    QStringList unknown;
    for (const QString& key : rules.keys()) {
        if (!TenantPayrollRulesRepository::ruleKeys().contains(key))
            unknown.append(key);
    }
    if (!unknown.isEmpty())
        throw ArgumentError(QStringLiteral("Keine Lohnregel: ") + unknown.join(QStringLiteral(", ")),
                            QStringLiteral("rules"), unknown);
}

// The logo fields of the tenant document: the new path, or none to remove
// it; the older "logoUrl" always goes.
VeylMap logoFields(const std::optional<QString>& path)
{
    VeylMap fields;
    fields.insert(tenant_fields::kLogoPath, path ? VeylValue(*path) : VeylValue(VeylDelete{}));
    fields.insert(tenant_fields::kLogoUrl, VeylDelete{});
    return fields;
}

// Deletes a logo file; a failure leaves at worst an unused file behind.
QCoro::Task<void> deleteQuietly(VeylFileStore& files, QString name, VeylSession session)
{
    try {
        co_await files.remove(logoFile(name), session);
    } catch (...) {
    }
}

} // namespace

std::optional<QString> TenantLogoRepository::imageType(const QByteArray& bytes)
{
    const auto at = [&bytes](int i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (bytes.size() >= 8 && at(0) == 0x89 && at(1) == 'P' && at(2) == 'N' && at(3) == 'G')
        return kPngType;
    if (bytes.size() >= 3 && at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF)
        return kJpegType;
    return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> TenantLogoRepository::load(VeylSession session) const
{
    try {
        const std::optional<VeylDocument> tenant
            = co_await m_store.read(collections::tenants, session.tenant().value(), session);
        if (!tenant)
            co_return std::nullopt;
        const VeylValue& path = tenant->data().value(tenant_fields::kLogoPath);
        if (!path.isText() || path.toText().isEmpty())
            co_return std::nullopt;
        // Only the file name counts: a path of an older folder layout still
        // finds the logo in today's folder, and a path can never lead out of
        // the tenant's own logo folder.
        const QString name = path.toText().section(u'/', -1);
        const std::optional<QByteArray> bytes = co_await m_files.read(logoFile(name), session);
        if (!bytes || !imageType(*bytes))
            co_return std::nullopt;
        co_return bytes;
    } catch (...) {
        // A logo that cannot be read is printed as no logo.
    }
    co_return std::nullopt;
}

QCoro::Task<void> TenantLogoRepository::upload(VeylSession session, QByteArray bytes) const
{
    const QString type = checkedLogoUpload(session, bytes);
    const bool png = type == kPngType;
    const VeylStoredFile stored = co_await m_files.upload(logoFile(png ? kPngName : kJpegName), bytes, type, session);
    // The document first: if this write fails, "logoPath" still names the
    // previous logo, whose file is still there.
    const VeylMap fields = logoFields(stored.path);
    co_await m_store.write(collections::tenants, session.tenant().value(), fields, session);
    co_await deleteQuietly(m_files, png ? kJpegName : kPngName, session);
}

QCoro::Task<void> TenantLogoRepository::remove(VeylSession session) const
{
    checkLogoRemoval(session);
    // The document first, for the same reason as on upload.
    const VeylMap fields = logoFields(std::nullopt);
    co_await m_store.write(collections::tenants, session.tenant().value(), fields, session);
    co_await deleteQuietly(m_files, kPngName, session);
    co_await deleteQuietly(m_files, kJpegName, session);
}

QCoro::Task<letterhead::TenantLetterhead> TenantCompanyDataRepository::load(VeylSession session) const
{
    const std::optional<VeylDocument> tenant
        = co_await m_store.read(collections::tenants, session.tenant().value(), session);
    if (!tenant)
        co_return letterhead::TenantLetterhead{};
    co_return TenantProfileCodec::readLetterhead(*tenant);
}

QCoro::Task<void> TenantCompanyDataRepository::save(VeylSession session, letterhead::TenantLetterhead letterhead) const
{
    checkCompanyData(session, letterhead);
    const VeylMap fields = TenantProfileCodec::writeLetterhead(letterhead);
    co_await m_store.write(collections::tenants, session.tenant().value(), fields, session);
}

const QStringList& TenantPayrollRulesRepository::ruleKeys()
{
    return tenant_fields::payrollRuleKeys();
}

QCoro::Task<VeylMap> TenantPayrollRulesRepository::load(VeylSession session) const
{
    const std::optional<VeylDocument> tenant
        = co_await m_store.read(collections::tenants, session.tenant().value(), session);
    VeylMap rules;
    if (!tenant)
        co_return rules;
    for (const QString& key : ruleKeys()) {
        if (tenant->has(key))
            rules.insert(key, tenant->data().value(key));
    }
    co_return rules;
}

QCoro::Task<void> TenantPayrollRulesRepository::save(VeylSession session, VeylMap rules) const
{
    checkPayrollRules(session, rules);
    if (rules.isEmpty())
        co_return;
    co_await m_store.write(collections::tenants, session.tenant().value(), rules, session);
}

} // namespace veyl
