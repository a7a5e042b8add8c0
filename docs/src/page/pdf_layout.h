#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace veyl::docs {

// The PDF layout layer every document of the system uses: pages of a given
// format, flowing sections whose blocks run from page to page under a header
// and above a footer that know the page number and count, fixed pages drawn
// at absolute positions, and the finished file. Lengths are PDF points
// (1/72 inch), y grows downwards. Text is measured and drawn with the same
// unhinted metrics, so a page count is known before anything is saved.

struct PdfPageFormat {
    QSizeF size;     // the whole page
    QMarginsF margins;

    static PdfPageFormat a4(bool landscape, double margin);
    QRectF contentRect() const; // in page coordinates
};

// Where a page stands: in the whole document and in its section.
struct PdfPageContext {
    int pageNumber = 1;  // 1-based in the document
    int pageCount = 1;
    int sectionPageNumber = 1;
    int sectionPageCount = 1;
};

enum class PdfAlign { left, center, right };
enum class PdfVAlign { top, center, bottom };

// A piece of a flowing page: it knows its height at a width and paints into
// the area it was given.
class PdfBlock {
public:
    virtual ~PdfBlock() = default;
    virtual double height(double width) const = 0;
    virtual void paint(QPainter& painter, const QRectF& area) const = 0;
    // The widest the block needs (for rows that size parts to their content).
    virtual double naturalWidth() const { return 0; }
    // Whether the block may be split between pages (tables between rows).
    virtual bool breakable() const { return false; }
    // The least of it that must stand on a page (a table: its head and first row).
    virtual double firstUnitHeight(double width) const { return height(width); }
    // Whether it moves to the next page with the block after it rather than
    // stay alone at the foot of a page (a heading, a table's group row).
    virtual bool keepsWithNext() const { return false; }
    // The part that fits into `available` (null when not even its first unit
    // fits) and the rest (null when everything fits).
    virtual std::pair<std::shared_ptr<const PdfBlock>, std::shared_ptr<const PdfBlock>> split(double width,
                                                                                                double available) const;
};

using PdfBlockPtr = std::shared_ptr<const PdfBlock>;

// A run of text with its own face, size and colour.
struct PdfRun {
    QString text;
    QFont font;
    QColor color = Qt::black;
    bool underline = false;
};

// Text options of the drawing rules below.
struct PdfTextStyle {
    PdfAlign align = PdfAlign::left;
    int maxLines = 0;          // 0: as many as the text needs
    double lineSpacing = 0;    // added to the face's line height
};

// What a text drawn into a limited box lost.
struct PdfTextFit {
    int linesNeeded = 0;
    int linesShown = 0;
    bool cut() const { return linesShown < linesNeeded; }
};

// Text helpers with the layer's metrics.
class PdfText {
public:
    PdfText() = delete;

    // Natural width of one line (no wrapping).
    static double width(const QString& text, const QFont& font);
    static double lineHeight(const QFont& font);
    // Lines of the runs wrapped at `width` and the height they take.
    static PdfTextFit measure(const std::vector<PdfRun>& runs, double width, const PdfTextStyle& style,
                              double* height = nullptr);
    // Draws the runs wrapped into `area` (at most style.maxLines lines, and
    // only whole lines that fit the area's height), placed vertically by
    // `valign`. Reports what did not fit.
    static PdfTextFit draw(QPainter& painter, const QRectF& area, const std::vector<PdfRun>& runs,
                           const PdfTextStyle& style, PdfVAlign valign = PdfVAlign::top);
    // One line (only the text's own line breaks start new lines) scaled down
    // uniformly until it fits `area`, never up, placed by the alignments.
    static void drawFitted(QPainter& painter, const QRectF& area, const QString& text, const QFont& font,
                           PdfAlign align, PdfVAlign valign, QColor color = Qt::black);
    // One line scaled down so that its length is at most `length`, turned a
    // quarter anticlockwise (reading upwards) and centred in `area`.
    static void drawUpwards(QPainter& painter, const QRectF& area, const QString& text, const QFont& font,
                            double length);
};

// --- Blocks -----------------------------------------------------------------

// Wraps a block so that it keeps with the block after it.
class PdfKeepWithNext : public PdfBlock {
public:
    explicit PdfKeepWithNext(std::shared_ptr<const PdfBlock> block) : m_block(std::move(block)) {}
    double height(double width) const override { return m_block->height(width); }
    double naturalWidth() const override { return m_block->naturalWidth(); }
    void paint(QPainter& painter, const QRectF& area) const override { m_block->paint(painter, area); }
    bool keepsWithNext() const override { return true; }
    const std::shared_ptr<const PdfBlock>& block() const { return m_block; }

private:
    std::shared_ptr<const PdfBlock> m_block;
};

