#pragma once

#include "font/veyl_doc_fonts.h"

namespace veyl::compat {

// The faces the older features' PDF documents embed: a thin name over the
// document fonts (docs), which read each file once per run, hand every
// caller the same face and read a file again after a failed load. Reads are
// synchronous (the files ship beside the program); a missing or unusable
// file raises StateError.
namespace PdfFonts {

inline constexpr const char* kRegular = "fonts/Roboto-Regular.ttf";
inline constexpr const char* kBold = "fonts/Roboto-Bold.ttf";
inline constexpr const char* kItalic = "fonts/Roboto-Italic.ttf";
inline constexpr const char* kCondensedRegular = "fonts/RobotoCondensed-Regular.ttf";
inline constexpr const char* kCondensedBold = "fonts/RobotoCondensed-Bold.ttf";

docs::VeylDocFontRef regular();
docs::VeylDocFontRef bold();
docs::VeylDocFontRef italic();
docs::VeylDocFontRef condensedRegular();
docs::VeylDocFontRef condensedBold();
// Base regular, bold bold, italic italic.
docs::VeylDocTheme theme();

} // namespace PdfFonts

} // namespace veyl::compat
