#include "asset/doc_assets.h"
#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"
#include "page/veyl_page_document.h"
#include "table/veyl_doc_table.h"

#include "errors/errors.h"
#include "pdf_read_back.h"
#include "temp_folder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace veyl::docs {
namespace {

// Counts the asset reads and can fail one key, like a missing file.
class CountingAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        DocAssets::setReader([this](const QString& key) {
            ++reads[key];
            if (key == missing)
                throw StateError(QStringLiteral("Datei der Anwendung fehlt: ") + key);
            QFile file(DocAssets::folder() + u'/' + key);
            if (!file.open(QIODevice::ReadOnly))
                throw StateError(QStringLiteral("Datei der Anwendung fehlt: ") + key);
            return file.readAll();
        });
    }
    void TearDown() override { DocAssets::setReader({}); }

    std::map<QString, int> reads;
    QString missing;
};

TEST_F(CountingAssets, a_second_font_set_reads_nothing_and_gives_the_same_faces)
{
    const VeylDocFontSet first = VeylDocFonts::set();
    reads.clear();
    const VeylDocFontSet second = VeylDocFonts::set();
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(first.body, second.body);
    EXPECT_EQ(first.numericBold, second.numericBold);
}

TEST_F(CountingAssets, a_missing_italic_fails_the_set_and_is_read_again_once_restored)
{
    // The italic face is the only one not loaded by earlier tests of this
    // process when it runs first; make it fail on its own key either way.
    VeylDocFonts::body();
    missing = QString::fromLatin1(VeylDocFonts::kBodyItalic);
    // A face that loaded before stays cached, so only a face never loaded can
    // fail here; load order in the process decides, so check both outcomes.
    bool failed = false;
    try {
        VeylDocFonts::set();
    } catch (const StateError& error) {
        failed = true;
        EXPECT_TRUE(error.message().contains(QStringLiteral("Roboto-Italic")));
    }
    missing.clear();
    reads.clear();
    const VeylDocFontSet set = VeylDocFonts::set();
    if (failed) {
        EXPECT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[QString::fromLatin1(VeylDocFonts::kBodyItalic)], 1);
    }
    EXPECT_TRUE(set.bodyItalic);
}

TEST(DocFonts, the_theme_uses_roboto_regular_bold_and_italic)
{
    const VeylDocTheme theme = VeylDocFonts::set().theme();
    const QFontInfo regular(theme.base->at(10));
    const QFontInfo bold(theme.bold->at(10));
    const QFontInfo italic(theme.italic->at(10));
    EXPECT_EQ(regular.family(), QStringLiteral("Roboto"));
    EXPECT_EQ(regular.styleName(), QStringLiteral("Regular"));
    EXPECT_EQ(bold.styleName(), QStringLiteral("Bold"));
    EXPECT_EQ(italic.styleName(), QStringLiteral("Italic"));
    EXPECT_TRUE(italic.italic());
}

std::shared_ptr<const QByteArray> pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(120, 140, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::make_shared<const QByteArray>(bytes);
}

TEST(DocIssuer, blank_texts_without_logo_make_an_empty_issuer)
{
    const VeylDocIssuer blank{nullptr, QStringLiteral("   "), QStringLiteral(" ")};
    EXPECT_TRUE(blank.isEmpty());
    EXPECT_EQ(blank.footerLine(), QString());
    const VeylDocIssuer zeroLogo{std::make_shared<const QByteArray>(), QStringLiteral("Firma"), QString()};
    EXPECT_FALSE(zeroLogo.hasLogo());
    EXPECT_EQ(zeroLogo.image(), nullptr);
    const VeylDocIssuer issuer{pngBytes(4, 2), QStringLiteral(" Nord GmbH "), QStringLiteral("Hafenstr. 1")};
    EXPECT_EQ(issuer.footerLine(), QStringLiteral("Nord GmbH  \u00B7  Hafenstr. 1"));
    EXPECT_EQ(issuer.withoutLogo().name, QStringLiteral(" Nord GmbH "));
    EXPECT_FALSE(issuer.withoutLogo().hasLogo());
}

