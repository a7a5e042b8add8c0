#include "shift_documents/shift_document_check.h"

#include <gtest/gtest.h>

namespace veyl::shift_documents {
namespace {

const QByteArray kPdf = QByteArrayLiteral("%PDF-1.7 body");
const QByteArray kJpeg = QByteArray::fromHex("FFD8FFE000");
const QByteArray kPng = QByteArray::fromHex("89504E470D0A1A0A0000");

struct CheckCase {
    const char* name;
    QString fileName;
    QByteArray bytes;
    std::optional<ShiftDocumentKind> kind;
    std::optional<ShiftDocumentProblem> problem;
};

TEST(ShiftDocumentCheckTest, content_and_name_must_agree_on_the_kind)
{
    const CheckCase cases[] = {
        {"pdf_with_capital_extension", QStringLiteral("scan.PDF"), kPdf, ShiftDocumentKind::pdf, std::nullopt},
        {"jpeg", QStringLiteral("foto.jpg"), kJpeg, ShiftDocumentKind::jpeg, std::nullopt},
        {"png", QStringLiteral("bild.png"), kPng, ShiftDocumentKind::png, std::nullopt},
        {"jpeg_bytes_named_pdf", QStringLiteral("scan.pdf"), kJpeg, std::nullopt,
         ShiftDocumentProblem::unsupportedType},
        {"png_named_jpg", QStringLiteral("bild.jpg"), kPng, std::nullopt, ShiftDocumentProblem::unsupportedType},
        {"four_bytes_of_pdf_marker", QStringLiteral("x.pdf"), QByteArrayLiteral("%PDF"), std::nullopt,
         ShiftDocumentProblem::unsupportedType},
        {"no_extension", QStringLiteral("scan"), kPdf, std::nullopt, ShiftDocumentProblem::unsupportedType},
        {"empty_file", QStringLiteral("leer.pdf"), QByteArray(), std::nullopt, ShiftDocumentProblem::empty},
    };
    for (const auto& c : cases) {
        const auto check = ShiftDocumentCheck::of(c.fileName, c.bytes);
        EXPECT_EQ(check.kind, c.kind) << c.name;
        EXPECT_EQ(check.problem, c.problem) << c.name;
    }
}

TEST(ShiftDocumentCheckTest, size_limit_is_inclusive)
{
    QByteArray atLimit = kPdf;
    atLimit.resize(ShiftDocumentCheck::maxBytes, 'x');
    EXPECT_EQ(ShiftDocumentCheck::of(QStringLiteral("a.pdf"), atLimit).kind, ShiftDocumentKind::pdf);
    atLimit.append('x');
    EXPECT_EQ(ShiftDocumentCheck::of(QStringLiteral("a.pdf"), atLimit).problem, ShiftDocumentProblem::tooLarge);
}

TEST(ShiftDocumentCheckTest, every_result_carries_the_cleaned_name)
{
    const auto refused = ShiftDocumentCheck::of(QStringLiteral("C:\\Users\\x\\Lohn:Mai?.pdf"), QByteArray());
    EXPECT_EQ(refused.fileName, QStringLiteral("Lohn_Mai_.pdf"));
}

struct CleanCase {
    const char* name;
    QString raw;
    QString expected;
};

TEST(ShiftDocumentCheckTest, file_names_are_cleaned)
{
    const QString longStem(200, u'a');
    const CleanCase cases[] = {
        {"windows_path_and_forbidden_characters", QStringLiteral("C:\\Users\\x\\Lohn:Mai?.pdf"),
         QStringLiteral("Lohn_Mai_.pdf")},
        {"unix_path", QStringLiteral("/tmp/a/b.png"), QStringLiteral("b.png")},
        {"control_characters_and_blanks", QStringLiteral("  a\tb\x7f.pdf  "), QStringLiteral("a_b_.pdf")},
        {"only_dots", QStringLiteral("..."), QStringLiteral("datei")},
        {"empty", QString(), QStringLiteral("datei")},
        {"long_name_keeps_short_extension", longStem + QStringLiteral(".pdf"), QString(116, u'a') + QStringLiteral(".pdf")},
        {"long_name_with_long_extension_is_cut", longStem + QStringLiteral(".abcdefghi"), QString(120, u'a')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftDocumentCheck::cleanFileName(c.raw), c.expected) << c.name;
}

TEST(ShiftDocumentCheckTest, cutting_counts_code_points_and_trims_before_the_extension)
{
    // 115 letters, a blank, then emoji beyond the limit: the cut lands after the blank.
    QString stem = QString(115, u'b') + QStringLiteral(" ");
    for (int i = 0; i < 20; ++i)
        stem += QString::fromUcs4(U"\U0001F682", 1);
    const QString cleaned = ShiftDocumentCheck::cleanFileName(stem + QStringLiteral(".pdf"));
    EXPECT_EQ(cleaned, QString(115, u'b') + QStringLiteral(".pdf"));
}

TEST(ShiftDocumentLabelTest, joins_start_and_text)
{
    const auto start = DateTime::local(2024, 3, 31, 6, 5);
    EXPECT_EQ(ShiftDocumentLabel::of(QStringLiteral("  Kunde A "), start), QStringLiteral("06:05 · Kunde A"));
    EXPECT_EQ(ShiftDocumentLabel::of(QStringLiteral(" "), start), QStringLiteral("06:05"));
    EXPECT_EQ(ShiftDocumentLabel::of(QStringLiteral("Kunde A"), std::nullopt), QStringLiteral("Kunde A"));
    EXPECT_EQ(ShiftDocumentLabel::of(QStringLiteral("  "), std::nullopt), std::nullopt);
}

TEST(ShiftDocumentLabelTest, long_labels_are_cut_to_eighty_and_trimmed)
{
    const QString text = QString(71, u'k') + QStringLiteral("  rest of the customer name");
    const auto label = ShiftDocumentLabel::of(text, DateTime::local(2024, 1, 2, 22, 0));
    // "22:00 · " is 8 characters, so the 80th character is the blank after the letters.
    EXPECT_EQ(label, QStringLiteral("22:00 · ") + QString(71, u'k'));
}

} // namespace
} // namespace veyl::shift_documents
