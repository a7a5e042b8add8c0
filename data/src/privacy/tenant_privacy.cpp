#include "tenant_privacy.h"

#include "collection/veyl_collection.h"
#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "store/veyl_store.h"

#include <QStringList>

namespace veyl {

namespace {

const QString kStreet = QStringLiteral("companyStreet");
const QString kZip = QStringLiteral("companyZip");
const QString kCity = QStringLiteral("companyCity");
const QString kCompanyName = QStringLiteral("companyName");
const QString kEmail = QStringLiteral("companyEmail");
const QString kPrivacyContact = QStringLiteral("privacyContact");
const QString kDataProtectionOfficer = QStringLiteral("dataProtectionOfficer");
const QString kSupervisoryAuthority = QStringLiteral("supervisoryAuthority");
const QString kRetention = QStringLiteral("retention");

} // namespace

TenantPrivacyInfo::TenantPrivacyInfo(QString controllerName, QString street, QString postcode, QString city,
                                     QString email, QString privacyContact, QString dataProtectionOfficer,
                                     QString supervisoryAuthority, Overrides retention)
    : m_controllerName(controllerName.trimmed()), m_street(street.trimmed()), m_postcode(postcode.trimmed()),
      m_city(city.trimmed()), m_email(email.trimmed()), m_privacyContact(privacyContact.trimmed()),
      m_dataProtectionOfficer(dataProtectionOfficer.trimmed()), m_supervisoryAuthority(supervisoryAuthority.trimmed()),
      m_retention(std::move(retention))
{
}

QString TenantPrivacyInfo::retentionKey(const VeylCollection& collection)
{
    return scopeName(collection.scope()) + u'_' + collection.name();
}

std::optional<RetentionOverride> TenantPrivacyInfo::overrideFor(const VeylCollection& collection) const
{
    const auto it = m_retention.find(retentionKey(collection));
    if (it == m_retention.end())
        return std::nullopt;
    return it->second;
}

QString TenantPrivacyInfo::addressLine() const
{
    QStringList parts;
    if (!m_street.isEmpty())
        parts.append(m_street);
    const QString place = (m_postcode + u' ' + m_city).trimmed();
    if (!place.isEmpty())
        parts.append(place);
    return parts.join(QStringLiteral(", "));
}

bool TenantPrivacyInfo::isEmpty() const
{
    return m_controllerName.isEmpty() && m_street.isEmpty() && m_postcode.isEmpty() && m_city.isEmpty()
        && m_email.isEmpty() && m_privacyContact.isEmpty() && m_dataProtectionOfficer.isEmpty()
        && m_supervisoryAuthority.isEmpty() && m_retention.empty();
}

QString tenantPrivacyFieldDebugText(TenantPrivacyField field)
{
    const auto name = [field]() -> QString {
        switch (field) {
        case TenantPrivacyField::controllerName: return QStringLiteral("controllerName");
        case TenantPrivacyField::address: return QStringLiteral("address");
        case TenantPrivacyField::privacyContact: return QStringLiteral("privacyContact");
        case TenantPrivacyField::dataProtectionOfficer: return QStringLiteral("dataProtectionOfficer");
        case TenantPrivacyField::supervisoryAuthority: return QStringLiteral("supervisoryAuthority");
        }
        return {};
    };
    return QStringLiteral("TenantPrivacyField.") + name();
}

namespace TenantPrivacyCodec {

TenantPrivacyInfo read(const VeylDocument& tenant)
{
    TenantPrivacyInfo::Overrides overrides;
    if (const VeylValue& stored = tenant.data().value(kRetention); stored.isMap()) {
        for (const auto& [key, value] : stored.toMap()) {
            if (const std::optional<RetentionPeriod> period = RetentionPeriod::tryParse(value))
                overrides.insert_or_assign(key, RetentionOverride{*period});
        }
    }
    const auto text = [&tenant](const QString& key) { return tenant.string(key).value_or(QString()); };
    return TenantPrivacyInfo(text(kCompanyName), text(kStreet), text(kZip), text(kCity), text(kEmail),
                             text(kPrivacyContact), text(kDataProtectionOfficer), text(kSupervisoryAuthority),
                             std::move(overrides));
}

} // namespace TenantPrivacyCodec

QCoro::Task<TenantPrivacyInfo> TenantPrivacyRepository::own() const
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session)
        co_return TenantPrivacyInfo();
    const std::optional<VeylDocument> tenant
        = co_await m_store.read(collections::tenants, session->tenant().value(), *session);
    if (!tenant)
        co_return TenantPrivacyInfo();
    co_return TenantPrivacyCodec::read(*tenant);
}

} // namespace veyl
