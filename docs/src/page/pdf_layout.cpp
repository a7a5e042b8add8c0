#include "pdf_layout.h"

#include "errors/errors.h"
#include "document_file.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace veyl::docs {

namespace {

// Text is measured on a device of 72 dots per inch, the resolution the PDF
// is written at, so one unit is one point everywhere.
const QPaintDevice* measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

Qt::Alignment qtAlign(PdfAlign align)
{
    switch (align) {
    case PdfAlign::center: return Qt::AlignHCenter;
    case PdfAlign::right: return Qt::AlignRight;
    case PdfAlign::left: break;
    }
    return Qt::AlignLeft;
}

QString layoutText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return out;
}

struct Laid {
    std::unique_ptr<QTextLayout> layout;
    int linesNeeded = 0;
    int linesShown = 0;
    double height = 0; // of the lines shown
};

// Wraps the runs at `width`; keeps at most maxLines lines and, when
// `maxHeight` >= 0, only lines that end within it.
Laid lay(const std::vector<PdfRun>& runs, double width, const PdfTextStyle& style, double maxHeight = -1)
{
    Laid result;
    if (runs.empty())
        return result;
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const PdfRun& run : runs) {
        QTextLayout::FormatRange range;
        range.start = int(text.size());
        const QString part = layoutText(run.text);
        range.length = int(part.size());
        range.format.setFont(run.font);
        range.format.setForeground(run.color);
        range.format.setFontUnderline(run.underline);
        formats.append(range);
        text += part;
    }
    result.layout = std::make_unique<QTextLayout>(text, runs.front().font, const_cast<QPaintDevice*>(measureDevice()));
    QTextOption option(qtAlign(style.align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    result.layout->setTextOption(option);
    result.layout->setFormats(formats);
    result.layout->beginLayout();
    double y = 0;
    std::vector<double> bottoms;
    while (true) {
        QTextLine line = result.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(0.1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
        bottoms.push_back(y);
        y += style.lineSpacing;
    }
    result.layout->endLayout();
    if (text.isEmpty())
        bottoms.clear();
    result.linesNeeded = int(bottoms.size());
    int shown = result.linesNeeded;
    if (style.maxLines > 0)
        shown = std::min(shown, style.maxLines);
    if (maxHeight >= 0) {
        while (shown > 0 && bottoms[shown - 1] > maxHeight + 0.01)
            --shown;
    }
    result.linesShown = shown;
    result.height = shown > 0 ? bottoms[shown - 1] : 0;
    return result;
}

void drawLines(QPainter& painter, const Laid& laid, QPointF origin)
{
    for (int i = 0; i < laid.linesShown; ++i)
        laid.layout->lineAt(i).draw(&painter, origin);
}

double vOffset(PdfVAlign valign, double space, double content)
{
    switch (valign) {
    case PdfVAlign::center: return (space - content) / 2;
    case PdfVAlign::bottom: return space - content;
    case PdfVAlign::top: break;
    }
    return 0;
}

double hOffset(PdfAlign align, double space, double content)
{
    switch (align) {
    case PdfAlign::center: return (space - content) / 2;
    case PdfAlign::right: return space - content;
    case PdfAlign::left: break;
    }
    return 0;
}

} // namespace

// --- Format -------------------------------------------------------------------

PdfPageFormat PdfPageFormat::a4(bool landscape, double margin)
{
    const QSizeF upright(595.2756, 841.8898);
    return {landscape ? upright.transposed() : upright, QMarginsF(margin, margin, margin, margin)};
}

QRectF PdfPageFormat::contentRect() const
{
    return QRectF(QPointF(0, 0), size).marginsRemoved(margins);
}

std::pair<PdfBlockPtr, PdfBlockPtr> PdfBlock::split(double, double) const
{
    return {nullptr, nullptr};
}

// --- Text -----------------------------------------------------------------------

double PdfText::width(const QString& text, const QFont& font)
{
    return QFontMetricsF(font, measureDevice()).horizontalAdvance(text);
}

double PdfText::lineHeight(const QFont& font)
{
    // As the text layout sets a line (its heights are whole units).
    const Laid laid = lay({{QStringLiteral("X"), font, Qt::black}}, 1e6, {});
    return laid.height;
}

PdfTextFit PdfText::measure(const std::vector<PdfRun>& runs, double width, const PdfTextStyle& style, double* height)
{
    const Laid laid = lay(runs, width, style);
    if (height)
        *height = laid.height;
    return {laid.linesNeeded, laid.linesShown};
}

PdfTextFit PdfText::draw(QPainter& painter, const QRectF& area, const std::vector<PdfRun>& runs,
                         const PdfTextStyle& style, PdfVAlign valign)
{
    const Laid laid = lay(runs, area.width(), style, area.height());
    if (laid.layout)
        drawLines(painter, laid, QPointF(area.left(), area.top() + vOffset(valign, area.height(), laid.height)));
    return {laid.linesNeeded, laid.linesShown};
}

void PdfText::drawFitted(QPainter& painter, const QRectF& area, const QString& text, const QFont& font,
                         PdfAlign align, PdfVAlign valign, QColor color)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(font, measureDevice());
    double textWidth = 0;
    for (const QString& line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const double textHeight = metrics.height() * lines.size();
    double scale = 1;
    if (textWidth > area.width() && textWidth > 0)
        scale = area.width() / textWidth;
    if (textHeight * scale > area.height() && textHeight > 0)
        scale = area.height() / textHeight;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const double x = area.left() + hOffset(align, area.width(), textWidth * scale);
    const double y = area.top() + vOffset(valign, area.height(), textHeight * scale);
    painter.translate(x, y);
    painter.scale(scale, scale);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(0, metrics.ascent() + i * metrics.height()), lines[i]);
    painter.restore();
}

