#include "tenant_letterhead.h"

#include "value/veyl_value.h"

#include <QRegularExpression>

namespace veyl::letterhead {

namespace {

// A form name counts only as a word of its own: before it the start or one of
// white space , ( / -, after it the end or one of white space , ) . / -
// (looked at, not consumed).
const QString kBefore = QStringLiteral("(?:^|[\\s,(/\\-])");
const QString kAfter = QStringLiteral("(?=[\\s,)./\\-]|$)");

QRegularExpression pattern(const QString& text)
{
    return QRegularExpression(text);
}

const QRegularExpression& limitedPartnershipPattern()
{
    static const QRegularExpression re = pattern(
        kBefore + QStringLiteral("(?:GmbH|GMBH|UG|AG|SE)(?:\\s*\\([^)]*\\))?\\s*(?:&|und|\\+)\\s*Co\\.?\\s*(?:KG|OHG)")
        + kAfter);
    return re;
}

const QRegularExpression& corporationPattern()
{
    static const QRegularExpression re = pattern(
        kBefore + QStringLiteral("(?:g?GmbH|G?GMBH|mbH|UG|AG|SE|KGaA|eG)") + kAfter
        + QStringLiteral("|Gesellschaft mit beschr(?:ä|ae)nkter Haftung|Unternehmergesellschaft"
                         "|Aktiengesellschaft|Kommanditgesellschaft auf Aktien|[eE]ingetragene Genossenschaft"));
    return re;
}

const QRegularExpression& partnershipPattern()
{
    static const QRegularExpression re = pattern(
        kBefore + QStringLiteral("(?:OHG|oHG|KG|PartG(?:\\s?mbB)?)") + kAfter
        + QStringLiteral("|(?:offene |Offene )Handelsgesellschaft|Kommanditgesellschaft|Partnerschaftsgesellschaft"));
    return re;
}

const QRegularExpression& registeredMerchantPattern()
{
    static const QRegularExpression re = pattern(
        kBefore + QStringLiteral("e\\.\\s?K(?:fm|fr)?\\.?") + kAfter
        + QStringLiteral("|[eE]ingetragene[rs]?\\s+Kauf(?:mann|frau)"));
    return re;
}

void appendIfBlank(QList<TenantLetterheadField>& out, TenantLetterheadField field, const QString& value)
{
    if (value.trimmed().isEmpty())
        out.append(field);
}

const QString& valueOf(const TenantLetterhead& l, TenantLetterheadField field)
{
    switch (field) {
    case TenantLetterheadField::companyName: return l.companyName;
    case TenantLetterheadField::street: return l.street;
    case TenantLetterheadField::zip: return l.zip;
    case TenantLetterheadField::city: return l.city;
    case TenantLetterheadField::email: return l.email;
    case TenantLetterheadField::managingDirector: return l.managingDirector;
    case TenantLetterheadField::bankName: return l.bankName;
    case TenantLetterheadField::iban: return l.iban;
    case TenantLetterheadField::register_: return l.register_;
    }
    return l.companyName;
}

} // namespace

QString nameOf(TenantLetterheadField field)
{
    switch (field) {
    case TenantLetterheadField::companyName: return QStringLiteral("companyName");
    case TenantLetterheadField::street: return QStringLiteral("street");
    case TenantLetterheadField::zip: return QStringLiteral("zip");
    case TenantLetterheadField::city: return QStringLiteral("city");
    case TenantLetterheadField::email: return QStringLiteral("email");
    case TenantLetterheadField::managingDirector: return QStringLiteral("managingDirector");
    case TenantLetterheadField::bankName: return QStringLiteral("bankName");
    case TenantLetterheadField::iban: return QStringLiteral("iban");
    case TenantLetterheadField::register_: return QStringLiteral("register");
    }
    return {};
}

namespace CompanyLegalForms {

CompanyLegalForm of(const QString& companyName)
{
    const QString name = companyName.trimmed();
    if (name.isEmpty())
        return CompanyLegalForm::none;
    if (limitedPartnershipPattern().match(name).hasMatch())
        return CompanyLegalForm::limitedPartnershipWithCorporation;
    if (corporationPattern().match(name).hasMatch())
        return CompanyLegalForm::corporation;
    if (partnershipPattern().match(name).hasMatch())
        return CompanyLegalForm::partnership;
    if (registeredMerchantPattern().match(name).hasMatch())
        return CompanyLegalForm::registeredMerchant;
    return CompanyLegalForm::none;
}

QList<TenantLetterheadField> requiredFields(CompanyLegalForm form)
{
    switch (form) {
    case CompanyLegalForm::none: return {};
    case CompanyLegalForm::registeredMerchant:
    case CompanyLegalForm::partnership: return {TenantLetterheadField::register_};
    case CompanyLegalForm::limitedPartnershipWithCorporation:
    case CompanyLegalForm::corporation:
        return {TenantLetterheadField::register_, TenantLetterheadField::managingDirector};
    }
    return {};
}

QString legalBasis(CompanyLegalForm form)
{
    switch (form) {
    case CompanyLegalForm::none: return {};
    case CompanyLegalForm::registeredMerchant: return QStringLiteral("§ 37a HGB");
    case CompanyLegalForm::partnership: return QStringLiteral("§ 125a HGB");
    case CompanyLegalForm::limitedPartnershipWithCorporation: return QStringLiteral("§§ 125a, 177a HGB");
    case CompanyLegalForm::corporation: return QStringLiteral("§ 35a GmbHG oder § 80 AktG");
    }
    return {};
}

} // namespace CompanyLegalForms

TenantLetterhead TenantLetterhead::fromStored(const VeylMap& tenant)
{
    auto text = [&](const QString& key) { return tenant.value(key).toText(); };
    TenantLetterhead l;
    l.companyName = text(kCompanyName);
    l.street = text(kStreet);
    l.zip = text(kZip);
    l.city = text(kCity);
    l.phone = text(kPhone);
    l.email = text(kEmail);
    l.managingDirector = text(kManagingDirector);
    l.bankName = text(kBankName);
    l.iban = text(kIban);
    l.bic = text(kBic);
    l.taxId = text(kTaxId);
    l.taxNumber = text(kTaxNumber);
    l.register_ = text(kRegister);
    return l;
}

VeylMap TenantLetterhead::toStored() const
{
    return VeylMap{
        {kCompanyName, companyName}, {kStreet, street},   {kZip, zip},
        {kCity, city},               {kPhone, phone},     {kEmail, email},
        {kManagingDirector, managingDirector},            {kBankName, bankName},
        {kIban, iban},               {kBic, bic},         {kTaxId, taxId},
        {kTaxNumber, taxNumber},     {kRegister, register_},
    };
}

QList<TenantLetterheadField> TenantLetterhead::missing() const
{
    QList<TenantLetterheadField> out;
    appendIfBlank(out, TenantLetterheadField::companyName, companyName);
    appendIfBlank(out, TenantLetterheadField::street, street);
    appendIfBlank(out, TenantLetterheadField::zip, zip);
    appendIfBlank(out, TenantLetterheadField::city, city);
    return out;
}

QList<TenantLetterheadField> TenantLetterhead::missingLegalDetails() const
{
    QList<TenantLetterheadField> out;
    for (TenantLetterheadField field : CompanyLegalForms::requiredFields(legalForm()))
        appendIfBlank(out, field, valueOf(*this, field));
    return out;
}

bool TenantLetterhead::isValidIban(const QString& text)
{
    QString iban;
    iban.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        // Only ASCII letters are upper-cased: a letter such as "ß" must not
        // turn into two valid ones.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
        iban.append(c);
    }
    static const QRegularExpression kShape(QStringLiteral("\\A[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}\\z"));
    if (!kShape.match(iban).hasMatch())
        return false;
    const QString rearranged = iban.mid(4) + iban.left(4);
    int remainder = 0;
    for (QChar c : rearranged) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            remainder = (remainder * 10 + (u - u'0')) % 97;
        } else {
            const int value = u - u'A' + 10;
            remainder = (remainder * 100 + value) % 97;
        }
    }
    return remainder == 1;
}

size_t qHash(const TenantLetterhead& l, size_t seed)
{
    return qHashMulti(seed, l.companyName, l.street, l.zip, l.city, l.phone, l.email, l.managingDirector,
                      l.bankName, l.iban, l.bic, l.taxId, l.taxNumber, l.register_);
}

} // namespace veyl::letterhead
