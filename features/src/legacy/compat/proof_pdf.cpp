#include "proof_pdf.h"

#include "doc_design.h"
#include "protokoll_kopf.h"

#include <QPainter>
#include <QRegularExpression>

namespace veyl::compat::ProofPdf {

using namespace veyl::docs;
namespace DD = DocDesign;

namespace {

PdfBlockPtr row(std::vector<PdfRowPart> parts, PdfVAlign valign, double gap = 0)
{
    return std::make_shared<PdfRow>(std::move(parts), valign, gap);
}

PdfBlockPtr column(std::vector<PdfBlockPtr> children, PdfAlign align = PdfAlign::left)
{
    return std::make_shared<PdfColumn>(std::move(children), align);
}

DD::TextStyle mutedSmall(const VeylDocFontSet& fonts)
{
    return {fonts.body->at(7.5), DD::kMuted, 1.0};
}

} // namespace

PdfPageFormat pageFormat()
{
    PdfPageFormat format = PdfPageFormat::a4(false, 0);
    format.margins = QMarginsF(46, 34, 46, 26);
    return format;
}

QStringList companyLines(const ProtokollKopf& kopf)
{
    QStringList lines;
    const QString address = kopf.firma.anschrift.trimmed();
    if (!address.isEmpty())
        lines.append(address);
    QStringList contact;
    for (const QString& part : {kopf.firma.telefon.trimmed(), kopf.firma.email.trimmed()})
        if (!part.isEmpty())
            contact.append(part);
    if (!contact.isEmpty())
        lines.append(contact.join(QStringLiteral("  \u00B7  ")));
    return lines;
}

PdfBlockPtr header(const QString& eyebrow, const VeylDocFontSet& fonts, const ProtokollKopf& kopf,
                   const QStringList& notes, const QString& subtitle, const QString& title)
{
    std::vector<PdfBlockPtr> parts;
    const QStringList lines = companyLines(kopf);
    const auto logo = kopf.logoBild();
    if (logo || !kopf.name().isEmpty() || !lines.isEmpty()) {
        std::vector<PdfBlockPtr> right;
        if (!kopf.name().isEmpty())
            right.push_back(DD::text(kopf.name(), DD::strong(fonts, 8.5), PdfAlign::right));
        for (const QString& line : lines)
            right.push_back(DD::text(line, mutedSmall(fonts), PdfAlign::right));
        PdfBlockPtr logoBox = DD::space(0);
        if (logo) {
            logoBox = std::make_shared<PdfPaintedBlock>(
                34,
                [logo](QPainter& painter, const QRectF& area) {
                    const QSizeF size = QSizeF(logo->size()).scaled(QSizeF(150, 34), Qt::KeepAspectRatio);
                    painter.drawImage(QRectF(area.topLeft(), size), *logo);
                },
                150);
        }
        parts.push_back(row({{logoBox, logo ? 150.0 : 0.0, 0}, {DD::space(0), 0, 1}, {column(std::move(right), PdfAlign::right), 0, 0}},
                            PdfVAlign::top));
        parts.push_back(DD::space(26));
    }
    parts.push_back(DD::accentBar());
    parts.push_back(DD::space(9));
    if (!eyebrow.trimmed().isEmpty()) {
        parts.push_back(DD::eyebrow(eyebrow, fonts, PdfAlign::left, DD::kAccent, 7.5));
        parts.push_back(DD::space(4));
    }
    parts.push_back(DD::text(title, DD::display(fonts)));
    parts.push_back(DD::space(4));
    std::vector<PdfRowPart> bottom;
    if (!subtitle.trimmed().isEmpty()) {
        DD::TextStyle style = DD::body(fonts, 10.5);
        style.color = DD::kMuted;
        bottom.push_back({DD::text(subtitle.trimmed(), style), 0, 1});
    } else {
        bottom.push_back({DD::space(0), 0, 1});
    }
    if (!notes.isEmpty()) {
        std::vector<PdfBlockPtr> noteLines;
        for (const QString& n : notes)
            noteLines.push_back(DD::text(n, mutedSmall(fonts), PdfAlign::right));
        bottom.push_back({DD::space(0), 12, 0});
        bottom.push_back({column(std::move(noteLines), PdfAlign::right), 0, 0});
    }
    parts.push_back(row(std::move(bottom), PdfVAlign::bottom));
    parts.push_back(DD::space(12));
    parts.push_back(DD::hairline(DD::kInk, 0.8));
    parts.push_back(DD::space(4));
    return column(std::move(parts));
}

PdfBlockPtr runningHeader(const VeylDocFontSet& fonts, const ProtokollKopf& kopf, const QString& subtitle,
                          const QString& title)
{
    std::vector<PdfRowPart> parts{{DD::text(title, DD::strong(fonts, 8), PdfAlign::left, 1), 0, 0}};
    if (!subtitle.trimmed().isEmpty())
        parts.push_back({DD::text(QStringLiteral("   ") + subtitle.trimmed(), DD::small(fonts), PdfAlign::left, 1), 0, 1});
    else
        parts.push_back({DD::space(0), 0, 1});
    if (!kopf.name().isEmpty())
        parts.push_back({DD::text(kopf.name(), DD::small(fonts), PdfAlign::right, 1), 0, 0});
    return column({row(std::move(parts), PdfVAlign::bottom), DD::space(5), DD::hairline(), DD::space(8)});
}

QByteArray document(const BodyBuilder& body, const VeylDocFontSet& fonts, const QString& footerText,
                    const ProtokollKopf& kopf, const QString& documentTitle, const QStringList& notes,
                    const PageLabel& pageLabel, const QString& subtitle, const QString& title,
                    const QString& eyebrow, bool footerItalic)
{
    PdfSection section;
    section.format = pageFormat();
    const PdfBlockPtr first = header(eyebrow, fonts, kopf, notes, subtitle, title);
    const PdfBlockPtr later = runningHeader(fonts, kopf, subtitle, title);
    section.header = [first, later](const PdfPageContext& page) { return page.sectionPageNumber == 1 ? first : later; };
    section.footer = [fonts, footerItalic, footerText, pageLabel](const PdfPageContext& page) {
        return DD::footer(fonts, footerItalic, footerText,
                          pageLabel ? pageLabel(page.pageNumber, page.pageCount) : QString());
    };
    section.body = body();
    PdfDocument pdf;
    pdf.setTitle(documentTitle);
    pdf.addSection(std::move(section));
    return pdf.toBytes();
}

std::vector<PdfBlockPtr> section(const ProofPdfSection& s, const VeylDocFontSet& fonts, int columns)
{
    return DD::factsPanel(s.fields, fonts, columns, DD::sectionHeading(s.title, fonts));
}

PdfBlockPtr headingWith(const QString& title, PdfBlockPtr piece, const VeylDocFontSet& fonts)
{
    return DD::keepTogether({DD::sectionHeading(title, fonts), std::move(piece)});
}

PdfBlockPtr signatures(const QList<DocSigner>& signers, const VeylDocFontSet& fonts)
{
    std::vector<PdfRowPart> parts;
    for (const DocSigner& signer : signers)
        parts.push_back({DD::signatureBlock(signer, fonts), 0, 1});
    return column({DD::space(4), row(std::move(parts), PdfVAlign::top, 28)});
}

PdfBlockPtr signatureSection(const QString& title, const QList<DocSigner>& signers, const VeylDocFontSet& fonts)
{
    return headingWith(title, signatures(signers, fonts), fonts);
}

QString checkNumber(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

std::vector<PdfBlockPtr> checklist(const ProofPdfChecklist& list, const VeylDocFontSet& fonts,
                                   const QString& topicTitle, const QString& resultTitle, const QString& remarkTitle,
                                   const QString& emptyText)
{
    if (list.checks.isEmpty())
        return {headingWith(list.title, DD::notice(emptyText, fonts), fonts)};
    QList<DocColumn> columns{{QString(), 1, 24.0, true},
                             {topicTitle, 5, std::nullopt, false},
                             {resultTitle, 2.3, std::nullopt, false}};
    if (list.withRemarks)
        columns.append({remarkTitle, 3.1, std::nullopt, false});
    std::vector<std::vector<PdfBlockPtr>> rows;
    int number = 0;
    for (const ProofPdfCheck& check : list.checks) {
        ++number;
        std::vector<PdfBlockPtr> cells{
            DD::padded(DD::text(checkNumber(number), {fonts.body->at(7.5), DD::kMuted, 1.5}, PdfAlign::right), 0.9, 0),
            DD::text(check.topic.trimmed(), {fonts.body->at(8.5), DD::kInk, 1.5}),
            DD::pill(check.result, fonts, check.tone, 7.5)};
        if (list.withRemarks)
            cells.push_back(DD::text(check.remark.trimmed(), {fonts.body->at(8), DD::kMuted, 1.5}));
        rows.push_back(std::move(cells));
    }
    return DD::table(columns, fonts, DD::sectionHeading(list.title, fonts), std::move(rows));
}

PdfBlockPtr note(const QString& text, const VeylDocFontSet& fonts)
{
    return DD::padded(DD::text(text, DD::small(fonts)), 0, 4);
}

QString fileBaseName(const QString& title, const QString& person, const QDate& date)
{
    static const QRegularExpression unsafe(QStringLiteral("[^\\p{L}\\p{N}_-]+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QStringList parts{title.trimmed().replace(unsafe, QStringLiteral("_"))};
    const QString who = person.trimmed().replace(unsafe, QStringLiteral("_"));
    if (!who.isEmpty())
        parts.append(who);
    parts.append(date.toString(QStringLiteral("yyyyMMdd")));
    return parts.join(QLatin1Char('_'));
}

QString dayOrEmpty(const std::optional<QDate>& date)
{
    return date ? date->toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString timeSpan(const QString& from, const QString& to)
{
    const QString start = from.trimmed();
    const QString end = to.trimmed();
    if (start.isEmpty() && end.isEmpty())
        return {};
    if (!end.isEmpty())
        return (start.isEmpty() ? QStringLiteral("\u2013") : start) + QStringLiteral("\u2013") + end;
    return start;
}

} // namespace veyl::compat::ProofPdf
