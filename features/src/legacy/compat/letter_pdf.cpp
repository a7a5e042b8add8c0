#include "letter_pdf.h"

#include "doc_design.h"

#include "veyl_localizations.h"

#include <QPainter>

#include <algorithm>

namespace veyl::compat::LetterPdf {

using namespace veyl::docs;
namespace DD = DocDesign;

namespace {

PdfBlockPtr column(std::vector<PdfBlockPtr> children, PdfAlign align = PdfAlign::left)
{
    return std::make_shared<PdfColumn>(std::move(children), align);
}

PdfBlockPtr fixedHeight(PdfBlockPtr child, double height)
{
    return std::make_shared<PdfBox>(std::move(child), PdfBoxStyle{QMarginsF(), QColor(), Qt::black, 0,
                                                                  PdfSides::all(), height});
}

// A block of a fixed height whose content sits at its bottom.
class UntenBuendig : public PdfBlock {
public:
    UntenBuendig(PdfBlockPtr child, double height) : m_child(std::move(child)), m_height(height) {}
    double height(double) const override { return m_height; }
    void paint(QPainter& painter, const QRectF& area) const override
    {
        const double h = std::min(m_height, m_child->height(area.width()));
        m_child->paint(painter, QRectF(area.left(), area.top() + m_height - h, area.width(), h));
    }

private:
    PdfBlockPtr m_child;
    double m_height;
};

PdfBlockPtr infoBlock(const QList<DocField>& info, const VeylDocFontSet& fonts)
{
    std::vector<PdfBlockPtr> rows;
    for (const DocField& f : info) {
        const QString value = f.value.trimmed();
        auto label = DD::padded(DD::text(DD::caps(f.label), DD::label(fonts, 6)), 1.6, 3.2);
        auto wert = DD::padded(DD::text(value.isEmpty() ? QStringLiteral("\u2013") : value,
                                        {fonts.body->at(8.5), DD::kInk, 1}),
                               0, 3.2);
        rows.push_back(std::make_shared<PdfRow>(std::vector<PdfRowPart>{{label, mm(30), 0}, {wert, 0, 1}},
                                                PdfVAlign::top));
    }
    return column(std::move(rows));
}

PdfBlockPtr gruss(const Input& input, const VeylDocFontSet& fonts, const std::optional<QString>& moved)
{
    std::vector<PdfBlockPtr> parts;
    if (moved) {
        parts.push_back(DD::paragraph(*moved, fonts, PdfAlign::left, 7, 10));
        parts.push_back(DD::space(10));
    } else {
        parts.push_back(DD::space(10));
    }
    if (!input.closing.trimmed().isEmpty())
        parts.push_back(DD::text(input.closing.trimmed(), DD::body(fonts, 10)));
    const auto signature = DD::image(input.signer.signature);
    parts.push_back(std::make_shared<PdfPaintedBlock>(
        40,
        [signature](QPainter& painter, const QRectF& area) {
            if (!signature)
                return;
            const QSizeF size = QSizeF(signature->size()).scaled(QSizeF(mm(60), 40), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(area.topLeft(), size), *signature);
        },
        mm(60)));
    parts.push_back(DD::space(3));
    if (!input.signer.name.trimmed().isEmpty())
        parts.push_back(DD::text(input.signer.name.trimmed(), DD::strong(fonts, 10)));
    for (const QString& line : {input.signer.role, input.signer.detail})
        if (!line.trimmed().isEmpty())
            parts.push_back(DD::text(line.trimmed(), DD::small(fonts, false, 8.5)));
    return DD::keepTogether(std::move(parts));
}

} // namespace

PdfPageFormat pageFormat()
{
    PdfPageFormat format = PdfPageFormat::a4(false, 0);
    format.margins = QMarginsF(mm(25), mm(16), mm(20), mm(10));
    return format;
}

std::pair<QStringList, std::optional<QString>> closingSplit(const QStringList& paragraphsAfterFacts)
{
    QStringList rest;
    for (const QString& p : paragraphsAfterFacts)
        if (!p.trimmed().isEmpty())
            rest.append(p);
    if (!rest.isEmpty() && rest.last().trimmed().size() <= 400) {
        const QString moved = rest.takeLast();
        return {rest, moved};
    }
    return {rest, std::nullopt};
}

int columnWeight(const LetterPdfFooterColumn& c)
{
    qsizetype weight = std::max<qsizetype>(14, c.heading.trimmed().size());
    for (const QString& line : c.lines)
        weight = std::max(weight, line.trimmed().size());
    return int(weight);
}

QString senderLineOf(const letterhead::TenantLetterhead& l)
{
    QStringList parts;
    const QString ort = (l.zip.trimmed() + QLatin1Char(' ') + l.city.trimmed()).trimmed();
    for (const QString& p : {l.companyName.trimmed(), l.street.trimmed(), ort})
        if (!p.isEmpty())
            parts.append(p);
    return parts.join(QStringLiteral("  \u00B7  "));
}

QList<LetterPdfFooterColumn> footerColumnsOf(const letterhead::TenantLetterhead& l, const VeylLocalizations& t)
{
    const auto labelled = [](const QString& label, const QString& value) {
        return value.trimmed().isEmpty() ? QString() : label + QLatin1Char(' ') + value.trimmed();
    };
    const QList<std::pair<QString, QStringList>> candidates{
        {l.companyName.trimmed(),
         {l.street, l.zip.trimmed() + QLatin1Char(' ') + l.city.trimmed(),
          labelled(t.pdfLetterManagingDirector() + QLatin1Char(':'), l.managingDirector)}},
        {t.pdfLetterContact(), {labelled(t.pdfLetterPhone(), l.phone), labelled(t.pdfLetterEmail(), l.email)}},
        {t.pdfLetterBank(),
         {l.bankName, labelled(QStringLiteral("IBAN"), l.iban), labelled(QStringLiteral("BIC"), l.bic)}},
        {t.pdfLetterRegister(),
         {l.register_, labelled(t.pdfLetterVatId(), l.taxId), labelled(t.pdfLetterTaxNumber(), l.taxNumber)}},
    };
    QList<LetterPdfFooterColumn> columns;
    for (const auto& [heading, lines] : candidates) {
        QStringList kept;
        for (const QString& line : lines)
            if (!line.trimmed().isEmpty())
                kept.append(line.trimmed());
        if (!kept.isEmpty())
            columns.append({heading, kept});
    }
    return columns;
}

PdfBlockPtr footer(const VeylDocFontSet& fonts, const QList<LetterPdfFooterColumn>& columns,
                   const QString& footerNote, const QString& pageLabel)
{
    std::vector<PdfBlockPtr> parts{DD::space(12)};
    if (!pageLabel.isEmpty() || !footerNote.trimmed().isEmpty()) {
        std::vector<PdfRowPart> row{{DD::text(footerNote.trimmed(), DD::small(fonts, false, 7)), 0, 1}};
        if (!pageLabel.isEmpty()) {
            QFont f = fonts.bodyBold->at(7);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
            row.push_back({DD::space(0), 12, 0});
            row.push_back({DD::text(pageLabel, {f, DD::kAccent, 0}, PdfAlign::right, 1), 0, 0});
        }
        parts.push_back(std::make_shared<PdfRow>(std::move(row), PdfVAlign::bottom));
    }
    parts.push_back(DD::space(4));
    parts.push_back(DD::hairline());
    if (!columns.isEmpty()) {
        parts.push_back(DD::space(6));
        std::vector<PdfRowPart> row;
        for (const LetterPdfFooterColumn& c : columns) {
            std::vector<PdfBlockPtr> lines;
            if (!c.heading.trimmed().isEmpty())
                lines.push_back(DD::padded(DD::text(DD::caps(c.heading), DD::label(fonts, 5.8, DD::kAccent)), 0, 2));
            for (const QString& line : c.lines)
                lines.push_back(DD::text(line, {fonts.body->at(6.6), DD::kMuted, 0.6}));
            row.push_back({column(std::move(lines)), 0, double(columnWeight(c))});
        }
        parts.push_back(std::make_shared<PdfRow>(std::move(row), PdfVAlign::top, 10));
    }
    return column(std::move(parts));
}

void foldMarks(QPainter& painter, const QRectF& page)
{
    painter.save();
    painter.setPen(QPen(DD::kMuted, 0.5, Qt::SolidLine, Qt::FlatCap));
    const auto mark = [&](double top, double length) {
        const double y = page.top() + top;
        painter.drawLine(QPointF(page.left() + mm(4), y), QPointF(page.left() + mm(4) + length, y));
    };
    mark(mm(105), mm(4));
    mark(mm(148.5), mm(6));
    mark(mm(210), mm(4));
    painter.restore();
}

PdfBlockPtr firstPageHead(const Input& input, const VeylDocFontSet& fonts)
{
    std::vector<PdfBlockPtr> left{DD::space(mm(2)), DD::accentBar(2.2, 22), DD::space(7)};
    if (!input.companyName.trimmed().isEmpty()) {
        QFont f = fonts.bodyBold->at(12.5);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
        left.push_back(DD::text(input.companyName.trimmed(), {f, DD::kInk, 0}));
    }
    for (const QString& line : input.companyLines)
        if (!line.trimmed().isEmpty())
            left.push_back(DD::padded(DD::text(line.trimmed(), {fonts.body->at(7.5), DD::kMuted, 1}), 1.5, 0));
    std::vector<PdfRowPart> band{{column(std::move(left)), 0, 1}};
    if (const auto logo = DD::image(input.logo)) {
        band.push_back({std::make_shared<PdfPaintedBlock>(
                            mm(29),
                            [logo](QPainter& painter, const QRectF& area) {
                                const QSizeF size =
                                    QSizeF(logo->size()).scaled(QSizeF(mm(58), mm(17)), Qt::KeepAspectRatio);
                                painter.drawImage(QRectF(QPointF(area.right() - size.width(),
                                                                 area.bottom() - size.height()),
                                                         size),
                                                  *logo);
                            },
                            mm(58)),
                        mm(58), 0});
    }
    auto bandBlock = fixedHeight(std::make_shared<PdfRow>(std::move(band), PdfVAlign::top), mm(29));

    PdfBlockPtr ruecksende = DD::space(0);
    if (!input.senderLine.trimmed().isEmpty()) {
        const QString line = input.senderLine.trimmed();
        auto text = DD::text(line, DD::small(fonts, false, 6.5), PdfAlign::left, 1);
        auto rule = std::make_shared<PdfPaintedBlock>(1.4, [](QPainter& painter, const QRectF& area) {
            painter.fillRect(QRectF(area.left(), area.top() + 1, area.width(), 0.4), DD::kMuted);
        });
        ruecksende = column({text, rule, DD::space(mm(2))});
    }
    std::vector<PdfBlockPtr> empfaenger;
    for (qsizetype i = 0; i < input.recipientLines.size() && i < 6; ++i)
        empfaenger.push_back(DD::text(input.recipientLines[i].trimmed(), {fonts.body->at(10), DD::kInk, 0},
                                      PdfAlign::left, 3));
    auto adressfeld = column({std::make_shared<UntenBuendig>(ruecksende, mm(17.7)),
                              fixedHeight(column(std::move(empfaenger)), mm(27.3))});
    auto reihe = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{fixedHeight(adressfeld, mm(45)), mm(80), 0},
                                {DD::space(0), mm(20), 0},
                                {DD::padded(infoBlock(input.info, fonts), mm(5), 0), 0, 1}},
        PdfVAlign::top);
    return column({bandBlock, reihe, DD::space(mm(8.46))});
}

