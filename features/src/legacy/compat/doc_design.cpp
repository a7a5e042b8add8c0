#include "doc_design.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace veyl::compat::DocDesign {

using namespace veyl::docs;

namespace {

QFont mitAbstand(QFont font, double spacing)
{
    if (spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// A child inside an inset, with a fill and border whose corners may be
// rounded one by one; optionally only as wide as the child needs.
class Kasten : public PdfBlock {
public:
    Kasten(PdfBlockPtr child, QMarginsF inset, QColor fill, QColor border, double borderWidth,
           std::array<double, 4> radii, bool natural)
        : m_child(std::move(child)), m_inset(inset), m_fill(fill), m_border(border), m_borderWidth(borderWidth),
          m_radii(radii), m_natural(natural)
    {
    }
    double height(double width) const override
    {
        return m_child->height(innerWidth(width)) + m_inset.top() + m_inset.bottom();
    }
    double naturalWidth() const override
    {
        return m_child->naturalWidth() + m_inset.left() + m_inset.right();
    }
    // A spanning child splits with its box: the first part loses the inset
    // and the rounding at its foot, the rest those at its head.
    bool breakable() const override { return !m_natural && m_child->breakable(); }
    double firstUnitHeight(double width) const override
    {
        if (!breakable())
            return height(width);
        return m_inset.top() + m_child->firstUnitHeight(innerWidth(width));
    }
    std::pair<PdfBlockPtr, PdfBlockPtr> split(double width, double available) const override
    {
        if (!breakable())
            return {nullptr, nullptr};
        auto [fit, rest] = m_child->split(innerWidth(width), available - m_inset.top());
        const auto self = std::make_shared<Kasten>(*this);
        if (!fit || (!rest && height(width) > available + 0.01))
            return {nullptr, self};
        if (!rest)
            return {self, nullptr};
        auto oben = std::make_shared<Kasten>(*this);
        oben->m_child = fit;
        oben->m_inset.setBottom(0);
        oben->m_radii[2] = oben->m_radii[3] = 0;
        auto unten = std::make_shared<Kasten>(*this);
        unten->m_child = rest;
        unten->m_inset.setTop(0);
        unten->m_radii[0] = unten->m_radii[1] = 0;
        return {oben, unten};
    }
    void paint(QPainter& painter, const QRectF& area) const override
    {
        QRectF box = area;
        if (m_natural)
            box.setWidth(std::min(area.width(), naturalWidth()));
        box.setHeight(height(box.width()));
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = umriss(box);
        if (m_fill.isValid())
            painter.fillPath(path, m_fill);
        if (m_borderWidth > 0) {
            painter.setPen(QPen(m_border, m_borderWidth));
            painter.drawPath(path);
        }
        painter.restore();
        const QRectF inner = box.marginsRemoved(m_inset);
        m_child->paint(painter, QRectF(inner.left(), inner.top(), inner.width(), m_child->height(inner.width())));
    }

private:
    double innerWidth(double width) const
    {
        const double w = m_natural ? std::min(width, naturalWidth()) : width;
        return std::max(0.0, w - m_inset.left() - m_inset.right());
    }
    QPainterPath umriss(const QRectF& r) const
    {
        const auto [tl, tr, br, bl] = m_radii;
        QPainterPath p;
        p.moveTo(r.left() + tl, r.top());
        p.lineTo(r.right() - tr, r.top());
        if (tr > 0)
            p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
        p.lineTo(r.right(), r.bottom() - br);
        if (br > 0)
            p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
        p.lineTo(r.left() + bl, r.bottom());
        if (bl > 0)
            p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
        p.lineTo(r.left(), r.top() + tl);
        if (tl > 0)
            p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
        p.closeSubpath();
        return p;
    }

    PdfBlockPtr m_child;
    QMarginsF m_inset;
    QColor m_fill;
    QColor m_border;
    double m_borderWidth;
    std::array<double, 4> m_radii;
    bool m_natural;
};

PdfBlockPtr kasten(PdfBlockPtr child, QMarginsF inset, QColor fill = QColor(), QColor border = QColor(),
                   double borderWidth = 0, std::array<double, 4> radii = {0, 0, 0, 0}, bool natural = false)
{
    return std::make_shared<Kasten>(std::move(child), inset, fill, border, borderWidth, radii, natural);
}

PdfBlockPtr rechteck(double width, double height, QColor color)
{
    return std::make_shared<PdfPaintedBlock>(
        height, [width, color](QPainter& painter, const QRectF& area) {
            painter.fillRect(QRectF(area.left(), area.top(), width, area.height()), color);
        },
        width);
}

PdfBlockPtr spalte(std::vector<PdfBlockPtr> children, PdfAlign align = PdfAlign::left)
{
    return std::make_shared<PdfColumn>(std::move(children), align);
}

} // namespace

TextStyle body(const VeylDocFontSet& fonts, double size) { return {fonts.body->at(size), kInk, 2.0}; }
TextStyle strong(const VeylDocFontSet& fonts, double size) { return {fonts.bodyBold->at(size), kInk, 0}; }
TextStyle label(const VeylDocFontSet& fonts, double size, QColor color)
{
    return {mitAbstand(fonts.bodyBold->at(size), 0.11 * size), color, 0};
}
TextStyle display(const VeylDocFontSet& fonts, double size)
{
    return {mitAbstand(fonts.bodyBold->at(size), -0.2), kInk, 0};
}
TextStyle small(const VeylDocFontSet& fonts, bool italic, double size)
{
    return {(italic ? fonts.bodyItalic : fonts.body)->at(size), kMuted, 1.0};
}

PdfBlockPtr text(const QString& content, const TextStyle& style, PdfAlign align, int maxLines, bool spans)
{
    return std::make_shared<PdfTextBlock>(std::vector<PdfRun>{style.run(content)},
                                          PdfTextStyle{align, maxLines, style.lineSpacing}, spans);
}

PdfBlockPtr padded(PdfBlockPtr block, double top, double bottom, double left, double right)
{
    return kasten(std::move(block), QMarginsF(left, top, right, bottom));
}

PdfBlockPtr space(double height)
{
    // A painted block, so the space also stands at the top of a page.
    return std::make_shared<PdfPaintedBlock>(height, [](QPainter&, const QRectF&) {});
}

QString caps(const QString& value)
{
    return value.trimmed().toUpper().replace(QStringLiteral("ß"), QStringLiteral("SS"));
}

PdfBlockPtr eyebrow(const QString& content, const VeylDocFontSet& fonts, PdfAlign align, QColor color, double size)
{
    return text(caps(content), label(fonts, size, color), align);
}

PdfBlockPtr sectionHeading(const QString& title, const VeylDocFontSet& fonts, double top, double bottom)
{
    TextStyle style = strong(fonts, 11.5);
    style.font = mitAbstand(style.font, 0.1);
    auto reihe = std::make_shared<PdfRow>(std::vector<PdfRowPart>{{rechteck(3, 12, kAccent), 3, 0},
                                                                  {space(0), 7, 0},
                                                                  {text(title, style), 0, 1}},
                                          PdfVAlign::center);
    return padded(reihe, top, bottom);
}

PdfBlockPtr paragraph(const QString& content, const VeylDocFontSet& fonts, PdfAlign align, double bottom, double size)
{
    const QString trimmed = content.trimmed();
    TextStyle style = body(fonts, size);
    style.lineSpacing = size * 0.32;
    return padded(text(trimmed.isEmpty() ? QStringLiteral("\u2013") : trimmed, style, align, 0, true), 2, bottom);
}

PdfBlockPtr hairline(QColor color, double width)
{
    return std::make_shared<PdfPaintedBlock>(width, [color](QPainter& painter, const QRectF& area) {
        painter.fillRect(area, color);
    });
}

PdfBlockPtr accentBar(double height, double width)
{
    return rechteck(width, height, kAccent);
}

PdfBlockPtr keepTogether(std::vector<PdfBlockPtr> pieces)
{
    return spalte(std::move(pieces));
}

std::shared_ptr<const QImage> image(const std::optional<QByteArray>& bytes)
{
    if (!bytes || bytes->size() < 8)
        return nullptr;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->constData());
    if (!((b[0] == 0x89 && b[1] == 0x50) || (b[0] == 0xFF && b[1] == 0xD8)))
        return nullptr;
    auto picture = std::make_shared<QImage>();
    if (!picture->loadFromData(*bytes))
        return nullptr;
    return picture;
}

PdfBlockPtr notice(const QString& content, const VeylDocFontSet& fonts)
{
    return kasten(text(content, small(fonts, true, 8)), QMarginsF(12, 7, 12, 7), QColor(), kHairline, 0.5,
                  {4, 4, 4, 4});
}

PdfBlockPtr pill(const QString& content, const VeylDocFontSet& fonts, DocTone tone, double size)
{
    QColor fill;
    QColor border;
    TextStyle style{fonts.body->at(size), kInk, 0};
    switch (tone) {
    case DocTone::normal:
        fill = kPillNormal;
        break;
    case DocTone::flagged:
        fill = kPillFlagged;
        border = kFlagged;
        style = {fonts.bodyBold->at(size), kFlagged, 0};
        break;
    case DocTone::open:
        border = kHairline;
        style.color = kMuted;
        break;
    }
    std::vector<PdfRowPart> teile;
    if (tone == DocTone::flagged) {
        auto punkt = std::make_shared<PdfPaintedBlock>(
            3.6, [](QPainter& painter, const QRectF& area) {
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(kFlagged);
                painter.drawEllipse(QRectF(area.left(), area.top(), 3.6, 3.6));
                painter.restore();
            },
            3.6);
        teile.push_back({punkt, 3.6, 0});
        teile.push_back({space(0), 3.5, 0});
    }
    teile.push_back({text(content, style, PdfAlign::left, 1), 0, 0});
    auto reihe = std::make_shared<PdfRow>(std::move(teile), PdfVAlign::center);
    const double r = 0.8 * size;
    return kasten(reihe, QMarginsF(6, 2.3, 6.5, 1.5), fill, border, border.isValid() ? 0.7 : 0, {r, r, r, r}, true);
}

namespace {

PdfBlockPtr wert(const DocField& f, const VeylDocFontSet& fonts, bool spans = false)
{
    const QString value = f.value.trimmed();
    if (value.isEmpty()) {
        TextStyle style = body(fonts);
        style.color = kMuted;
        return text(QStringLiteral("\u2013"), style);
    }
    return text(value, body(fonts), PdfAlign::left, 0, spans);
}

} // namespace

PdfBlockPtr field(const DocField& f, const VeylDocFontSet& fonts)
{
    if (f.tone && !f.value.trimmed().isEmpty())
        return spalte({eyebrow(f.label, fonts), space(1.5), pill(f.value.trimmed(), fonts, *f.tone, 8)});
    return spalte({eyebrow(f.label, fonts), space(2.5), wert(f, fonts)});
}

PdfBlockPtr wideValueText(const DocField& f, const VeylDocFontSet& fonts)
{
    return wert(f, fonts, true);
}

bool isLong(const DocField& f)
{
    if (!f.wide)
        return false;
    const QString value = f.value.trimmed();
    return value.size() > 600 || value.count(QLatin1Char('\n')) > 8;
}

std::vector<std::vector<int>> panelRows(const QList<DocField>& fields, int columns)
{
    const int spalten = std::clamp(columns, 1, 3);
    std::vector<std::vector<int>> rows;
    std::vector<int> pending;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].wide) {
            if (!pending.empty())
                rows.push_back(std::exchange(pending, {}));
            rows.push_back({i});
            continue;
        }
        pending.push_back(i);
        if (int(pending.size()) == spalten)
            rows.push_back(std::exchange(pending, {}));
    }
    if (!pending.empty())
        rows.push_back(pending);
    return rows;
}

