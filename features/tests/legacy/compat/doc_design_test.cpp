#include "legacy/compat/doc_design.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "document_kit_support.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using namespace veyl::docs;
using veyl::testing::pngOf;

namespace {

DocField kurz(const char* label) { return {QString::fromUtf8(label), QStringLiteral("x"), false, std::nullopt}; }
DocField breit(const char* label, QString value = QStringLiteral("x"))
{
    return {QString::fromUtf8(label), std::move(value), true, std::nullopt};
}

TEST(DocDesignBlocks, caps_trims_and_spells_sharp_s_out)
{
    EXPECT_EQ(DocDesign::caps(QStringLiteral("  Straße ")), QStringLiteral("STRASSE"));
}

TEST(DocDesignBlocks, panel_rows_group_fields_by_columns)
{
    const QList<DocField> fields{kurz("a"), kurz("b"), breit("w"), kurz("c"), kurz("d"), kurz("e"), kurz("f")};
    EXPECT_EQ(DocDesign::panelRows(fields, 3), (std::vector<std::vector<int>>{{0, 1}, {2}, {3, 4, 5}, {6}}));
    EXPECT_EQ(DocDesign::panelRows({kurz("a"), kurz("b")}, 0), (std::vector<std::vector<int>>{{0}, {1}}));
    EXPECT_EQ(DocDesign::panelRows({kurz("a"), kurz("b"), kurz("c"), kurz("d")}, 5),
              (std::vector<std::vector<int>>{{0, 1, 2}, {3}}));
}

TEST(DocDesignBlocks, long_wide_values_split_into_label_and_text)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const struct {
        const char* name;
        QString value;
        bool split;
    } cases[] = {
        {"600 characters", QString(600, QLatin1Char('a')), false},
        {"601 characters", QString(601, QLatin1Char('a')), true},
        {"8 line breaks", QStringLiteral("a\n").repeated(8) + QStringLiteral("a"), false},
        {"9 line breaks", QStringLiteral("a\n").repeated(9) + QStringLiteral("a"), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocDesign::isLong(breit("w", c.value)), c.split) << c.name;
        EXPECT_EQ(DocDesign::factsPanel({breit("w", c.value)}, fonts, 2).size(), c.split ? 2u : 1u) << c.name;
    }
    EXPECT_FALSE(DocDesign::isLong(DocField{QStringLiteral("l"), QString(700, QLatin1Char('a')), false, {}}));
}

TEST(DocDesignFlow, a_long_wide_value_and_a_long_paragraph_continue_on_the_next_page)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    QString lang;
    for (int i = 1; i <= 60; ++i)
        lang += QStringLiteral("Bemerkung %1 zur Wagenuntersuchung am Nordkopf. ").arg(i);
    const auto filler = std::make_shared<PdfPaintedBlock>(600, [](QPainter&, const QRectF&) {});
    const auto documentOf = [&](std::vector<PdfBlockPtr> blocks) {
        PdfSection section;
        section.format = PdfPageFormat::a4(false, 40);
        section.body = {filler};
        for (PdfBlockPtr& block : blocks)
            section.body.push_back(std::move(block));
        auto document = std::make_unique<PdfDocument>();
        document->addSection(section);
        return document;
    };
    const auto pagesOf = [&](std::vector<PdfBlockPtr> blocks) { return documentOf(std::move(blocks))->layout(); };
    const double width = PdfPageFormat::a4(false, 40).contentRect().width();

    // The value piece of the panel fills the rest of page 1 and goes on.
    const auto panel = DocDesign::factsPanel({breit("Bemerkung", lang)}, fonts, 2);
    ASSERT_EQ(panel.size(), 2u);
    EXPECT_TRUE(panel[1]->breakable());
    auto pages = pagesOf(panel);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].blocks.size(), 3u);
    // Both parts hold all lines; only the line spacing at the break is gone.
    EXPECT_NEAR(pages[0].blocks[2].first->height(width) + pages[1].blocks[0].first->height(width),
                panel[1]->height(width) - 2, 0.05);

    docs::testing::renderScreens(documentOf(panel)->toBytes(), QStringLiteral("design_long_value"));

    // A paragraph does the same; a keep-together group moves whole.
    const PdfBlockPtr absatz = DocDesign::paragraph(lang, fonts);
    EXPECT_TRUE(absatz->breakable());
    pages = pagesOf({absatz});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].blocks.size(), 2u);
    EXPECT_FALSE(DocDesign::keepTogether({DocDesign::paragraph(lang, fonts)})->breakable());
    pages = pagesOf({DocDesign::keepTogether({DocDesign::paragraph(QStringLiteral("kurz"), fonts)}),
                     DocDesign::keepTogether({DocDesign::paragraph(lang.left(2500), fonts)})});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].blocks.size(), 2u);
    EXPECT_EQ(pages[1].blocks.size(), 1u);
}

