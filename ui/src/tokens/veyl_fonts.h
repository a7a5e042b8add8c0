#pragma once

#include "tokens/veyl_typography.h"

#include <QString>

namespace veyl {

// Loads the design system's fonts and the icon font once per process and
// answers the family names Qt knows them by.
//
// The files ship beside the program in assets/fonts (Roboto, Roboto Condensed,
// DejaVu Sans Mono for figures) and assets/icons (the Material icon font). When
// a file is missing there, the same file from Debian's font packages is used;
// when that is missing too, Qt's default family stands in and a warning says so.
struct VeylFonts {
    // Registers the fonts; safe to call more than once. assetsDir overrides the
    // search for the assets folder (empty: search beside the program).
    static void ensureLoaded(const QString& assetsDir = {});
    static QString family(VeylFontFamily family);
    static QString iconFamily();
    // The folder the fonts were looked up in (empty when none was found).
    static QString assetsDir();
};

} // namespace veyl