namespace {

PdfBlockPtr panelStueck(PdfBlockPtr content, bool oben, bool unten, std::optional<double> innenOben = std::nullopt,
                        std::optional<double> innenUnten = std::nullopt)
{
    const double top = innenOben.value_or(oben ? 11 : 5);
    const double bottom = innenUnten.value_or(unten ? 11 : 5);
    const double ro = oben ? 4 : 0;
    const double ru = unten ? 4 : 0;
    return kasten(std::move(content), QMarginsF(12, top, 12, bottom), kPanel, QColor(), 0, {ro, ro, ru, ru});
}

} // namespace

std::vector<PdfBlockPtr> factsPanel(const QList<DocField>& fields, const VeylDocFontSet& fonts, int columns,
                                    PdfBlockPtr heading)
{
    const int spalten = std::clamp(columns, 1, 3);
    const std::vector<std::vector<int>> rows = panelRows(fields, spalten);
    std::vector<PdfBlockPtr> pieces;
    if (rows.empty()) {
        if (heading)
            pieces.push_back(heading);
        return pieces;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool first = r == 0;
        const bool last = r + 1 == rows.size();
        const std::vector<int>& row = rows[r];
        const DocField& f0 = fields[row.front()];
        if (row.size() == 1 && f0.wide && isLong(f0)) {
            pieces.push_back(panelStueck(padded(eyebrow(f0.label, fonts), 0, 2.5), first, false, std::nullopt, 0));
            pieces.push_back(panelStueck(wideValueText(f0, fonts), false, last, 0, std::nullopt));
        } else if (row.size() == 1 && f0.wide) {
            pieces.push_back(panelStueck(field(f0, fonts), first, last));
        } else {
            std::vector<PdfRowPart> parts;
            for (int k = 0; k < spalten; ++k) {
                PdfBlockPtr content = k < int(row.size()) ? field(fields[row[k]], fonts) : space(0);
                parts.push_back({content, 0, 1});
            }
            pieces.push_back(panelStueck(std::make_shared<PdfRow>(std::move(parts), PdfVAlign::top, 18), first, last));
        }
    }
    if (heading)
        pieces.front() = keepTogether({heading, pieces.front()});
    return pieces;
}