void PdfText::drawUpwards(QPainter& painter, const QRectF& area, const QString& text, const QFont& font,
                          double length)
{
    const QFontMetricsF metrics(font, measureDevice());
    const double textWidth = metrics.horizontalAdvance(text);
    const double limit = length > 0 ? length : 0.1;
    const double scale = textWidth > limit ? limit / textWidth : 1;
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(area.center());
    painter.rotate(-90);
    painter.scale(scale, scale);
    painter.drawText(QPointF(-textWidth / 2, metrics.ascent() - metrics.height() / 2), text);
    painter.restore();
}

// --- Blocks --------------------------------------------------------------------------

namespace {

// The top and bottom of each line the style shows, in the whole text.
struct LineSpans {
    std::vector<double> tops;
    std::vector<double> bottoms;
    int count() const { return int(tops.size()); }
};

LineSpans lineSpans(const Laid& laid)
{
    LineSpans spans;
    for (int i = 0; i < laid.linesShown; ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        spans.tops.push_back(line.y());
        spans.bottoms.push_back(line.y() + line.height());
    }
    return spans;
}

} // namespace

PdfTextBlock::PdfTextBlock(const PdfTextBlock& whole, int from, int to)
    : m_runs(whole.m_runs), m_style(whole.m_style), m_spans(whole.m_spans), m_from(from), m_to(to)
{
}

double PdfTextBlock::height(double width) const
{
    if (m_from == 0 && m_to < 0) {
        double h = 0;
        PdfText::measure(m_runs, width, m_style, &h);
        return h;
    }
    const LineSpans lines = lineSpans(lay(m_runs, width, m_style));
    const int to = m_to < 0 ? lines.count() : std::min(m_to, lines.count());
    if (m_from >= to)
        return 0;
    return lines.bottoms[to - 1] - lines.tops[m_from];
}

double PdfTextBlock::firstUnitHeight(double width) const
{
    const LineSpans lines = lineSpans(lay(m_runs, width, m_style));
    if (m_from >= lines.count())
        return 0;
    return lines.bottoms[m_from] - lines.tops[m_from];
}

