#include "legacy/compat/certificate_pdf.h"
#include "legacy/compat/certificate_sheet.h"
#include "legacy/compat/doc_design.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "document_kit_support.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <numeric>

using namespace veyl;
using namespace veyl::compat;
using namespace veyl::docs;
using veyl::testing::pngOf;

namespace {

QString seiteVon(int page, int count)
{
    return QStringLiteral("Seite %1 von %2").arg(page).arg(count);
}

DocField fakt(const QString& label, const QString& value)
{
    return {label, value, false, std::nullopt};
}

CertificatePdfItem thema(const QString& title, int lines = 0)
{
    CertificatePdfItem item{title, {}};
    for (int i = 1; i <= lines; ++i)
        item.subPoints.append(QStringLiteral("Einzelheit %1 zu %2").arg(i).arg(title));
    return item;
}

QList<CertificatePdfItem> themen(int count, int lines = 0)
{
    QList<CertificatePdfItem> items;
    for (int i = 1; i <= count; ++i)
        items.append(thema(QStringLiteral("Thema %1").arg(i), lines));
    return items;
}

CertificateAppendixSection anlagenTeil(const QString& heading, const QList<CertificateLine>& lines)
{
    return {heading, {{QStringLiteral("Inhalte"), lines}}};
}

CertificateSheet musterZertifikat()
{
    CertificateSheet sheet;
    sheet.logo = pngOf(400, 100);
    sheet.eyebrow = QStringLiteral("Teilnahmebescheinigung");
    sheet.title = QStringLiteral("Zertifikat");
    sheet.subtitle = QStringLiteral("Fortbildung Wagenuntersuchung");
    sheet.intro = QStringLiteral("Hiermit wird bescheinigt, dass");
    sheet.recipient = QStringLiteral("Eva Muster");
    sheet.recipientDetail = QStringLiteral("geboren am 01.02.1990");
    sheet.paragraphs = {QStringLiteral("an der Fortbildung zur Wagenuntersuchung im Güterverkehr erfolgreich "
                                       "teilgenommen hat.")};
    sheet.facts = {fakt(QStringLiteral("Datum"), QStringLiteral("05.03.2024")),
                   fakt(QStringLiteral("Ort"), QStringLiteral("Leipzig")),
                   fakt(QStringLiteral("Dauer"), QStringLiteral("8 Unterrichtseinheiten")),
                   fakt(QStringLiteral("Schulungsleitung"), QString())};
    sheet.listTitle = QStringLiteral("Inhalte");
    sheet.items = themen(4, 2);
    sheet.issueLine = QStringLiteral("Leipzig, 05.03.2024");
    sheet.signers = {{QStringLiteral("Schulungsleitung"), QStringLiteral("Max Muster"), QString(), pngOf(90, 30)}};
    sheet.sealLines = {QStringLiteral("Muster Rail GmbH"), QStringLiteral("Leipzig")};
    sheet.senderLine = QStringLiteral("Muster Rail GmbH  ·  Gleisweg 4  ·  04109 Leipzig");
    sheet.footerNote = QStringLiteral("Nachweis Nr. 12");
    sheet.documentTitle = QStringLiteral("Zertifikat Eva Muster");
    return sheet;
}

// --- texts and widths -----------------------------------------------------------

TEST(CertificateSheetTexts, seal_lines_break_after_17_characters_into_at_most_three)
{
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"Muster Rail GmbH", {QStringLiteral("MUSTER RAIL GMBH")}},
        {"abcdefgh  ijklmnop", {QStringLiteral("ABCDEFGH IJKLMNOP")}}, // 17
        {"abcdefghi jklmnopq", {QStringLiteral("ABCDEFGHI"), QStringLiteral("JKLMNOPQ")}}, // 18
        {"Muster Rail Logistik GmbH & Co. KG",
         {QStringLiteral("MUSTER RAIL"), QStringLiteral("LOGISTIK GMBH"), QStringLiteral("& CO. KG")}},
        {"Eisenbahnverkehrsunternehmen Nord", {QStringLiteral("EISENBAHNVERKEHRSUNTERNEHMEN"), QStringLiteral("NORD")}},
        {"aaaaaaaaaaaa bbbbbbbbbbbb cccccccccccc dddd eeee",
         {QStringLiteral("AAAAAAAAAAAA"), QStringLiteral("BBBBBBBBBBBB"), QStringLiteral("CCCCCCCCCCCC DDDD EEEE")}},
        {"Großstraße Bahnservice", {QStringLiteral("GROSSSTRASSE"), QStringLiteral("BAHNSERVICE")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CertificateSheets::sealLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(CertificateSheetTexts, a_title_of_more_than_12_capitals_is_set_smaller)
{
    const struct {
        const char* title;
        double size;
        double spacing;
    } cases[] = {
        {"Zertifikat12", 32, 5},
        {" Zertifikat12 ", 32, 5},
        {"Zertifikat123", 26, 3.2},
        {"Großstraße", 32, 5},   // GROSSSTRASSE: 12
        {"Großstraßen", 26, 3.2}, // 13
    };
    for (const auto& c : cases) {
        const auto type = CertificateSheets::titleType(QString::fromUtf8(c.title));
        EXPECT_EQ(type.size, c.size) << c.title;
        EXPECT_EQ(type.letterSpacing, c.spacing) << c.title;
    }
}

TEST(CertificateSheetTexts, a_copy_keeps_its_list_note_only_with_an_appendix)
{
    CertificateSheet sheet = musterZertifikat();
    sheet.listNote = QStringLiteral("Einzelheiten in der Anlage");
    const CertificateAppendixSection leer{QStringLiteral("  "), {{QStringLiteral("x"), {{QStringLiteral(" ")}}}}};
    const CertificateAppendixSection nurKopf{QStringLiteral("Module"), {}};
    EXPECT_TRUE(leer.isEmpty());
    EXPECT_FALSE(nurKopf.isEmpty());
    EXPECT_FALSE(nurKopf.hasLines());

    const CertificateSheet ohne = sheet.mit({leer}, {}, true);
    EXPECT_EQ(ohne.listNote, QString());
    EXPECT_TRUE(ohne.inlineList);
    EXPECT_FALSE(ohne.hasAppendix());
    const CertificateSheet mitKopf = sheet.mit({nurKopf}, themen(2));
    EXPECT_EQ(mitKopf.listNote, sheet.listNote);
    EXPECT_TRUE(mitKopf.hasAppendix());
    EXPECT_FALSE(mitKopf.hasAppendixLines());
    EXPECT_FALSE(mitKopf.inlineList);
    EXPECT_EQ(mitKopf.items, themen(2));
    EXPECT_EQ(sheet.mit({}, {}, false, QStringLiteral("eigene")).listNote, QStringLiteral("eigene"));
}

TEST(CertificateFacts, every_table_spans_exactly_the_row_width)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    EXPECT_NEAR(CertificateSheets::rowWidth(), 459.28, 0.01);
    const QList<QList<DocField>> groups{
        {fakt(QStringLiteral("Datum"), QStringLiteral("05.03.2024"))},
        {fakt(QStringLiteral("Datum"), QStringLiteral("05.03.2024")), fakt(QStringLiteral("Ort"), QString())},
        {fakt(QStringLiteral("Datum"), QStringLiteral("05.03.2024")),
         fakt(QStringLiteral("Inhalt"), QStringLiteral("Bremsprobe, Wagenuntersuchung und Ladungssicherung "
                                                       "im Güterverkehr nach den Regeln des Betreibers")),
         fakt(QStringLiteral("Ort"), QStringLiteral("Leipzig\nHauptbahnhof")),
         fakt(QStringLiteral("Leitung"), QStringLiteral("Max Muster"))},
    };
    for (const auto& group : groups) {
        const auto widths = CertificateSheets::factsColumnWidths(group, fonts);
        ASSERT_EQ(widths.size(), std::size_t(group.size()));
        EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), 459.28, 0.01) << group.size();
    }
}