std::vector<double> columnWidths(const QList<DocColumn>& columns, double width)
{
    double fest = 0;
    double flex = 0;
    for (const DocColumn& c : columns) {
        if (c.width)
            fest += *c.width;
        else
            flex += c.flex;
    }
    const double rest = std::max(0.0, width - fest);
    std::vector<double> widths;
    for (const DocColumn& c : columns)
        widths.push_back(c.width ? *c.width : (flex > 0 ? rest * c.flex / flex : 0));
    return widths;
}

namespace {

// One table row: cells of the columns' widths, each with its inset, aligned
// to the top; a fill and a rule along the bottom.
class TabellenZeile : public PdfBlock {
public:
    TabellenZeile(QList<DocColumn> columns, std::vector<PdfBlockPtr> cells, QMarginsF inset, QColor fill,
                  QColor rule, double ruleWidth)
        : m_columns(std::move(columns)), m_cells(std::move(cells)), m_inset(inset), m_fill(fill), m_rule(rule),
          m_ruleWidth(ruleWidth)
    {
    }
    double height(double width) const override
    {
        const std::vector<double> widths = columnWidths(m_columns, width);
        double h = 0;
        for (std::size_t i = 0; i < m_cells.size() && i < widths.size(); ++i)
            h = std::max(h, m_cells[i]->height(std::max(0.0, widths[i] - m_inset.left() - m_inset.right())));
        return h + m_inset.top() + m_inset.bottom() + m_ruleWidth;
    }
    void paint(QPainter& painter, const QRectF& area) const override
    {
        const double h = height(area.width());
        if (m_fill.isValid())
            painter.fillRect(QRectF(area.left(), area.top(), area.width(), h), m_fill);
        if (m_ruleWidth > 0)
            painter.fillRect(QRectF(area.left(), area.top() + h - m_ruleWidth, area.width(), m_ruleWidth), m_rule);
        const std::vector<double> widths = columnWidths(m_columns, area.width());
        double x = area.left();
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (i < m_cells.size()) {
                const double w = std::max(0.0, widths[i] - m_inset.left() - m_inset.right());
                double cx = x + m_inset.left();
                double cw = w;
                if (m_columns[int(i)].rightAligned) {
                    const double natural = m_cells[i]->naturalWidth();
                    if (natural > 0 && natural < w) {
                        cx += w - natural;
                        cw = natural;
                    }
                }
                m_cells[i]->paint(painter, QRectF(cx, area.top() + m_inset.top(), cw, m_cells[i]->height(cw)));
            }
            x += widths[i];
        }
    }

private:
    QList<DocColumn> m_columns;
    std::vector<PdfBlockPtr> m_cells;
    QMarginsF m_inset;
    QColor m_fill;
    QColor m_rule;
    double m_ruleWidth;
};

} // namespace

