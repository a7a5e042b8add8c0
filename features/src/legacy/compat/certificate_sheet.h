#pragma once

#include "proof_form.h"

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace veyl::compat {

// One line of a certificate appendix; a sub-heading is set in bold.
struct CertificateLine {
    QString text;
    bool isHeading = false;
    bool operator==(const CertificateLine&) const = default;
};

// A titled part of an appendix section; empty when every line is blank.
struct CertificateAppendixPart {
    QString title;
    QList<CertificateLine> lines;
    bool isEmpty() const;
    bool operator==(const CertificateAppendixPart&) const = default;
};

struct CertificateAppendixSection {
    QString heading;
    QList<CertificateAppendixPart> parts;
    // Some part has a line that is not blank.
    bool hasLines() const;
    // A blank heading and no line that is not blank.
    bool isEmpty() const;
    bool operator==(const CertificateAppendixSection&) const = default;
};

// A certificate as the training features describe it: head, recipient,
// body, facts, topics, closing with signers and seal, footer texts and an
// optional appendix that starts on a page of its own. A value: fitting
// makes copies.
struct CertificateSheet {
    std::optional<QByteArray> logo;
    QString eyebrow;
    QString title;
    QString subtitle;
    QString intro;
    QString recipient;
    QString recipientDetail;
    QStringList paragraphs;
    QList<DocField> facts;
    QString listTitle;
    QList<CertificatePdfItem> items;
    bool inlineList = false;
    QString listNote;
    QString issueLine;
    QList<DocSigner> signers; // the first three are printed
    QStringList sealLines;    // the seal's name, then its small lines
    std::optional<QByteArray> stamp;
    QString senderLine;
    QString footerNote;
    QString appendixEyebrow;
    QString appendixTitle;
    QList<CertificateAppendixSection> appendix;
    bool appendixRepeatsItems = false;
    QString documentTitle;

    bool hasAppendix() const;
    bool hasAppendixLines() const;
    // A copy with the appendix and the items replaced and the inline flag
    // set; without a list note it keeps its own only when the new appendix
    // has a section that is not empty.
    CertificateSheet mit(QList<CertificateAppendixSection> newAppendix, QList<CertificatePdfItem> newItems,
                         bool newInlineList = false, std::optional<QString> newListNote = std::nullopt) const;

    bool operator==(const CertificateSheet&) const = default;
};

// Lays certificates out as PDF pages: each certificate is one run of pages
// with its own page numbers, framed, its first part balanced on the first
// page. Before a certificate is laid out it is fitted: the fullest variant
// whose first part takes one page is printed.
namespace CertificateSheets {

using PageLabel = std::function<QString(int page, int count)>;

// A4 portrait, margins 68 left and right, 56 top, 40 bottom.
docs::PdfPageFormat pageFormat();
// The row width: 459.28 pt.
double rowWidth();

// The PDF of one fitted certificate titled with its documentTitle.
// Layout and writer failures reach the caller.
QByteArray document(const CertificateSheet& sheet, const docs::VeylDocFontSet& fonts, const PageLabel& pageLabel);
// Every sheet fitted first, then all in order in one document.
QByteArray collection(const QList<CertificateSheet>& sheets, const docs::VeylDocFontSet& fonts,
                      const PageLabel& pageLabel, const QString& documentTitle);
// Appends one fitted certificate as a run of pages.
void addTo(docs::PdfDocument& document, const CertificateSheet& sheet, const docs::VeylDocFontSet& fonts,
           const PageLabel& pageLabel);

// The variant that is printed: full topics, compact titles, inline titles,
// no topics, the first whose first part takes one page (else the last).
CertificateSheet fit(const CertificateSheet& sheet, const docs::VeylDocFontSet& fonts, const PageLabel& pageLabel);
// Pages of the sheet without its appendix; 2^20 when the layout fails.
int firstPartPages(const CertificateSheet& sheet, const docs::VeylDocFontSet& fonts, const PageLabel& pageLabel);
inline constexpr int kLayoutFailed = 1 << 20;

// The run of one sheet as it stands (not fitted).
docs::PdfSection run(const CertificateSheet& sheet, const docs::VeylDocFontSet& fonts, const PageLabel& pageLabel);

// The facts in tables of four, each exactly the row width.
std::vector<docs::PdfBlockPtr> factsRow(const QList<DocField>& facts, const docs::VeylDocFontSet& fonts);
// The column widths of one table of at most four facts, scaled to the row width.
std::vector<double> factsColumnWidths(const QList<DocField>& group, const docs::VeylDocFontSet& fonts);
// The seal's name in capitals broken into at most three seal lines.
QStringList sealLines(const QString& text);

// The title's size and letter spacing: 32 pt and 5 up to 12 capitals,
// else 26 pt and 3.2.
struct TitleType {
    double size;
    double letterSpacing;
};
TitleType titleType(const QString& title);

// One appendix entry: kopf keeps it with the next one, spannt lets it run
// over a page break.
using AppendixEntry = CertificateAppendixBlock<docs::PdfBlockPtr>;
std::vector<AppendixEntry> appendixEntries(const CertificateAppendixSection& section,
                                           const docs::VeylDocFontSet& fonts);
// Entries kept with the next are gathered and put into one kept-together
// block with the next ordinary entry; before a spanning entry they stand
// loose.
std::vector<docs::PdfBlockPtr> chain(const std::vector<AppendixEntry>& entries);

} // namespace CertificateSheets

} // namespace veyl::compat