TEST(CertificateFacts, wide_facts_share_what_the_short_ones_leave)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    // Natural widths: 6.3 × longest line (or 5 × label) + 19. The date is
    // 82 wide; the two wide facts share the 377.28 left, 188.64 each, as
    // their words are short.
    const DocField datum = fakt(QStringLiteral("Datum"), QStringLiteral("05.03.2024"));
    const DocField ort = fakt(QStringLiteral("Ort"), QStringLiteral("Gleisweg 4 und Werkstatt am Nordkopf"));
    const DocField inhalt = fakt(QStringLiteral("Inhalt"), QString(90, QLatin1Char('x')).replace(
                                                              QRegularExpression(QStringLiteral("x{9}")),
                                                              QStringLiteral("xxxxxxxx ")));
    auto widths = CertificateSheets::factsColumnWidths({datum, inhalt, ort}, fonts);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_NEAR(widths[0], 82, 0.01);
    EXPECT_NEAR(widths[1], 188.64, 0.01);
    EXPECT_NEAR(widths[2], 188.64, 0.01);

    // A word of 40 characters gives the content its minimal width of 271;
    // the three are then scaled down together to the row width.
    const DocField langesWort = fakt(QStringLiteral("Inhalt"), QString(40, QLatin1Char('y')) + QStringLiteral(" ") +
                                                                  QString(60, QLatin1Char('z')).left(10));
    widths = CertificateSheets::factsColumnWidths({datum, ort, langesWort}, fonts);
    const double scale = 459.28 / (82 + 188.64 + 271);
    EXPECT_NEAR(widths[0], 82 * scale, 0.01);
    EXPECT_NEAR(widths[1], 188.64 * scale, 0.01);
    EXPECT_NEAR(widths[2], 271 * scale, 0.01);
}

