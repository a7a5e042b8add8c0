#include "legacy/wagon_list_pro/meldezettel_pdf_data.h"
#include "legacy/wagon_list_pro/meldezettel_pdf_seiten.h"
#include "legacy/wagon_list_pro/meldezettel_pdf_service.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "paths/path_segment.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace {

namespace pdf = veyl::docs::testing;

MeldezettelPdfData vollerZettel()
{
    MeldezettelPdfData d;
    d.zugnummer = QStringLiteral("61");
    d.datum = QStringLiteral("07.03.2025");
    d.abBetriebsstelle = QStringLiteral("Leipzig-Engelsdorf");
    d.gleis = QStringLiteral("12");
    d.erstellerName = QStringLiteral("Eva Muster");
    d.ersteWagennummer = QStringLiteral("31 80 6651 234-5");
    d.letzteWagennummer = QStringLiteral("33 80 4955 123-0");
    d.isCheckedBefPapier = true;
    d.isCheckedBefAnordnung = true;
    d.isCheckedKuppelzustand = true;
    d.kuppelzustandTimeDate = QStringLiteral("07.03.2025 14:30");
    d.isCheckedWagentechnisch = true;
    d.wagentechnischTimeDate = QStringLiteral("07.03.2025 14:45");
    d.selectedStufe = QStringLiteral("3");
    d.isCheckedBremsprobe = true;                        // a flag without a date
    d.schlusssignalTimeDate = QStringLiteral("07.03.2025 15:10"); // a date without its flag
    d.wagenlisteTimeDate = QStringLiteral("07.03.2025");          // no time: nothing printed
    d.zusatzarbeiten = QStringLiteral(
        "Auftrag an Tf:\n1. Ordnungsgemäßer Kuppelzustand prüfen.\n5. Schlusssignal anbringen.\n\nWeitere Arbeiten:\n"
        "Bremsklotz prüfen");
    d.mbrhFpl = QStringLiteral("65");
    d.anzAchsenLok = QStringLiteral("4");
    d.eigengewichtLok = QStringLiteral("84");
    d.luepLok = QStringLiteral("19,5");
    d.bremsgewPlok = QStringLiteral("75");
    d.bremsgewGlok = QStringLiteral("60");
    d.wagenzugGewicht = 512.5;
    d.wagenzugBremsgewicht = 389.9999996;
    d.wagenzugAchsen = 40;
    d.wagenzugLaenge = 345.6;
    d.anzahlWagen = 10;
    d.anzahlBremsenD = 2;
    d.anzahlBremsenComposid = 7;
    return d;
}

// The line of a layout text dump that holds `label`, after `after` if given.
QString zeileMit(const QString& text, const QString& label, const QString& ohne = {})
{
    for (const QString& zeile : text.split(QLatin1Char('\n')))
        if (zeile.contains(label) && (ohne.isEmpty() || !zeile.contains(ohne)))
            return zeile.simplified();
    return {};
}

// ---- record -----------------------------------------------------------------

TEST(MeldezettelPdfData, copy_with_replaces_only_given_values_and_never_clears_counts)
{
    MeldezettelPdfData d = vollerZettel();
    EXPECT_EQ(d.copyWith({}), d);

    const MeldezettelPdfData neu = d.copyWith({.zugnummer = QStringLiteral("62"), .wagenzugAchsen = 8,
                                               .bremsstellung = QStringLiteral("G"), .gebremsteAchsen = 6});
    EXPECT_EQ(neu.zugnummer, QStringLiteral("62"));
    EXPECT_EQ(neu.wagenzugAchsen, 8);
    EXPECT_EQ(neu.bremsstellung, QStringLiteral("G"));
    EXPECT_EQ(neu.gebremsteAchsen, 6);
    EXPECT_EQ(neu.datum, d.datum);
    EXPECT_EQ(neu.zusatzarbeiten, d.zusatzarbeiten);
    EXPECT_EQ(neu.wirkendeBremsen, std::nullopt);
    // Leaving a count out keeps it: copyWith cannot make it absent again.
    EXPECT_EQ(neu.copyWith({.wirkendeBremsen = std::nullopt}).gebremsteAchsen, 6);
}

TEST(MeldezettelPdfData, a_record_without_totals_is_a_zero_train_in_p)
{
    const MeldezettelPdfData d;
    EXPECT_EQ(d.wagenzugGewicht, 0.0);
    EXPECT_EQ(d.wagenzugAchsen, 0);
    EXPECT_EQ(d.bremsstellung, QStringLiteral("P"));
    EXPECT_FALSE(d.gebremsteAchsen.has_value());
    EXPECT_FALSE(d.wirkendeBremsen.has_value());
}

