#pragma once

#include "proof_form.h"

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace veyl::compat {

class ProtokollKopf;

// The A4 proof documents of the team leads' forms and their kin: the page,
// the first-page header with the company band, the running header of later
// pages, the footer with the page label, and their blocks.
namespace ProofPdf {

using BodyBuilder = std::function<std::vector<docs::PdfBlockPtr>()>;
using PageLabel = std::function<QString(int page, int count)>;

// A4 portrait, margins 46 left and right, 34 top, 26 bottom.
docs::PdfPageFormat pageFormat();

// The finished PDF. Layout and writer failures reach the caller.
QByteArray document(const BodyBuilder& body, const docs::VeylDocFontSet& fonts, const QString& footerText,
                    const ProtokollKopf& kopf, const QString& documentTitle, const QStringList& notes,
                    const PageLabel& pageLabel, const QString& subtitle, const QString& title,
                    const QString& eyebrow = {}, bool footerItalic = false);

docs::PdfBlockPtr header(const QString& eyebrow, const docs::VeylDocFontSet& fonts, const ProtokollKopf& kopf,
                         const QStringList& notes, const QString& subtitle, const QString& title);
docs::PdfBlockPtr runningHeader(const docs::VeylDocFontSet& fonts, const ProtokollKopf& kopf,
                                const QString& subtitle, const QString& title);
std::vector<docs::PdfBlockPtr> section(const ProofPdfSection& section, const docs::VeylDocFontSet& fonts,
                                       int columns = 2);
docs::PdfBlockPtr headingWith(const QString& title, docs::PdfBlockPtr piece, const docs::VeylDocFontSet& fonts);
docs::PdfBlockPtr signatures(const QList<DocSigner>& signers, const docs::VeylDocFontSet& fonts);
docs::PdfBlockPtr signatureSection(const QString& title, const QList<DocSigner>& signers,
                                   const docs::VeylDocFontSet& fonts);
std::vector<docs::PdfBlockPtr> checklist(const ProofPdfChecklist& checklist, const docs::VeylDocFontSet& fonts,
                                         const QString& topicTitle, const QString& resultTitle,
                                         const QString& remarkTitle, const QString& emptyText);
docs::PdfBlockPtr note(const QString& text, const docs::VeylDocFontSet& fonts);

// The company lines of the first page: the address, phone and e-mail.
QStringList companyLines(const ProtokollKopf& kopf);
// "01", "02" … "10" … "100".
QString checkNumber(int number);
QString fileBaseName(const QString& title, const QString& person, const QDate& date);
QString dayOrEmpty(const std::optional<QDate>& date);
QString timeSpan(const QString& from, const QString& to);

} // namespace ProofPdf

} // namespace veyl::compat