// --- blocks ------------------------------------------------------------------------

// The x positions (in points) of the accent squares a block paints, drawn
// four times enlarged, along each painted row of squares.
std::vector<std::vector<double>> accentSquares(const std::vector<PdfBlockPtr>& blocks, double width)
{
    const double scale = 4;
    double height = 0;
    for (const PdfBlockPtr& block : blocks)
        height += block->height(width);
    QImage image(int(width * scale) + 1, int(height * scale) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    double y = 0;
    for (const PdfBlockPtr& block : blocks) {
        const double h = block->height(width);
        block->paint(painter, QRectF(0, y, width, h));
        y += h;
    }
    painter.end();
    std::vector<std::vector<double>> rows;
    bool inRow = false;
    for (int py = 0; py < image.height(); ++py) {
        std::vector<double> xs;
        bool inSquare = false;
        for (int px = 0; px < image.width(); ++px) {
            const bool accent = image.pixel(px, py) == DocDesign::kAccent.rgb();
            if (accent && !inSquare)
                xs.push_back(px / scale);
            inSquare = accent;
        }
        if (!xs.empty() && !inRow)
            rows.push_back(xs);
        inRow = !xs.empty();
    }
    return rows;
}

TEST(CertificateList, one_column_up_to_five_topics_two_from_six)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const double width = CertificateSheets::rowWidth();
    const auto five = accentSquares(CertificatePdf::list(QString(), themen(5), fonts), width);
    ASSERT_EQ(five.size(), 5u);
    for (const auto& row : five) {
        ASSERT_EQ(row.size(), 1u);
        EXPECT_NEAR(row[0], 70, 0.3);
    }
    const auto six = accentSquares(CertificatePdf::list(QString(), themen(6), fonts), width);
    ASSERT_EQ(six.size(), 3u);
    const double column = (width - 60 - 20) / 2;
    for (const auto& row : six) {
        ASSERT_EQ(row.size(), 2u);
        EXPECT_NEAR(row[0], 30, 0.3);
        EXPECT_NEAR(row[1], 30 + column + 20, 0.3);
    }
    const auto seven = accentSquares(CertificatePdf::list(QString(), themen(7), fonts), width);
    ASSERT_EQ(seven.size(), 4u);
    EXPECT_EQ(seven.back().size(), 1u);
}