// ---- checklist parts ---------------------------------------------------------

TEST(MeldezettelSeite, additional_works_rows)
{
    using Z = MeldezettelSeite::Zusatzarbeit;
    const QList<Z> zeilen = MeldezettelSeite::zusatzarbeiten(vollerZettel().zusatzarbeiten);
    EXPECT_EQ(zeilen, (QList<Z>{{QStringLiteral("1"), QStringLiteral("Ordnungsgemäßer Kuppelzustand prüfen.")},
                                {QStringLiteral("5"), QStringLiteral("Schlusssignal anbringen.")},
                                {QString(), QStringLiteral("Bremsklotz prüfen")},
                                {},
                                {}}));

    EXPECT_EQ(MeldezettelSeite::zusatzarbeiten(QString()), QList<Z>(5));
    QStringList sieben;
    for (int i = 1; i <= 7; ++i)
        sieben.append(QStringLiteral("%1. Arbeit").arg(i));
    const QList<Z> sie = MeldezettelSeite::zusatzarbeiten(sieben.join(QLatin1Char('\n')));
    ASSERT_EQ(sie.size(), 7);
    EXPECT_EQ(sie.last(), (Z{QStringLiteral("7"), QStringLiteral("Arbeit")}));

    EXPECT_EQ(MeldezettelSeite::zusatzarbeiten(QStringLiteral("12.Tür schließen")).first(),
              (Z{QStringLiteral("12"), QStringLiteral("Tür schließen")}));
    EXPECT_EQ(MeldezettelSeite::zusatzarbeiten(QStringLiteral("12 Tür schließen")).first(),
              (Z{QString(), QStringLiteral("12 Tür schließen")}));
    EXPECT_EQ(MeldezettelSeite::zusatzarbeiten(QStringLiteral("  3.  Bremse lösen  \r\n")).first(),
              (Z{QStringLiteral("3"), QStringLiteral("Bremse lösen")}));
}

TEST(MeldezettelSeite, activity_time_splits_at_the_blank)
{
    using Z = MeldezettelSeite::Zeitpunkt;
    EXPECT_EQ(MeldezettelSeite::zeitpunkt(QStringLiteral("07.03.2025 14:30")),
              (Z{QStringLiteral("07.03.2025"), QStringLiteral("14:30")}));
    EXPECT_EQ(MeldezettelSeite::zeitpunkt(QStringLiteral("07.03.2025")), Z{});
    EXPECT_EQ(MeldezettelSeite::zeitpunkt(QString()), Z{});
    EXPECT_EQ(MeldezettelSeite::zeitpunkt(QStringLiteral("07.03.2025 ")), (Z{QStringLiteral("07.03.2025"), QString()}));
}

// ---- brake sheet number formats ------------------------------------------------

TEST(BremszettelSeite, number_formats)
{
    struct Fall {
        double wert;
        const char* gerundet;
        const char* abgerundet;
    };
    for (const Fall& f : {Fall{512.5, "513", "512"}, Fall{512.49, "512", "512"}, Fall{389.9999996, "390", "390"},
                          Fall{412.9999995, "413", "413"}, Fall{412.99, "413", "412"}, Fall{0, "0", "0"},
                          Fall{-0.5, "-1", "-1"}}) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(BremszettelSeite::gerundet(f.wert), QString::fromLatin1(f.gerundet));
        EXPECT_EQ(BremszettelSeite::abgerundet(f.wert), QString::fromLatin1(f.abgerundet));
    }
    EXPECT_EQ(BremszettelSeite::festkomma(0, 1), QStringLiteral("0.0"));
    EXPECT_EQ(BremszettelSeite::festkomma(345.6, 1), QStringLiteral("345.6"));
    EXPECT_EQ(BremszettelSeite::festkomma(19.5, 2), QStringLiteral("19.50"));
    EXPECT_EQ(BremszettelSeite::festkomma(365.1, 2), QStringLiteral("365.10"));
    EXPECT_EQ(BremszettelSeite::festkomma(1234.56, 1), QStringLiteral("1234.6")); // no thousands separator
}

