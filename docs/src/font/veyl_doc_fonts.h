#pragma once

#include <QFont>
#include <QString>

#include <memory>

namespace veyl::docs {

// One embedded document face, made once from its font file. Every document
// that uses it draws with the same registered face; the PDF writer embeds
// the glyphs it needs into each document.
struct VeylDocFont {
    QString asset;  // key below the assets folder
    QString family; // as the file names it
    QString styleName;
    int fontId = -1;
    int weight = QFont::Normal;
    bool italic = false;

    // The face at `points` (1/72 inch), unhinted, without merging in other faces
    // where a glyph exists in this one.
    QFont at(double points) const;
};

using VeylDocFontRef = std::shared_ptr<const VeylDocFont>;

// The base, bold and italic faces of multi-page sections: text without a
// face of its own uses the base face.
struct VeylDocTheme {
    VeylDocFontRef base;
    VeylDocFontRef bold;
    VeylDocFontRef italic;
};

// The six faces every PDF writer takes, never null.
struct VeylDocFontSet {
    VeylDocFontRef body;        // Roboto Regular: running text, labels, footers
    VeylDocFontRef bodyBold;    // Roboto Bold: bold text, table data rows
    VeylDocFontRef bodyItalic;  // Roboto Italic
    VeylDocFontRef displayBold; // Roboto Condensed Bold: titles, column heads
    // Fixed-width figures. Roboto Mono is not packaged for this platform;
    // DejaVu Sans Mono stands in (monospaced, so every digit has one width).
    VeylDocFontRef numeric;
    VeylDocFontRef numericBold;

    VeylDocTheme theme() const { return {body, bodyBold, bodyItalic}; }
};

// Loads the document faces once per run: the first request of a file reads
// it and registers the face; later requests get the very same face. A face
// whose file cannot be read or used is not kept, so the next request reads
// it again. Asset reads are synchronous (the files ship beside the program).
class VeylDocFonts {
public:
    VeylDocFonts() = delete;

    // All six faces; the first failure (a missing or unusable file) is
    // raised after every face was tried, and no partial set is returned.
    static VeylDocFontSet set();

    static VeylDocFontRef body();
    static VeylDocFontRef bodyBold();
    static VeylDocFontRef bodyItalic();
    static VeylDocFontRef displayBold();
    static VeylDocFontRef numeric();
    static VeylDocFontRef numericBold();
    // Any other face file below the assets folder ("fonts/…"), loaded and
    // kept the same way.
    static VeylDocFontRef face(const QString& asset) { return load(asset); }

    static constexpr const char* kBody = "fonts/Roboto-Regular.ttf";
    static constexpr const char* kBodyBold = "fonts/Roboto-Bold.ttf";
    static constexpr const char* kBodyItalic = "fonts/Roboto-Italic.ttf";
    static constexpr const char* kDisplayBold = "fonts/RobotoCondensed-Bold.ttf";
    static constexpr const char* kNumeric = "fonts/DejaVuSansMono.ttf";
    static constexpr const char* kNumericBold = "fonts/DejaVuSansMono-Bold.ttf";

private:
    static VeylDocFontRef load(const QString& asset);
};

} // namespace veyl::docs
