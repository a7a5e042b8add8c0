// The writing kit of the roster workbooks: spreadsheet values, column
// letters, the duration formula, named styles per look, the cell writer and
// row builder, the section heading, the table head and the page set-up;
// written workbooks are read back from the saved package, and the duration
// formulas are recalculated in LibreOffice where it is installed.
#include "legacy/roster/bericht/tagesbericht_mappe.h"

#include "mappe_office.h"

#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "../../../../../docs/tests/sheet/excel/xlsx_read_back.h"

#include "time/date_time.h"

#include <QDate>

#include <gtest/gtest.h>

namespace veyl::legacy::roster::bericht {
namespace mappe_test {

using docs::XlsxWorkbook;
using docs::testing::ReadCell;
using docs::testing::readBack;

QString q(const char* text) { return QString::fromUtf8(text); }

// A workbook with one sheet of twelve columns of 7.6, as the daily report.
struct Mappe {
    std::unique_ptr<XlsxWorkbook> buch = std::make_unique<XlsxWorkbook>();
    docs::XlsxSheet& blatt = buch->addSheet(q("Tagesbericht"));
    Stile stile{*buch};
    Schreiber schreiber{blatt, stile, std::vector<double>(12, 7.6)};

    docs::testing::ReadWorkbook gelesen() { return readBack(docs::XlsxWriter::toBytes(*buch)); }
};

TEST(TagesberichtMappeWerte, dates_clock_values_and_column_letters)
{
    EXPECT_DOUBLE_EQ(mappe::datumWert(QDate(2024, 3, 1)), 45352);
    EXPECT_DOUBLE_EQ(mappe::datumWert(DateTime::local(2024, 3, 1, 23, 59)), 45352) << "time of day plays no part";
    EXPECT_DOUBLE_EQ(mappe::datumWert(DateTime::utc(2024, 3, 1, 0, 30)), 45352) << "the time's own calendar date";
    EXPECT_DOUBLE_EQ(mappe::datumWert(QDate(1899, 12, 31)), 1);
    EXPECT_DOUBLE_EQ(mappe::uhrzeitWert(DateTime::local(2024, 3, 1, 22, 0, 59)), 1320.0 / 1440) << "seconds ignored";
    EXPECT_DOUBLE_EQ(mappe::uhrzeitWert(DateTime::local(2024, 3, 1, 6, 30)), 390.0 / 1440);

    const struct { int n; const char* letters; } spalten[] = {
        {1, "A"}, {12, "L"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {0, ""}};
    for (const auto& fall : spalten)
        EXPECT_EQ(mappe::spaltenName(fall.n), q(fall.letters)) << fall.n;
}

TEST(TagesberichtMappeWerte, duration_formula_with_and_without_pause)
{
    EXPECT_EQ(mappe::dauerFormel(q("C5"), q("G5")), q("=IF(COUNT(C5,G5)<2,\"\",IF(G5<C5,G5+1-C5,G5-C5))"));
    EXPECT_EQ(mappe::dauerFormel(q("C5"), q("G5"), q("K5")),
              q("=IF(COUNT(C5,G5)<2,\"\",MAX(0,IF(G5<C5,G5+1-C5,G5-C5)-K5))"));
}

TEST(TagesberichtMappeStile, one_named_style_per_distinct_look)
{
    Mappe m;
    const Stil& erste = m.stile.zelle();
    EXPECT_EQ(erste.name, q("Bericht 1"));
    EXPECT_EQ(m.stile.zelle().name, q("Bericht 1")) << "the same attributes give the same style";
    StilAttribute a = erste.attribute;
    EXPECT_EQ(m.stile.s(a).name, q("Bericht 1"));
    a.rahmenFarbe = q("#000000");
    EXPECT_EQ(m.stile.s(a).name, q("Bericht 2")) << "a differing border colour is a new style";
    EXPECT_EQ(m.stile.statDauer().name, q("Bericht 3"));
    EXPECT_EQ(m.stile.statDauer(q("#0D47A1")).name, q("Bericht 4"));
    EXPECT_EQ(m.stile.anzahl(), 4u);
    for (int i = 0; i < 50; ++i)
        m.schreiber.text(i + 1, 1, 1, q("x"), m.stile.zelle());
    EXPECT_EQ(m.stile.anzahl(), 4u) << "many rows add no styles for repeated looks";

    Mappe neu;
    EXPECT_EQ(neu.stile.statDauer().name, q("Bericht 1")) << "names restart in every workbook";
}

TEST(TagesberichtMappeStile, the_named_styles_carry_their_looks_into_the_package)
{
    Mappe m;
    struct Fall {
        const Stil& stil;
        double groesse;
        bool fett;
        bool kursiv;
        const char* farbe;
        const char* fuellung;
        const char* h;
        const char* v;
        const char* format;
        const char* unten;      // bottom edge colour, empty: none
        const char* oben;       // top edge colour
        bool links;
        bool umbruch;
    };
    const Fall faelle[] = {
        {m.stile.titel(), 16, true, false, "#0D47A1", "", "center", "center", "", "", "", false, false},
        {m.stile.band(), 11, true, false, "#0D47A1", "#E8EEF7", "left", "center", "", "#0D47A1", "#0D47A1", false, false},
        {m.stile.blaueLinie(), 9, false, false, "#000000", "", "left", "center", "", "#0D47A1", "", false, false},
        {m.stile.abschnitt(), 10, true, false, "#0D47A1", "", "left", "", "", "", "", false, false},
        {m.stile.hinweis(), 9, false, true, "#616161", "", "left", "center", "", "", "", false, false},
        {m.stile.kopfDatum(), 11, true, false, "#000000", "", "right", "center", "dd.mm.yyyy", "", "", false, false},
        {m.stile.unterschrift(), 8, true, false, "#000000", "", "center", "center", "", "", "#000000", false, false},
        {m.stile.bemerkung(), 9, false, true, "#000000", "", "left", "top", "", "#BDBDBD", "#BDBDBD", true, true},
        {m.stile.zeit(q("#FFE0B2"), true), 9, false, false, "#000000", "#FFE0B2", "center", "center", "dd.mm. hh:mm",
         "#BDBDBD", "#BDBDBD", true, false},
        {m.stile.datum(), 9, false, false, "#000000", "", "left", "center", "ddd dd.mm.", "#BDBDBD", "#BDBDBD", true, false},
        {m.stile.summeDauer(), 9, true, false, "#000000", "", "center", "center", "[h]:mm", "#BDBDBD", "#BDBDBD", true, false},
        {m.stile.summeEuro(), 9, true, false, "#000000", "", "right", "center", "#,##0.00 \"€\"", "#BDBDBD", "#BDBDBD", true, false},
        {m.stile.statStunden(), 10, true, false, "#000000", "", "center", "center", "0.00 \"h\"", "#BDBDBD", "#BDBDBD", true, false},
        {m.stile.statZahl(), 10, true, false, "#000000", "", "center", "center", "0", "#BDBDBD", "#BDBDBD", true, false},
        {m.stile.tagDatum(), 9, true, false, "#0D47A1", "#E8EEF7", "left", "center", "ddd dd.mm.", "#BDBDBD", "#BDBDBD", true, false},
    };
    // The writer saves black as the automatic colour, which every program
    // shows black.
    const auto farbe = [](const char* hex) { return QString(q(hex)) == q("#000000") ? QString() : q(hex); };
    int zeile = 1;
    for (const Fall& fall : faelle)
        m.schreiber.text(zeile++, 1, 1, q("x"), fall.stil);
    const auto gelesen = m.gelesen();
    zeile = 1;
    for (const Fall& fall : faelle) {
        const QString zelle = q("A") + QString::number(zeile++);
        const auto& look = gelesen.formatOf(q("Tagesbericht"), zelle);
        SCOPED_TRACE(fall.stil.name.toStdString() + " in " + zelle.toStdString());
        EXPECT_EQ(look.styleName, fall.stil.name);
        EXPECT_EQ(look.fontName, q("Arial"));
        EXPECT_DOUBLE_EQ(look.fontSize, fall.groesse);
        EXPECT_EQ(look.bold, fall.fett);
        EXPECT_EQ(look.italic, fall.kursiv);
        EXPECT_EQ(look.fontColor, farbe(fall.farbe));
        EXPECT_EQ(look.fill, q(fall.fuellung));
        EXPECT_EQ(look.horizontal, q(fall.h));
        EXPECT_EQ(look.vertical, q(fall.v));
        EXPECT_EQ(look.numberFormat, q(fall.format));
        EXPECT_EQ(look.bottom.color, farbe(fall.unten));
        EXPECT_EQ(look.top.color, farbe(fall.oben));
        EXPECT_EQ(look.bottom.line.isEmpty(), QString(q(fall.unten)).isEmpty());
        EXPECT_EQ(look.top.line.isEmpty(), QString(q(fall.oben)).isEmpty());
        EXPECT_EQ(look.left.line == q("thin"), fall.links);
        EXPECT_EQ(look.right.line == q("thin"), fall.links);
        EXPECT_EQ(look.wrap, fall.umbruch);
    }
    EXPECT_EQ(gelesen.styleNames.size(), qsizetype(std::size(faelle)));
}

TEST(TagesberichtMappeSchreiber, cells_merges_values_and_stored_results)
{
    Mappe m;
    m.schreiber.spaltenSetzen();
    m.schreiber.text(1, 1, 4, QString(), m.stile.zelle());
    m.schreiber.text(2, 5, 5, q("Einzeln"), m.stile.zelle());
    m.schreiber.zahl(3, 1, 2, std::nullopt, m.stile.statZahl());
    m.schreiber.zahl(4, 1, 2, 12.5, m.stile.statZahl());
    m.schreiber.formel(5, 1, 2, q("=A4*2"), std::nullopt, m.stile.statZahl());
    m.schreiber.formel(6, 1, 2, q("=A4*2"), 25.0, m.stile.statZahl());
    EXPECT_EQ(m.schreiber.bereich(7, 3, 8, 5, m.stile.band()), q("C7"));
    EXPECT_EQ(m.schreiber.spalten(), 12);

    const auto gelesen = m.gelesen();
    const auto& blatt = gelesen.sheet(q("Tagesbericht"));
    for (int spalte = 1; spalte <= 12; ++spalte)
        EXPECT_NEAR(blatt.widths.at(spalte), 7.6, 0.05) << spalte << " (saved to whole pixels)";
    EXPECT_EQ(blatt.merges, (QStringList{q("A1:D1"), q("A3:B3"), q("A4:B4"), q("A5:B5"), q("A6:B6"), q("C7:E8")}));
    const ReadCell* leer = blatt.cell(q("A1"));
    ASSERT_TRUE(leer);
    EXPECT_EQ(leer->kind, ReadCell::Kind::blank) << "an empty text leaves a styled empty cell";
    EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q("D1")).styleName, m.stile.zelle().name);
    EXPECT_EQ(blatt.cell(q("E2"))->text, q("Einzeln"));
    EXPECT_EQ(blatt.cell(q("A3"))->kind, ReadCell::Kind::blank) << "no number leaves the cell empty";
    EXPECT_DOUBLE_EQ(blatt.cell(q("A4"))->number, 12.5);
    const ReadCell* ohne = blatt.cell(q("A5"));
    EXPECT_EQ(ohne->formula, q("A4*2"));
    EXPECT_EQ(ohne->cachedText, QString()) << "a formula without a number stores an empty text result";
    EXPECT_FALSE(ohne->cachedNumber);
    EXPECT_EQ(blatt.cell(q("A6"))->cachedNumber, 25.0);
    EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q("E8")).styleName, m.stile.band().name);
}

