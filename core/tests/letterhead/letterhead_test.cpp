#include "letterhead/partner_sharing.h"
#include "letterhead/tenant_letterhead.h"
#include "letterhead/tenant_profile.h"

#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::letterhead;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

using Field = TenantLetterheadField;

struct LegalFormCase {
    const char* name;
    const char* companyName;
    CompanyLegalForm expected;
};

constexpr LegalFormCase kLegalFormCases[] = {
    {"gmbh_and_co_kg", "Müller Transport GmbH & Co. KG", CompanyLegalForm::limitedPartnershipWithCorporation},
    {"ug_with_addition_und_co_kg", "Rail UG (haftungsbeschränkt) und Co KG", CompanyLegalForm::limitedPartnershipWithCorporation},
    {"gmbh_after_hyphen", "Bahn-Service GmbH", CompanyLegalForm::corporation},
    {"ggmbh", "Lernwerk gGmbH", CompanyLegalForm::corporation},
    {"ag_in_brackets", "Hafen (AG)", CompanyLegalForm::corporation},
    {"long_form_gmbh", "Gesellschaft mit beschraenkter Haftung Nord", CompanyLegalForm::corporation},
    {"kgaa_long_form", "Bau Kommanditgesellschaft auf Aktien", CompanyLegalForm::corporation},
    {"ohg", "Schmidt OHG", CompanyLegalForm::partnership},
    {"partg_mbb", "Kanzlei Roth PartG mbB", CompanyLegalForm::partnership},
    {"kommanditgesellschaft", "Weber Kommanditgesellschaft", CompanyLegalForm::partnership},
    {"ek", "Weber e.K.", CompanyLegalForm::registeredMerchant},
    {"e_blank_k", "Weber e. K.", CompanyLegalForm::registeredMerchant},
    {"ekfr", "Weber e.Kfr.", CompanyLegalForm::registeredMerchant},
    {"eingetragener_kaufmann", "Hans Weber eingetragener Kaufmann", CompanyLegalForm::registeredMerchant},
    {"ag_inside_word", "MAGNUS Transporte", CompanyLegalForm::none},
    {"kg_inside_word", "KGB Logistik", CompanyLegalForm::none},
    {"lower_case_gmbh", "bahn gmbh", CompanyLegalForm::none},
    {"blank", "   ", CompanyLegalForm::none},
};

class LegalFormTest : public ::testing::TestWithParam<LegalFormCase> {};