TEST(DocDesignBlocks, empty_panel_and_table_shapes)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const PdfBlockPtr heading = DocDesign::sectionHeading(QStringLiteral("Angaben"), fonts);
    EXPECT_EQ(DocDesign::factsPanel({}, fonts, 2, heading), std::vector<PdfBlockPtr>{heading});
    EXPECT_TRUE(DocDesign::factsPanel({}, fonts, 2).empty());

    const QList<DocColumn> columns{{QStringLiteral("Thema"), 2, std::nullopt, false},
                                   {QStringLiteral("Wert"), 1, 60.0, true}};
    EXPECT_EQ(DocDesign::table(columns, fonts, heading, {}).size(), 1u);
    const auto row = [&] { return std::vector<PdfBlockPtr>{DocDesign::cell(QStringLiteral("a"), fonts)}; };
    EXPECT_EQ(DocDesign::table(columns, fonts, heading, {row()}).size(), 1u);
    EXPECT_EQ(DocDesign::table(columns, fonts, heading, {row(), row(), row()}).size(), 3u);
    EXPECT_EQ(DocDesign::columnWidths(columns, 300), (std::vector<double>{240, 60}));
}

TEST(DocDesignBlocks, only_png_and_jpeg_pictures)
{
    EXPECT_FALSE(DocDesign::image(QByteArray("\x89PNG\r\n\x1a", 7)));
    EXPECT_FALSE(DocDesign::image(QByteArray("GIF89a\x01\x00\x01\x00", 10)));
    EXPECT_FALSE(DocDesign::image(std::nullopt));
    EXPECT_TRUE(DocDesign::image(pngOf(4, 4)));
}

TEST(DocDesignRender, blocks_on_a_page)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    PdfSection section;
    section.format = PdfPageFormat::a4(false, 46);
    section.footer = [fonts](const PdfPageContext& page) {
        return DocDesign::footer(fonts, true, QStringLiteral("05.03.2024  ·  Muster Rail GmbH"),
                                 QStringLiteral("Seite %1 von %2").arg(page.pageNumber).arg(page.pageCount));
    };
    section.body.push_back(DocDesign::eyebrow(QStringLiteral("Nachweis"), fonts, PdfAlign::left, DocDesign::kAccent));
    section.body.push_back(DocDesign::paragraph(QStringLiteral("Einleitender Absatz über die Prüfung."), fonts));
    const QList<DocField> fields{{QStringLiteral("Datum"), QStringLiteral("05.03.2024"), false, std::nullopt},
                                 {QStringLiteral("Ergebnis"), QStringLiteral("bestanden"), false, DocTone::normal},
                                 {QStringLiteral("Mangel"), QStringLiteral("Bremse"), false, DocTone::flagged},
                                 {QStringLiteral("Bemerkung"), QString(), true, std::nullopt}};
    for (const PdfBlockPtr& piece : DocDesign::factsPanel(
             fields, fonts, 3, DocDesign::sectionHeading(QStringLiteral("Angaben"), fonts)))
        section.body.push_back(piece);
    section.body.push_back(DocDesign::notice(QStringLiteral("Hinweis zum Nachweis."), fonts));
    const QList<DocColumn> columns{{QString(), 1, 24.0, true},
                                   {QStringLiteral("Thema"), 5, std::nullopt, false},
                                   {QStringLiteral("Ergebnis"), 2.3, std::nullopt, false}};
    std::vector<std::vector<PdfBlockPtr>> rows;
    for (int i = 1; i <= 4; ++i)
        rows.push_back({DocDesign::cell(QString::number(i), fonts, true, true),
                        DocDesign::cell(QStringLiteral("Thema %1").arg(i), fonts),
                        DocDesign::pill(QStringLiteral("in Ordnung"), fonts, i == 3 ? DocTone::open : DocTone::normal,
                                        7.5)});
    for (const PdfBlockPtr& piece :
         DocDesign::table(columns, fonts, DocDesign::sectionHeading(QStringLiteral("Prüfpunkte"), fonts), rows))
        section.body.push_back(piece);
    section.body.push_back(DocDesign::signatureBlock(
        {QStringLiteral("Prüfer"), QStringLiteral("Eva Muster"), QStringLiteral("Leipzig, 05.03.2024"), pngOf(80, 20)},
        fonts));
    PdfDocument document;
    document.addSection(section);
    const QByteArray pdf = document.toBytes();
    const QString text = docs::testing::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("NACHWEIS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1")));
    EXPECT_EQ(docs::testing::goldenDifference(text, QStringLiteral("document_kit/design_blocks")).toStdString(), "");
    docs::testing::renderScreens(pdf, QStringLiteral("doc_design"));
}

} // namespace
