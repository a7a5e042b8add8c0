#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

namespace veyl {
class VeylMap;
}

namespace veyl::letterhead {

// The letterhead fields that a check can report as missing, in report order.
enum class TenantLetterheadField { companyName, street, zip, city, email, managingDirector, bankName, iban, register_ };

QString nameOf(TenantLetterheadField field);

// Legal form of a company as its name shows it. Each form requires some
// details on business letters by German commercial law.
enum class CompanyLegalForm { none, registeredMerchant, partnership, limitedPartnershipWithCorporation, corporation };

namespace CompanyLegalForms {
// The form that the company name carries ("GmbH", "OHG", "e.K." …); `none`
// when no form is recognised. Case-sensitive: "MAGNUS" is no "AG".
CompanyLegalForm of(const QString& companyName);
// The fields the law requires for the form, in the form's order.
QList<TenantLetterheadField> requiredFields(CompanyLegalForm form);
// The legal basis as named to the user ("§ 37a HGB"); empty for `none`.
QString legalBasis(CompanyLegalForm form);
} // namespace CompanyLegalForms

// The company data that a tenant prints on letters, invoices and
// cost-coverage letters, stored in the tenant document.
struct TenantLetterhead {
    QString companyName;
    QString street;
    QString zip;
    QString city;
    QString phone;
    QString email;
    QString managingDirector;
    QString bankName;
    QString iban;
    QString bic;
    QString taxId;
    QString taxNumber;
    QString register_;

    // Stored keys in the tenant document.
    static inline const QString kCompanyName = QStringLiteral("companyName");
    static inline const QString kStreet = QStringLiteral("companyStreet");
    static inline const QString kZip = QStringLiteral("companyZip");
    static inline const QString kCity = QStringLiteral("companyCity");
    static inline const QString kPhone = QStringLiteral("companyPhone");
    static inline const QString kEmail = QStringLiteral("companyEmail");
    static inline const QString kManagingDirector = QStringLiteral("companyManagingDirector");
    static inline const QString kBankName = QStringLiteral("companyBankName");
    static inline const QString kIban = QStringLiteral("companyIban");
    static inline const QString kBic = QStringLiteral("companyBic");
    static inline const QString kTaxId = QStringLiteral("companyTaxId");
    static inline const QString kTaxNumber = QStringLiteral("companyTaxNumber");
    static inline const QString kRegister = QStringLiteral("companyRegister");

    // Every field from its stored key; absent or non-text values read as empty.
    static TenantLetterhead fromStored(const VeylMap& tenant);
    // All thirteen fields under their stored keys.
    VeylMap toStored() const;

    // The address fields (company name, street, zip, city) that are blank.
    // E-mail, bank data and register are never reported here.
    QList<TenantLetterheadField> missing() const;
    bool isComplete() const { return missing().isEmpty(); }

    CompanyLegalForm legalForm() const { return CompanyLegalForms::of(companyName); }
    // The details that the legal form requires and that are blank.
    QList<TenantLetterheadField> missingLegalDetails() const;

    // ISO 13616 with the MOD 97-10 check; blanks are ignored, letters may be
    // lower case.
    static bool isValidIban(const QString& text);

    bool operator==(const TenantLetterhead&) const = default;
};

size_t qHash(const TenantLetterhead& letterhead, size_t seed = 0);

} // namespace veyl::letterhead