TEST(BremszettelSeite, required_braked_axles_are_ninety_percent_rounded_up)
{
    for (const auto& [achsen, erforderlich] :
         std::vector<std::pair<int, int>>{{7, 7}, {40, 36}, {35, 32}, {10, 9}, {11, 10}, {1, 1}, {0, 0}, {203, 183}})
        EXPECT_EQ(BremszettelSeite::erforderlicheGebremsteAchsen(achsen), erforderlich) << achsen;
    // The printed figure always passes the braked-axle rule (braked × 10 ≥
    // axles × 9), and one axle fewer never does.
    for (int achsen = 1; achsen <= 400; ++achsen) {
        const int n = BremszettelSeite::erforderlicheGebremsteAchsen(achsen);
        EXPECT_GE(n * 10, achsen * 9) << achsen;
        EXPECT_LT((n - 1) * 10, achsen * 9) << achsen;
    }
}

// ---- file names -------------------------------------------------------------------

TEST(MeldezettelPdfService, file_names)
{
    struct Fall {
        QString zug;
        QString datum;
        bool meldezettel;
        QString name;
    };
    const std::vector<Fall> faelle{
        {QStringLiteral("61"), QStringLiteral("07.03.2025"), true, QStringLiteral("Meldezettel_61_07-03-2025.pdf")},
        {QStringLiteral("61"), QStringLiteral("07.03.2025"), false, QStringLiteral("Bremszettel_61_07-03-2025.pdf")},
        {QString(), QStringLiteral("07.03.2025"), true, QStringLiteral("Meldezettel__07-03-2025.pdf")},
        {QStringLiteral("61"), QString(), true, QStringLiteral("Meldezettel_61_.pdf")},
        {QStringLiteral("12/34:5"), QStringLiteral("07.03.2025"), true, QStringLiteral("Meldezettel_12_34_5_07-03-2025.pdf")},
        {QStringLiteral("..\\..\\x"), QStringLiteral("a/b"), true, QStringLiteral("Meldezettel_.._.._x_a_b.pdf")},
        {QStringLiteral("*?\"<>|"), QStringLiteral("07.03.2025"), false, QStringLiteral("Bremszettel________07-03-2025.pdf")},
        {QStringLiteral("61\n62\t"), QStringLiteral("07.03.2025\r"), true, QStringLiteral("Meldezettel_61_62__07-03-2025_.pdf")},
        {QStringLiteral("CON"), QStringLiteral("NUL"), true, QStringLiteral("Meldezettel_CON_NUL.pdf")},
    };
    for (const Fall& f : faelle) {
        MeldezettelPdfData d;
        d.zugnummer = f.zug;
        d.datum = f.datum;
        const QString name = MeldezettelPdfService::dateiname(d, f.meldezettel);
        EXPECT_EQ(name, f.name) << f.zug.toStdString();
        EXPECT_TRUE(isSafePathSegment(name)) << name.toStdString();
    }
}

// ---- writing ------------------------------------------------------------------------

QByteArray lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

