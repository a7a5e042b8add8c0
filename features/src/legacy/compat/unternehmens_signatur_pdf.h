#pragma once

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace veyl::compat {

class UnternehmensSignatur;

// The company signature on PDF pages. A font that is null stands for the
// document's own face (regular or bold).
namespace SignaturPdf {

inline const QColor kDunkelgrau{0x42, 0x42, 0x42}; // address and contact lines
inline const QColor kGrau{0x75, 0x75, 0x75};       // footer texts
inline const QColor kHellgrau{0xBD, 0xBD, 0xBD};   // footer divider

// Logo or name at the left (150 × 36), the sender lines at the right; an
// empty block for an empty signature.
docs::PdfBlockPtr signaturKopf(const UnternehmensSignatur& signatur, docs::VeylDocFontRef fett = {},
                               docs::VeylDocFontRef normal = {});
// Right-aligned lines: the name (bold 9 pt, only with mitName), the address
// and the contact line (8 pt, #424242).
docs::PdfBlockPtr signaturAbsenderBlock(const UnternehmensSignatur& signatur, docs::VeylDocFontRef fett, bool mitName,
                                        docs::VeylDocFontRef normal);
// A divider and the footer line centred at 6 pt; empty without a footer line.
docs::PdfBlockPtr signaturFussZeile(const UnternehmensSignatur& signatur, docs::VeylDocFontRef normal = {});
// The page footer: the footer line, the text at the left and "Seite n von m".
docs::PdfBlockPtr signaturFuss(const docs::PdfPageContext& seite, const UnternehmensSignatur& signatur,
                               const QString& text, docs::VeylDocFontRef normal = {});
// The logo fitted into width × height, or the company name at the largest
// size (from schrift down to 5) that fits the box; empty box without either.
docs::PdfBlockPtr signaturLogoOderName(const UnternehmensSignatur& signatur, docs::PdfAlign ausrichtung,
                                       docs::PdfVAlign senkrecht, double breite, double hoehe,
                                       docs::VeylDocFontRef fett = {}, double schrift = 11);

// The largest size from start down to 5 in steps of 0.5 at which the words
// of the text, wrapped greedily, fit into breite × hoehe; 5 when none does.
double schriftFuerFeld(const QString& text, const docs::VeylDocFont& font, double start, double breite, double hoehe);

// The picture of logo bytes: the same bytes give the same picture, so a logo
// on every page is embedded once per document; null when not decodable.
std::shared_ptr<const QImage> logoBild(const QByteArray& bytes);

} // namespace SignaturPdf

} // namespace veyl::compat
