#include "directory/directory_entries.h"
#include "directory/email_address.h"
#include "directory/link_policy.h"

#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::directory;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct ParseCase {
    const char* name;
    const char* input;
    const char* expected; // nullptr: none
};

constexpr ParseCase kParseCases[] = {
    {"blanks_prefix_and_capitals", "  MailTo: Disposition@Bahn-Service.DE  ", "disposition@bahn-service.de"},
    {"plain", "a@b.de", "a@b.de"},
    {"two_at_signs", "a@b@c.de", nullptr},
    {"blank_inside", "a b@c.de", nullptr},
    {"no_dot_after_at", "a.b@cde", nullptr},
    {"dot_right_after_at", "a@.de", nullptr},
    {"dot_at_end", "a@de.", nullptr},
    {"dots_in_domain", "a@mail.b.de", "a@mail.b.de"},
    {"empty", "   ", nullptr},
};

class EmailParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(EmailParseTest, try_parse)
{
    const ParseCase& c = GetParam();
    const auto parsed = EmailAddress::tryParse(VeylValue(QString::fromUtf8(c.input)));
    const std::optional<QString> expected =
        c.expected ? std::optional<QString>(QString::fromUtf8(c.expected)) : std::nullopt;
    EXPECT_EQ(parsed, expected);
}

INSTANTIATE_TEST_SUITE_P(cases, EmailParseTest, ::testing::ValuesIn(kParseCases), veyl::testing::RowName());

} // namespace

TEST(EmailAddressTest, length_limit_is_200)
{
    const QString domain = QStringLiteral("@b.de");
    const QString at200 = QString(200 - domain.size(), QLatin1Char('a')) + domain;
    const QString at201 = QLatin1Char('a') + at200;
    EXPECT_TRUE(EmailAddress::isValid(at200));
    EXPECT_FALSE(EmailAddress::isValid(at201));
}

TEST(EmailAddressTest, is_valid_does_not_normalise_and_non_texts_give_none)
{
    EXPECT_FALSE(EmailAddress::isValid(QStringLiteral(" a@b.de")));
    EXPECT_FALSE(EmailAddress::isValid(QStringLiteral("mailto:a b@c.de")));
    EXPECT_EQ(EmailAddress::tryParse(VeylValue(42)), std::nullopt);
    EXPECT_EQ(EmailAddress::tryParse(VeylValue()), std::nullopt);
}

TEST(MailingListTest, blank_addresses_and_blank_subject_are_dropped)
{
    const MailingList list(QStringLiteral(" Nacht "), {"a@b.de", "", "  ", " c@d.de "}, QStringLiteral("   "));
    EXPECT_EQ(list.name(), QStringLiteral("Nacht"));
    EXPECT_EQ(list.addresses(), (QStringList{"a@b.de", "c@d.de"}));
    EXPECT_EQ(list.subject(), std::nullopt);
    EXPECT_EQ(MailingList({}, {}, QStringLiteral(" Wagenliste ")).subject(),
              std::optional<QString>(QStringLiteral("Wagenliste")));
}

TEST(RailwayUndertakingContactTest, phone_order_matters_for_equality)
{
    const ContactPhone a{QStringLiteral("Zentrale"), QStringLiteral("0301")};
    const ContactPhone b{QString(), QStringLiteral("0302")};
    const RailwayUndertakingContact first(QStringLiteral("c1"), QStringLiteral("RheinCargo"), {}, {}, {a, b});
    const RailwayUndertakingContact same(QStringLiteral("c1"), QStringLiteral(" RheinCargo "), {}, {}, {a, b});
    const RailwayUndertakingContact swapped(QStringLiteral("c1"), QStringLiteral("RheinCargo"), {}, {}, {b, a});
    EXPECT_EQ(first, same);
    EXPECT_EQ(qHash(first), qHash(same));
    EXPECT_NE(first, swapped);
}

TEST(RailwayUndertakingContactTest, text_forms)
{
    EXPECT_EQ(RailwayUndertakingContact(QStringLiteral("c1"), QStringLiteral("RheinCargo"), QStringLiteral(" RHC "))
                  .toString(),
              QStringLiteral("RailwayUndertakingContact(RheinCargo, RHC)"));
    const RailwayUndertakingContact plain(QStringLiteral("c2"), QStringLiteral("Hafenbahn"));
    EXPECT_EQ(plain.toString(), QStringLiteral("RailwayUndertakingContact(Hafenbahn)"));
    EXPECT_EQ(plain.source(), QStringLiteral("Cloud"));
    EXPECT_EQ((ContactPhone{QStringLiteral("Mobil"), QStringLiteral("0170")}).toString(), QStringLiteral("Mobil: 0170"));
    EXPECT_EQ((ContactPhone{QString(), QStringLiteral("0170")}).toString(), QStringLiteral("0170"));
}

TEST(WebsiteLinkTest, copy_with_keeps_identity_and_can_clear_the_logo)
{
    const WebsiteLink link{QStringLiteral("w1"), QStringLiteral("Fahrplan"), QStringLiteral("https://a.example"),
                           QString(), QStringLiteral("u1"), true, QStringLiteral("https://a.example/logo.png")};
    const WebsiteLink renamed = link.copyWith({.name = QStringLiteral("Fahrplanauskunft")});
    EXPECT_EQ(renamed.name, QStringLiteral("Fahrplanauskunft"));
    EXPECT_EQ(renamed.url, link.url);
    EXPECT_EQ(renamed.logoUrl, link.logoUrl);
    EXPECT_EQ(renamed.id, link.id);
    EXPECT_TRUE(renamed.isPredefined);

    const WebsiteLink cleared = link.copyWith({.logoUrl = QStringLiteral("https://x"), .clearLogoUrl = true});
    EXPECT_EQ(cleared.logoUrl, std::nullopt);
    EXPECT_EQ(link.toString(), QStringLiteral("WebsiteLink(Fahrplan, https://a.example)"));
}

namespace {

struct LinkCase {
    const char* name;
    const char* url;
    bool openable;
};

constexpr LinkCase kLinkCases[] = {
    {"https", "https://www.example.org/a.pdf", true},
    {"http", " http://example.org ", true},
    {"local_file", "file:///etc/passwd", false},
    {"script", "javascript:alert(1)", false},
    {"no_host", "https:///a.pdf", false},
    {"own_file_store", "veylfile://tenants/t1/doc.pdf", true},
    {"other_scheme", "smb://server/share", false},
    {"empty", "", false},
};

class LinkPolicyTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkPolicyTest, is_openable)
{
    const LinkCase& c = GetParam();
    EXPECT_EQ(LinkPolicy::isOpenable(QString::fromUtf8(c.url), {QStringLiteral("veylfile://")}), c.openable);
}

INSTANTIATE_TEST_SUITE_P(cases, LinkPolicyTest, ::testing::ValuesIn(kLinkCases), veyl::testing::RowName());

} // namespace