TEST(CertificateAppendix, a_line_of_600_characters_stays_with_its_sub_heading_one_of_601_spans)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const auto chained = [&](int length) {
        const CertificateAppendixSection section =
            anlagenTeil(QStringLiteral("Modul 1"), {{QStringLiteral("Unterthema"), true},
                                                     {QString(length, QLatin1Char('a')), false}});
        const auto entries = CertificateSheets::appendixEntries(section, fonts);
        EXPECT_EQ(entries.size(), 4u); // heading, part title, sub-heading, line
        return CertificateSheets::chain(entries);
    };
    const auto kept = chained(600);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(kept[0]->breakable());

    // The heading, the part title and the sub-heading each stand loose.
    const auto loose = chained(601);
    ASSERT_EQ(loose.size(), 4u);
    EXPECT_TRUE(loose.back()->breakable());
}

TEST(CertificateAppendix, a_long_sub_heading_spans_and_gathered_entries_close_the_section)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const CertificateAppendixSection section{
        QString(),
        {{QStringLiteral("Teil A"), {{QStringLiteral("kurz"), false}, {QString(601, QLatin1Char('b')), true}}},
         {QStringLiteral("  "), {{QStringLiteral("  "), false}}},
         {QStringLiteral("Teil B"), {{QStringLiteral("Unterthema am Ende"), true}}}}};
    const auto entries = CertificateSheets::appendixEntries(section, fonts);
    // blank heading space, title A, line, long sub-heading, title B, sub-heading
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_TRUE(entries[0].kopf);
    EXPECT_TRUE(entries[3].spannt);
    EXPECT_FALSE(entries[3].kopf);
    EXPECT_TRUE(entries[5].kopf);
    // [space, title A, line] kept together, the long sub-heading, and the
    // last two gathered into one block.
    EXPECT_EQ(CertificateSheets::chain(entries).size(), 3u);
}

// --- fitting -----------------------------------------------------------------------

class CertificateFit : public ::testing::Test {
protected:
    VeylDocFontSet fonts = VeylDocFonts::set();
    CertificateSheet fitted(const CertificateSheet& sheet)
    {
        return CertificateSheets::fit(sheet, fonts, seiteVon);
    }
    // A sheet that leaves about half of its first page to the topics.
    static CertificateSheet schlicht()
    {
        CertificateSheet sheet;
        sheet.title = QStringLiteral("Zertifikat");
        sheet.recipient = QStringLiteral("Eva Muster");
        sheet.paragraphs = {QStringLiteral("hat an der Fortbildung teilgenommen.")};
        sheet.listTitle = QStringLiteral("Inhalte");
        sheet.signers = {{QStringLiteral("Schulungsleitung"), QStringLiteral("Max Muster"), QString(), std::nullopt}};
        return sheet;
    }
};

TEST_F(CertificateFit, topics_with_all_details_that_fit_print_in_full_without_the_repeating_appendix)
{
    CertificateSheet sheet = schlicht();
    sheet.items = themen(4, 3);
    sheet.appendixRepeatsItems = true;
    sheet.appendix = {anlagenTeil(QStringLiteral("Module"), {{QStringLiteral("Einzelheiten"), false}})};
    sheet.listNote = QStringLiteral("Einzelheiten in der Anlage");
    EXPECT_EQ(CertificateSheets::firstPartPages(sheet, fonts, seiteVon), 1);
    const CertificateSheet result = fitted(sheet);
    EXPECT_EQ(result.items, sheet.items);
    EXPECT_TRUE(result.appendix.isEmpty());
    EXPECT_EQ(result.listNote, QString());
}