class PdfSpace : public PdfBlock {
public:
    explicit PdfSpace(double height) : m_height(height) {}
    double height(double) const override { return m_height; }
    void paint(QPainter&, const QRectF&) const override {}

private:
    double m_height;
};

// Space that takes a share of what its page leaves free: when a page is
// closed, its free height is shared among the flexible spaces on it by
// their weights (none on a page that is full). Takes no height in the flow.
class PdfFlexSpace : public PdfBlock {
public:
    explicit PdfFlexSpace(double weight) : m_weight(weight) {}
    double height(double) const override { return 0; }
    void paint(QPainter&, const QRectF&) const override {}
    double weight() const { return m_weight; }

private:
    double m_weight;
};

// Ends the page: what follows starts on a new one. At the top of a page
// (nothing placed on it yet) it does nothing.
class PdfPageBreak : public PdfBlock {
public:
    double height(double) const override { return 0; }
    void paint(QPainter&, const QRectF&) const override {}
};

// Wrapped text of one or more runs. A spanning text may continue on the
// next page: it splits between its lines.
class PdfTextBlock : public PdfBlock {
public:
    PdfTextBlock(std::vector<PdfRun> runs, PdfTextStyle style = {}, bool spans = false)
        : m_runs(std::move(runs)), m_style(style), m_spans(spans)
    {
    }
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& area) const override;
    bool breakable() const override { return m_spans; }
    double firstUnitHeight(double width) const override;
    std::pair<PdfBlockPtr, PdfBlockPtr> split(double width, double available) const override;

private:
    // The lines [from, to) of the text wrapped at the width; to < 0: to the end.
    PdfTextBlock(const PdfTextBlock& whole, int from, int to);

    std::vector<PdfRun> m_runs;
    PdfTextStyle m_style;
    bool m_spans = false;
    int m_from = 0;
    int m_to = -1;
};

// Children one under the other, each as wide as the column.
class PdfColumn : public PdfBlock {
public:
    explicit PdfColumn(std::vector<PdfBlockPtr> children, PdfAlign align = PdfAlign::left)
        : m_children(std::move(children)), m_align(align) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& area) const override;

private:
    std::vector<PdfBlockPtr> m_children;
    PdfAlign m_align; // for children narrower than the column (natural width)
};

// Parts side by side: a fixed width, the content's own width, or a share of
// what is left.
struct PdfRowPart {
    PdfBlockPtr block;
    double fixedWidth = 0; // > 0: this width
    double flex = 0;       // > 0: share of the remaining width
    // neither: the block's natural width
};

class PdfRow : public PdfBlock {
public:
    PdfRow(std::vector<PdfRowPart> parts, PdfVAlign valign = PdfVAlign::top, double gap = 0)
        : m_parts(std::move(parts)), m_valign(valign), m_gap(gap) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& area) const override;
    std::vector<double> widths(double width) const;

private:
    std::vector<PdfRowPart> m_parts;
    PdfVAlign m_valign;
    double m_gap;
};

// Which sides of a frame are drawn.
struct PdfSides {
    bool left = true, top = true, right = true, bottom = true;
    static PdfSides all() { return {}; }
    static PdfSides only(bool l, bool t, bool r, bool b) { return {l, t, r, b}; }
};

// A child inside an inset, with an optional fill and frame.
struct PdfBoxStyle {
    QMarginsF inset;
    QColor fill;          // invalid: none
    QColor frameColor = Qt::black;
    double frameWidth = 0; // 0: no frame
    PdfSides sides;
    double fixedHeight = 0; // > 0: the box keeps this height and clips its child
    PdfVAlign align = PdfVAlign::top; // where the child sits in a fixed height
};

// A box of a spanning child (no fixed height) splits with it: the first
// part loses its bottom inset and frame side, the rest its top ones.
class PdfBox : public PdfBlock {
public:
    PdfBox(PdfBlockPtr child, PdfBoxStyle style) : m_child(std::move(child)), m_style(style) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& area) const override;
    bool breakable() const override { return m_style.fixedHeight <= 0 && m_child->breakable(); }
    double firstUnitHeight(double width) const override;
    std::pair<PdfBlockPtr, PdfBlockPtr> split(double width, double available) const override;

private:
    PdfBlockPtr m_child;
    PdfBoxStyle m_style;
};

// A picture scaled to fit whole into a box of the given height and at most
// the given width, keeping its proportions, centred in the box. The same
// QImage drawn on many pages is embedded once per document.
class PdfImageBlock : public PdfBlock {
public:
    PdfImageBlock(std::shared_ptr<const QImage> image, double maxWidth, double height)
        : m_image(std::move(image)), m_maxWidth(maxWidth), m_height(height) {}
    double height(double) const override { return m_height; }
    double naturalWidth() const override { return m_maxWidth; }
    void paint(QPainter& painter, const QRectF& area) const override;

private:
    std::shared_ptr<const QImage> m_image;
    double m_maxWidth;
    double m_height;
};

