#pragma once

#include "meldezettel_pdf_data.h"

#include "page/pdf_layout.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace veyl::docs {
struct VeylDocFont;
}

namespace veyl::legacy::wagon_list_pro {

// Which forms a file holds.
struct MeldezettelPdfUmfang {
    bool includeMeldezettel = true;
    bool includeBremszettel = true;
};

// Prints the train preparation forms of a print record: the checklist and
// the brake sheet, each one A4 page in OpenSans. Keeps nothing between
// calls; make one per use.
class MeldezettelPdfService {
public:
    // The folder `generate` writes into; the default is the user's documents
    // folder.
    using Ordner = std::function<QString()>;

    MeldezettelPdfService();
    explicit MeldezettelPdfService(Ordner ordner);

    static constexpr const char* kRegular = "fonts/OpenSans-Regular.ttf";
    static constexpr const char* kBold = "fonts/OpenSans-Bold.ttf";

    // Writes the chosen forms into one PDF file (through a temporary file
    // renamed when complete, so an earlier file of the name stays whole until
    // then) and returns its path; none when neither form was chosen or
    // anything failed (logged "Fehler beim Speichern des Meldezettel PDFs: …").
    std::optional<QString> generate(const MeldezettelPdfData& daten, MeldezettelPdfUmfang umfang = {}) const;

    // The finished pages (checklist first, then the brake sheet), each with
    // its own format and fonts, so another document can append them. A font
    // that cannot be read raises StateError.
    std::vector<docs::PdfFixedPage> buildPages(const MeldezettelPdfData& daten, bool includeBremszettel,
                                               bool includeMeldezettel = true) const;

    // "Meldezettel_61_07-03-2025.pdf" ("Bremszettel_…" without the
    // checklist): separators, reserved characters and control characters of
    // the train number and date become "_", so the name stays one file name
    // in the folder.
    static QString dateiname(const MeldezettelPdfData& daten, bool includeMeldezettel);

    // The face of a font file below the assets folder.
    static std::shared_ptr<const docs::VeylDocFont> loadFont(const QString& asset);

private:
    Ordner m_ordner;
};

} // namespace veyl::legacy::wagon_list_pro