TEST(TagesberichtMappeSchreiber, lines_needed_and_row_heights)
{
    Mappe m;
    const Stil& umbruch = m.stile.zelle();
    const QString sechzig(60, u'x');
    EXPECT_EQ(m.schreiber.zeilenBedarf(sechzig, 1, 2, umbruch), 4) << "60 characters at 18 a line";
    EXPECT_EQ(m.schreiber.zeilenBedarf(sechzig, 1, 2, m.stile.statText()), 1) << "a style that does not wrap";
    EXPECT_EQ(m.schreiber.zeilenBedarf(QString(), 1, 2, umbruch), 1);
    EXPECT_EQ(m.schreiber.zeilenBedarf(q("a\n\nb"), 1, 2, umbruch), 3) << "every part at least one line";
    EXPECT_EQ(m.schreiber.zeilenBedarf(QString(17, u'x'), 1, 2, m.stile.zelle({.fett = true})), 2)
        << "bold: 18 × 0.9 = 16 characters a line";
    EXPECT_EQ(m.schreiber.zeilenBedarf(QString(5, u'x'), 1, 1, m.stile.s({.groesse = 40, .umbruch = true})), 2)
        << "at least 4 characters a line";

    Zeile zeile(m.schreiber, 2);
    zeile.text(2, sechzig, umbruch);
    zeile.text(3, q("kurz"), umbruch);
    EXPECT_EQ(zeile.naechsteSpalte(), 6);
    EXPECT_EQ(zeile.zeilen(), 4);
    zeile.fertig();
    Zeile kurz(m.schreiber, 3);
    kurz.text(12, q("kurz"), umbruch);
    kurz.fertig(17);
    m.schreiber.hoehe(1, 24);

    EXPECT_DOUBLE_EQ(m.schreiber.hoeheVon(1), 24);
    Mappe n;
    n.schreiber.hoehe(1, 24);
    EXPECT_DOUBLE_EQ(n.schreiber.hoeheVon(3), 54) << "rows never set count 15";

    const auto gelesen = m.gelesen();
    const auto& blatt = gelesen.sheet(q("Tagesbericht"));
    EXPECT_DOUBLE_EQ(blatt.heights.at(2), 50);
    EXPECT_DOUBLE_EQ(blatt.heights.at(3), 17);
    EXPECT_TRUE(blatt.merges.contains(q("A2:B2")));
    EXPECT_TRUE(blatt.merges.contains(q("C2:E2")));
}

TEST(TagesberichtMappeSchreiber, row_builder_times_dates_and_separate_empty_cells)
{
    Mappe m;
    Zeile zeile(m.schreiber, 1);
    zeile.zeit(2, DateTime::local(2024, 3, 1, 22, 0));
    zeile.zeit(1, std::nullopt, &m.stile.statZeit());
    zeile.zeitWert(2, 45352.25, q("#FFE0B2"), true);
    zeile.datum(QDate(2024, 3, 1), q("#E8EEF7"));
    zeile.leer(3, m.stile.statText());
    zeile.fertig();

    const auto gelesen = m.gelesen();
    const auto& blatt = gelesen.sheet(q("Tagesbericht"));
    EXPECT_DOUBLE_EQ(blatt.cell(q("A1"))->number, 1320.0 / 1440);
    EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q("A1")).numberFormat, q("hh:mm"));
    EXPECT_EQ(blatt.cell(q("C1"))->kind, ReadCell::Kind::blank);
    EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q("C1")).styleName, m.stile.statZeit().name);
    EXPECT_DOUBLE_EQ(blatt.cell(q("D1"))->number, 45352.25);
    EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q("D1")).numberFormat, q("dd.mm. hh:mm"));
    EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q("D1")).fill, q("#FFE0B2"));
    EXPECT_DOUBLE_EQ(blatt.cell(q("F1"))->number, 45352);
    EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q("F1")).numberFormat, q("ddd dd.mm."));
    for (const char* zelle : {"G1", "H1", "I1"})
        EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q(zelle)).styleName, m.stile.statText().name) << zelle;
    EXPECT_EQ(blatt.merges, (QStringList{q("A1:B1"), q("D1:E1")})) << "empty cells are not merged";
    EXPECT_FALSE(blatt.heights.count(1) && blatt.heights.at(1) != 15) << "the default height";
}

TEST(TagesberichtMappeBausteine, section_heading_and_table_head)
{
    Mappe m;
    EXPECT_EQ(mappe::abschnitt(m.schreiber, 4, q("PAUSEN")), 6);
    EXPECT_EQ(mappe::abschnitt(m.schreiber, 6, q("TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE"), 12), 8);
    EXPECT_EQ(mappe::tabellenKopf(m.schreiber, 8, {{q("Beginn"), 2}, {q("Ende"), 2}, {q("Ort"), 8}}), 9);

    const auto gelesen = m.gelesen();
    const auto& blatt = gelesen.sheet(q("Tagesbericht"));
    EXPECT_DOUBLE_EQ(blatt.heights.at(4), 7);
    EXPECT_DOUBLE_EQ(blatt.heights.at(5), 16);
    EXPECT_DOUBLE_EQ(blatt.heights.at(6), 12);
    EXPECT_FALSE(blatt.heights.count(8) && blatt.heights.at(8) != 15) << "the default height";
    EXPECT_EQ(blatt.cell(q("A5"))->text, q("PAUSEN"));
    EXPECT_EQ(blatt.cell(q("A7"))->text, q("TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE"));
    EXPECT_EQ(gelesen.formatOf(q("Tagesbericht"), q("A5")).styleName, m.stile.abschnitt().name);
    EXPECT_TRUE(blatt.merges.contains(q("A5:L5")));
    EXPECT_TRUE(blatt.merges.contains(q("E8:L8")));
    EXPECT_EQ(blatt.cell(q("C8"))->text, q("Ende"));
    const auto& kopf = gelesen.formatOf(q("Tagesbericht"), q("C8"));
    EXPECT_DOUBLE_EQ(kopf.fontSize, 8);
    EXPECT_TRUE(kopf.bold);
    EXPECT_EQ(kopf.fill, q("#EEEEEE"));
    EXPECT_EQ(kopf.horizontal, q("center"));
    EXPECT_TRUE(kopf.wrap);
}

TEST(TagesberichtMappeBausteine, page_setup_and_print_area)
{
    const struct { int letzteZeile; bool quer; const char* bereich; const char* ausrichtung; } faelle[] = {
        {80, false, "Tagesbericht!$A$1:$L$80", "portrait"},
        {0, true, "Tagesbericht!$A$1:$L$1", "landscape"},
    };
    for (const auto& fall : faelle) {
        Mappe m;
        m.schreiber.text(1, 1, 1, q("x"), m.stile.zelle());
        mappe::druckEinrichten(m.blatt, 12, fall.letzteZeile, fall.quer);
        const auto gelesen = m.gelesen();
        EXPECT_EQ(gelesen.definedNames.at(q("_xlnm.Print_Area@Tagesbericht")), q(fall.bereich));
        const auto& blatt = gelesen.sheet(q("Tagesbericht"));
        for (const char* teil : {"paperSize=9", "fitToPage=1", "fitToHeight=50", "horizontalCentered=1"})
            EXPECT_TRUE(blatt.pageSetup.contains(q(teil))) << teil << " in " << blatt.pageSetup.toStdString();
        EXPECT_TRUE(blatt.pageSetup.contains(q("orientation=") + q(fall.ausrichtung))) << blatt.pageSetup.toStdString();
        for (const char* teil : {"left=0.4", "right=0.4", "top=0.5", "bottom=0.5", "header=0.3", "footer=0.3"})
            EXPECT_TRUE(blatt.pageMargins.contains(q(teil))) << teil << " in " << blatt.pageMargins.toStdString();
    }
}

TEST(TagesberichtMappeBausteine, bytes_release_the_workbook_and_pass_failures_on)
{
    auto buch = std::make_unique<XlsxWorkbook>();
    buch->addSheet(q("Tagesbericht")).writeText(q("A1"), q("x"));
    const QByteArray bytes = mappe::bytes(std::move(buch));
    EXPECT_TRUE(bytes.startsWith("PK"));
    EXPECT_FALSE(buch);

    auto kaputt = std::make_unique<XlsxWorkbook>();
    kaputt->addSheet(q("Tagesbericht")).addPicture({0, 0, QByteArray("kein Bild"), 10, 10, {}});
    EXPECT_ANY_THROW(mappe::bytes(std::move(kaputt)));
    EXPECT_FALSE(kaputt);
}

// The duration formula computed by a spreadsheet program: 22:00 to 06:00 is
// 8:00 through the end-before-start branch, 7:30 with a pause of 0:30, 0:00
// with a pause longer than the span, and empty while a time is missing.
TEST(TagesberichtMappeOffice, duration_formulas_recalculate_as_stored)
{
    testing::MappeOffice office;
    if (!office.verfuegbar())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
    Mappe m;
    const struct { double beginn; std::optional<double> ende; std::optional<double> pause; std::optional<double> dauer; } faelle[] = {
        {22 * 60, 6 * 60, std::nullopt, 480},
        {22 * 60, 6 * 60, 30, 450},
        {22 * 60, 6 * 60, 9 * 60, 0},
        {6 * 60, 14 * 60 + 15, std::nullopt, 495},
        {6 * 60, std::nullopt, std::nullopt, std::nullopt},
    };
    int zeile = 1;
    for (const auto& fall : faelle) {
        Zeile z(m.schreiber, zeile);
        z.zeitWert(1, fall.beginn / 1440);
        z.zeitWert(1, fall.ende ? std::optional<double>(*fall.ende / 1440) : std::nullopt);
        z.zahl(1, fall.pause ? std::optional<double>(*fall.pause / 1440) : std::nullopt, m.stile.summeDauer());
        const QString formel = mappe::dauerFormel(q("A%1").arg(zeile), q("B%1").arg(zeile),
                                                  fall.pause ? q("C%1").arg(zeile) : QString());
        z.formel(1, formel, fall.dauer ? std::optional<double>(*fall.dauer / 1440) : std::nullopt, m.stile.summeDauer());
        ++zeile;
    }
    const QByteArray neu = office.umwandeln(docs::XlsxWriter::toBytes(*m.buch), q("dauer"), q("xlsx"));
    ASSERT_FALSE(neu.isEmpty()) << office.fehler.toStdString();
    const auto gelesen = readBack(neu);
    const auto& blatt = gelesen.sheet(q("Tagesbericht"));
    zeile = 1;
    for (const auto& fall : faelle) {
        const ReadCell* d = blatt.cell(q("D%1").arg(zeile++));
        ASSERT_TRUE(d);
        if (fall.dauer) {
            ASSERT_TRUE(d->cachedNumber) << zeile - 1;
            EXPECT_NEAR(*d->cachedNumber * 1440, *fall.dauer, 1e-6) << zeile - 1;
        } else {
            EXPECT_FALSE(d->cachedNumber) << zeile - 1;
            EXPECT_EQ(d->cachedText.value_or(QString()), QString());
        }
    }
}

} // namespace mappe_test
} // namespace veyl::legacy::roster::bericht