std::vector<PdfBlockPtr> table(const QList<DocColumn>& columns, const VeylDocFontSet& fonts, PdfBlockPtr heading,
                               std::vector<std::vector<PdfBlockPtr>> rows)
{
    std::vector<PdfBlockPtr> kopfZellen;
    for (const DocColumn& c : columns) {
        const QString title = c.title.trimmed();
        kopfZellen.push_back(title.isEmpty() ? space(0)
                                             : text(caps(title), label(fonts, 6.5),
                                                    c.rightAligned ? PdfAlign::right : PdfAlign::left));
    }
    auto kopf = std::make_shared<TabellenZeile>(columns, std::move(kopfZellen), QMarginsF(5, 0, 5, 5), QColor(), kInk,
                                                0.6);
    std::vector<PdfBlockPtr> koerper;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<PdfBlockPtr> zellen = rows[r];
        while (zellen.size() < std::size_t(columns.size()))
            zellen.push_back(space(0));
        const bool last = r + 1 == rows.size();
        koerper.push_back(std::make_shared<TabellenZeile>(columns, std::move(zellen), QMarginsF(5, 4, 5, 4),
                                                          r % 2 == 1 ? kZebra : QColor(), kHairline, last ? 0.5 : 0));
    }
    std::vector<PdfBlockPtr> erster{heading, kopf};
    if (!heading)
        erster.erase(erster.begin());
    if (!koerper.empty())
        erster.push_back(koerper.front());
    std::vector<PdfBlockPtr> result{keepTogether(std::move(erster))};
    for (std::size_t i = 1; i < koerper.size(); ++i)
        result.push_back(koerper[i]);
    return result;
}