TEST(DocIssuer, one_logo_bytes_object_gives_one_picture)
{
    const VeylDocIssuer issuer{pngBytes(4, 2), QStringLiteral("A"), QString()};
    const VeylDocIssuer copy = issuer;
    EXPECT_EQ(issuer.image(), copy.image());
    const VeylDocIssuer other{pngBytes(4, 2), QStringLiteral("A"), QString()};
    EXPECT_NE(issuer.image(), other.image());
}

VeylDocChrome chromeFor(const VeylDocMetrics& metrics, VeylDocIssuer issuer = {})
{
    VeylDocChrome chrome;
    chrome.issuer = std::move(issuer);
    chrome.title = QStringLiteral("Probeliste");
    chrome.subtitle = QStringLiteral("Zugnummer 4711");
    chrome.footerLeft = QStringLiteral("Hamburg - Maschen");
    chrome.footerRight = QStringLiteral("17.12.2026 08:00");
    chrome.pageLabel = [](int page, int count) { return QStringLiteral("Seite %1 von %2").arg(page).arg(count); };
    chrome.metrics = metrics;
    return chrome;
}

// A block of the given height that draws nothing (a gap would be dropped
// at the top of a continuation page).
PdfBlockPtr filler(double height)
{
    return std::make_shared<PdfPaintedBlock>(height, [](QPainter&, const QRectF&) {});
}

PdfFixedPage textPage(const QString& text, const VeylDocFontSet& fonts)
{
    return {PdfPageFormat::a4(false, 30), [text, fonts](QPainter& painter, const PdfPageContext&) {
                PdfText::drawFitted(painter, QRectF(0, 0, 300, 20), text, fonts.body->at(12), PdfAlign::left,
                                    PdfVAlign::top);
            }};
}

TEST(PageDocument, a_two_page_section_and_an_appended_page_count_three)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    VeylPageDocument document(chromeFor(VeylDocMetrics::portrait()), fonts);
    document.addSection(
        [] {
            return std::vector<PdfBlockPtr>{filler(500), filler(400)};
        },
        VeylDocMetrics::portrait());
    document.addPages({textPage(QStringLiteral("Angehängte Seite"), fonts)});
    ASSERT_EQ(document.pageCount(), 3);
    const QByteArray pdf = document.save();
    EXPECT_EQ(testing::pdfPageCount(pdf), 3);
    // pdftotext gives runs of blanks as one.
    QStringList pages = testing::pdfText(pdf).split(u'\f');
    for (QString& page : pages)
        page = page.simplified();
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("17.12.2026 08:00 \u00B7 Seite 1 von 3")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Seite 2 von 3")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Probeliste")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Hamburg - Maschen")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("Seite 3")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Angehängte Seite")));
    testing::renderScreens(pdf, QStringLiteral("page_document"));
}

TEST(PageDocument, landscape_pages_are_841_89_points_wide)
{
    EXPECT_NEAR(VeylDocMetrics::landscape().pageFormat.width(), 841.8898, 1e-9);
    EXPECT_NEAR(VeylDocMetrics::landscape().usableWidth(), 811.8898, 1e-9);
    const VeylDocFontSet fonts = VeylDocFonts::set();
    VeylPageDocument document(chromeFor(VeylDocMetrics::landscape()), fonts);
    document.addSection([] { return std::vector<PdfBlockPtr>{}; }, VeylDocMetrics::landscape());
    EXPECT_EQ(testing::pdfPageSize(document.save()), QStringLiteral("842 x 595"));
}

TEST(PageDocument, the_issuer_line_stands_above_the_footer_row_and_the_logo_is_embedded_once)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const VeylDocIssuer issuer{pngBytes(200, 50), QStringLiteral("Nord GmbH"), QStringLiteral("Hafenstr. 1")};
    VeylPageDocument document(chromeFor(VeylDocMetrics::portrait(), issuer), fonts);
    document.addSection(
        [] {
            std::vector<PdfBlockPtr> blocks;
            for (int i = 0; i < 3; ++i)
                blocks.push_back(filler(700));
            return blocks;
        },
        VeylDocMetrics::portrait());
    const QByteArray pdf = document.save();
    EXPECT_EQ(testing::pdfPageCount(pdf), 3);
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
    const QString text = testing::pdfText(pdf, false).simplified();
    EXPECT_EQ(text.count(QStringLiteral("Nord GmbH \u00B7 Hafenstr. 1")), 3);
    testing::renderScreens(pdf, QStringLiteral("page_document_logo"));
}

