#pragma once

#include "legacy/roster/bericht/zeitstrahl.h"

#include "page/pdf_layout.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace veyl::legacy::roster_admin {

using roster::bericht::Farbschluessel;
using roster::bericht::Zeitstrahl;
using roster::bericht::ZeitstrahlSegment;

// The timeline of a shift drawn as a block of PDF content: a row of hour
// labels, one row per occupied lane with its bars, and the colour legend
// under the tracks. All measures are points.
namespace ZeitstrahlPdf {

inline constexpr double kSpurBeschriftung = 74; // the lane label column
inline constexpr double kLabelBreite = 30;
inline constexpr double kSpurHoehe = 13;
inline constexpr double kBalkenSchrift = 5.5;

// One hour label: the mark's index in `stundenMarken`, its offset from the
// block's left edge, its text and how it is set.
struct StundenLabel {
    int marke = 0;
    double x = 0;
    QString text;
    bool fett = false;    // a midnight mark with its date
    bool rechts = false;  // right-aligned at the block's right edge
};

// Which hour marks get a label on a block of the given width.
struct StundenBeschriftung {
    double proStunde = 0;     // points per hour on the track
    int grobSchritt = 0;      // hours
    bool kompakt = false;     // labels "HH" instead of "HH:mm"
    double mindestAbstand = 0;
    int schritt = 0;          // hours between regular labels
    std::vector<StundenLabel> labels; // midnight marks first, then the regular ones
};

StundenBeschriftung stundenBeschriftung(const Zeitstrahl& zeitstrahl, double breite);

// X of a time on a track `spur` wide, limited to the track.
double xAuf(const Zeitstrahl& zeitstrahl, const DateTime& zeit, double spur);

// The text a bar of that width shows: segment text with times, the text
// alone, the times alone, by the estimated width; none when none fits.
std::optional<QString> balkenText(const ZeitstrahlSegment& segment, double balkenBreite);
// The estimated width of a bar text: characters × 5.5 × 0.56 + 3.
double geschaetzteBreite(const QString& text);
// Black text on keys whose luminance (0.299 R + 0.587 G + 0.114 B) is at
// least 150, else white.
double helligkeit(Farbschluessel key);
QColor textFarbeAuf(Farbschluessel key);

} // namespace ZeitstrahlPdf

// The PDF colour of a key (alpha included) and of its light tint.
QColor pdfFarbe(Farbschluessel key);
std::optional<QColor> pdfFarbeHell(Farbschluessel key);

// The keys in the given order with their swatches, wrapped into lines.
docs::PdfBlockPtr farbLegendePdf(const std::vector<Farbschluessel>& keys, double schrift = 6.5);

// The timeline over the available width; an empty block of no size for a
// timeline without segments.
docs::PdfBlockPtr zeitstrahlPdf(const Zeitstrahl& zeitstrahl, double breite);

} // namespace veyl::legacy::roster_admin