PdfBlockPtr followPageHead(const Input& input, const VeylDocFontSet& fonts)
{
    auto reihe = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{DD::text(input.subject.trimmed(), DD::small(fonts), PdfAlign::left, 1), 0, 1},
                                {DD::space(0), 12, 0},
                                {DD::text(input.companyName.trimmed(), DD::strong(fonts, 8), PdfAlign::right, 1), 0, 0}},
        PdfVAlign::bottom);
    return column({reihe, DD::space(5), DD::hairline(), DD::space(14)});
}

PdfSection section(const Input& input, const VeylDocFontSet& fonts)
{
    const auto [rest, moved] = closingSplit(input.paragraphsAfterFacts);
    std::vector<PdfBlockPtr> body;
    body.push_back(DD::padded(DD::text(input.subject.trimmed(), DD::strong(fonts, 11.5)), 0, 20));
    if (!input.salutation.trimmed().isEmpty())
        body.push_back(DD::padded(DD::text(input.salutation.trimmed(), DD::body(fonts, 10)), 0, 9));
    for (const QString& p : input.paragraphs)
        if (!p.trimmed().isEmpty())
            body.push_back(DD::paragraph(p, fonts, PdfAlign::left, 7, 10));
    if (!input.facts.isEmpty()) {
        body.push_back(DD::space(6));
        PdfBlockPtr heading;
        if (!input.factsTitle.trimmed().isEmpty())
            heading = DD::padded(DD::eyebrow(input.factsTitle, fonts, PdfAlign::left, DD::kAccent, 7), 0, 6);
        for (PdfBlockPtr& piece : DD::factsPanel(input.facts, fonts, 2, heading))
            body.push_back(piece);
        body.push_back(DD::space(12));
    }
    for (const QString& p : rest)
        body.push_back(DD::paragraph(p, fonts, PdfAlign::left, 7, 10));
    body.push_back(gruss(input, fonts, moved));

    PdfSection result;
    result.format = pageFormat();
    const PdfBlockPtr first = firstPageHead(input, fonts);
    const PdfBlockPtr later = followPageHead(input, fonts);
    result.header = [first, later](const PdfPageContext& page) { return page.sectionPageNumber == 1 ? first : later; };
    result.footer = [fonts, columns = input.footerColumns, note = input.footerNote,
                      label = input.pageLabel](const PdfPageContext& page) {
        return footer(fonts, columns, note, label ? label(page.sectionPageNumber, page.sectionPageCount) : QString());
    };
    result.background = [](QPainter& painter, const QRectF& page, const PdfPageContext& context) {
        if (context.sectionPageNumber == 1)
            foldMarks(painter, page);
    };
    result.body = std::move(body);
    return result;
}

QByteArray document(const Input& input, const VeylDocFontSet& fonts)
{
    PdfDocument pdf;
    pdf.setTitle(input.documentTitle);
    pdf.addSection(section(input, fonts));
    return pdf.toBytes();
}

} // namespace veyl::compat::LetterPdf