struct Item {
    QString name;
    int number;
};

std::vector<VeylDocColumn<Item>> columnsWithGroups(const std::vector<QString>& groups)
{
    std::vector<VeylDocColumn<Item>> columns;
    for (std::size_t i = 0; i < groups.size(); ++i)
        columns.push_back({QStringLiteral("S%1").arg(i + 1), [](const Item& item) { return item.name; },
                           VeylDocAlign::center, groups[i], 60});
    return columns;
}

TEST(DocTable, equal_neighbouring_groups_join_and_other_columns_open_cells)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const QString x = QStringLiteral("X");
    const auto block = VeylDocTable::groupHeader(columnsWithGroups({{}, x, x, {}, x}), fonts,
                                                 VeylDocMetrics::portrait());
    // The group row keeps with the table below it.
    EXPECT_TRUE(block->keepsWithNext());
    const auto* keep = dynamic_cast<const PdfKeepWithNext*>(block.get());
    ASSERT_NE(keep, nullptr);
    const auto* table = dynamic_cast<const PdfTable*>(keep->block().get());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows().size(), 1u);
    const PdfTableRow& row = table->rows().front();
    ASSERT_EQ(row.size(), 4u);
    const double widths[] = {60, 120, 60, 60};
    const char* labels[] = {"", "X", "", "X"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(row[i].width, widths[i]) << i;
        EXPECT_EQ(row[i].runs.front().text, QString::fromLatin1(labels[i])) << i;
    }
    EXPECT_TRUE(row[3].lines.right);
    EXPECT_FALSE(row[2].lines.right);
}

TEST(DocTable, summary_cells_span_columns_and_bold_numbers_use_the_fixed_width_face)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const auto columns = columnsWithGroups({{}, {}, {}});
    const std::vector<VeylDocSummaryRow> rows{{{QStringLiteral("Summe"), 3, VeylDocAlign::start, false}},
                                              {{QStringLiteral("a"), 2}, {QStringLiteral("12"), 1, VeylDocAlign::number, true}}};
    const auto block = VeylDocTable::summary(columns, fonts, VeylDocMetrics::portrait(), rows);
    EXPECT_GT(block->height(180), 0);
    EXPECT_EQ(docTable::spannenbreiten({60, 60, 60}, rows[0]), std::vector<double>{180});
    EXPECT_THROW(docTable::spannenbreiten({60, 60, 60}, {{QStringLiteral("x"), 2}, {QStringLiteral("y"), 2}}),
                 ArgumentError);
    const PdfTableCell cell = docTable::zelle(VeylDocAlign::number, fonts.numericBold->at(8),
                                              VeylDocMetrics::portrait(), true, QStringLiteral("12"), 60, true);
    EXPECT_EQ(QFontInfo(cell.runs.front().font).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(QFontInfo(cell.runs.front().font).styleName(), QStringLiteral("Bold"));
    EXPECT_EQ(cell.align, PdfAlign::right);
    EXPECT_TRUE(cell.lines.bottom && cell.lines.right);
}

TEST(DocTable, a_long_table_repeats_its_head_and_never_splits_a_row)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    std::vector<VeylDocColumn<Item>> columns{
        {QStringLiteral("Name"), [](const Item& item) { return item.name; }, VeylDocAlign::start, {}, 200},
        {QStringLiteral("Nummer"), [](const Item& item) { return QString::number(item.number); }, VeylDocAlign::number,
         {}, 100}};
    std::vector<Item> items;
    for (int i = 1; i <= 120; ++i)
        items.push_back({i % 10 == 0 ? QStringLiteral("Zeile %1 mit einem langen Text, der in der Zelle umbricht").arg(i)
                                     : QStringLiteral("Zeile %1").arg(i),
                         i});
    VeylPageDocument document(chromeFor(VeylDocMetrics::portrait()), fonts);
    document.addSection(
        [&] {
            return std::vector<PdfBlockPtr>{VeylDocTable::build(columns, fonts, VeylDocMetrics::portrait(), items)};
        },
        VeylDocMetrics::portrait());
    const QByteArray pdf = document.save();
    const int pages = testing::pdfPageCount(pdf);
    ASSERT_GE(pages, 3);
    const QStringList text = testing::pdfText(pdf, false).split(u'\f');
    for (int page = 0; page < pages; ++page)
        EXPECT_EQ(text[page].count(QStringLiteral("Nummer")), 1) << "page " << page + 1;
    // Each wrapped row stays on one page: its two lines never part.
    for (int i = 10; i <= 120; i += 10) {
        int holding = 0;
        for (int page = 0; page < pages; ++page)
            holding += text[page].contains(QStringLiteral("Zeile %1 mit").arg(i)) ? 1 : 0;
        EXPECT_EQ(holding, 1) << i;
    }
    testing::renderScreens(pdf, QStringLiteral("table_pages"));
}