std::pair<PdfBlockPtr, PdfBlockPtr> PdfTextBlock::split(double width, double available) const
{
    const LineSpans lines = lineSpans(lay(m_runs, width, m_style));
    const int to = m_to < 0 ? lines.count() : std::min(m_to, lines.count());
    int fits = m_from;
    while (fits < to && lines.bottoms[fits] - lines.tops[m_from] <= available + 0.01)
        ++fits;
    if (fits == m_from)
        return {nullptr, std::make_shared<PdfTextBlock>(*this)};
    if (fits >= to)
        return {std::make_shared<PdfTextBlock>(*this), nullptr};
    return {std::shared_ptr<PdfTextBlock>(new PdfTextBlock(*this, m_from, fits)),
            std::shared_ptr<PdfTextBlock>(new PdfTextBlock(*this, fits, m_to))};
}

double PdfTextBlock::naturalWidth() const
{
    // The widest line when nothing wraps.
    const Laid laid = lay(m_runs, 1e6, m_style);
    double widest = 0;
    for (int i = 0; i < laid.linesShown; ++i)
        widest = std::max(widest, laid.layout->lineAt(i).naturalTextWidth());
    return std::ceil(widest * 100) / 100 + 0.01;
}

void PdfTextBlock::paint(QPainter& painter, const QRectF& area) const
{
    if (m_from == 0 && m_to < 0) {
        PdfText::draw(painter, area, m_runs, m_style);
        return;
    }
    const Laid laid = lay(m_runs, area.width(), m_style);
    const LineSpans lines = lineSpans(laid);
    const int to = m_to < 0 ? lines.count() : std::min(m_to, lines.count());
    if (m_from >= to)
        return;
    const QPointF origin(area.left(), area.top() - lines.tops[m_from]);
    for (int i = m_from; i < to && lines.bottoms[i] - lines.tops[m_from] <= area.height() + 0.01; ++i)
        laid.layout->lineAt(i).draw(&painter, origin);
}

double PdfColumn::height(double width) const
{
    double h = 0;
    for (const PdfBlockPtr& child : m_children)
        h += child->height(width);
    return h;
}

double PdfColumn::naturalWidth() const
{
    double w = 0;
    for (const PdfBlockPtr& child : m_children)
        w = std::max(w, child->naturalWidth());
    return w;
}

void PdfColumn::paint(QPainter& painter, const QRectF& area) const
{
    double y = area.top();
    for (const PdfBlockPtr& child : m_children) {
        const double h = child->height(area.width());
        double w = area.width();
        double x = area.left();
        if (m_align != PdfAlign::left) {
            const double natural = child->naturalWidth();
            if (natural > 0 && natural < w) {
                x += hOffset(m_align, w, natural);
                w = natural;
            }
        }
        child->paint(painter, QRectF(x, y, w, h));
        y += h;
    }
}

std::vector<double> PdfRow::widths(double width) const
{
    std::vector<double> result(m_parts.size(), 0);
    double used = m_gap * std::max<int>(0, int(m_parts.size()) - 1);
    double flexTotal = 0;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const PdfRowPart& part = m_parts[i];
        if (part.fixedWidth > 0)
            result[i] = part.fixedWidth;
        else if (part.flex > 0)
            flexTotal += part.flex;
        else
            result[i] = part.block->naturalWidth();
        used += result[i];
    }
    const double rest = std::max(0.0, width - used);
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].fixedWidth <= 0 && m_parts[i].flex > 0)
            result[i] = rest * m_parts[i].flex / flexTotal;
    }
    return result;
}

double PdfRow::height(double width) const
{
    const std::vector<double> w = widths(width);
    double h = 0;
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        h = std::max(h, m_parts[i].block->height(w[i]));
    return h;
}

double PdfRow::naturalWidth() const
{
    double w = m_gap * std::max<int>(0, int(m_parts.size()) - 1);
    for (const PdfRowPart& part : m_parts)
        w += part.fixedWidth > 0 ? part.fixedWidth : part.block->naturalWidth();
    return w;
}

void PdfRow::paint(QPainter& painter, const QRectF& area) const
{
    const std::vector<double> w = widths(area.width());
    double x = area.left();
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const double h = m_parts[i].block->height(w[i]);
        const double y = area.top() + vOffset(m_valign, area.height(), h);
        m_parts[i].block->paint(painter, QRectF(x, y, w[i], h));
        x += w[i] + m_gap;
    }
}

