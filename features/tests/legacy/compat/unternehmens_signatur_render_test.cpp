#include "legacy/compat/excel_briefkopf.h"
#include "legacy/compat/protokoll_kopf.h"
#include "legacy/compat/unternehmens_signatur.h"
#include "legacy/compat/unternehmens_signatur_excel.h"
#include "legacy/compat/unternehmens_signatur_pdf.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "font/veyl_doc_fonts.h"
#include "sheet/excel/xlsx_workbook.h"

#include <QBuffer>
#include <QImage>

#include "document_kit_support.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::pngOf;
using namespace veyl::docs;

namespace {

UnternehmensSignatur muster()
{
    UnternehmensSignatur s;
    s.mandantId = QStringLiteral("t1");
    s.firmenname = QStringLiteral("Muster Rail Dienstleistungen GmbH");
    s.strasse = QStringLiteral("Gleisweg 4");
    s.plz = QStringLiteral("04109");
    s.ort = QStringLiteral("Leipzig");
    s.telefon = QStringLiteral("0341 1234");
    s.email = QStringLiteral("info@muster.example");
    s.geschaeftsfuehrer = QStringLiteral("A. Muster");
    return s;
}

TEST(SignaturWorkbook, logo_sizes_follow_the_limits)
{
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{400, 100, 160, 40}, {1000, 100, 220, 22}, {100, 100, 40, 40}};
    for (const auto& c : cases) {
        XlsxWorkbook book;
        XlsxSheet& sheet = book.addSheet(QStringLiteral("A"));
        ASSERT_TRUE(excelLogoEinsetzen(sheet, pngOf(c.width, c.height), 40, 220));
        ASSERT_EQ(sheet.pictures().size(), 1u);
        EXPECT_EQ(sheet.pictures()[0].widthPixels, c.expectedWidth) << c.width;
        EXPECT_EQ(sheet.pictures()[0].heightPixels, c.expectedHeight) << c.width;
        EXPECT_EQ(sheet.pictures()[0].row, 0);
    }
}

TEST(SignaturWorkbook, other_bytes_place_no_picture)
{
    XlsxWorkbook book;
    XlsxSheet& sheet = book.addSheet(QStringLiteral("A"));
    EXPECT_FALSE(excelLogoEinsetzen(sheet, std::nullopt, 40, 220));
    EXPECT_FALSE(excelLogoEinsetzen(sheet, QByteArray("GIF89a......"), 40, 220));
    EXPECT_FALSE(excelLogoEinsetzen(sheet, QByteArray("\x89PNG\r\n\x1a\n broken", 17), 40, 220));
    EXPECT_TRUE(sheet.pictures().empty());
}

TEST(SignaturWorkbook, letterhead_rows)
{
    {
        XlsxWorkbook book;
        XlsxSheet& sheet = book.addSheet(QStringLiteral("A"));
        EXPECT_EQ(excelBriefkopf(book, sheet, UnternehmensSignatur(), QStringLiteral("Titel"), QString()), 3);
        EXPECT_EQ(sheet.cell(QStringLiteral("A1"))->text, QStringLiteral("Titel"));
    }
    {
        XlsxWorkbook book;
        XlsxSheet& sheet = book.addSheet(QStringLiteral("A"));
        EXPECT_EQ(excelBriefkopf(book, sheet, UnternehmensSignatur(), QString(), QString()), 2);
    }
    XlsxWorkbook book;
    XlsxSheet& sheet = book.addSheet(QStringLiteral("A"));
    const UnternehmensSignatur s = muster().mitLogo(pngOf(400, 100));
    EXPECT_EQ(excelBriefkopf(book, sheet, s, QStringLiteral("Bericht"), QStringLiteral("März")), 9);
    EXPECT_EQ(sheet.rowHeight(1), 32);
    EXPECT_EQ(sheet.styleNameOf(QStringLiteral("A2")), QStringLiteral("Briefkopf fett"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A3"))->text, QStringLiteral("Gleisweg 4, 04109 Leipzig"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A4"))->text, QStringLiteral("Tel. 0341 1234 | info@muster.example"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A5")), nullptr);
    EXPECT_EQ(sheet.styleNameOf(QStringLiteral("A6")), QStringLiteral("Briefkopf fett"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A7"))->text, QStringLiteral("März"));
}

TEST(SignaturPdfFit, long_names_shrink_in_half_points_never_below_five)
{
    const VeylDocFontRef bold = VeylDocFonts::bodyBold();
    EXPECT_EQ(SignaturPdf::schriftFuerFeld(QStringLiteral("Kurz"), *bold, 13, 150, 36), 13);
    const double size = SignaturPdf::schriftFuerFeld(
        QStringLiteral("Muster Rail Dienstleistungen und Wagentechnik Gesellschaft mit beschränkter Haftung"), *bold,
        13, 150, 36);
    EXPECT_LT(size, 13);
    EXPECT_GE(size, 5);
    EXPECT_EQ(std::fmod(size * 2, 1.0), 0.0);
    EXPECT_EQ(SignaturPdf::schriftFuerFeld(QString(200, QLatin1Char('W')), *bold, 13, 150, 36), 5);
}

TEST(SignaturPdfFit, one_picture_per_logo_bytes)
{
    const QByteArray logo = pngOf(40, 10);
    const auto first = SignaturPdf::logoBild(logo);
    ASSERT_TRUE(first);
    EXPECT_EQ(SignaturPdf::logoBild(QByteArray(logo)), first);
    EXPECT_FALSE(SignaturPdf::logoBild(QByteArray("GIF8")));
}

TEST(SignaturPdfRender, header_and_footer_on_three_pages)
{
    const UnternehmensSignatur s = muster();
    const VeylDocFontSet fonts = VeylDocFonts::set();
    PdfDocument document;
    PdfSection section;
    section.format = PdfPageFormat::a4(false, 40);
    section.header = [s, fonts](const PdfPageContext&) {
        return std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
            SignaturPdf::signaturKopf(s, fonts.bodyBold, fonts.body), std::make_shared<PdfSpace>(12)});
    };
    section.footer = [s, fonts](const PdfPageContext& page) {
        return SignaturPdf::signaturFuss(page, s, QStringLiteral("Fuhrpark-Statistik Bericht"), fonts.body);
    };
    const ProtokollKopf kopf = ProtokollKopf::aus(s.mitLogo(pngOf(400, 100)));
    section.body.push_back(kopf.kopfzeile(fonts.body, fonts.bodyBold));
    for (int i = 0; i < 3; ++i)
        section.body.push_back(std::make_shared<PdfPaintedBlock>(500, [](QPainter&, const QRectF&) {}));
    document.addSection(section);
    const QByteArray pdf = document.toBytes();
    EXPECT_EQ(docs::testing::pdfPageCount(pdf), 3);
    const QString text = docs::testing::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 2 von 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tel. 0341 1234 | info@muster.example")));
    EXPECT_EQ(docs::testing::goldenDifference(text, QStringLiteral("document_kit/signature_pages")).toStdString(), "");
    docs::testing::renderScreens(pdf, QStringLiteral("signatur_kopf_fuss"));
}

} // namespace
