#pragma once

#include "proof_form.h"

#include "font/veyl_doc_fonts.h"
#include "letterhead/tenant_letterhead.h"
#include "page/pdf_layout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::compat {

// A business letter on the tenant's letterhead in the geometry of a DIN 5008
// form B letter: head, address field with return-address line, information
// block, fold and hole marks on page 1, a short head on later pages, the
// body, the closing with the signer and the footer with the company data.
namespace LetterPdf {

struct Input {
    QString closing;
    QStringList companyLines;
    QString companyName;
    QList<DocField> facts;
    QString factsTitle;
    QList<LetterPdfFooterColumn> footerColumns;
    QString footerNote;
    QList<DocField> info;
    std::optional<QByteArray> logo;
    QString documentTitle;
    std::function<QString(int page, int count)> pageLabel;
    QStringList paragraphs;
    QStringList paragraphsAfterFacts;
    QStringList recipientLines;
    QString salutation;
    QString senderLine;
    DocSigner signer;
    QString subject;
};

// Millimetres in points.
constexpr double mm(double value) { return value * 72.0 / 25.4; }

// Margins 25 mm left, 16 top, 20 right, 10 bottom.
docs::PdfPageFormat pageFormat();

QByteArray document(const Input& input, const docs::VeylDocFontSet& fonts);
// The letter's one flowing section: first-page head and fold marks on its
// first page, the follow-page head after it, the footer on every page.
docs::PdfSection section(const Input& input, const docs::VeylDocFontSet& fonts);
QString senderLineOf(const letterhead::TenantLetterhead& letterhead);
QList<LetterPdfFooterColumn> footerColumnsOf(const letterhead::TenantLetterhead& letterhead,
                                             const VeylLocalizations& texts);
docs::PdfBlockPtr footer(const docs::VeylDocFontSet& fonts, const QList<LetterPdfFooterColumn>& columns,
                         const QString& footerNote, const QString& pageLabel);
// The fold marks (105 and 210 mm) and the hole mark (148.5 mm) of page 1.
void foldMarks(QPainter& painter, const QRectF& page);

// The first-page head (band, address field and information block) and the
// head of later pages.
docs::PdfBlockPtr firstPageHead(const Input& input, const docs::VeylDocFontSet& fonts);
docs::PdfBlockPtr followPageHead(const Input& input, const docs::VeylDocFontSet& fonts);

// The last paragraph after the facts moves into the closing block when it
// has at most 400 characters: the paragraphs left in the body and the one
// moved.
std::pair<QStringList, std::optional<QString>> closingSplit(const QStringList& paragraphsAfterFacts);
// The weight of a footer column: at least 14, else its longest text.
int columnWeight(const LetterPdfFooterColumn& column);

} // namespace LetterPdf

} // namespace veyl::compat
