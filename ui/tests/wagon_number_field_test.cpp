#include "components/veyl_wagon_number_field.h"

#include "rail/wagon_number.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl {
namespace {

QString check(const char* eleven)
{
    return QString::number(*rail::UicCheckDigit::of(QString::fromLatin1(eleven)));
}

VeylTextEditValue at(const QString& text, int cursor) { return {text, cursor, cursor}; }

struct EditCase {
    const char* name;
    VeylTextEditValue before;
    VeylTextEditValue after;
    QString expectedText;
    int expectedCursor;
};

TEST(VeylWagonNumberFormatterTest, edits_keep_the_grouped_form)
{
    const QString c = check("31804725123");
    const QString full = QStringLiteral("31 80 4725 123-") + c;
    const EditCase cases[] = {
        {"typing_318_groups_after_two", at("31", 2), at("318", 3), "31 8", 4},
        {"eleventh_digit_adds_the_check_digit_and_ends_the_cursor", at("31 80 4725 12", 13),
         at("31 80 4725 123", 14), full, int(full.size())},
        {"twelfth_digit_typed_in_the_middle_is_refused", at(full, 2),
         at(QStringLiteral("319 80 4725 123-") + c, 3), full, 2},
        {"twelfth_digit_typed_at_the_end_changes_nothing", at(full, int(full.size())), at(full + "5", int(full.size()) + 1),
         full, int(full.size())},
        {"pasting_thirteen_digits_keeps_eleven", at("", 0), at("3180472512399", 13), full, int(full.size())},
        {"backspace_after_a_space_removes_the_digit_before_it", at("31 80", 3), at("3180", 2), "38 0", 1},
        {"forward_delete_on_a_space_removes_the_digit_after_it", at("31 80", 2), at("3180", 2), "31 0", 2},
        {"backspace_on_the_check_digit_removes_the_eleventh_digit", at(full, int(full.size())),
         at(full.left(full.size() - 1), int(full.size()) - 1), "31 80 4725 12", 13},
        {"deleting_a_selection_removes_exactly_its_digits", {"31 80 4725", 3, 7}, at("31 725", 3), "31 72 5", 2},
        {"text_after_a_typed_dash_is_dropped", at("31 80", 5), at("31 80-77", 8), "31 80", 5},
        {"backspace_at_the_start_changes_nothing", at("31 80", 0), at("31 80", 0), "31 80", 0},
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(e.name);
        const VeylTextEditValue result = VeylWagonNumberFormatter::formatEditUpdate(e.before, e.after);
        EXPECT_EQ(result.text, e.expectedText);
        EXPECT_EQ(result.selectionEnd, e.expectedCursor);
        EXPECT_EQ(result.selectionStart, result.selectionEnd);
    }
}

TEST(VeylWagonNumberFormatterTest, refused_edit_keeps_the_old_selection)
{
    const QString full = QStringLiteral("31 80 4725 123-") + check("31804725123");
    const VeylTextEditValue before{full, 0, 5};
    const VeylTextEditValue typed = at(QStringLiteral("931 80 4725 123-") + check("31804725123"), 1);
    EXPECT_EQ(VeylWagonNumberFormatter::formatEditUpdate(before, typed), before);
}

TEST(VeylWagonNumberFieldTest, check_digit_and_grouping_helpers)
{
    EXPECT_EQ(VeylWagonNumberField::checkDigitFor(QStringLiteral("31 80 4725 12")), QString());
    EXPECT_EQ(VeylWagonNumberField::checkDigitFor(QStringLiteral("31 80 4725 123")), check("31804725123"));
    EXPECT_EQ(VeylWagonNumberField::groupEleven(QStringLiteral("3180472512")), QStringLiteral("3180472512"));
    EXPECT_EQ(VeylWagonNumberField::groupEleven(QStringLiteral("31804725123")), QStringLiteral("31 80 4725 123"));
}

TEST(VeylWagonNumberFieldTest, typing_through_the_field_formats_and_shows_the_badge)
{
    VeylWagonNumberField field;
    field.show();
    QTest::keyClicks(&field, QStringLiteral("318"));
    EXPECT_EQ(field.text(), QStringLiteral("31 8"));
    EXPECT_EQ(field.cursorPosition(), 4);
    EXPECT_TRUE(field.badge()->isHidden());
    QTest::keyClicks(&field, QStringLiteral("04725123"));
    const QString c = check("31804725123");
    EXPECT_EQ(field.text(), QStringLiteral("31 80 4725 123-") + c);
    EXPECT_EQ(field.checkDigit(), c);
    EXPECT_FALSE(field.badge()->isHidden());
    EXPECT_EQ(field.badge()->text(), QStringLiteral("-") + c);
    EXPECT_EQ(field.badge()->objectName(), QStringLiteral("veylWagonNumberCheckDigit"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("31 80 4725 12"));
    EXPECT_TRUE(field.badge()->isHidden());
}

TEST(VeylWagonNumberFieldTest, submit_when_complete_hands_over_once_and_strips_the_check_digit)
{
    QStringList submitted;
    VeylWagonNumberField::Options options;
    options.submitWhenComplete = true;
    options.onSubmitted = [&](const QString& digits) { submitted.append(digits); };
    VeylWagonNumberField field(options);
    field.show();
    QTest::keyClicks(&field, QStringLiteral("31804725123"));
    const QString c = check("31804725123");
    ASSERT_EQ(submitted.size(), 1);
    EXPECT_EQ(submitted.first(), QStringLiteral("31804725123") + c);
    EXPECT_EQ(field.text(), QStringLiteral("31 80 4725 123"));
    EXPECT_EQ(field.cursorPosition(), int(field.text().size()));
    EXPECT_EQ(field.checkDigit(), c);
    EXPECT_FALSE(field.badge()->isHidden());
}

TEST(VeylWagonNumberFieldTest, text_set_from_code_skips_the_formatter)
{
    VeylWagonNumberField field;
    field.setText(QStringLiteral("3180472512"));
    EXPECT_EQ(field.text(), QStringLiteral("3180472512"));
    field.setText(QStringLiteral("31804725123"));
    EXPECT_EQ(field.checkDigit(), check("31804725123"));
}

} // namespace
} // namespace veyl
