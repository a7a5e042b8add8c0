#pragma once

#include "proof_form.h"

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"

#include <QList>
#include <QString>

#include <vector>

class QPainter;
class QRectF;

namespace veyl::compat {

// Two building blocks of the certificate sheets: the list of topics and the
// frame drawn behind every page.
namespace CertificatePdf {

// The topics under a centred heading: two columns from 6 topics on (indented
// 30 pt, 20 pt apart), else one (indented 70 pt); each topic an accent
// square, its title and its non-blank detail lines. One block per row.
std::vector<docs::PdfBlockPtr> list(const QString& title, const QList<CertificatePdfItem>& items,
                                    const docs::VeylDocFontSet& fonts);

// The page background: two accent rectangles inset 22 pt (0.9 pt) and
// 26.5 pt (0.35 pt) from the sheet's edges, ignoring the margins.
void frame(QPainter& painter, const QRectF& page);

} // namespace CertificatePdf

} // namespace veyl::compat
