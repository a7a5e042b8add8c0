#include "paths/path_segment.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

struct SegmentCase {
    const char* name;
    QString segment;
    bool safe;
};

TEST(PathSegmentTest, one_rule_for_every_segment)
{
    const SegmentCase cases[] = {
        {"slash", QStringLiteral("a/b"), false},
        {"backslash", QStringLiteral("a\\b"), false},
        {"two_dots", QStringLiteral(".."), false},
        {"each_reserved_character", QStringLiteral("<>|*"), false},
        {"c1_control_character", QStringLiteral("a\u0085b"), false},
        {"console_device", QStringLiteral("conin$.txt"), false},
        {"superscript_port", QStringLiteral("COM\u00B3"), false},
        // 128 umlauts are 256 bytes in UTF-8 though only 128 characters.
        {"too_many_utf8_bytes", QString(128, QChar(u'\u00E4')), false},
        {"most_utf8_bytes", QString(127, QChar(u'\u00E4')) + u'a', true},
        {"dots_inside", QStringLiteral("..a.b"), true},
        {"wagon_number", QStringLiteral("33 80 6652 007-7"), true},
        {"port_with_two_digits", QStringLiteral("COM10"), true},
    };
    for (const SegmentCase& c : cases)
        EXPECT_EQ(isSafePathSegment(c.segment), c.safe) << c.name;
}

TEST(PathSegmentTest, cleaning_trims_then_checks)
{
    EXPECT_EQ(safePathSegment(QStringLiteral("  Beleg 1.pdf\n")), QStringLiteral("Beleg 1.pdf"));
    EXPECT_EQ(safePathSegment(QStringLiteral(" .. ")), std::nullopt);
    EXPECT_EQ(safePathSegment(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(safePathSegment(QStringLiteral(" nul ")), std::nullopt);
    EXPECT_EQ(safePathSegment(QStringLiteral("a\tb")), std::nullopt) << "inner control characters stay refused";
}

TEST(PathSegmentTest, url_components_decode_to_utf8_text_or_nothing)
{
    EXPECT_EQ(decodeUrlComponent(u"tenants%2Ft1%2FM%C3%A4rz%20a+b.pdf"), QStringLiteral("tenants/t1/M\u00E4rz a+b.pdf"));
    EXPECT_EQ(decodeUrlComponent(u""), QString());
    for (const char16_t* bad : {u"%", u"a%2", u"%g0", u"%C3", u"%FF"})
        EXPECT_EQ(decodeUrlComponent(bad), std::nullopt);
}

} // namespace
} // namespace veyl