TEST_F(CertificateFit, details_that_do_not_fit_leave_the_titles_then_the_inline_titles_then_nothing)
{
    CertificateSheet sheet = schlicht();
    sheet.appendixRepeatsItems = true;
    sheet.appendix = {anlagenTeil(QStringLiteral("Module"), {{QStringLiteral("Einzelheiten"), false}})};
    sheet.listNote = QStringLiteral("Einzelheiten in der Anlage");

    sheet.items = themen(12, 8);
    EXPECT_GT(CertificateSheets::firstPartPages(sheet, fonts, seiteVon), 1);
    CertificateSheet result = fitted(sheet);
    EXPECT_EQ(result.items, themen(12));
    EXPECT_FALSE(result.inlineList);
    EXPECT_EQ(result.appendix, sheet.appendix);
    EXPECT_EQ(result.listNote, sheet.listNote);

    sheet.items = themen(60, 1);
    result = fitted(sheet);
    EXPECT_EQ(result.items, themen(60));
    EXPECT_TRUE(result.inlineList);

    sheet.items = themen(600, 1);
    result = fitted(sheet);
    EXPECT_TRUE(result.items.isEmpty());
    EXPECT_EQ(result.appendix, sheet.appendix);
    EXPECT_EQ(result.listNote, sheet.listNote);

    // Without an appendix the last variant carries no list note.
    sheet.appendix.clear();
    result = fitted(sheet);
    EXPECT_TRUE(result.items.isEmpty());
    EXPECT_EQ(result.listNote, QString());
}

TEST_F(CertificateFit, an_appendix_with_lines_goes_with_every_variant_unless_it_repeats_the_topics)
{
    CertificateSheet sheet = schlicht();
    sheet.appendix = {anlagenTeil(QStringLiteral("Module"), {{QStringLiteral("Bremsprobe"), false}})};
    for (const auto& items : {themen(3, 1), themen(12, 8), themen(60, 1), themen(600, 1)}) {
        sheet.items = items;
        EXPECT_EQ(fitted(sheet).appendix, sheet.appendix) << items.size();
    }
    // A single title is never tried inline.
    sheet.items = {thema(QStringLiteral("Ein Thema mit sehr vielen Einzelheiten"), 120)};
    const CertificateSheet result = fitted(sheet);
    EXPECT_FALSE(result.inlineList);
    EXPECT_EQ(result.items, QList<CertificatePdfItem>{thema(QStringLiteral("Ein Thema mit sehr vielen Einzelheiten"))});
}

// --- documents -----------------------------------------------------------------------

TEST(CertificateRender, a_collection_numbers_each_certificates_pages_from_one)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    CertificateSheet first = musterZertifikat();
    first.appendixEyebrow = QStringLiteral("Anlage");
    first.appendixTitle = QStringLiteral("Inhalte der Fortbildung");
    first.appendix = {anlagenTeil(QStringLiteral("Modul 1: Bremsprobe"),
                                  {{QStringLiteral("Vorbereitung"), true},
                                   {QStringLiteral("Bremsstellung und Lastwechsel prüfen"), false},
                                   {QStringLiteral("Dichtheit der Hauptluftleitung"), false}}),
                      anlagenTeil(QStringLiteral("Modul 2: Wagenuntersuchung"),
                                  {{QStringLiteral("Sichtprüfung der Radsätze"), false}})};
    first.listNote = QStringLiteral("Einzelheiten in der Anlage");
    CertificateSheet second = first;
    second.recipient = QStringLiteral("Max Beispiel");
    second.recipientDetail.clear();
    second.logo.reset();
    second.signers = {{QStringLiteral("Schulungsleitung"), QStringLiteral("Max Muster"), QString(), std::nullopt},
                      {QStringLiteral("Geschäftsführung"), QStringLiteral("Anna Muster"), QString(), std::nullopt}};
    second.stamp = pngOf(120, 120);
    const QByteArray pdf =
        CertificateSheets::collection({first, second}, fonts, seiteVon, QStringLiteral("Zertifikate"));
    ASSERT_EQ(docs::testing::pdfPageCount(pdf), 4);
    const QString text = docs::testing::pdfText(pdf);
    const QStringList pages = text.split(QLatin1Char('\f'));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pages[i].contains(seiteVon(i % 2 + 1, 2))) << i;
    const QRegularExpression folgekopf(QStringLiteral("ZERTIFIKAT +· +(Eva Muster|Max Beispiel)\n"));
    EXPECT_FALSE(pages[0].contains(folgekopf));
    EXPECT_EQ(folgekopf.match(pages[1]).captured(1), QStringLiteral("Eva Muster"));
    EXPECT_FALSE(pages[2].contains(folgekopf));
    EXPECT_EQ(folgekopf.match(pages[3]).captured(1), QStringLiteral("Max Beispiel"));
    // The drawn seal of the first, the stamp instead of it on the second.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("MUSTER RAIL GMBH")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("MUSTER RAIL GMBH")));
    EXPECT_EQ(docs::testing::goldenDifference(text, QStringLiteral("document_kit/certificates")).toStdString(), "");
    docs::testing::renderScreens(pdf, QStringLiteral("certificate_collection"));
}