TEST(MeldezettelPdfService, generate_writes_the_chosen_forms_into_the_folder)
{
    veyl::testing::TempFolder ordner;
    const MeldezettelPdfService service([&] { return ordner.path(); });

    EXPECT_EQ(service.generate(vollerZettel(), {.includeMeldezettel = false, .includeBremszettel = false}),
              std::nullopt);
    EXPECT_TRUE(QDir(ordner.path()).entryList(QDir::Files).isEmpty());

    const std::optional<QString> beide = service.generate(vollerZettel());
    ASSERT_TRUE(beide.has_value());
    EXPECT_EQ(*beide, ordner.file(QStringLiteral("Meldezettel_61_07-03-2025.pdf")));
    EXPECT_EQ(pdf::pdfPageCount(lies(*beide)), 2);
    EXPECT_EQ(pdf::pdfPageSize(lies(*beide)), QStringLiteral("595 x 842"));

    const std::optional<QString> nurBremszettel = service.generate(vollerZettel(), {.includeMeldezettel = false});
    ASSERT_TRUE(nurBremszettel.has_value());
    EXPECT_EQ(QFileInfo(*nurBremszettel).fileName(), QStringLiteral("Bremszettel_61_07-03-2025.pdf"));
    EXPECT_EQ(pdf::pdfPageCount(lies(*nurBremszettel)), 1);
    EXPECT_TRUE(pdf::pdfText(lies(*nurBremszettel)).contains(QStringLiteral("VBRW.4312V01 Bremszettel")));

    const std::optional<QString> nurMeldezettel = service.generate(vollerZettel(), {.includeBremszettel = false});
    ASSERT_TRUE(nurMeldezettel.has_value());
    EXPECT_EQ(*nurMeldezettel, *beide); // same name: the later file replaces the earlier
    EXPECT_EQ(pdf::pdfPageCount(lies(*nurMeldezettel)), 1);

    // A train number with separators stays a file inside the folder.
    const std::optional<QString> schraeg =
        service.generate(vollerZettel().copyWith({.zugnummer = QStringLiteral("../61:2")}));
    ASSERT_TRUE(schraeg.has_value());
    EXPECT_EQ(QFileInfo(*schraeg).absolutePath(), QFileInfo(ordner.path()).absoluteFilePath());
    // No temporary file is left beside the forms.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(MeldezettelPdfService, generate_reports_nothing_written_when_the_folder_fails)
{
    veyl::testing::TempFolder ordner;
    QFile datei(ordner.file(QStringLiteral("keinOrdner")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("x");
    datei.close();

    EXPECT_EQ(MeldezettelPdfService([] { return QString(); }).generate(vollerZettel()), std::nullopt);
    EXPECT_EQ(MeldezettelPdfService([&] { return datei.fileName() + QStringLiteral("/unter"); })
                  .generate(vollerZettel()),
              std::nullopt);
    EXPECT_EQ(lies(datei.fileName()), QByteArray("x"));
}

TEST(MeldezettelPdfService, build_pages_in_order_with_their_formats)
{
    const MeldezettelPdfService service;
    EXPECT_TRUE(service.buildPages(vollerZettel(), false, false).empty());
    const auto beide = service.buildPages(vollerZettel(), true);
    ASSERT_EQ(beide.size(), 2u);
    EXPECT_EQ(beide[0].format.margins, QMarginsF(15, 15, 15, 5));
    EXPECT_EQ(beide[1].format.margins, QMarginsF(15, 40, 15, 40));
    EXPECT_NEAR(beide[0].format.size.width(), 595.2756, 1e-4);
    EXPECT_NEAR(beide[0].format.size.height(), 841.8898, 1e-4);
    const auto nurBremszettel = service.buildPages(vollerZettel(), true, false);
    ASSERT_EQ(nurBremszettel.size(), 1u);
    EXPECT_EQ(nurBremszettel[0].format.margins, QMarginsF(15, 40, 15, 40));
}

// ---- rendered forms -------------------------------------------------------------------

QByteArray dokument(const MeldezettelPdfData& d, bool meldezettel, bool bremszettel)
{
    docs::PdfDocument dok;
    dok.addPages(MeldezettelPdfService().buildPages(d, bremszettel, meldezettel));
    return dok.toBytes();
}

TEST(MeldezettelPdfRender, checklist)
{
    const QByteArray bytes = dokument(vollerZettel(), true, false);
    const QString text = pdf::pdfText(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Meldezettel Zugvorbereitung für Zug")));
    // Activity 1 has date, time and name; activity 10 has a date without a
    // time and prints none of them.
    EXPECT_EQ(zeileMit(text, QStringLiteral("1. ordnungsgemäßer")),
              QStringLiteral("1. ordnungsgemäßer Kuppelzustand geprüft X 07.03.2025 14:30 Eva Muster"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("10. Wagenliste")), QStringLiteral("10. Wagenliste erstellt"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("4. volle Bremsprobe")), QStringLiteral("4. volle Bremsprobe durchgeführt X"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("5. Schlusssignal")),
              QStringLiteral("5. Schlusssignal angebracht 07.03.2025 15:10 Eva Muster"));
    EXPECT_TRUE(zeileMit(text, QStringLiteral("2. wagentechnische")).contains(QStringLiteral("Stufe 3 durchgeführt")));
    EXPECT_EQ(pdf::goldenDifference(text, QStringLiteral("train_preparation/meldezettel")).toStdString(), "");
    pdf::renderScreens(bytes, QStringLiteral("meldezettel"));
}

TEST(MeldezettelPdfRender, empty_stage_and_empty_record)
{
    const QString text = pdf::pdfText(dokument(MeldezettelPdfData{}, true, true));
    EXPECT_TRUE(text.contains(QStringLiteral("2. wagentechnische Behandlung Stufe durchgeführt")));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Mindestbremshundertstel")), QStringLiteral("4 Mindestbremshundertstel %"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Länge [m]")), QStringLiteral("13 Länge [m] 0.0"));
}

TEST(MeldezettelPdfRender, brake_sheet)
{
    const QByteArray bytes = dokument(vollerZettel(), false, true);
    const QString text = pdf::pdfText(bytes);
    // Weight 512.5 + 84; braked weight 389.9999996 + the locomotive's in P.
    EXPECT_EQ(zeileMit(text, QStringLiteral("Gewicht [t]"), QStringLiteral("Brems")),
              QStringLiteral("Angaben für 1 Gewicht [t] 513 84 597"));
    EXPECT_TRUE(zeileMit(text, QStringLiteral("Bremsgewicht [t]")).startsWith(QStringLiteral("Reise-und 2 Bremsgewicht [t] 390 ")));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Zahl der Achsen")), QStringLiteral("Güterzüge 3 Zahl der Achsen 40 4 44"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Mindestbremshundertstel")), QStringLiteral("4 Mindestbremshundertstel 65 %"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Länge [m]")), QStringLiteral("13 Länge [m] 345.6 19.50 365.10"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Nummer des letzten")),
              QStringLiteral("7 Nummer des letzten Fahrzeuges 33 80 4955 123-0"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("mehrlösigen")), QStringLiteral("9 Zahl der mehrlösigen Bremsen 10"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("gebremsten Achsen")), QStringLiteral("14 Zahl der gebremsten Achsen 40"));
    EXPECT_TRUE(zeileMit(text, QStringLiteral("erforderlichen")).endsWith(QStringLiteral(" 36")));
    EXPECT_TRUE(text.contains(QStringLiteral("betriebsbegleitende Stelle des EIU")));
    EXPECT_TRUE(text.contains(QStringLiteral("Erste Wnr: 31 80 6651 234-5 | Letzte Wnr: 33 80 4955 123-0")));
    EXPECT_EQ(pdf::goldenDifference(text, QStringLiteral("train_preparation/bremszettel")).toStdString(), "");
    pdf::renderScreens(bytes, QStringLiteral("bremszettel"));
}

