#include "regulations/regulation.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace veyl;
using namespace veyl::regulations;

namespace {

Regulation regulation(const char* id, const char* title, std::optional<QDate> validFrom = std::nullopt,
                      std::optional<DateTime> uploadedAt = std::nullopt)
{
    Regulation r;
    r.id = QString::fromUtf8(id);
    r.title = QString::fromUtf8(title);
    r.validFrom = validFrom;
    r.uploadedAt = uploadedAt;
    return r;
}

QStringList idsInOrder(QList<Regulation> list)
{
    std::sort(list.begin(), list.end(), [](const Regulation& a, const Regulation& b) { return a.compareTo(b) < 0; });
    QStringList ids;
    for (const auto& r : list)
        ids.append(r.id);
    return ids;
}

} // namespace

TEST(RegulationTest, validity_date_is_the_sort_date_and_newest_comes_first)
{
    const auto nextMonth = regulation("next", "Z", QDate(2025, 4, 1), DateTime::local(2024, 1, 1));
    const auto yesterday = regulation("yesterday", "A", std::nullopt, DateTime::local(2025, 3, 13, 9));
    const auto undated = regulation("undated", "0");
    EXPECT_EQ(idsInOrder({undated, yesterday, nextMonth}), (QStringList{"next", "yesterday", "undated"}));
}

TEST(RegulationTest, equal_dates_and_undated_ones_sort_by_title)
{
    const auto b = regulation("b", "Betriebsanweisung", QDate(2025, 1, 1));
    const auto a = regulation("a", "Arbeitsschutz", QDate(2025, 1, 1));
    const auto y = regulation("y", "Zugbildung");
    const auto x = regulation("x", "Rangieren");
    EXPECT_EQ(idsInOrder({b, y, a, x}), (QStringList{"a", "b", "x", "y"}));
    EXPECT_EQ(a.compareTo(a), 0);
}

TEST(RegulationTest, document_address_of_blanks_is_no_document_and_identity_is_by_id)
{
    auto r = regulation("r1", "Titel");
    r.pdfUrl = QStringLiteral("   ");
    EXPECT_FALSE(r.hasDocument());
    r.pdfUrl = QStringLiteral("https://example.org/r.pdf");
    EXPECT_TRUE(r.hasDocument());
    EXPECT_TRUE(r.isVisible);
    EXPECT_EQ(r, regulation("r1", "Anderer Titel"));
    EXPECT_EQ(r.toString(), QStringLiteral("Regulation(r1, Titel)"));
}

TEST(HelperNoteTest, copy_with_changes_only_its_three_fields)
{
    HelperNote note;
    note.id = QStringLiteral("n1");
    note.title = QStringLiteral("Bremsprobe");
    note.content = QStringLiteral("Text");
    EXPECT_EQ(note.effectiveCategories(), QStringList{QStringLiteral("Allgemein")});

    const HelperNotePdf pdf{QStringLiteral("https://example.org/a.pdf"), QStringLiteral("Anhang")};
    const HelperNote changed = note.copyWith({.categories = QStringList{"Bremsen"}, .isVerified = true, .pdfs = QList{pdf}});
    EXPECT_EQ(changed.categories, QStringList{QStringLiteral("Bremsen")});
    EXPECT_TRUE(changed.isVerified);
    EXPECT_EQ(changed.pdfs, QList{pdf});
    EXPECT_EQ(changed.content, note.content);
    EXPECT_EQ(changed.toString(), QStringLiteral("HelperNote(Bremsprobe)"));
    EXPECT_FALSE(note.copyWith({}).isVerified);
}