void paintFrame(QPainter& painter, const QRectF& rect, const QColor& color, double width, PdfSides sides)
{
    if (width <= 0)
        return;
    painter.save();
    QPen pen(color, width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (sides.left && sides.top && sides.right && sides.bottom) {
        painter.drawRect(rect);
    } else {
        if (sides.top)
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (sides.bottom)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        if (sides.left)
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (sides.right)
            painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    painter.restore();
}

double PdfBox::height(double width) const
{
    if (m_style.fixedHeight > 0)
        return m_style.fixedHeight;
    const double inner = width - m_style.inset.left() - m_style.inset.right();
    return m_child->height(inner) + m_style.inset.top() + m_style.inset.bottom();
}

double PdfBox::naturalWidth() const
{
    return m_child->naturalWidth() + m_style.inset.left() + m_style.inset.right();
}

void PdfBox::paint(QPainter& painter, const QRectF& area) const
{
    if (m_style.fill.isValid())
        painter.fillRect(area, m_style.fill);
    const QRectF inner = area.marginsRemoved(m_style.inset);
    const double h = std::min(inner.height(), m_child->height(inner.width()));
    painter.save();
    if (m_style.fixedHeight > 0) {
        // The child keeps its own height, placed by the alignment; what
        // overflows the box is cut.
        painter.setClipRect(area, Qt::IntersectClip);
        const double own = m_child->height(inner.width());
        const double top = inner.top() + (own < inner.height() ? vOffset(m_style.align, inner.height(), own) : 0);
        m_child->paint(painter, QRectF(inner.left(), top, inner.width(),
                                       m_style.align == PdfVAlign::top ? inner.height() : std::min(own, inner.height())));
    } else {
        m_child->paint(painter, QRectF(inner.left(), inner.top(), inner.width(), h));
    }
    painter.restore();
    paintFrame(painter, area, m_style.frameColor, m_style.frameWidth, m_style.sides);
}

double PdfBox::firstUnitHeight(double width) const
{
    if (!breakable())
        return height(width);
    const double inner = width - m_style.inset.left() - m_style.inset.right();
    return m_style.inset.top() + m_child->firstUnitHeight(inner);
}

std::pair<PdfBlockPtr, PdfBlockPtr> PdfBox::split(double width, double available) const
{
    if (!breakable())
        return {nullptr, nullptr};
    const double inner = width - m_style.inset.left() - m_style.inset.right();
    auto [fit, rest] = m_child->split(inner, available - m_style.inset.top());
    if (!fit)
        return {nullptr, std::make_shared<PdfBox>(m_child, m_style)};
    if (!rest) {
        // The child fits, the box with its bottom inset does not.
        if (height(width) > available + 0.01)
            return {nullptr, std::make_shared<PdfBox>(m_child, m_style)};
        return {std::make_shared<PdfBox>(m_child, m_style), nullptr};
    }
    PdfBoxStyle upper = m_style;
    upper.inset.setBottom(0);
    upper.sides.bottom = false;
    PdfBoxStyle lower = m_style;
    lower.inset.setTop(0);
    lower.sides.top = false;
    return {std::make_shared<PdfBox>(fit, upper), std::make_shared<PdfBox>(rest, lower)};
}

void PdfImageBlock::paint(QPainter& painter, const QRectF& area) const
{
    if (!m_image || m_image->isNull())
        return;
    const QRectF box(area.left() + std::max(0.0, (area.width() - m_maxWidth) / 2), area.top(),
                     std::min(area.width(), m_maxWidth), m_height);
    QSizeF size = m_image->size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                        size.width(), size.height());
    painter.drawImage(target, *m_image);
}

// --- Tables -------------------------------------------------------------------------------

namespace {

// A word wider than its cell is set smaller rather than broken inside.
// Faces are measured again at the smaller size: small sizes are not always
// exactly proportional.
// Whether every word of the runs stands on one line at `width`, as the
// text layout sets it.
bool wordsFit(const std::vector<PdfRun>& runs, double width)
{
    for (const PdfRun& run : runs) {
        for (const QString& word : run.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (lay({{word, run.font, run.color}}, width, {}).linesNeeded > 1)
                return false;
        }
    }
    return true;
}

double widestWord(const std::vector<PdfRun>& runs)
{
    double widest = 0;
    for (const PdfRun& run : runs) {
        const QFontMetricsF metrics(run.font, measureDevice());
        for (const QString& word : run.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    return widest;
}

std::vector<PdfRun> fittedRuns(const PdfTableCell& cell)
{
    const double inner = cell.width - cell.inset.left() - cell.inset.right();
    if (inner <= 0 || wordsFit(cell.runs, inner))
        return cell.runs;
    std::vector<PdfRun> runs = cell.runs;
    double scale = std::min(1.0, inner / std::max(0.1, widestWord(cell.runs)));
    for (int attempt = 0; attempt < 10 && scale > 0.35; ++attempt) {
        runs = cell.runs;
        for (PdfRun& run : runs)
            run.font.setPointSizeF(run.font.pointSizeF() * scale);
        if (wordsFit(runs, inner))
            break;
        scale *= 0.92;
    }
    return runs;
}

} // namespace

double PdfTable::rowHeight(const PdfTableRow& row)
{
    double h = 0;
    for (const PdfTableCell& cell : row) {
        double text = 0;
        PdfTextStyle style{cell.align, cell.maxLines, 0};
        PdfText::measure(fittedRuns(cell), cell.width - cell.inset.left() - cell.inset.right(), style, &text);
        if (text == 0 && !cell.runs.empty())
            text = PdfText::lineHeight(cell.runs.front().font);
        h = std::max(h, text + cell.inset.top() + cell.inset.bottom());
    }
    return h;
}

double PdfTable::height(double) const
{
    double h = 0;
    for (const PdfTableRow& row : m_rows)
        h += rowHeight(row);
    return h;
}

double PdfTable::naturalWidth() const
{
    double w = 0;
    for (const PdfTableRow& row : m_rows) {
        double sum = 0;
        for (const PdfTableCell& cell : row)
            sum += cell.width;
        w = std::max(w, sum);
    }
    return w;
}

void PdfTable::paint(QPainter& painter, const QRectF& area) const
{
    double y = area.top();
    for (const PdfTableRow& row : m_rows) {
        const double h = rowHeight(row);
        double x = area.left();
        for (const PdfTableCell& cell : row) {
            const QRectF rect(x, y, cell.width, h);
            if (cell.background.isValid())
                painter.fillRect(rect, cell.background);
            PdfText::draw(painter, rect.marginsRemoved(cell.inset), fittedRuns(cell), {cell.align, cell.maxLines, 0},
                          cell.valign);
            paintFrame(painter, rect, m_style.lineColor, m_style.lineWidth, cell.lines);
            x += cell.width;
        }
        y += h;
    }
    if (m_closed && !m_rows.empty()) {
        double width = 0;
        for (const PdfTableCell& cell : m_rows.back())
            width += cell.width;
        paintFrame(painter, QRectF(area.left(), area.top(), width, y - area.top()), m_style.lineColor,
                   m_style.lineWidth, PdfSides::only(false, false, false, true));
    }
}

double PdfTable::firstUnitHeight(double) const
{
    double h = 0;
    const int rows = std::min<int>(m_repeated + 1, int(m_rows.size()));
    for (int i = 0; i < rows; ++i)
        h += rowHeight(m_rows[i]);
    return h;
}

std::pair<PdfBlockPtr, PdfBlockPtr> PdfTable::split(double, double available) const
{
    const int head = std::min<int>(m_repeated, int(m_rows.size()));
    double used = 0;
    for (int i = 0; i < head; ++i)
        used += rowHeight(m_rows[i]);
    int fits = head;
    while (fits < int(m_rows.size()) && used + rowHeight(m_rows[fits]) <= available + 0.01) {
        used += rowHeight(m_rows[fits]);
        ++fits;
    }
    if (fits == int(m_rows.size()))
        return {std::make_shared<PdfTable>(m_rows, m_repeated, m_style), nullptr};
    if (fits == head)
        return {nullptr, std::make_shared<PdfTable>(m_rows, m_repeated, m_style)};
    std::vector<PdfTableRow> first(m_rows.begin(), m_rows.begin() + fits);
    std::vector<PdfTableRow> rest(m_rows.begin(), m_rows.begin() + head);
    rest.insert(rest.end(), m_rows.begin() + fits, m_rows.end());
    return {std::make_shared<PdfTable>(std::move(first), m_repeated, m_style, true),
            std::make_shared<PdfTable>(std::move(rest), m_repeated, m_style)};
}

// --- Document -----------------------------------------------------------------------------

struct PdfDocument::Entry {
    std::optional<PdfSection> section;
    std::optional<PdfFixedPage> page;
};

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;

void PdfDocument::addSection(PdfSection section)
{
    m_entries.push_back({std::move(section), std::nullopt});
}

void PdfDocument::addPage(PdfFixedPage page)
{
    m_entries.push_back({std::nullopt, std::move(page)});
}

void PdfDocument::addPages(const std::vector<PdfFixedPage>& pages)
{
    for (const PdfFixedPage& page : pages)
        addPage(page);
}

namespace {

// The height of a page's header or footer; it may differ between the first
// page of a section and the later ones (not with the page count).
double chromeHeight(const std::function<PdfBlockPtr(const PdfPageContext&)>& make, double width, int pageNumber,
                    int sectionPageNumber)
{
    if (!make)
        return 0;
    PdfPageContext context;
    context.pageNumber = pageNumber;
    context.sectionPageNumber = sectionPageNumber;
    const PdfBlockPtr block = make(context);
    return block ? block->height(width) : 0;
}

} // namespace

std::vector<PdfDocument::LaidOutPage> PdfDocument::layout() const
{
    std::vector<LaidOutPage> pages;
    for (int e = 0; e < int(m_entries.size()); ++e) {
        const Entry& entry = m_entries[e];
        if (entry.page) {
            pages.push_back({entry.page->format, e, {}, {}});
            continue;
        }
        const PdfSection& section = *entry.section;
        const QRectF content = section.format.contentRect();
        const double width = content.width();
        const std::size_t first = pages.size();
        double headerHeight = 0;
        double available = 0;
        // The frame of the page just opened: its header and footer heights.
        auto measure = [&] {
            const int sectionPage = int(pages.size() - first);
            headerHeight = chromeHeight(section.header, width, int(pages.size()), sectionPage);
            available = content.height() - headerHeight -
                        chromeHeight(section.footer, width, int(pages.size()), sectionPage);
        };
        pages.push_back({section.format, e, {}, {}});
        measure();
        double y = 0;
        std::deque<PdfBlockPtr> queue(section.body.begin(), section.body.end());
        // The flexible spaces of the open page share its free height when it
        // is closed: every block after one moves down by its share.
        auto closePage = [&] {
            auto& blocks = pages.back().blocks;
            double weights = 0;
            for (const auto& placed : blocks)
                if (const auto* flex = dynamic_cast<const PdfFlexSpace*>(placed.first.get()))
                    weights += std::max(0.0, flex->weight());
            const double free = available - y;
            if (weights <= 0 || free <= 0.01)
                return;
            double shift = 0;
            for (auto& [block, rect] : blocks) {
                if (const auto* flex = dynamic_cast<const PdfFlexSpace*>(block.get())) {
                    const double share = free * std::max(0.0, flex->weight()) / weights;
                    rect.moveTop(rect.top() + shift);
                    rect.setHeight(share);
                    shift += share;
                    continue;
                }
                rect.moveTop(rect.top() + shift);
            }
        };
        auto newPage = [&] {
            closePage();
            pages.push_back({section.format, e, {}, {}});
            measure();
            y = 0;
        };
        auto place = [&](const PdfBlockPtr& block, double h) {
            pages.back().blocks.emplace_back(block, QRectF(0, headerHeight + y, width, h));
            y += h;
        };
        while (!queue.empty()) {
            PdfBlockPtr block = queue.front();
            queue.pop_front();
            // A gap is not carried to the top of the next page.
            if (y == 0 && pages.size() > first + 1 && dynamic_cast<const PdfSpace*>(block.get()))
                continue;
            if (dynamic_cast<const PdfPageBreak*>(block.get())) {
                if (!pages.back().blocks.empty())
                    newPage();
                continue;
            }
            const double h = block->height(width);
            // A block that keeps with the next one moves along when the next
            // would not find its first part on this page.
            if (block->keepsWithNext() && !queue.empty() && y > 0 &&
                y + h + queue.front()->firstUnitHeight(width) > available + 0.01) {
                queue.push_front(block);
                newPage();
                continue;
            }
            if (y + h <= available + 0.01) {
                place(block, h);
                continue;
            }
            if (block->breakable()) {
                auto [fit, rest] = block->split(width, available - y);
                if (fit) {
                    place(fit, fit->height(width));
                    if (rest) {
                        queue.push_front(rest);
                        newPage();
                    }
                    continue;
                }
            }
            if (y > 0) {
                queue.push_front(block);
                newPage();
                continue;
            }
            place(block, h); // taller than a page: cut at its end
        }
        closePage();
        const int count = int(pages.size() - first);
        for (int i = 0; i < count; ++i) {
            pages[first + i].context.sectionPageNumber = i + 1;
            pages[first + i].context.sectionPageCount = count;
        }
    }
    for (int i = 0; i < int(pages.size()); ++i) {
        pages[i].context.pageNumber = i + 1;
        pages[i].context.pageCount = int(pages.size());
    }
    return pages;
}

int PdfDocument::pageCount() const
{
    return int(layout().size());
}

namespace {

QPageLayout pageLayoutOf(const PdfPageFormat& format)
{
    const QSizeF size = format.size;
    const bool landscape = size.width() > size.height();
    const QSizeF upright = landscape ? size.transposed() : size;
    QPageSize pageSize = std::abs(upright.width() - 595.2756) < 0.01 && std::abs(upright.height() - 841.8898) < 0.01
                             ? QPageSize(QPageSize::A4)
                             : QPageSize(upright, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The Info dictionary of a finished PDF with further entries. Qt's writer
// knows only the title and the creator; the entries are added to the
// dictionary it wrote and every later offset in the cross-reference table
// is moved along. StateError when the file is not of the form written.
QByteArray withInfoEntries(QByteArray pdf, const std::vector<std::pair<QByteArray, QString>>& entries)
{
    const auto broken = [] {
        return StateError(QStringLiteral("PDF nicht geschrieben: die Dokumentangaben ließen sich nicht ergänzen"));
    };
    if (entries.empty())
        return pdf;
    // startxref, its table and the trailer's Info object.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        throw broken();
    qsizetype at = startxref + 9;
    while (at < pdf.size() && (pdf[at] == '\n' || pdf[at] == '\r' || pdf[at] == ' '))
        ++at;
    qsizetype end = at;
    while (end < pdf.size() && pdf[end] >= '0' && pdf[end] <= '9')
        ++end;
    bool ok = false;
    const qlonglong xref = pdf.mid(at, end - at).toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref\n0 "))
        throw broken();
    const qsizetype countStart = xref + 7;
    const qsizetype countEnd = pdf.indexOf('\n', countStart);
    const int count = countEnd < 0 ? 0 : pdf.mid(countStart, countEnd - countStart).trimmed().toInt();
    const qsizetype table = countEnd + 1;
    constexpr int kEntry = 20;
    if (count < 2 || table + qsizetype(count) * kEntry > startxref)
        throw broken();
    const qsizetype trailer = pdf.indexOf("trailer", table + qsizetype(count) * kEntry);
    const qsizetype infoKey = trailer < 0 ? -1 : pdf.indexOf("/Info ", trailer);
    if (infoKey < 0 || infoKey > startxref)
        throw broken();
    const int info = pdf.mid(infoKey + 6, pdf.indexOf(' ', infoKey + 6) - infoKey - 6).toInt(&ok);
    if (!ok || info <= 0 || info >= count)
        throw broken();
    const qsizetype infoEntry = table + qsizetype(info) * kEntry;
    const qlonglong infoAt = pdf.mid(infoEntry, 10).toLongLong(&ok);
    const QByteArray head = QByteArray::number(info) + " 0 obj\n<<\n";
    if (!ok || pdf.mid(infoAt, head.size()) != head)
        throw broken();

    QByteArray added;
    for (const auto& [key, value] : entries) {
        added += '/' + key + " <FEFF";
        for (const QChar c : value)
            added += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        added += ">\n";
    }
    const qsizetype insertAt = qsizetype(infoAt) + head.size();
    const qsizetype delta = added.size();
    // Every object behind the insertion moves by its length.
    for (int i = 1; i < count; ++i) {
        const qsizetype entry = table + qsizetype(i) * kEntry;
        if (pdf.at(entry + 17) != 'n')
            continue;
        const qlonglong offset = pdf.mid(entry, 10).toLongLong(&ok);
        if (!ok)
            throw broken();
        if (offset > insertAt)
            pdf.replace(entry, 10, QByteArray::number(offset + delta).rightJustified(10, '0'));
    }
    pdf.replace(at, end - at, QByteArray::number(xref + delta));
    pdf.insert(insertAt, added);
    return pdf;
}

} // namespace

QByteArray PdfDocument::toBytes() const
{
    const std::vector<LaidOutPage> pages = layout();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(m_creator);
        writer.setTitle(m_title);
        if (!pages.empty())
            writer.setPageLayout(pageLayoutOf(pages.front().format));
        QPainter painter;
        if (!painter.begin(&writer))
            throw StateError(QStringLiteral("PDF nicht geschrieben: der Schreiber ließ sich nicht öffnen"));
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const LaidOutPage& page = pages[i];
            if (i > 0) {
                writer.setPageLayout(pageLayoutOf(page.format));
                if (!writer.newPage())
                    throw StateError(QStringLiteral("PDF nicht geschrieben: keine neue Seite"));
            }
            const QRectF content = page.format.contentRect();
            const Entry& entry = m_entries[page.entry];
            painter.save();
            if (entry.page) {
                painter.setClipRect(content);
                painter.translate(content.topLeft());
                entry.page->paint(painter, page.context);
                painter.restore();
                continue;
            }
            const PdfSection& section = *entry.section;
            if (section.background)
                section.background(painter, QRectF(QPointF(0, 0), page.format.size), page.context);
            painter.setClipRect(content);
            painter.translate(content.topLeft());
            const double width = content.width();
            if (section.header) {
                const PdfBlockPtr header = section.header(page.context);
                if (header)
                    header->paint(painter, QRectF(0, 0, width, header->height(width)));
            }
            if (section.footer) {
                const PdfBlockPtr footer = section.footer(page.context);
                if (footer) {
                    const double h = footer->height(width);
                    footer->paint(painter, QRectF(0, content.height() - h, width, h));
                }
            }
            for (const auto& [block, rect] : page.blocks) {
                painter.save();
                painter.setClipRect(rect.adjusted(-2, -2, 2, 2), Qt::IntersectClip);
                block->paint(painter, rect);
                painter.restore();
            }
            painter.restore();
        }
        if (!painter.end())
            throw StateError(QStringLiteral("PDF nicht geschrieben"));
    }
    buffer.close();
    if (bytes.isEmpty())
        throw StateError(QStringLiteral("PDF nicht geschrieben"));
    if (!m_subject.isEmpty())
        return withInfoEntries(std::move(bytes), {{QByteArrayLiteral("Subject"), m_subject}});
    return bytes;
}

QString PdfDocument::save(const QString& folder, const QString& fileName) const
{
    return saveDocumentFile(toBytes(), folder, fileName);
}

} // namespace veyl::docs
