// The input formatters of the wagon-list fields and the printed wagon number.
#include "legacy/wagon_list_pro/text_formatters.h"

#include "components/veyl_wagon_number_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace {

VeylTextEditValue typed(const char* text)
{
    const QString t = QString::fromUtf8(text);
    return {t, int(t.size()), int(t.size())};
}

struct FormatCase {
    const char* name;
    const char* before;
    const char* after;
    const char* shown; // what the field shows: the new text, changed, or the old text when refused
};

template <typename Formatter>
void expectCases(const FormatCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const FormatCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const VeylTextEditValue before = typed(c.before);
        const VeylTextEditValue after = typed(c.after);
        const VeylTextEditValue shown = Formatter::formatEditUpdate(before, after);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.shown));
        // A changed or accepted text keeps the new selection; a refusal the old one.
        const VeylTextEditValue& expectedSelection = shown.text == after.text || shown.text != before.text ? after : before;
        EXPECT_EQ(shown.selectionStart, expectedSelection.selectionStart);
        EXPECT_EQ(shown.selectionEnd, expectedSelection.selectionEnd);
    }
}

constexpr FormatCase kGattungCases[] = {
    {"capitals_become_small_after_the_first", "sGNS", "sGNSS", "Sgnss"},
    {"leading_digit_stays", "4xy", "4xyz", "4xyz"},
    {"empty_text_stays_empty", "S", "", ""},
    {"umlaut_is_lowered", "Ä", "ÄÖ", "Äö"},
};

constexpr FormatCase kGrossCases[] = {
    {"line_category_in_capitals", "c", "c4", "C4"},
    {"empty_stays_empty", "C", "", ""},
};

constexpr FormatCase kOneDecimalCases[] = {
    {"point_becomes_comma", "12345", "12345.6", "12345,6"},
    {"comma_kept", "1", "1,5", "1,5"},
    {"two_decimals_refused", "1.2", "1.23", "1.2"},
    {"two_separators_refused", "1,2", "1,2,3", "1,2"},
    {"minus_refused", "", "-1", ""},
    {"empty_accepted", "1", "", ""},
    {"lone_comma_accepted", "", ",", ","},
    {"lone_point_shown_as_comma", "", ".", ","},
    {"letter_refused", "12", "12a", "12"},
    {"arabic_indic_digit_refused", "1", "1\u0661", "1"},
    {"line_break_refused", "12", "12\n", "12"},
};

constexpr FormatCase kThreeDigitCases[] = {
    {"three_digits_accepted", "12", "123", "123"},
    {"three_digits_one_decimal_accepted", "123,", "123,4", "123,4"},
    {"four_digits_refused", "123", "1234", "123"},
    {"two_decimals_refused", "12,3", "12,34", "12,3"},
    {"point_shown_as_comma", "12.", "12.5", "12,5"},
    {"empty_accepted", "1", "", ""},
    {"letter_refused", "1", "1x", "1"},
};

} // namespace

TEST(TextFormattersTest, gattung_formatter)
{
    expectCases<GattungFormatter>(kGattungCases, std::size(kGattungCases));
}

TEST(TextFormattersTest, capitals_formatter)
{
    expectCases<GrossschreibungFormatter>(kGrossCases, std::size(kGrossCases));
}

TEST(TextFormattersTest, one_decimal_formatter)
{
    expectCases<OneDecimalFormatter>(kOneDecimalCases, std::size(kOneDecimalCases));
}

TEST(TextFormattersTest, three_digit_one_decimal_formatter)
{
    expectCases<ThreeDigitOneDecimalFormatter>(kThreeDigitCases, std::size(kThreeDigitCases));
}

