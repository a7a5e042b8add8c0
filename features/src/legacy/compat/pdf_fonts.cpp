#include "pdf_fonts.h"

namespace veyl::compat::PdfFonts {

using docs::VeylDocFonts;

docs::VeylDocFontRef regular() { return VeylDocFonts::face(QString::fromLatin1(kRegular)); }
docs::VeylDocFontRef bold() { return VeylDocFonts::face(QString::fromLatin1(kBold)); }
docs::VeylDocFontRef italic() { return VeylDocFonts::face(QString::fromLatin1(kItalic)); }
docs::VeylDocFontRef condensedRegular() { return VeylDocFonts::face(QString::fromLatin1(kCondensedRegular)); }
docs::VeylDocFontRef condensedBold() { return VeylDocFonts::face(QString::fromLatin1(kCondensedBold)); }

docs::VeylDocTheme theme()
{
    docs::VeylDocFontRef base = regular();
    docs::VeylDocFontRef strong = bold();
    docs::VeylDocFontRef slanted = italic();
    return {std::move(base), std::move(strong), std::move(slanted)};
}

} // namespace veyl::compat::PdfFonts
