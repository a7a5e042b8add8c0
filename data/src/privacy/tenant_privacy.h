#pragma once

#include "retention/retention_period.h"

#include <QCoroTask>
#include <QString>

#include <map>
#include <optional>

namespace veyl {

class VeylCollection;
class VeylDocument;
class VeylSessionSource;
class VeylStore;

// What the privacy notice says about the tenant as the controller of its
// staff's data: name, address, contacts, supervisory authority and the
// tenant's own retention periods. Immutable; texts are trimmed and never
// absent. The empty value stands in wherever the information cannot be read.
class TenantPrivacyInfo {
public:
    // Overrides by collection key: the scope name, "_" and the collection
    // name ("underUser_dailyEntries").
    using Overrides = std::map<QString, RetentionOverride>;

    TenantPrivacyInfo() = default;
    TenantPrivacyInfo(QString controllerName, QString street, QString postcode, QString city, QString email,
                      QString privacyContact, QString dataProtectionOfficer, QString supervisoryAuthority,
                      Overrides retention = {});

    const QString& controllerName() const { return m_controllerName; }
    const QString& street() const { return m_street; }
    const QString& postcode() const { return m_postcode; }
    const QString& city() const { return m_city; }
    // The company's address, the contact when no privacy contact is set.
    const QString& email() const { return m_email; }
    const QString& privacyContact() const { return m_privacyContact; }
    const QString& dataProtectionOfficer() const { return m_dataProtectionOfficer; }
    const QString& supervisoryAuthority() const { return m_supervisoryAuthority; }
    const Overrides& retention() const { return m_retention; }

    // The tenant's own period for the collection, if it set one.
    std::optional<RetentionOverride> overrideFor(const VeylCollection& collection) const;
    // The key under which a tenant overrides a collection's period.
    static QString retentionKey(const VeylCollection& collection);

    // Street, then postcode and city joined by a blank; empty parts left out,
    // the rest joined with ", ".
    QString addressLine() const;

    bool isEmpty() const;

private:
    QString m_controllerName;
    QString m_street;
    QString m_postcode;
    QString m_city;
    QString m_email;
    QString m_privacyContact;
    QString m_dataProtectionOfficer;
    QString m_supervisoryAuthority;
    Overrides m_retention;
};

// The details the privacy page names when the tenant has not filled them in.
enum class TenantPrivacyField { controllerName, address, privacyContact, dataProtectionOfficer, supervisoryAuthority };

// "TenantPrivacyField.controllerName", …
QString tenantPrivacyFieldDebugText(TenantPrivacyField field);

// Reads the privacy information from a tenant document. Never fails on
// content: unreadable texts become empty and unreadable periods are skipped.
namespace TenantPrivacyCodec {
TenantPrivacyInfo read(const VeylDocument& tenant);
} // namespace TenantPrivacyCodec

// The privacy information of the signed-in session's tenant.
class TenantPrivacyRepository {
public:
    TenantPrivacyRepository(VeylStore& store, const VeylSessionSource& sessions) : m_store(store), m_sessions(sessions)
    {
    }

    // The empty value without a session (nothing is read) or without a
    // tenant document; a failing read reaches the caller.
    [[nodiscard]] QCoro::Task<TenantPrivacyInfo> own() const;

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl
