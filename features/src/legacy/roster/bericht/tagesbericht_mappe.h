#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDate;

namespace veyl {
class DateTime;
}

namespace veyl::docs {
class XlsxWorkbook;
class XlsxSheet;
} // namespace veyl::docs

// The writing kit of the roster workbooks (daily and weekly report): named
// styles per distinct look, a cell writer over a grid of fixed column widths,
// a row builder that lays a row out by column spans, spreadsheet values of
// dates and clock times, the duration formula, section headings, table heads,
// the page set-up and the saving. Rows and columns count from 1.
namespace veyl::legacy::roster::bericht {

// Border kinds, all thin lines in the style's border colour.
enum class Rahmen { keiner, alle, unten, oben, obenUnten, links };
enum class HAusrichtung { links, mitte, rechts };
enum class VAusrichtung { oben, mitte, unten };

// Number formats of the reports.
namespace zahlenformat {
inline constexpr char16_t dauer[] = u"[h]:mm";
inline constexpr char16_t uhrzeit[] = u"hh:mm";
inline constexpr char16_t datumUhrzeit[] = u"dd.mm. hh:mm";
inline constexpr char16_t datum[] = u"dd.mm.yyyy";
inline constexpr char16_t wochentagDatum[] = u"ddd dd.mm.";
inline constexpr char16_t ganzeZahl[] = u"0";
inline constexpr char16_t dezimalStunden[] = u"0.00 \"h\"";
inline constexpr char16_t euro[] = u"#,##0.00 \"€\"";
} // namespace zahlenformat

// The eleven attributes of a cell look; every look uses the font Arial.
struct StilAttribute {
    double groesse = 9;
    bool fett = false;
    bool kursiv = false;
    QString farbe = QStringLiteral("#000000");
    QString fuellung{}; // empty: no fill
    HAusrichtung h = HAusrichtung::links;
    VAusrichtung v = VAusrichtung::mitte;
    QString format{}; // empty: none
    Rahmen rahmen = Rahmen::keiner;
    QString rahmenFarbe = QStringLiteral("#BDBDBD");
    bool umbruch = false;

    // The attributes joined with "|".
    QString schluessel() const;
};

// A named style of the workbook with the look it was made from.
struct Stil {
    QString name;
    StilAttribute attribute;
};

// The attributes of the plain table cell `zelle`.
struct ZellenArt {
    QString farbe = QStringLiteral("#000000");
    bool fett = false;
    QString fuellung{};
    HAusrichtung h = HAusrichtung::links;
    bool kursiv = false;
};

// One named style per distinct look of a workbook, "Bericht 1", "Bericht 2", …
// in the order of first use. References stay valid while the set lives.
class Stile {
public:
    explicit Stile(docs::XlsxWorkbook& mappe);

    const Stil& s(const StilAttribute& attribute);
    std::size_t anzahl() const { return m_cache.size(); }

    const Stil& titel();
    const Stil& unterTitel();
    const Stil& band();
    const Stil& blaueLinie();
    const Stil& abschnitt();
    const Stil& hinweis();
    const Stil& beschriftung();
    const Stil& wert();
    const Stil& kopfBeschriftung();
    const Stil& kopfDatum();
    const Stil& firma();
    const Stil& erstellt();
    const Stil& unterschrift();
    const Stil& bemerkung();
    const Stil& zelle(const ZellenArt& art = {});
    const Stil& zeit(const QString& fuellung = {}, bool mitDatum = false);
    const Stil& datum(const QString& fuellung = {});
    const Stil& summeText();
    const Stil& summeEuro();
    const Stil& summeDauer();
    const Stil& summeKm();
    const Stil& statDauer(const QString& farbe = QStringLiteral("#000000"));
    const Stil& statStunden();
    const Stil& statEuro();
    const Stil& statZeit();
    const Stil& statDatumZeit();
    const Stil& statText();
    const Stil& statZahl();
    const Stil& tagBalken();
    const Stil& tagDatum();

private:
    docs::XlsxWorkbook& m_mappe;
    std::map<QString, Stil> m_cache;
};

// The cell writer of one sheet.
class Schreiber {
public:
    Schreiber(docs::XlsxSheet& blatt, Stile& stile, std::vector<double> spaltenBreiten);

    docs::XlsxSheet& blatt() { return m_blatt; }
    Stile& stile() { return m_stile; }
    int spalten() const { return int(m_breiten.size()); }

    // Column i + 1 gets the i-th width.
    void spaltenSetzen();
    // Styles the rectangle and merges it when it is larger than one cell;
    // returns the top-left cell ("C10").
    QString bereich(int zeile1, int spalte1, int zeile2, int spalte2, const Stil& stil);
    QString feld(int zeile, int spalte1, int spalte2, const Stil& stil);
    // An empty text leaves a styled empty cell.
    void text(int zeile, int spalte1, int spalte2, const QString& text, const Stil& stil);
    void zahl(int zeile, int spalte1, int spalte2, std::optional<double> wert, const Stil& stil);
    // The formula with its stored result: the number, or an empty text.
    void formel(int zeile, int spalte1, int spalte2, const QString& formel, std::optional<double> ergebnis,
                const Stil& stil);
    void hoehe(int zeile, double punkte);
    // The heights of rows 1 to n, 15 for a row never set.
    double hoeheVon(int n) const;
    // Lines the text needs in those columns with that style.
    int zeilenBedarf(const QString& text, int spalte1, int spalte2, const Stil& stil) const;

private:
    docs::XlsxSheet& m_blatt;
    Stile& m_stile;
    std::vector<double> m_breiten;
    std::map<int, double> m_hoehen;
};

// Lays out one row from left to right by column spans.
class Zeile {
public:
    Zeile(Schreiber& schreiber, int zeile);

    int zeile() const { return m_zeile; }
    int naechsteSpalte() const { return m_spalte; }
    int zeilen() const { return m_zeilen; }

    void text(int n, const QString& text, const Stil& stil);
    void zahl(int n, std::optional<double> wert, const Stil& stil);
    void formel(int n, const QString& formel, std::optional<double> ergebnis, const Stil& stil);
    // The clock value, in `stil` or in `zeit` without fill.
    void zeit(int n, const std::optional<DateTime>& zeit, const Stil* stil = nullptr);
    // A clock or date-time value in style `zeit` with that fill.
    void zeitWert(int n, std::optional<double> wert, const QString& fuellung = {}, bool mitDatum = false);
    // The date number in one column, in `stil` or in `datum` with the fill.
    void datum(const QDate& datum, const QString& fuellung = {}, const Stil* stil = nullptr);
    // n separate, unmerged empty cells.
    void leer(int n, const Stil& stil);
    // lines × 11.5 + 4 when a text needs more than one line, else the base.
    void fertig(double grundhoehe = 15);

private:
    std::pair<int, int> spanne(int n);

    Schreiber& m_schreiber;
    int m_zeile;
    int m_spalte = 1;
    int m_zeilen = 1;
};

// The building blocks of the report generator.
namespace mappe {
// Row `zeile` gets the gap height, the next the title in `abschnitt` over all
// columns (height 16); returns the row after the title.
int abschnitt(Schreiber& schreiber, int zeile, const QString& titel, double abstand = 7);
// One row of head cells (8 pt bold, fill #EEEEEE, centred, all borders,
// wrapped); returns the next row.
int tabellenKopf(Schreiber& schreiber, int zeile, const std::vector<std::pair<QString, int>>& koepfe);
// A4 in the orientation, narrow margins, centred, print area A1 to the last
// column and row, one page wide and at most 50 tall.
void druckEinrichten(docs::XlsxSheet& blatt, int spalten, int letzteZeile, bool quer);
// Saves the workbook as XLSX bytes; the workbook is released either way.
QByteArray bytes(std::unique_ptr<docs::XlsxWorkbook> mappe);
// Whole days from 30 December 1899 to the calendar date (1 March 2024: 45352).
double datumWert(const DateTime& zeit);
double datumWert(const QDate& datum);
// (hour × 60 + minute) ÷ 1440; seconds are ignored.
double uhrzeitWert(const DateTime& zeit);
// =IF(COUNT(a,b)<2,"",D) or, with a pause cell, MAX(0,D-p); an end before
// the start counts into the next day.
QString dauerFormel(const QString& start, const QString& ende, const QString& pause = {});
// 1 → "A", 27 → "AA".
QString spaltenName(int n);
} // namespace mappe

} // namespace veyl::legacy::roster::bericht
