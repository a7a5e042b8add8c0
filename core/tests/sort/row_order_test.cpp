#include "sort/row_order.h"

#include "rail/wagon_number.h"
#include "time/date_time.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

namespace veyl {
namespace {

// A row with a name (to see where it went) and a sort value.
struct Row {
    QString name;
    QVariant value;
};

QStringList namesOf(const QList<Row>& rows)
{
    QStringList names;
    for (const Row& row : rows)
        names.append(row.name);
    return names;
}

QStringList sortedNames(const QList<Row>& rows, VeylSortDirection direction)
{
    return namesOf(VeylRowOrder::sorted<Row>(rows, [](const Row& row) { return row.value; }, direction));
}

QVariant text(const char* value)
{
    return QVariant(QString::fromUtf8(value));
}

TEST(VeylRowOrder, MixedTextsSortNumbersFirstAndEmptiesLastInInputOrder)
{
    const QList<Row> rows{{"twelve", text("12")},
                          {"threeAndHalf", text("3,5")},
                          {"abc", text("abc")},
                          {"emptyText", text("")},
                          {"absent", QVariant()}};
    EXPECT_EQ(sortedNames(rows, VeylSortDirection::ascending),
              (QStringList{"threeAndHalf", "twelve", "abc", "emptyText", "absent"}));
    EXPECT_EQ(sortedNames(rows, VeylSortDirection::descending),
              (QStringList{"abc", "twelve", "threeAndHalf", "emptyText", "absent"}));
    // The input list stays as it was.
    EXPECT_EQ(namesOf(rows), (QStringList{"twelve", "threeAndHalf", "abc", "emptyText", "absent"}));
}

struct CompareCase {
    const char* name;
    QVariant a;
    QVariant b;
    int ascending; // sign of compare(a, b, ascending)
};

class VeylRowOrderCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(VeylRowOrderCompare, OrdersAsTheTableSays)
{
    const CompareCase& c = GetParam();
    const int result = VeylRowOrder::compare(c.a, c.b, VeylSortDirection::ascending);
    EXPECT_EQ(result < 0 ? -1 : (result > 0 ? 1 : 0), c.ascending);
}

const CompareCase kCompareCases[] = {
    {"paddedSevenIsTheNumberSeven", text(" 7 "), QVariant(7), 0},
    {"sevenTonnesIsAText", text("7 t"), QVariant(1000), 1},
    {"sevenTonnesAfterNumberText", text("7 t"), text("8"), 1},
    {"strasseFoldsLikeSharpS", text("Straße"), text("STRASSE"), 0},
    {"strasseLowerCase", text("strasse"), text("Straße"), 0},
    {"umlautFoldsToPlainLetter", text("Äpfel"), text("apfel"), 0},
    {"umlautBeforeB", text("Äpfel"), text("b"), -1},
    {"accentedLetterIsNotFolded", text("é"), text("e"), 1},
    {"infIsAText", text("inf"), text("5"), 1},
    {"nanIsAText", text("nan"), text("5"), 1},
    {"groupedNumberReadsAsDecimal", text("1.000"), QVariant(1), 0},
    {"commaAndPointAlike", text("3,5"), text(" 3.5 "), 0},
    {"integerAgainstReal", QVariant(2), QVariant(2.5), -1},
    {"falseBeforeTrue", QVariant(false), QVariant(true), -1},
    {"numberBeforeDateTime", QVariant(99999), QVariant(QDateTime::fromSecsSinceEpoch(0)), -1},
    {"dateTimeBeforeBoolean", QVariant::fromValue(DateTime::utc(2020)), QVariant(false), -1},
    {"dateTimeBeforeText", QVariant::fromValue(DateTime::utc(2020)), text("a"), -1},
    {"dateTimesChronological", QVariant::fromValue(DateTime::utc(2021)), QVariant::fromValue(DateTime::utc(2020)), 1},
    {"blankTextIsEmptyAndLast", text("   "), text("zzz"), 1},
    {"falseIsNotEmpty", QVariant(false), QVariant(), -1},
    {"zeroIsNotEmpty", QVariant(0), text(""), -1},
    {"bothEmptyAreEqual", QVariant(), text(" "), 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, VeylRowOrderCompare, ::testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VeylRowOrder, DescendingReversesKindsButKeepsEmptiesLast)
{
    const QVariant when = QVariant::fromValue(DateTime::utc(2020));
    EXPECT_LT(VeylRowOrder::compare(when, text("a"), VeylSortDirection::ascending), 0);
    EXPECT_GT(VeylRowOrder::compare(when, text("a"), VeylSortDirection::descending), 0);
    EXPECT_GT(VeylRowOrder::compare(QVariant(), text("a"), VeylSortDirection::descending), 0);
    EXPECT_LT(VeylRowOrder::compare(text("a"), text(" "), VeylSortDirection::descending), 0);
}

TEST(VeylRowOrder, EqualValuesKeepTheirInputOrderInBothDirections)
{
    const QList<Row> rows{{"first", text("Straße")},  {"x", text("b")},
                          {"second", text("STRASSE")}, {"third", text("strasse")},
                          {"a", text("a")}};
    const QStringList ascending = sortedNames(rows, VeylSortDirection::ascending);
    EXPECT_EQ(ascending, (QStringList{"a", "x", "first", "second", "third"}));
    EXPECT_EQ(sortedNames(rows, VeylSortDirection::descending), (QStringList{"first", "second", "third", "x", "a"}));
    // Sorting the sorted rows again changes nothing.
    const QList<Row> once = VeylRowOrder::sorted<Row>(rows, [](const Row& r) { return r.value; },
                                                      VeylSortDirection::ascending);
    EXPECT_EQ(sortedNames(once, VeylSortDirection::ascending), ascending);
}

TEST(VeylRowOrder, ValuesWithAnOrderOfTheirOwnKeepIt)
{
    const auto low = rail::WagonNumber::tryParse(u"31 80 6652 007");
    const auto high = rail::WagonNumber::tryParse(u"33 80 6652 007");
    ASSERT_TRUE(low && high);
    const QList<Row> rows{{"high", QVariant::fromValue(*high)}, {"low", QVariant::fromValue(*low)}, {"none", {}}};
    EXPECT_EQ(sortedNames(rows, VeylSortDirection::ascending), (QStringList{"low", "high", "none"}));
    EXPECT_EQ(sortedNames(rows, VeylSortDirection::descending), (QStringList{"high", "low", "none"}));
}

TEST(VeylRowOrder, EmptyAndSingleInputs)
{
    EXPECT_TRUE(sortedNames({}, VeylSortDirection::ascending).isEmpty());
    EXPECT_EQ(sortedNames({{"only", text("x")}}, VeylSortDirection::descending), QStringList{"only"});
}

} // namespace
} // namespace veyl