TEST(MeldezettelPdfRender, brake_sheet_locomotive_columns)
{
    MeldezettelPdfData ohneLok = vollerZettel();
    ohneLok.anzAchsenLok = ohneLok.eigengewichtLok = ohneLok.luepLok = ohneLok.bremsgewGlok = ohneLok.bremsgewPlok =
        QStringLiteral("  ");
    ohneLok.gebremsteAchsen = 34;
    ohneLok.wirkendeBremsen = 8;
    ohneLok.wagenzugAchsen = 7;
    QString text = pdf::pdfText(dokument(ohneLok, false, true));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Gewicht [t]"), QStringLiteral("Brems")),
              QStringLiteral("Angaben für 1 Gewicht [t] 513"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Länge [m]")), QStringLiteral("13 Länge [m] 345.6"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("mehrlösigen")), QStringLiteral("9 Zahl der mehrlösigen Bremsen 8"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("gebremsten Achsen")), QStringLiteral("14 Zahl der gebremsten Achsen 34"));
    EXPECT_TRUE(zeileMit(text, QStringLiteral("erforderlichen")).endsWith(QStringLiteral(" 7")));

    MeldezettelPdfData nurAchsen = ohneLok;
    nurAchsen.anzAchsenLok = QStringLiteral("4");
    text = pdf::pdfText(dokument(nurAchsen, false, true));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Länge [m]")), QStringLiteral("13 Länge [m] 345.6 0.00 345.60"));
    EXPECT_EQ(zeileMit(text, QStringLiteral("Gewicht [t]"), QStringLiteral("Brems")),
              QStringLiteral("Angaben für 1 Gewicht [t] 513 0 513"));
}

TEST(MeldezettelPdfRender, overlong_content_stays_whole_on_one_page)
{
    MeldezettelPdfData d = vollerZettel();
    QStringList arbeiten;
    for (int i = 1; i <= 30; ++i)
        arbeiten.append(QStringLiteral("%1. Arbeit Nummer %1").arg(i));
    d.zusatzarbeiten = arbeiten.join(QLatin1Char('\n'));
    d.zugnummer = QStringLiteral("DGS 4711 / 4712 Umleitung");
    d.abBetriebsstelle = QStringLiteral("Frankfurt (Main) Ost Güterbahnhof Abstellgruppe Süd");
    const QByteArray bytes = dokument(d, true, true);
    ASSERT_EQ(pdf::pdfPageCount(bytes), 2);
    const QStringList seiten = pdf::pdfText(bytes).split(QLatin1Char('\f'));
    // The last row of additional works and the footnotes below it are printed.
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Arbeit Nummer 30")));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("VBRW.4321V01 Meldezettel Zugvorbereitung")));
    // Values longer than their cells are set smaller, never cut.
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("DGS 4711 / 4712 Umleitung")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Frankfurt (Main) Ost Güterbahnhof Abstellgruppe Süd")));
    pdf::renderScreens(bytes, QStringLiteral("meldezettel_lang"));
}

} // namespace