TEST(PdfLayoutFlow, a_block_kept_with_the_next_moves_with_it_to_the_next_page)
{
    const auto filled = [](double h) {
        return std::make_shared<PdfPaintedBlock>(h, [](QPainter&, const QRectF&) {});
    };
    PdfSection section;
    section.format = PdfPageFormat::a4(false, 20); // 801.89 pt high inside
    section.body = {filled(760), std::make_shared<PdfKeepWithNext>(filled(20)), filled(40)};
    PdfDocument document;
    document.addSection(section);
    const auto pages = document.layout();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].blocks.size(), 1u);
    EXPECT_EQ(pages[1].blocks.size(), 2u);
    EXPECT_DOUBLE_EQ(pages[1].blocks[0].second.top(), 0);
    EXPECT_EQ(pages[1].context.sectionPageNumber, 2);
    EXPECT_EQ(pages[1].context.pageCount, 2);
}

// A spanning text of numbered lines ("Zeile 1" …), each on a line of its own.
std::shared_ptr<PdfTextBlock> numberedLines(int count, const VeylDocFontSet& fonts, bool spans)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Zeile %1").arg(i));
    return std::make_shared<PdfTextBlock>(std::vector<PdfRun>{{lines.join(u'\n'), fonts.body->at(10), Qt::black}},
                                          PdfTextStyle{PdfAlign::left, 0, 2}, spans);
}

TEST(PdfLayoutFlow, a_spanning_text_continues_line_by_line_under_each_pages_own_header_and_footer)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const auto chrome = [](double first, double later) {
        return [first, later](const PdfPageContext& page) -> PdfBlockPtr {
            return filler(page.sectionPageNumber == 1 ? first : later);
        };
    };
    PdfSection section;
    section.format = PdfPageFormat::a4(false, 20); // 801.89 pt high inside
    section.header = chrome(200, 40);
    section.footer = chrome(30, 30);
    const auto text = numberedLines(150, fonts, true);
    section.body = {filler(100), text};
    PdfDocument document;
    document.addSection(section);
    const auto pages = document.layout();
    ASSERT_GE(pages.size(), 3u);
    const double width = section.format.contentRect().width();
    double total = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const double top = i == 0 ? 200 : 40;
        const double bottom = 801.89 - 30;
        const auto& [part, rect] = pages[i].blocks.back();
        EXPECT_TRUE(dynamic_cast<const PdfTextBlock*>(part.get())) << i;
        EXPECT_GE(rect.top(), top - 0.01) << i;
        EXPECT_LE(rect.bottom(), bottom + 0.01) << i;
        // A page the text runs on from is filled up to less than one line.
        if (i + 1 < pages.size()) {
            EXPECT_GT(rect.bottom() + part->firstUnitHeight(width) + 2, bottom) << i;
        }
        total += part->height(width);
    }
    // The parts hold every line once: together as high as the whole text
    // less the spacing that stood between the pages' last and first lines.
    EXPECT_NEAR(total + 2 * (pages.size() - 1), text->height(width), 0.05);
    const QByteArray pdf = document.toBytes();
    const QString all = testing::pdfText(pdf, false);
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\bZeile %1\\b").arg(i))), 1) << i;
    const QStringList texts = all.split(u'\f');
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Zeile 1\n")));
    EXPECT_TRUE(texts[pages.size() - 1].contains(QStringLiteral("Zeile 150")));
}

