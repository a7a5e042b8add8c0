#include "tenant_profile_codec.h"

#include "document/veyl_document.h"
#include "tenant/tenant_profile_repository.h"

namespace veyl::TenantProfileCodec {

namespace {

QString compact(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            out.append(c);
    }
    return out.toUpper();
}

} // namespace

letterhead::TenantProfile read(const VeylDocument& tenant)
{
    return TenantProfileRepository::read(tenant);
}

letterhead::TenantLetterhead readLetterhead(const VeylDocument& tenant)
{
    letterhead::TenantLetterhead l = letterhead::TenantLetterhead::fromStored(tenant.data());
    for (QString* field : {&l.companyName, &l.street, &l.zip, &l.city, &l.phone, &l.email, &l.managingDirector,
                           &l.bankName, &l.iban, &l.bic, &l.taxId, &l.taxNumber, &l.register_})
        *field = field->trimmed();
    return l;
}

VeylMap writeLetterhead(const letterhead::TenantLetterhead& l)
{
    using letterhead::TenantLetterhead;
    return VeylMap{
        {TenantLetterhead::kCompanyName, l.companyName.trimmed()},
        {TenantLetterhead::kStreet, l.street.trimmed()},
        {TenantLetterhead::kZip, l.zip.trimmed()},
        {TenantLetterhead::kCity, l.city.trimmed()},
        {TenantLetterhead::kPhone, l.phone.trimmed()},
        {TenantLetterhead::kEmail, l.email.trimmed()},
        {TenantLetterhead::kManagingDirector, l.managingDirector.trimmed()},
        {TenantLetterhead::kBankName, l.bankName.trimmed()},
        {TenantLetterhead::kIban, compact(l.iban)},
        {TenantLetterhead::kBic, compact(l.bic)},
        {TenantLetterhead::kTaxId, compact(l.taxId)},
        {TenantLetterhead::kTaxNumber, l.taxNumber.trimmed()},
        {TenantLetterhead::kRegister, l.register_.trimmed()},
    };
}

letterhead::PartnerSharing readPartnerSharing(const VeylDocument& tenant)
{
    using letterhead::PartnerSharing;
    VeylMap data = tenant.data();
    VeylList partners;
    const VeylValue& stored = data.value(PartnerSharing::kPartnerTenants);
    if (stored.isList())
        for (const VeylValue& entry : stored.toList())
            if (const std::optional<QString> id = VeylDocument::stringOf(entry))
                partners.emplace_back(*id);
    data.insert(PartnerSharing::kPartnerTenants, std::move(partners));
    return PartnerSharing::fromStored(data);
}

VeylMap writePartnerSharing(const letterhead::PartnerSharing& sharing)
{
    VeylMap map = sharing.toStored();
    map.remove(letterhead::PartnerSharing::kPartnerTenants);
    return map;
}

} // namespace veyl::TenantProfileCodec