TEST_P(LegalFormTest, of_company_name)
{
    const LegalFormCase& c = GetParam();
    EXPECT_EQ(CompanyLegalForms::of(QString::fromUtf8(c.companyName)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, LegalFormTest, ::testing::ValuesIn(kLegalFormCases), veyl::testing::RowName());

struct IbanCase {
    const char* name;
    const char* iban;
    bool valid;
};

constexpr IbanCase kIbanCases[] = {
    {"german", "DE89370400440532013000", true},
    {"blanks_and_lower_case", "de89 3704 0044 0532 0130 00", true},
    {"one_digit_changed", "DE89370400440532013001", false},
    {"fourteen_characters", "DE893704004405", false},
    {"shortest_shape_norway", "NO9386011117947", true},
    {"tab_is_not_a_blank", "DE89\t370400440532013000", false},
    {"sharp_s_does_not_become_letters", "DE89370400440532013000ß", false},
    {"letters_in_check_digits", "DEAB370400440532013000", false},
};

class IbanTest : public ::testing::TestWithParam<IbanCase> {};

TEST_P(IbanTest, is_valid)
{
    const IbanCase& c = GetParam();
    EXPECT_EQ(TenantLetterhead::isValidIban(QString::fromUtf8(c.iban)), c.valid);
}

INSTANTIATE_TEST_SUITE_P(cases, IbanTest, ::testing::ValuesIn(kIbanCases), veyl::testing::RowName());

struct LegalDetailsCase {
    const char* name;
    const char* companyName;
    QList<Field> expected;
};

const LegalDetailsCase kLegalDetailsCases[] = {
    {"corporation_needs_register_and_director", "Bahn-Service GmbH", {Field::register_, Field::managingDirector}},
    {"partnership_needs_register", "Schmidt OHG", {Field::register_}},
    {"no_legal_form_needs_nothing", "Schmidt Transporte", {}},
};

class LegalDetailsTest : public ::testing::TestWithParam<LegalDetailsCase> {};

TEST_P(LegalDetailsTest, missing_legal_details_with_blank_fields)
{
    const LegalDetailsCase& c = GetParam();
    TenantLetterhead l;
    l.companyName = QString::fromUtf8(c.companyName);
    l.register_ = QStringLiteral("  ");
    EXPECT_EQ(l.missingLegalDetails(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, LegalDetailsTest, ::testing::ValuesIn(kLegalDetailsCases), veyl::testing::RowName());

} // namespace

TEST(TenantLetterheadTest, missing_reports_blank_address_fields_only)
{
    TenantLetterhead l;
    l.companyName = QStringLiteral("Bahn-Service GmbH");
    l.street = QStringLiteral("   ");
    l.zip = QStringLiteral("10115");
    EXPECT_EQ(l.missing(), (QList<Field>{Field::street, Field::city}));
    EXPECT_FALSE(l.isComplete());
    l.street = QStringLiteral("Gleisweg 1");
    l.city = QStringLiteral("Berlin");
    EXPECT_TRUE(l.isComplete()); // e-mail, bank and register are not asked for here
}

TEST(TenantLetterheadTest, stored_form_round_trips_and_non_texts_read_empty)
{
    TenantLetterhead l;
    l.companyName = QStringLiteral("Bahn-Service GmbH");
    l.iban = QStringLiteral("DE89370400440532013000");
    l.register_ = QStringLiteral("HRB 1");
    const VeylMap stored = l.toStored();
    EXPECT_EQ(stored.value(QStringLiteral("companyRegister")).toText(), QStringLiteral("HRB 1"));
    EXPECT_EQ(TenantLetterhead::fromStored(stored), l);
    EXPECT_EQ(qHash(TenantLetterhead::fromStored(stored)), qHash(l));
    EXPECT_EQ(TenantLetterhead::fromStored(VeylMap{{"companyZip", 10115}}).zip, QString());
}

TEST(TenantProfileTest, issuer_is_company_name_or_tenant_name)
{
    TenantProfile p{QStringLiteral("t1"), QStringLiteral(" Nord "), QStringLiteral("  ")};
    EXPECT_EQ(p.issuerName(), QStringLiteral("Nord"));
    p.companyName = QStringLiteral(" Nordbahn GmbH ");
    EXPECT_EQ(p.issuerName(), QStringLiteral("Nordbahn GmbH"));
    EXPECT_EQ(p.toString(), QStringLiteral("TenantProfile(t1, Nordbahn GmbH)"));
}

TEST(PartnerSharingTest, fixed_audiences_ignore_what_is_stored)
{
    const VeylMap tenant{{"partnerAudience", VeylMap{{"roster", "all"}, {"sites", "dispatch"}, {"contacts", "all"}}}};
    const PartnerSharing s = PartnerSharing::fromStored(tenant);
    EXPECT_EQ(s.audienceOf(PartnerShareArea::roster), PartnerAudience::dispatch);
    EXPECT_EQ(s.audienceOf(PartnerShareArea::sites), PartnerAudience::all);
    EXPECT_EQ(s.audienceOf(PartnerShareArea::contacts), PartnerAudience::all);
    EXPECT_EQ(s.withAudience(PartnerShareArea::roster, PartnerAudience::all).audienceOf(PartnerShareArea::roster),
              PartnerAudience::dispatch);
    EXPECT_EQ(s.withAudience(PartnerShareArea::sites, PartnerAudience::dispatch), s);

    const VeylMap written = s.toStored().value(QStringLiteral("partnerAudience")).toMap();
    EXPECT_EQ(written.keys(), (QStringList{"contacts", "evuDirectory"}));
    EXPECT_EQ(written.value(QStringLiteral("contacts")).toText(), QStringLiteral("all"));
    EXPECT_EQ(written.value(QStringLiteral("evuDirectory")).toText(), QStringLiteral("dispatch"));
}

TEST(PartnerSharingTest, only_exactly_true_releases_and_unknown_audiences_fall_back)
{
    const VeylMap tenant{
        {"partnerTenants", VeylList{"t1", 5, "t2"}},
        {"partnerSharing", VeylMap{{"names", "true"}, {"phones", true}, {"emails", 1}}},
        {"partnerAudience", VeylMap{{"contacts", "everyone"}, {"evuDirectory", "all"}}},
    };
    const PartnerSharing s = PartnerSharing::fromStored(tenant);
    EXPECT_FALSE(s.allows(PartnerShareKey::contactNames));
    EXPECT_TRUE(s.allows(PartnerShareKey::contactPhones));
    EXPECT_FALSE(s.allows(PartnerShareKey::contactEmails));
    EXPECT_EQ(s.audienceOf(PartnerShareArea::contacts), PartnerAudience::dispatch);
    EXPECT_EQ(s.audienceOf(PartnerShareArea::evuDirectory), PartnerAudience::all);
    EXPECT_EQ(s.partners(), (QStringList{"t1", "t2"}));
    EXPECT_TRUE(s.lists(QStringLiteral(" t2 ")));
    EXPECT_FALSE(s.lists(QStringLiteral("t3")));
}

TEST(PartnerSharingTest, stored_form_writes_all_eight_keys_and_reads_back_equal)
{
    const PartnerSharing s({"t1"}, {PartnerShareKey::rosters}, {{PartnerShareArea::evuDirectory, PartnerAudience::all}});
    const VeylMap stored = s.toStored();
    const VeylMap flags = stored.value(QStringLiteral("partnerSharing")).toMap();
    EXPECT_EQ(flags.keys(), (QStringList{"names", "phones", "emails", "evuContacts", "rosterAssignments", "rosters",
                                         "localKnowledge", "siteDescriptions"}));
    EXPECT_TRUE(flags.value(QStringLiteral("rosters")).isTrue());
    EXPECT_EQ(PartnerSharing::fromStored(stored), s);
}

TEST(PartnerSharingTest, equality_is_over_sets_and_effective_audiences)
{
    const PartnerSharing a({"t1", "t2"}, {PartnerShareKey::contactNames});
    const PartnerSharing b({"t2", "t1"}, {PartnerShareKey::contactNames},
                           {{PartnerShareArea::contacts, PartnerAudience::dispatch}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, a.withAudience(PartnerShareArea::contacts, PartnerAudience::all));
    EXPECT_NE(a, a.withReleased(PartnerShareKey::contactEmails, true));
    EXPECT_EQ(a, a.withReleased(PartnerShareKey::contactEmails, true).withReleased(PartnerShareKey::contactEmails, false));
}

TEST(PartnerSharingTest, text_form_and_contact_release_key)
{
    const PartnerSharing s({"t1", "t2"}, {PartnerShareKey::contactPhones, PartnerShareKey::contactNames});
    EXPECT_EQ(s.toString(), QStringLiteral("PartnerSharing(t1, t2: names+phones)"));
    EXPECT_EQ(s.contactReleaseKey(), QStringLiteral("ntrueptrueefalse"));
    EXPECT_EQ(PartnerSharing().contactReleaseKey(), QStringLiteral("nfalsepfalseefalse"));
}

TEST(PartnerSharingTest, contacts_are_shared_only_with_a_partner_and_a_contact_release)
{
    EXPECT_FALSE(PartnerSharing({}, {PartnerShareKey::contactNames}).sharesContacts());
    EXPECT_FALSE(PartnerSharing({"t1"}, {PartnerShareKey::evuContacts}).sharesContacts());
    EXPECT_TRUE(PartnerSharing({"t1"}, {PartnerShareKey::contactEmails}).sharesContacts());
}

TEST(PartnerSharingTest, reaches_dispatch_always_others_only_when_released_to_all)
{
    const PartnerSharing s;
    EXPECT_TRUE(s.reaches(PartnerShareArea::contacts, true));
    EXPECT_FALSE(s.reaches(PartnerShareArea::contacts, false));
    EXPECT_TRUE(s.reaches(PartnerShareArea::sites, false));
    EXPECT_TRUE(s.withAudience(PartnerShareArea::contacts, PartnerAudience::all).reaches(PartnerShareArea::contacts, false));
}

TEST(PartnerShareKeyTest, keys_of_an_area_and_codes)
{
    EXPECT_EQ(keysOf(PartnerShareArea::contacts),
              (QList<PartnerShareKey>{PartnerShareKey::contactNames, PartnerShareKey::contactPhones,
                                      PartnerShareKey::contactEmails}));
    EXPECT_EQ(keysOf(PartnerShareArea::sites),
              (QList<PartnerShareKey>{PartnerShareKey::localKnowledge, PartnerShareKey::siteDescriptions}));
    EXPECT_EQ(partnerShareKeyFromCode(QStringLiteral("names")), PartnerShareKey::contactNames);
    EXPECT_EQ(partnerShareKeyFromCode(QStringLiteral("Names")), std::nullopt);
}
