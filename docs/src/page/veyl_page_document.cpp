#include "veyl_page_document.h"

#include <map>

namespace veyl::docs {

namespace {

const QString kSeparator = QStringLiteral("  \u00B7  ");

QString joinNonBlank(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            kept << trimmed;
    }
    return kept.join(kSeparator);
}

} // namespace

const VeylDocMetrics& VeylDocMetrics::portrait()
{
    static const VeylDocMetrics metrics{QSizeF(595.2756, 841.8898)};
    return metrics;
}

const VeylDocMetrics& VeylDocMetrics::landscape()
{
    static const VeylDocMetrics metrics{QSizeF(841.8898, 595.2756)};
    return metrics;
}

PdfPageFormat VeylDocMetrics::format() const
{
    return {pageFormat, QMarginsF(margin, margin, margin, margin)};
}

QString VeylDocIssuer::footerLine() const
{
    return joinNonBlank({name, line});
}

bool VeylDocIssuer::hasLogo() const
{
    return logo && !logo->isEmpty();
}

bool VeylDocIssuer::isEmpty() const
{
    return !hasLogo() && name.trimmed().isEmpty() && line.trimmed().isEmpty();
}

VeylDocIssuer VeylDocIssuer::withoutLogo() const
{
    return {nullptr, name, line};
}

std::shared_ptr<const QImage> VeylDocIssuer::image() const
{
    if (!hasLogo())
        return nullptr;
    // "Logo des Ausstellers": pictures by logo bytes object; an entry goes
    // once its bytes are no longer referenced anywhere else.
    struct Entry {
        std::weak_ptr<const QByteArray> bytes;
        std::shared_ptr<const QImage> image;
    };
    static std::map<const QByteArray*, Entry> pictures;
    std::erase_if(pictures, [](const auto& item) { return item.second.bytes.expired(); });
    Entry& entry = pictures[logo.get()];
    if (entry.image && entry.bytes.lock() == logo)
        return entry.image;
    auto decoded = std::make_shared<QImage>();
    decoded->loadFromData(*logo);
    entry = {logo, decoded};
    return decoded;
}

PdfBlockPtr VeylDocChrome::row(std::vector<PdfRun> left, std::vector<PdfRun> right)
{
    PdfTextStyle rightStyle{PdfAlign::right, 1, 0};
    return std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{std::make_shared<PdfTextBlock>(std::move(left)), 0, 1},
                                {std::make_shared<PdfTextBlock>(std::move(right), rightStyle), 0, 0}},
        PdfVAlign::bottom);
}

PdfBlockPtr VeylDocChrome::header(const VeylDocFontSet& fonts) const
{
    PdfBlockPtr content = row({{title, fonts.displayBold->at(metrics.titleSize), Qt::black}},
                              {{subtitle, fonts.body->at(metrics.titleSize), docColors::secondary}});
    if (const auto picture = issuer.image()) {
        content = std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{{content, 0, 1}, {std::make_shared<PdfImageBlock>(picture, 96, 24), 96, 0}},
            PdfVAlign::bottom, 8);
    }
    PdfBoxStyle style;
    style.inset = QMarginsF(0, 0, 0, metrics.inset);
    style.frameColor = docColors::rule;
    style.frameWidth = metrics.ruleWidth;
    style.sides = PdfSides::only(false, false, false, true);
    return std::make_shared<PdfBox>(content, style);
}

PdfBlockPtr VeylDocChrome::footer(const VeylDocFontSet& fonts, const PdfPageContext& context) const
{
    const QFont font = fonts.body->at(metrics.footerSize);
    const QString right =
        footerRight + kSeparator + (pageLabel ? pageLabel(context.pageNumber, context.pageCount) : QString());
    PdfBlockPtr content = row({{footerLeft, font, docColors::secondary}}, {{right, font, docColors::secondary}});
    const QString issuerLine = issuer.footerLine();
    if (!issuerLine.isEmpty()) {
        content = std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
            std::make_shared<PdfTextBlock>(std::vector<PdfRun>{{issuerLine, font, docColors::secondary}}),
            std::make_shared<PdfSpace>(2), content});
    }
    PdfBoxStyle style;
    style.inset = QMarginsF(0, metrics.inset, 0, 0);
    style.frameColor = docColors::rule;
    style.frameWidth = metrics.ruleWidth;
    style.sides = PdfSides::only(false, true, false, false);
    return std::make_shared<PdfBox>(content, style);
}

VeylPageDocument::VeylPageDocument(VeylDocChrome chrome, VeylDocFontSet fonts)
    : m_chrome(std::move(chrome)), m_fonts(std::move(fonts))
{
    m_pdf.setTitle(QString());
}

void VeylPageDocument::addSection(const std::function<std::vector<PdfBlockPtr>()>& build,
                                  const VeylDocMetrics& metrics)
{
    PdfSection section;
    section.format = metrics.format();
    const VeylDocChrome chrome = m_chrome;
    const VeylDocFontSet fonts = m_fonts;
    section.header = [chrome, fonts](const PdfPageContext&) { return chrome.header(fonts); };
    section.footer = [chrome, fonts](const PdfPageContext& context) { return chrome.footer(fonts, context); };
    section.body = build();
    m_pdf.addSection(std::move(section));
}

void VeylPageDocument::addPages(const std::vector<PdfFixedPage>& pages)
{
    m_pdf.addPages(pages);
}

} // namespace veyl::docs
