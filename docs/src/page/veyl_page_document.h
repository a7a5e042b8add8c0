#pragma once

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veyl::docs {

// Page format and fixed sizes of a document (points).
struct VeylDocMetrics {
    QSizeF pageFormat;
    double margin = 15;
    double titleSize = 10;
    double footerSize = 8;
    double labelSize = 9;
    double cellSize = 8;
    double ruleWidth = 0.5;
    double boxLineWidth = 1;
    double blockGap = 10;
    double inset = 4;

    static const VeylDocMetrics& portrait();
    static const VeylDocMetrics& landscape();
    double usableWidth() const { return pageFormat.width() - 2 * margin; }
    PdfPageFormat format() const;
};

// Colours of the page frame.
namespace docColors {
inline const QColor secondary{97, 97, 97};  // #616161, secondary text
inline const QColor rule{158, 158, 158};    // #9E9E9E, rules and grid lines
inline const QColor headFill{238, 238, 238}; // #EEEEEE, table heads
inline const QColor warning{198, 40, 40};   // #C62828
} // namespace docColors

// Who issues a document: logo, company name and one line of address and
// contact details.
struct VeylDocIssuer {
    std::shared_ptr<const QByteArray> logo; // image file bytes; may be absent
    QString name;
    QString line;

    // name and line, trimmed, blank ones dropped, joined with "  ·  ".
    QString footerLine() const;
    bool isEmpty() const;
    bool hasLogo() const;
    VeylDocIssuer withoutLogo() const;
    // The picture of the logo bytes; none without logo bytes. One bytes
    // object gives one picture for as long as it lives, so a logo repeated
    // on every page is embedded once per document. A picture that cannot be
    // decoded is null (the writers draw nothing for it).
    std::shared_ptr<const QImage> image() const;
};

// The running header and footer of every page of a section.
struct VeylDocChrome {
    VeylDocIssuer issuer;
    QString title;
    QString subtitle;
    QString footerLeft;
    QString footerRight;
    std::function<QString(int page, int count)> pageLabel;
    VeylDocMetrics metrics = VeylDocMetrics::portrait();

    PdfBlockPtr header(const VeylDocFontSet& fonts) const;
    PdfBlockPtr footer(const VeylDocFontSet& fonts, const PdfPageContext& context) const;
    // Left text taking the width the right text leaves; both on the bottom edge.
    static PdfBlockPtr row(std::vector<PdfRun> left, std::vector<PdfRun> right);
};

// One PDF document framed by the chrome: flowing sections, then pages built
// elsewhere, then the bytes. Page numbers and the count in the footer are
// those of the whole document (appended pages count too).
class VeylPageDocument {
public:
    VeylPageDocument(VeylDocChrome chrome, VeylDocFontSet fonts);

    // `build` gives the section's blocks in order.
    void addSection(const std::function<std::vector<PdfBlockPtr>()>& build, const VeylDocMetrics& metrics);
    void addPages(const std::vector<PdfFixedPage>& pages);
    int pageCount() const { return m_pdf.pageCount(); }
    QByteArray save() const { return m_pdf.toBytes(); }

    const VeylDocChrome& chrome() const { return m_chrome; }
    const VeylDocFontSet& fonts() const { return m_fonts; }

private:
    VeylDocChrome m_chrome;
    VeylDocFontSet m_fonts;
    PdfDocument m_pdf;
};

} // namespace veyl::docs
