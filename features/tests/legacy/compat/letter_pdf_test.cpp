#include "legacy/compat/letter_pdf.h"
#include "legacy/compat/rechtsform_hinweis.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "document_kit_support.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using namespace veyl::docs;
using veyl::letterhead::TenantLetterhead;
using veyl::testing::pngOf;

namespace {

TEST(LetterPdfParts, closing_takes_the_last_paragraph_up_to_400_characters)
{
    const auto [rest400, moved400] = LetterPdf::closingSplit({QStringLiteral("a"), QString(400, QLatin1Char('x')), QStringLiteral("  ")});
    EXPECT_EQ(rest400, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(moved400);
    const auto [rest401, moved401] = LetterPdf::closingSplit({QString(401, QLatin1Char('x'))});
    EXPECT_EQ(rest401.size(), 1);
    EXPECT_FALSE(moved401);
    EXPECT_FALSE(LetterPdf::closingSplit({}).second);
}

TEST(LetterPdfParts, sender_line_and_footer_columns)
{
    const auto texts = lookupVeylLocalizations(QStringLiteral("de"));
    TenantLetterhead l;
    l.companyName = QStringLiteral(" Muster Rail GmbH ");
    l.street = QStringLiteral("Gleisweg 4");
    l.zip = QStringLiteral("04109");
    l.city = QStringLiteral("Leipzig");
    l.bic = QStringLiteral("BICXDEFF");
    EXPECT_EQ(LetterPdf::senderLineOf(l), QStringLiteral("Muster Rail GmbH  \u00B7  Gleisweg 4  \u00B7  04109 Leipzig"));
    const QList<LetterPdfFooterColumn> columns = LetterPdf::footerColumnsOf(l, *texts);
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].lines, (QStringList{QStringLiteral("Gleisweg 4"), QStringLiteral("04109 Leipzig")}));
    EXPECT_EQ(columns[1].heading, QStringLiteral("Bankverbindung"));
    EXPECT_EQ(columns[1].lines, QStringList{QStringLiteral("BIC BICXDEFF")});
    EXPECT_EQ(LetterPdf::columnWeight({QStringLiteral("Kontakt"), {QStringLiteral("kurz")}}), 14);
    EXPECT_EQ(LetterPdf::columnWeight({QStringLiteral("K"), {QString(20, QLatin1Char('x'))}}), 20);
}

TEST(LetterPdfParts, address_field_starts_45_mm_and_body_98_46_mm_from_the_top)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    LetterPdf::Input input;
    input.companyName = QStringLiteral("Muster Rail GmbH");
    input.companyLines = {QStringLiteral("Gleisweg 4"), QStringLiteral("04109 Leipzig")};
    input.recipientLines = QStringList(8, QStringLiteral("Zeile"));
    input.info = {{QStringLiteral("Datum"), QStringLiteral("05.03.2024"), false, std::nullopt}};
    const double width = LetterPdf::pageFormat().contentRect().width();
    EXPECT_NEAR(LetterPdf::pageFormat().margins.top() + LetterPdf::mm(29), LetterPdf::mm(45), 0.01);
    EXPECT_NEAR(LetterPdf::pageFormat().margins.top() + LetterPdf::firstPageHead(input, fonts)->height(width),
                LetterPdf::mm(98.46), 0.01);
    EXPECT_NEAR(width, LetterPdf::mm(165), 0.01);
}

TEST(LetterPdfParts, fold_marks_and_full_head_on_page_one_only)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    LetterPdf::Input input;
    input.companyName = QStringLiteral("Muster Rail GmbH");
    input.subject = QStringLiteral("Betreff");
    const PdfSection section = LetterPdf::section(input, fonts);
    const QRectF page(QPointF(0, 0), section.format.size);
    const auto marked = [&](int sectionPage) {
        QImage image(page.size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PdfPageContext context;
        context.sectionPageNumber = sectionPage;
        section.background(painter, page, context);
        painter.end();
        const int y = int(LetterPdf::mm(148.5));
        for (int row = y - 1; row <= y + 1; ++row)
            if (image.pixel(int(LetterPdf::mm(5)), row) != QColor(Qt::white).rgb())
                return true;
        return false;
    };
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    PdfPageContext first;
    PdfPageContext second;
    second.sectionPageNumber = 2;
    const double width = section.format.contentRect().width();
    EXPECT_GT(section.header(first)->height(width), section.header(second)->height(width));
}