TEST(TextFormattersTest, a_changed_text_keeps_the_new_selection)
{
    const VeylTextEditValue before{QStringLiteral("1"), 1, 1};
    const VeylTextEditValue after{QStringLiteral("1.5"), 2, 2}; // cursor placed in the middle
    const VeylTextEditValue shown = OneDecimalFormatter::formatEditUpdate(before, after);
    EXPECT_EQ(shown, (VeylTextEditValue{QStringLiteral("1,5"), 2, 2}));
    const VeylTextEditValue selected{QStringLiteral("sgns"), 1, 3};
    EXPECT_EQ(GattungFormatter::formatEditUpdate({}, selected), (VeylTextEditValue{QStringLiteral("Sgns"), 1, 3}));
}

TEST(TextFormattersTest, printed_wagon_number)
{
    struct Case {
        const char* name;
        const char* input;
        const char* printed;
    };
    const Case cases[] = {
        {"eleven_digits_get_their_check_digit", "12345678901", "12 34 5678 901-5"},
        {"blanks_between_digits", "31 80 4952 123", "31 80 4952 123-6"},
        {"dots_between_digits", "31.80.4952.123", "31 80 4952 123-6"},
        {"dashes_between_digits", "31-80-4952-123", "31 80 4952 123-6"},
        {"bare_digits", "31804952123", "31 80 4952 123-6"},
        {"ten_digits_without_check_digit", "3180495212", "31 80 4952 12"},
        {"twelve_digits_without_check_digit", "318049521236", "31 80 4952 123"},
        {"twelve_digits_with_a_wrong_stored_check_digit", "318049521231", "31 80 4952 123"},
        {"eight_digits", "12345678", "12 34 5678"},
        {"nine_digits", "123456789", "12 34 5678 9"},
        {"two_digits_no_trailing_blank", "12", "12"},
        {"empty", "", ""},
        {"no_digits", "abc-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatWagonNumberUtils(QString::fromUtf8(c.input)), QString::fromUtf8(c.printed));
    }
}

TEST(TextFormattersTest, check_digit_and_groups)
{
    EXPECT_EQ(_calculateCheckDigitInternal(QStringLiteral("00000000000")), QStringLiteral("0"));
    EXPECT_EQ(_calculateCheckDigitInternal(QStringLiteral("3180495212")), QStringLiteral("?"));
    EXPECT_EQ(_calculateCheckDigitInternal(QStringLiteral("3180495212x")), QStringLiteral("?"));
    EXPECT_EQ(_calculateCheckDigitInternal(QStringLiteral("318049521236")), QStringLiteral("?"));
    EXPECT_EQ(_calculateCheckDigitInternal(QStringLiteral("31804952123")), QStringLiteral("6"));
    EXPECT_EQ(_formatDigitsWithSpacesOnlyInternal(QStringLiteral("1234")), QStringLiteral("12 34"));
    EXPECT_EQ(_formatDigitsWithSpacesOnlyInternal(QStringLiteral("1234567890123")), QStringLiteral("12 34 5678 901"));
}

TEST(TextFormattersTest, a_field_shows_the_formatted_text_and_refuses_bad_typing)
{
    QLineEdit field;
    formatiereEingabe(&field, &OneDecimalFormatter::formatEditUpdate);
    field.show();
    QTest::keyClicks(&field, QStringLiteral("12.5"));
    EXPECT_EQ(field.text(), QStringLiteral("12,5"));
    EXPECT_EQ(field.cursorPosition(), 4);
    QTest::keyClicks(&field, QStringLiteral("7"));
    EXPECT_EQ(field.text(), QStringLiteral("12,5")); // a second decimal is refused
    EXPECT_EQ(field.cursorPosition(), 4);

    // Text set from code is taken as it is and becomes the value before the next edit.
    field.setText(QStringLiteral("3"));
    QCoreApplication::processEvents();
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_EQ(field.text(), QStringLiteral("3"));

    QLineEdit gattung;
    formatiereEingabe(&gattung, &GattungFormatter::formatEditUpdate);
    gattung.show();
    QTest::keyClicks(&gattung, QStringLiteral("sGNSS"));
    EXPECT_EQ(gattung.text(), QStringLiteral("Sgnss"));
}