TEST(CertificateRender, a_stamp_that_is_no_png_or_jpeg_leaves_the_drawn_seal)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    CertificateSheet sheet = musterZertifikat();
    const auto seal = [&](std::optional<QByteArray> stamp, QStringList lines) {
        sheet.stamp = std::move(stamp);
        sheet.sealLines = std::move(lines);
        return docs::testing::pdfText(CertificateSheets::document(sheet, fonts, seiteVon), false)
            .contains(QStringLiteral("MUSTER RAIL GMBH"));
    };
    EXPECT_TRUE(seal(QByteArray("GIF89a\x01\x00\x01\x00", 10), {QStringLiteral("Muster Rail GmbH")}));
    EXPECT_TRUE(seal(QByteArray("\x89PN", 3), {QStringLiteral("Muster Rail GmbH")}));
    EXPECT_FALSE(seal(pngOf(60, 60), {QStringLiteral("Muster Rail GmbH")}));
}

TEST(CertificateRender, closing_variants_and_a_long_appendix)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    CertificateSheet vier = musterZertifikat();
    vier.title = QStringLiteral("Unterweisungsnachweis");
    vier.subtitle.clear();
    vier.recipientDetail.clear();
    vier.items = themen(7, 1);
    vier.facts.append({fakt(QStringLiteral("Gültig bis"), QStringLiteral("04.03.2025")),
                       fakt(QStringLiteral("Nachweis"), QStringLiteral("Jährliche Unterweisung nach den "
                                                                       "Regeln des Betreibers"))});
    vier.signers = {{QStringLiteral("Schulungsleitung"), QStringLiteral("Max Muster"), QString(), std::nullopt},
                    {QStringLiteral("Geschäftsführung"), QStringLiteral("Anna Muster"), QString(), std::nullopt},
                    {QStringLiteral("Teilnehmer"), QStringLiteral("Eva Muster"), QString(), std::nullopt},
                    {QStringLiteral("Vierter"), QStringLiteral("Nicht Gedruckt"), QString(), std::nullopt}};
    vier.sealLines = {QStringLiteral("Muster Rail Logistik GmbH & Co. KG"), QStringLiteral("Leipzig"),
                      QStringLiteral("seit 1990")};
    QString lang;
    for (int i = 0; i < 80; ++i)
        lang += QStringLiteral("Satz %1 über die Ladungssicherung im Güterverkehr. ").arg(i + 1);
    vier.appendixTitle = QStringLiteral("Anlage");
    vier.appendix = {anlagenTeil(QStringLiteral("Langer Abschnitt"),
                                 {{QStringLiteral("Vorbemerkung"), true}, {lang, false}})};
    const QByteArray pdf = CertificateSheets::document(vier, fonts, seiteVon);
    const int pages = docs::testing::pdfPageCount(pdf);
    ASSERT_GE(pages, 3);
    const QString text = docs::testing::pdfText(pdf, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Eva Muster")));
    EXPECT_FALSE(text.contains(QStringLiteral("Nicht Gedruckt")));
    EXPECT_TRUE(text.contains(QStringLiteral("Satz 80")));
    EXPECT_TRUE(text.contains(seiteVon(pages, pages)));
    docs::testing::renderScreens(pdf, QStringLiteral("certificate_closing"));
}

} // namespace