PdfBlockPtr cell(const QString& content, const VeylDocFontSet& fonts, bool alignRight, bool muted, double size,
                 bool isStrong)
{
    const TextStyle style{(isStrong ? fonts.bodyBold : fonts.body)->at(size), muted ? kMuted : kInk, 1.5};
    return text(content.trimmed(), style, alignRight ? PdfAlign::right : PdfAlign::left);
}

PdfBlockPtr signatureBlock(const DocSigner& signer, const VeylDocFontSet& fonts, bool centered, double imageHeight)
{
    const PdfAlign align = centered ? PdfAlign::center : PdfAlign::left;
    const std::shared_ptr<const QImage> picture = image(signer.signature);
    auto bild = std::make_shared<PdfPaintedBlock>(imageHeight, [picture, centered](QPainter& painter,
                                                                                    const QRectF& area) {
        if (!picture || picture->isNull())
            return;
        const QSizeF size = QSizeF(picture->size()).scaled(area.size(), Qt::KeepAspectRatio);
        const double x = centered ? area.left() + (area.width() - size.width()) / 2 : area.left();
        painter.drawImage(QRectF(QPointF(x, area.bottom() - size.height()), size), *picture);
    });
    std::vector<PdfBlockPtr> teile{bild, space(2), hairline(kInk, 0.7), space(5)};
    if (!signer.name.trimmed().isEmpty()) {
        teile.push_back(text(signer.name.trimmed(), strong(fonts, 9), align));
        teile.push_back(space(1.5));
    }
    teile.push_back(eyebrow(signer.role, fonts, align));
    if (!signer.detail.trimmed().isEmpty()) {
        teile.push_back(space(1.5));
        teile.push_back(text(signer.detail.trimmed(), small(fonts), align));
    }
    return spalte(std::move(teile));
}

PdfBlockPtr footer(const VeylDocFontSet& fonts, bool italic, const QString& content, const QString& pageLabel)
{
    const TextStyle seite{mitAbstand(fonts.bodyBold->at(7), 0.2), kAccent, 0};
    auto reihe = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{text(content, small(fonts, italic, 7)), 0, 1},
                                {space(0), 12, 0},
                                {text(pageLabel, seite, PdfAlign::right, 1), 0, 0}},
        PdfVAlign::top);
    return spalte({space(12), hairline(), space(5), reihe});
}

} // namespace veyl::compat::DocDesign