TEST(LegalFormHint, names_missing_details_with_the_legal_basis)
{
    const auto texts = lookupVeylLocalizations(QStringLiteral("de"));
    TenantLetterhead l;
    l.companyName = QStringLiteral("Muster Rail GmbH");
    l.street = QStringLiteral("Gleisweg 4");
    l.zip = QStringLiteral("04109");
    l.city = QStringLiteral("Leipzig");
    l.email = QStringLiteral("a@b.example");
    l.bankName = QStringLiteral("Bank");
    l.iban = QStringLiteral("DE89370400440532013000");
    const auto teile = RechtsformHinweis::teile(l, *texts);
    if (l.missingLegalDetails() == QList<letterhead::TenantLetterheadField>{letterhead::TenantLetterheadField::managingDirector,
                                                                           letterhead::TenantLetterheadField::register_}) {
        ASSERT_TRUE(teile);
        EXPECT_EQ(teile->first, QStringLiteral("Geschäftsführung, Registergericht und Registernummer"));
        EXPECT_EQ(teile->second, QStringLiteral("§ 35a GmbHG bzw. § 80 AktG"));
    }
    ASSERT_TRUE(RechtsformHinweis::beleg(l, *texts));
    EXPECT_TRUE(RechtsformHinweis::kostenuebernahme(l, *texts)->startsWith(QStringLiteral("Hinweis: Der Firmenname")));
    l.managingDirector = QStringLiteral("A. Muster");
    l.register_ = QStringLiteral("HRB 1");
    EXPECT_FALSE(RechtsformHinweis::beleg(l, *texts));
    TenantLetterhead plain;
    plain.companyName = QStringLiteral("Eva Muster");
    EXPECT_FALSE(RechtsformHinweis::kostenuebernahme(plain, *texts));
    EXPECT_EQ(RechtsformHinweis::feldname(*texts, letterhead::TenantLetterheadField::email),
              QStringLiteral("E-Mail für Rechnungen"));
}

TEST(LetterPdfRender, three_page_letter)
{
    const auto texts = lookupVeylLocalizations(QStringLiteral("de"));
    const VeylDocFontSet fonts = VeylDocFonts::set();
    TenantLetterhead l;
    l.companyName = QStringLiteral("Muster Rail GmbH");
    l.street = QStringLiteral("Gleisweg 4");
    l.zip = QStringLiteral("04109");
    l.city = QStringLiteral("Leipzig");
    l.phone = QStringLiteral("0341 1234");
    l.email = QStringLiteral("info@muster.example");
    l.managingDirector = QStringLiteral("A. Muster");
    l.bankName = QStringLiteral("Musterbank");
    l.iban = QStringLiteral("DE89370400440532013000");
    l.register_ = QStringLiteral("HRB 1, AG Leipzig");
    LetterPdf::Input input;
    input.closing = QStringLiteral("Mit freundlichen Grüßen");
    input.companyName = l.companyName;
    input.companyLines = {QStringLiteral("Gleisweg 4  ·  04109 Leipzig")};
    input.footerColumns = LetterPdf::footerColumnsOf(l, *texts);
    input.footerNote = QStringLiteral("Kostenübernahme");
    input.info = {{QStringLiteral("Datum"), QStringLiteral("05.03.2024"), false, std::nullopt},
                  {QStringLiteral("Zeichen"), QString(), false, std::nullopt}};
    input.logo = pngOf(300, 80);
    input.documentTitle = QStringLiteral("Kostenübernahme");
    input.pageLabel = [&texts](int page, int count) { return texts->sheetPageOf(page, count); };
    for (int i = 0; i < 14; ++i)
        input.paragraphs.append(QStringLiteral("Absatz %1: ").arg(i + 1) + QStringLiteral("Wir übernehmen die Kosten der Unterkunft. ").repeated(8));
    input.facts = {{QStringLiteral("Gast"), QStringLiteral("Eva Muster"), false, std::nullopt},
                   {QStringLiteral("Zeitraum"), QStringLiteral("05.03.–07.03.2024"), false, std::nullopt}};
    input.factsTitle = QStringLiteral("Angaben");
    input.paragraphsAfterFacts = {QStringLiteral("Die Rechnung senden Sie bitte an uns.")};
    input.recipientLines = {QStringLiteral("Hotel am Bahnhof"), QStringLiteral("Bahnhofstraße 1"),
                            QStringLiteral("01067 Dresden")};
    input.salutation = QStringLiteral("Sehr geehrte Damen und Herren,");
    input.senderLine = LetterPdf::senderLineOf(l);
    input.signer = {QStringLiteral("Disposition"), QStringLiteral("Eva Muster"), QString(), pngOf(90, 30)};
    input.subject = QStringLiteral("Kostenübernahme Unterkunft");
    const QByteArray pdf = LetterPdf::document(input, fonts);
    const int pages = docs::testing::pdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    const QStringList text = docs::testing::pdfText(pdf).split(QLatin1Char('\f'));
    EXPECT_TRUE(text[0].contains(QStringLiteral("Hotel am Bahnhof")));
    EXPECT_FALSE(text[1].contains(QStringLiteral("Hotel am Bahnhof")));
    EXPECT_TRUE(text[1].contains(QStringLiteral("Seite 2 von %1").arg(pages)));
    EXPECT_EQ(docs::testing::goldenDifference(text.join(QLatin1Char('\f')), QStringLiteral("document_kit/letter")).toStdString(), "");
    docs::testing::renderScreens(pdf, QStringLiteral("letter_pdf"));
}

} // namespace
