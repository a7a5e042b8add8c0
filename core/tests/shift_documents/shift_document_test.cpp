#include "shift_documents/shift_document.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::shift_documents;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct SniffCase {
    const char* name;
    std::vector<unsigned char> bytes;
    std::optional<ShiftDocumentKind> expected;
};

const SniffCase kSniffCases[] = {
    {"pdf", {'%', 'P', 'D', 'F', '-', '1', '.', '7'}, ShiftDocumentKind::pdf},
    {"pdf_signature_alone", {'%', 'P', 'D', 'F', '-'}, ShiftDocumentKind::pdf},
    {"four_bytes_of_a_pdf", {'%', 'P', 'D', 'F'}, std::nullopt},
    {"jpeg", {255, 216, 255, 224, 0}, ShiftDocumentKind::jpeg},
    {"jpeg_cut_short", {255, 216}, std::nullopt},
    {"png", {137, 80, 78, 71, 13, 10, 26, 10, 0}, ShiftDocumentKind::png},
    {"png_cut_short", {137, 80, 78, 71, 13, 10, 26}, std::nullopt},
    {"text", {'h', 'a', 'l', 'l', 'o'}, std::nullopt},
    {"empty", {}, std::nullopt},
};

class SniffTest : public ::testing::TestWithParam<SniffCase> {};

TEST_P(SniffTest, reads_the_signature)
{
    const auto& bytes = GetParam().bytes;
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    EXPECT_EQ(ShiftDocumentKinds::sniff(data), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(files, SniffTest, ::testing::ValuesIn(kSniffCases), veyl::testing::RowName());

struct NameCase {
    const char* name;
    const char* fileName;
    std::optional<ShiftDocumentKind> expected;
};

constexpr NameCase kNameCases[] = {
    {"pdf", "Fahrplan.pdf", ShiftDocumentKind::pdf},
    {"capital_extension", "FOTO.JPG", ShiftDocumentKind::jpeg},
    {"long_jpeg_extension", "foto.jpeg", ShiftDocumentKind::jpeg},
    {"last_dot_counts", "plan.pdf.png", ShiftDocumentKind::png},
    {"ending_in_a_dot", "plan.", std::nullopt},
    {"no_dot", "plan", std::nullopt},
    {"other_format", "plan.docx", std::nullopt},
};

class FileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, reads_the_extension)
{
    EXPECT_EQ(ShiftDocumentKinds::ofFileName(QString::fromLatin1(GetParam().fileName)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(names, FileNameTest, ::testing::ValuesIn(kNameCases), veyl::testing::RowName());

} // namespace

TEST(ShiftDocumentKindTest, media_types)
{
    EXPECT_EQ(ShiftDocumentKinds::ofContentType(QStringLiteral(" Image/PNG ")), ShiftDocumentKind::png);
    EXPECT_EQ(ShiftDocumentKinds::ofContentType(QStringLiteral("application/pdf")), ShiftDocumentKind::pdf);
    EXPECT_EQ(ShiftDocumentKinds::ofContentType(QStringLiteral("image/jpg")), std::nullopt);
    EXPECT_EQ(mediaType(ShiftDocumentKind::jpeg), QStringLiteral("image/jpeg"));
}
