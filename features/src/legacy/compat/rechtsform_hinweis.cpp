#include "rechtsform_hinweis.h"

#include "veyl_localizations.h"

#include <QStringList>

namespace veyl::compat::RechtsformHinweis {

using letterhead::CompanyLegalForm;
using letterhead::TenantLetterheadField;

QString feldname(const VeylLocalizations& t, TenantLetterheadField feld)
{
    switch (feld) {
    case TenantLetterheadField::companyName:
        return t.costLetterheadCompanyName();
    case TenantLetterheadField::street:
        return t.costLetterheadStreet();
    case TenantLetterheadField::zip:
        return t.costLetterheadZip();
    case TenantLetterheadField::city:
        return t.costLetterheadCity();
    case TenantLetterheadField::email:
        return t.costLetterheadEmail();
    case TenantLetterheadField::managingDirector:
        return t.costLetterheadManagingDirector();
    case TenantLetterheadField::bankName:
        return t.costLetterheadBankName();
    case TenantLetterheadField::iban:
        return t.costLetterheadIban();
    case TenantLetterheadField::register_:
        return t.costLetterheadRegister();
    }
    return {};
}

std::optional<std::pair<QString, QString>> teile(const letterhead::TenantLetterhead& briefkopf,
                                                 const VeylLocalizations& t)
{
    const QList<TenantLetterheadField> fehlend = briefkopf.missingLegalDetails();
    if (fehlend.isEmpty())
        return std::nullopt;
    QString basis;
    switch (briefkopf.legalForm()) {
    case CompanyLegalForm::none:
        break;
    case CompanyLegalForm::registeredMerchant:
        basis = t.costLegalBasisMerchant();
        break;
    case CompanyLegalForm::partnership:
        basis = t.costLegalBasisPartnership();
        break;
    case CompanyLegalForm::limitedPartnershipWithCorporation:
        basis = t.costLegalBasisLimitedPartnership();
        break;
    case CompanyLegalForm::corporation:
        basis = t.costLegalBasisCorporation();
        break;
    }
    QStringList namen;
    for (TenantLetterheadField feld : fehlend)
        namen.append(feld == TenantLetterheadField::register_ ? t.costLetterheadRegisterLegal() : feldname(t, feld));
    return std::make_pair(namen.join(QStringLiteral(", ")), basis);
}

std::optional<QString> kostenuebernahme(const letterhead::TenantLetterhead& briefkopf, const VeylLocalizations& t)
{
    const auto p = teile(briefkopf, t);
    if (!p)
        return std::nullopt;
    return t.costLetterheadLegalHint(p->second, p->first);
}

std::optional<QString> beleg(const letterhead::TenantLetterhead& briefkopf, const VeylLocalizations& t)
{
    const auto p = teile(briefkopf, t);
    if (!p)
        return std::nullopt;
    return t.billingLegalFormHint(p->second, p->first);
}

} // namespace veyl::compat::RechtsformHinweis
