#pragma once

// The building blocks the sections of the daily report share: faces, the
// table and cell style, time and money texts, and the detail sections of a
// shift. Only the daily report's own sources include this.

#include "daily_report_pdf_service.h"

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"

#include <QColor>

#include <vector>

namespace veyl::legacy::roster_admin::tagesbericht {

struct Schriften {
    docs::VeylDocFontRef normal;
    docs::VeylDocFontRef fett;
    docs::VeylDocFontRef kursiv;
};

// What every section builder reads.
struct Kontext {
    const TagesberichtEingaben& eingaben;
    Schriften schriften;
    bool fahrerAnsicht = false;
};

// A4 portrait less two margins of 32.
inline constexpr double kTextBreite = 595.28 - 2 * 32;

inline const QColor kTitelBlau{0x0D, 0x47, 0xA1};
inline const QColor kLinie{0xBD, 0xBD, 0xBD};
inline const QColor kKopfZeile{0xEE, 0xEE, 0xEE};
inline const QColor kGrau{0x61, 0x61, 0x61};

docs::PdfBlockPtr text(const QString& value, const QFont& font, QColor color = Qt::black,
                       docs::PdfAlign align = docs::PdfAlign::left);
docs::PdfBlockPtr abstand(double hoehe);
// Bold 9 in #0D47A1 and 4 points of space; keeps with what follows.
docs::PdfBlockPtr abschnittsTitel(const QString& titel, const Schriften& f);
// A text cell with 3 points of inner space and every side ruled.
docs::PdfTableCell zelle(const QString& value, double groesse, const Schriften& f, bool fett = false);
docs::PdfTableCell zelle(const QString& value, const QFont& font);
// Rows over the text width shared by the relative widths (all equal when
// empty); the first `kopf` rows are the head, filled with `kopfGrund`.
docs::PdfBlockPtr tabelle(std::vector<docs::PdfTableRow> zeilen, std::vector<double> anteile, int kopf,
                          QColor linie = kLinie, QColor kopfGrund = kKopfZeile);

// "HH:mm" in local time; "--:--" or the empty text when missing.
QString uhr(const std::optional<DateTime>& zeit);
QString uhrOderLeer(const std::optional<DateTime>& zeit);
// Whole hours and two-digit minutes of a span ("0:45"); "0:00" below one
// minute. A negative span prints with a leading minus.
QString dauerText(Duration dauer);
// End minus start, an end before its start on the next day at the same
// clock time; zero when a time is missing, never negative.
Duration spanne(const std::optional<DateTime>& von, const std::optional<DateTime>& bis);
// "12,50 EUR".
QString euro(double betrag);

// The detail sections of one shift and of the day.
docs::PdfBlockPtr schichtzeiten(const Kontext& k, int index);
docs::PdfBlockPtr zeitstrahlAbschnitt(const Kontext& k, int index);
docs::PdfBlockPtr lokAbschnitt(const Kontext& k, int index);
docs::PdfBlockPtr zugfahrtenAbschnitt(const Kontext& k, int index);
docs::PdfBlockPtr reisenAbschnitt(const Kontext& k, int index);
docs::PdfBlockPtr standzeitenAbschnitt(const Kontext& k, int index);
docs::PdfBlockPtr taetigkeitenAbschnitt(const Kontext& k, int index);
docs::PdfBlockPtr auslagenAbschnitt(const Kontext& k);
docs::PdfBlockPtr bemerkungenAbschnitt(const Kontext& k, int index);

} // namespace veyl::legacy::roster_admin::tagesbericht