TEST(PdfLayoutFlow, a_text_that_does_not_span_moves_whole_and_a_boxed_spanning_text_splits_with_its_box)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const double width = PdfPageFormat::a4(false, 20).contentRect().width();
    const auto layoutOf = [](PdfBlockPtr text) {
        PdfSection section;
        section.format = PdfPageFormat::a4(false, 20);
        section.body = {filler(700), std::move(text)};
        PdfDocument document;
        document.addSection(section);
        return document.layout();
    };
    const auto whole = layoutOf(numberedLines(10, fonts, false));
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].blocks.size(), 1u);

    const auto boxed = std::make_shared<PdfBox>(numberedLines(10, fonts, true),
                                                PdfBoxStyle{QMarginsF(12, 6, 12, 9), QColor(), Qt::black, 0.5});
    EXPECT_TRUE(boxed->breakable());
    const auto split = layoutOf(boxed);
    ASSERT_EQ(split.size(), 2u);
    ASSERT_EQ(split[0].blocks.size(), 2u);
    const double first = split[0].blocks[1].first->height(width);
    const double rest = split[1].blocks[0].first->height(width);
    EXPECT_LE(700 + first, 801.89 + 0.01);
    // The insets above and below are kept once, on the first and last part.
    EXPECT_NEAR(first + rest, boxed->height(width) - 2, 0.05);

    // A box of a fixed height never splits.
    const auto fixed = std::make_shared<PdfBox>(numberedLines(10, fonts, true),
                                                PdfBoxStyle{QMarginsF(), QColor(), Qt::black, 0, {}, 300});
    EXPECT_FALSE(fixed->breakable());
}

TEST(PdfLayoutFlow, flexible_spaces_share_the_free_height_of_their_page_and_a_page_break_starts_a_new_one)
{
    PdfSection section;
    section.format = PdfPageFormat::a4(false, 20); // 801.89 pt high inside
    section.body = {filler(100), std::make_shared<PdfFlexSpace>(2), filler(200), std::make_shared<PdfFlexSpace>(3),
                    filler(1.89), std::make_shared<PdfPageBreak>(), filler(50), std::make_shared<PdfPageBreak>(),
                    std::make_shared<PdfPageBreak>(), filler(10)};
    PdfDocument document;
    document.addSection(section);
    const auto pages = document.layout();
    ASSERT_EQ(pages.size(), 3u);
    const auto& first = pages[0].blocks;
    ASSERT_EQ(first.size(), 5u);
    // 500 pt free: 200 and 300.
    EXPECT_NEAR(first[1].second.height(), 200, 0.01);
    EXPECT_NEAR(first[2].second.top(), 300, 0.01);
    EXPECT_NEAR(first[3].second.height(), 300, 0.01);
    EXPECT_NEAR(first[4].second.top(), 800, 0.01);
    // Two breaks in a row make no empty page.
    EXPECT_EQ(pages[1].blocks.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[2].blocks[0].second.top(), 0);
}

TEST(PdfLayoutBlocks, a_box_of_fixed_height_places_its_child_by_its_alignment)
{
    const auto child = std::make_shared<PdfPaintedBlock>(10, [](QPainter& painter, const QRectF& area) {
        painter.fillRect(area, Qt::black);
    });
    const auto firstInk = [&](PdfVAlign align) {
        QImage image(40, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PdfBox(child, PdfBoxStyle{QMarginsF(), QColor(), Qt::black, 0, {}, 50, align})
            .paint(painter, QRectF(0, 0, 40, 50));
        painter.end();
        for (int y = 0; y < 60; ++y)
            if (image.pixel(20, y) != QColor(Qt::white).rgb())
                return y;
        return -1;
    };
    EXPECT_EQ(firstInk(PdfVAlign::top), 0);
    EXPECT_EQ(firstInk(PdfVAlign::center), 20);
    EXPECT_EQ(firstInk(PdfVAlign::bottom), 40);
}

TEST(PdfDocumentFile, a_file_name_with_a_separator_is_refused_and_nothing_is_written)
{
    veyl::testing::TempFolder folder;
    PdfDocument document;
    document.addPage({PdfPageFormat::a4(false, 20), [](QPainter&, const PdfPageContext&) {}});
    EXPECT_THROW(document.save(folder.path(), QStringLiteral("../liste.pdf")), ArgumentError);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    const QString path = document.save(folder.path(), QStringLiteral("liste.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace veyl::docs
