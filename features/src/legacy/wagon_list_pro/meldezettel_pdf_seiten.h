#pragma once

#include "page/pdf_layout.h"

#include <QList>
#include <QString>

namespace veyl::docs {
struct VeylDocTheme;
}

namespace veyl::legacy::wagon_list_pro {

struct BremszettelZahlen;
struct MeldezettelPdfData;

// The checklist "Meldezettel Zugvorbereitung" as one A4 page.
namespace MeldezettelSeite {

// One row of the table of additional works.
struct Zusatzarbeit {
    QString nummer; // the digits before "." at the start of the line, else empty
    QString text;
    bool operator==(const Zusatzarbeit&) const = default;
};

// The rows of the additional-works text: one per line that is not blank and
// not one of the two headings the page writes ("Auftrag an Tf…",
// "Weitere Arbeiten…"), filled up with empty rows to at least five.
QList<Zusatzarbeit> zusatzarbeiten(const QString& text);

// Date and time of an activity's "dd.MM.yyyy HH:mm"; a text without a blank
// gives neither.
struct Zeitpunkt {
    QString datum;
    QString uhrzeit;
    bool operator==(const Zeitpunkt&) const = default;
};
Zeitpunkt zeitpunkt(const QString& text);

// A4 portrait, margins 15 / 15 / 15 / 5 pt (top, left, right, bottom).
docs::PdfFixedPage seite(const MeldezettelPdfData& daten, const docs::VeylDocTheme& theme);

} // namespace MeldezettelSeite

// The brake sheet "Bremszettel" as one A4 page.
namespace BremszettelSeite {

// Nearest whole number, halves away from zero ("513" for 512.5).
QString gerundet(double wert);
// The largest whole number not above the value plus 0.000001.
QString abgerundet(double wert);
// Fixed point with a point as separator ("345.6", "19.50").
QString festkomma(double wert, int stellen);
// Braked axles a wagon train needs: 90 % of its axles rounded up to a whole
// axle, so that the figure always passes the braked-axle rule (7 → 7, 40 → 36).
int erforderlicheGebremsteAchsen(int achsen);

// A4 portrait, margins 40 / 15 / 15 / 40 pt (top, left, right, bottom).
docs::PdfFixedPage seite(const MeldezettelPdfData& daten, const BremszettelZahlen& zahlen,
                         const docs::VeylDocTheme& theme);

} // namespace BremszettelSeite

} // namespace veyl::legacy::wagon_list_pro