// A block of a fixed height painted by a function (rules, marks).
class PdfPaintedBlock : public PdfBlock {
public:
    using Paint = std::function<void(QPainter&, const QRectF&)>;
    PdfPaintedBlock(double height, Paint paint, double naturalWidth = 0)
        : m_height(height), m_paint(std::move(paint)), m_natural(naturalWidth) {}
    double height(double) const override { return m_height; }
    double naturalWidth() const override { return m_natural; }
    void paint(QPainter& painter, const QRectF& area) const override { m_paint(painter, area); }

private:
    double m_height;
    Paint m_paint;
    double m_natural;
};

// Draws a rectangle's chosen sides.
void paintFrame(QPainter& painter, const QRectF& rect, const QColor& color, double width, PdfSides sides);

// --- Tables -----------------------------------------------------------------

struct PdfTableCell {
    std::vector<PdfRun> runs;
    PdfAlign align = PdfAlign::left;
    PdfVAlign valign = PdfVAlign::center;
    double width = 0;      // points
    QColor background;     // invalid: none
    PdfSides lines = PdfSides::only(true, true, false, false);
    QMarginsF inset{4, 2, 4, 2};
    int maxLines = 0;
};

using PdfTableRow = std::vector<PdfTableCell>;

struct PdfTableStyle {
    QColor lineColor = QColor(0x9E, 0x9E, 0x9E);
    double lineWidth = 0.5;
};

// Rows of cells with fixed widths. A row never splits; the table breaks
// between rows and repeats its first `repeatedRows` rows (the head) at the
// top of every page it continues on.
class PdfTable : public PdfBlock {
public:
    PdfTable(std::vector<PdfTableRow> rows, int repeatedRows, PdfTableStyle style = {}, bool closed = false)
        : m_rows(std::move(rows)), m_repeated(repeatedRows), m_style(style), m_closed(closed) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& area) const override;
    bool breakable() const override { return true; }
    double firstUnitHeight(double width) const override;
    std::pair<PdfBlockPtr, PdfBlockPtr> split(double width, double available) const override;

    const std::vector<PdfTableRow>& rows() const { return m_rows; }
    static double rowHeight(const PdfTableRow& row);

private:
    std::vector<PdfTableRow> m_rows;
    int m_repeated;
    PdfTableStyle m_style;
    bool m_closed; // a part that continues on the next page: ruled off at its foot
};

// --- Pages and the document ---------------------------------------------------

// A flowing section: its blocks run over as many pages as they need, each
// page framed by the header at the top and the footer at the bottom of the
// content area. A block that does not fit the rest of a page moves to the
// next one whole (a keep-together group is one block), unless it may split
// (a table between rows, a spanning text between lines); a block taller than
// a whole page that cannot split is cut at the page's end.
struct PdfSection {
    PdfPageFormat format;
    std::function<PdfBlockPtr(const PdfPageContext&)> header; // may be empty
    std::function<PdfBlockPtr(const PdfPageContext&)> footer; // may be empty
    // Painted under everything else, over the whole page.
    std::function<void(QPainter&, const QRectF& page, const PdfPageContext&)> background;
    std::vector<PdfBlockPtr> body;
};

// A page drawn at absolute positions inside its content area (the origin is
// the content area's top-left corner); everything outside it is cut off.
struct PdfFixedPage {
    PdfPageFormat format;
    std::function<void(QPainter&, const PdfPageContext&)> paint;
};

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // The document's title, subject and creator in its properties.
    void setTitle(const QString& title) { m_title = title; }
    void setSubject(const QString& subject) { m_subject = subject; }
    void setCreator(const QString& creator) { m_creator = creator; }
    void addSection(PdfSection section);
    void addPage(PdfFixedPage page);
    void addPages(const std::vector<PdfFixedPage>& pages);

    // Lays the document out without writing it.
    int pageCount() const;
    // The finished PDF. StateError when the writer fails.
    QByteArray toBytes() const;
    // Writes the PDF into `folder` under `fileName` through a temporary file
    // renamed when complete; returns the path. ArgumentError when the name is
    // not one safe file name.
    QString save(const QString& folder, const QString& fileName) const;

    // The pages of every section and fixed page in order, as drawn.
    struct LaidOutPage;
    std::vector<LaidOutPage> layout() const;

private:
    struct Entry;
    std::vector<Entry> m_entries;
    QString m_title;
    QString m_subject;
    QString m_creator;
};

struct PdfDocument::LaidOutPage {
    PdfPageFormat format;
    int entry = 0;
    PdfPageContext context;
    std::vector<std::pair<PdfBlockPtr, QRectF>> blocks; // body blocks, in content coordinates
};

} // namespace veyl::docs
