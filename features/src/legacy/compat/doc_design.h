#pragma once

#include "proof_form.h"

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace veyl::compat {

// The one look of the older features' PDF documents: palette, text styles
// and building blocks (all static, without state). Pieces are blocks of the
// PDF layout layer; a keep-together group is one block, which the layer
// never splits between pages.
namespace DocDesign {

inline const QColor kInk{0x0D, 0x17, 0x19};
inline const QColor kMuted{0x4A, 0x5B, 0x60};
inline const QColor kAccent{0x0E, 0x5F, 0x6B};
inline const QColor kHairline{0xBF, 0xCE, 0xD3};
inline const QColor kPanel{0xEE, 0xF4, 0xF5};
inline const QColor kZebra{0xF5, 0xF9, 0xF9};
inline const QColor kPillNormal{0xDD, 0xE9, 0xEA};
inline const QColor kPillFlagged{0xF4, 0xEE, 0xEA};
inline const QColor kFlagged{0x8F, 0x52, 0x28};

// A text style: face at size, colour and the layer's extra line spacing.
struct TextStyle {
    QFont font;
    QColor color;
    double lineSpacing = 0;
    docs::PdfRun run(const QString& text) const { return {text, font, color}; }
};

TextStyle body(const docs::VeylDocFontSet& fonts, double size = 9.5);
TextStyle strong(const docs::VeylDocFontSet& fonts, double size);
TextStyle label(const docs::VeylDocFontSet& fonts, double size, QColor color = kMuted);
TextStyle display(const docs::VeylDocFontSet& fonts, double size = 22);
TextStyle small(const docs::VeylDocFontSet& fonts, bool italic = false, double size = 7.5);

// A text block of one style; a spanning one may continue on the next page.
docs::PdfBlockPtr text(const QString& text, const TextStyle& style, docs::PdfAlign align = docs::PdfAlign::left,
                       int maxLines = 0, bool spans = false);
// Space above and below a block.
docs::PdfBlockPtr padded(docs::PdfBlockPtr block, double top, double bottom, double left = 0, double right = 0);
docs::PdfBlockPtr space(double height);

// Trimmed, upper case, "ß" as "SS".
QString caps(const QString& text);

docs::PdfBlockPtr eyebrow(const QString& text, const docs::VeylDocFontSet& fonts,
                          docs::PdfAlign align = docs::PdfAlign::left, QColor color = kMuted, double size = 6.5);
docs::PdfBlockPtr sectionHeading(const QString& title, const docs::VeylDocFontSet& fonts, double top = 20,
                                 double bottom = 8);
// Allowed to continue on the next page, like the long value of a wide field.
docs::PdfBlockPtr paragraph(const QString& text, const docs::VeylDocFontSet& fonts,
                            docs::PdfAlign align = docs::PdfAlign::left, double bottom = 4, double size = 9.5);
docs::PdfBlockPtr hairline(QColor color = kHairline, double width = 0.5);
docs::PdfBlockPtr accentBar(double height = 2.5, double width = 24);
docs::PdfBlockPtr keepTogether(std::vector<docs::PdfBlockPtr> pieces);
// The picture of PNG or JPEG bytes (at least 8 bytes); none otherwise.
std::shared_ptr<const QImage> image(const std::optional<QByteArray>& bytes);
docs::PdfBlockPtr notice(const QString& text, const docs::VeylDocFontSet& fonts);
docs::PdfBlockPtr pill(const QString& text, const docs::VeylDocFontSet& fonts, DocTone tone, double size);

docs::PdfBlockPtr field(const DocField& field, const docs::VeylDocFontSet& fonts);
docs::PdfBlockPtr wideValueText(const DocField& field, const docs::VeylDocFontSet& fonts);
// A wide field whose trimmed value has more than 600 characters or more
// than 8 line breaks.
bool isLong(const DocField& field);

// The rows of a facts panel: indices of the fields, columns clamped to 1..3,
// a wide field alone on its row.
std::vector<std::vector<int>> panelRows(const QList<DocField>& fields, int columns);
std::vector<docs::PdfBlockPtr> factsPanel(const QList<DocField>& fields, const docs::VeylDocFontSet& fonts,
                                          int columns, docs::PdfBlockPtr heading = nullptr);

// Column widths of a table: fixed widths, the rest shared by flex.
std::vector<double> columnWidths(const QList<DocColumn>& columns, double width);
std::vector<docs::PdfBlockPtr> table(const QList<DocColumn>& columns, const docs::VeylDocFontSet& fonts,
                                     docs::PdfBlockPtr heading, std::vector<std::vector<docs::PdfBlockPtr>> rows);
docs::PdfBlockPtr cell(const QString& text, const docs::VeylDocFontSet& fonts, bool alignRight = false,
                       bool muted = false, double size = 8.5, bool strong = false);

docs::PdfBlockPtr signatureBlock(const DocSigner& signer, const docs::VeylDocFontSet& fonts, bool centered = false,
                                 double imageHeight = 40);
docs::PdfBlockPtr footer(const docs::VeylDocFontSet& fonts, bool italic, const QString& text,
                         const QString& pageLabel);

} // namespace DocDesign

} // namespace veyl::compat
