// The daily report workbook read back from the saved package: the head, the
// employee data, the shift blocks, the day's figures, expenses, remark,
// signature lines, footer and page set-up of the sheet "Tagesbericht"; the
// timeline sheet "Zeitstrahl" with its quarter grid, lanes and legend; the
// inputs the roster page gathers; and both sheets printed by LibreOffice.
#include "legacy/roster/bericht/dienstplan_excel_generator.h"

#include "legacy/roster/bericht/tagesbericht_mappe.h"
#include "legacy/roster/bericht/tagesbericht_mappe_fuer_tag.h"
#include "legacy/roster/bericht/zeitstrahl.h"
#include "legacy/roster/bericht/zeitstrahl_blatt.h"
#include "legacy/roster_admin/tagesbericht_fuer_tag.h"
#include "legacy/compat/protokoll_kopf.h"
#include "mappe_office.h"

#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "../../../../../docs/tests/page/pdf_read_back.h"
#include "../../../../../docs/tests/sheet/excel/xlsx_read_back.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "errors/errors.h"
#include "roster/tenant_roster_settings.h"
#include "run_task.h"

#include <QBuffer>
#include <QSet>
#include <QImage>

#include <gtest/gtest.h>

namespace veyl::legacy::roster::bericht {
namespace generator_test {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ExpenseEntry;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using day_document::TravelData;
using day_document::TravelType;
using docs::testing::ReadCell;
using docs::testing::ReadFormat;
using docs::testing::ReadSheet;
using docs::testing::ReadWorkbook;

QString q(const char* text) { return QString::fromUtf8(text); }

// Black text and lines are saved as the automatic colour.
bool schwarz(const QString& farbe) { return farbe.isEmpty() || farbe == u"#000000"; }

DateTime am(int tag, int stunde, int minute = 0) { return DateTime::local(2024, 3, tag, stunde, minute); }

QString z(const char* spalte, int zeile) { return QString::fromLatin1(spalte) + QString::number(zeile); }
QString z(int spalte, int zeile) { return mappe::spaltenName(spalte) + QString::number(zeile); }

// A written workbook and what the tests ask of its sheets.
struct Gelesen {
    QByteArray bytes;
    ReadWorkbook mappe;

    bool hat(const QString& blatt) const
    {
        for (const ReadSheet& sheet : mappe.sheets) {
            if (sheet.name == blatt)
                return true;
        }
        return false;
    }
    const ReadSheet& blatt(const char* name = "Tagesbericht") const { return mappe.sheet(q(name)); }
    const ReadCell* zelle(const QString& ref, const char* name = "Tagesbericht") const
    {
        return blatt(name).cell(ref);
    }
    QString text(const QString& ref, const char* name = "Tagesbericht") const
    {
        const ReadCell* c = zelle(ref, name);
        return c ? c->text : QString();
    }
    const ReadFormat& look(const QString& ref, const char* name = "Tagesbericht") const
    {
        return mappe.formatOf(q(name), ref);
    }
    bool merged(const QString& bereich, const char* name = "Tagesbericht") const
    {
        return blatt(name).merges.contains(bereich);
    }
    // A height of 15 is the sheet's default and is saved as none.
    double hoehe(int zeile, const char* name = "Tagesbericht") const
    {
        const auto& hoehen = blatt(name).heights;
        const auto it = hoehen.find(zeile);
        return it == hoehen.end() ? 15 : it->second;
    }
    // The first row whose column A holds the text; 0 when none does.
    int zeileMit(const QString& text, const char* name = "Tagesbericht") const
    {
        for (const auto& [at, cell] : blatt(name).cells) {
            if (at.second == 0 && cell.kind == ReadCell::Kind::text && cell.text == text)
                return at.first + 1;
        }
        return 0;
    }
    bool enthaelt(const QString& text, const char* name = "Tagesbericht") const
    {
        for (const auto& [at, cell] : blatt(name).cells) {
            if (cell.text == text)
                return true;
        }
        return false;
    }
    int letzteZeile(const char* name = "Tagesbericht") const
    {
        int letzte = 0;
        for (const auto& [at, cell] : blatt(name).cells)
            letzte = std::max(letzte, at.first + 1);
        return letzte;
    }
};

DateTime erstellt() { return DateTime::local(2024, 3, 4, 9, 5); }

Gelesen bauen(const TagesberichtMappeEingaben& eingaben)
{
    DienstplanExcelGenerator generator(eingaben, erstellt);
    Gelesen g;
    g.bytes = generator.tagesberichtBytes();
    g.mappe = docs::testing::readBack(g.bytes);
    return g;
}

ShiftSpecificData schicht(const char* evu, DateTime von, DateTime bis, const char* ort = "")
{
    ShiftSpecificData s;
    s.serviceType = ServiceType::planzug;
    if (*evu)
        s.evuCustomer = q(evu);
    s.startTime = von;
    s.endTime = bis;
    s.locationName = q(ort);
    return s;
}

DayData tagMit(std::vector<ShiftSpecificData> schichten, DayStatus status = DayStatus::none)
{
    return DayData(DayData::Args{.dayStatus = status, .initialShifts = std::move(schichten)});
}

TagesberichtMappeEingaben eingabenFuer(DayData tag)
{
    TagesberichtMappeEingaben e;
    e.dayData = std::move(tag);
    e.pageDate = QDate(2024, 3, 1);
    e.displayName = q("Anna Berg");
    e.companyName = q("  Muster Personal GmbH ");
    e.companyAddress = q("Lindenweg 4, 04109 Leipzig");
    e.planHours = 8;
    e.actualHours = 7.5;
    e.topUpHours = 0.5;
    e.nightHours = 2.25;
    e.sundayHours = 0;
    e.holidayHours = 1;
    e.vma = 14;
    e.minimumHours = 8;
    return e;
}

QByteArray pngBild(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

// --- the sheet "Tagesbericht" -------------------------------------------------

TEST(TagesberichtMappeTag, head_and_employee_data)
{
    TagesberichtMappeEingaben e = eingabenFuer(
        tagMit({schicht("ACME Bahn", am(1, 6), am(1, 14), "Maschen"), schicht("ACME Bahn", am(1, 15), am(1, 18), "Seelze")}));
    e.accountingContactName = q(" B. Buch ");
    e.accountingContactPhone = q(" 0341 9 ");
    e.accountingEmail = q("rechnung@muster.example");
    const Gelesen g = bauen(e);
    const ReadSheet& blatt = g.blatt();

    EXPECT_FALSE(blatt.gridlines);
    for (int spalte = 1; spalte <= 12; ++spalte)
        EXPECT_NEAR(blatt.widths.at(spalte), 7.6, 0.15) << spalte;
    EXPECT_EQ(blatt.widths.count(13), 0u);
    const std::pair<int, double> hoehen[] = {{1, 26}, {2, 18}, {3, 5}, {4, 8}};
    for (const auto& [zeile, hoehe] : hoehen)
        EXPECT_DOUBLE_EQ(g.hoehe(zeile), hoehe) << zeile;

    // without logo the company name, trimmed, over A1:D2
    EXPECT_TRUE(g.merged(q("A1:D2")));
    EXPECT_EQ(g.text(q("A1")), q("Muster Personal GmbH"));
    EXPECT_DOUBLE_EQ(g.look(q("A1")).fontSize, 12);
    EXPECT_TRUE(g.look(q("A1")).wrap);
    EXPECT_EQ(blatt.pictures, 0);

    EXPECT_EQ(g.text(q("E1")), q("TAGESBERICHT"));
    EXPECT_TRUE(g.merged(q("E1:H1")));
    EXPECT_DOUBLE_EQ(g.look(q("E1")).fontSize, 16);
    EXPECT_EQ(g.look(q("E1")).fontColor, q("#0D47A1"));
    EXPECT_EQ(g.text(q("E2")), q("ACME Bahn")) << "one customer listed once";
    EXPECT_TRUE(g.merged(q("E2:H2")));
    EXPECT_EQ(g.text(q("J1")), q("Datum"));
    EXPECT_EQ(g.zelle(q("K1"))->number, 45352);
    EXPECT_EQ(g.look(q("K1")).numberFormat, q("dd.mm.yyyy"));
    EXPECT_TRUE(g.merged(q("K1:L1")));
    EXPECT_EQ(g.text(q("J2")), q("2 Schichten"));
    EXPECT_TRUE(g.merged(q("J2:L2")));
    EXPECT_EQ(g.look(q("J2")).horizontal, q("right"));
    EXPECT_EQ(g.look(q("A3")).bottom.color, q("#0D47A1"));
    EXPECT_TRUE(g.merged(q("A3:L3")));

    const struct { const char* beschriftung; const char* wert; } zeilen[] = {
        {"Mitarbeiter", "Anna Berg (TF)"},
        {"Funktion", "Triebfahrzeugführer"},
        {"Kunde (EVU)", "ACME Bahn"},
        {"Einsatzorte", "Maschen / Seelze"},
        {"Arbeitgeber", "Muster Personal GmbH, Lindenweg 4, 04109 Leipzig"},
        {"Abrechnung", "B. Buch · Tel. 0341 9 · rechnung@muster.example"},
    };
    int zeile = 5;
    for (const auto& erwartet : zeilen) {
        SCOPED_TRACE(erwartet.beschriftung);
        EXPECT_EQ(g.text(z("A", zeile)), q(erwartet.beschriftung));
        EXPECT_TRUE(g.merged(z("A", zeile) + u':' + z("B", zeile)));
        EXPECT_EQ(g.look(z("A", zeile)).fontColor, q("#616161"));
        EXPECT_EQ(g.text(z("C", zeile)), q(erwartet.wert));
        EXPECT_TRUE(g.merged(z("C", zeile) + u':' + z("L", zeile)));
        EXPECT_DOUBLE_EQ(g.look(z("C", zeile)).fontSize, 10);
        EXPECT_EQ(g.look(z("C", zeile)).bottom.line, q("thin"));
        EXPECT_DOUBLE_EQ(g.hoehe(zeile), 17);
        ++zeile;
    }
    EXPECT_FALSE(g.enthaelt(q("Tagesstatus"))) << "a working day has no status row";
    EXPECT_EQ(g.text(z("A", zeile)), q("Zeitstrahl des Tages: Blatt „Zeitstrahl“"));
    EXPECT_TRUE(g.look(z("A", zeile)).italic);
    EXPECT_DOUBLE_EQ(g.hoehe(zeile), 15);
    EXPECT_EQ(g.text(z("A", zeile + 2)), q("SCHICHT 1 VON 2 – PLANZUG")) << "the first block follows";
    EXPECT_TRUE(g.hat(q("Zeitstrahl")));
}

TEST(TagesberichtMappeTag, employee_rows_by_what_is_known)
{
    struct Fall {
        const char* name;
        bool fahrer;
        const char* nummer;
        std::vector<ShiftSpecificData> schichten;
        DayStatus status;
        const char* firma;
        const char* anschrift;
        std::vector<std::pair<const char*, const char*>> zeilen; // label, value in C
        const char* kopf;
    };
    const Fall faelle[] = {
        {"Kastelor view, one place, no customer, no employer",
         false,
         "  ",
         {schicht("", am(1, 6), am(1, 14), "Maschen")},
         DayStatus::none,
         " ",
         "",
         {{"Mitarbeiter", "Anna Berg (KAST)"}, {"Funktion", "Kastelor"}, {"Einsatzort", "Maschen"}},
         "1 Schicht"},
        {"sick day with address only",
         true,
         "",
         {schicht("Nord", am(1, 6), am(1, 14))},
         DayStatus::krank,
         "",
         " Lindenweg 4 ",
         {{"Mitarbeiter", "Anna Berg (TF)"},
          {"Funktion", "Triebfahrzeugführer"},
          {"Kunde (EVU)", "Nord"},
          {"Arbeitgeber", "Lindenweg 4"},
          {"Tagesstatus", "Krank"}},
         "1 Schicht"},
        {"three shifts, two customers",
         true,
         "",
         {schicht("Nord", am(1, 6), am(1, 8)), schicht("Süd", am(1, 9), am(1, 10)), schicht("Nord", am(1, 11), am(1, 12))},
         DayStatus::none,
         "",
         "",
         {{"Mitarbeiter", "Anna Berg (TF)"}, {"Funktion", "Triebfahrzeugführer"}, {"Kunde (EVU)", "Nord / Süd"}},
         "3 Schichten"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TagesberichtMappeEingaben e = eingabenFuer(tagMit(fall.schichten, fall.status));
        e.isDriverView = fall.fahrer;
        e.personnelNumber = q(fall.nummer);
        e.companyName = q(fall.firma);
        e.companyAddress = q(fall.anschrift);
        const Gelesen g = bauen(e);
        EXPECT_EQ(g.text(q("J2")), q(fall.kopf));
        int zeile = 5;
        for (const auto& [beschriftung, wert] : fall.zeilen) {
            EXPECT_EQ(g.text(z("A", zeile)), q(beschriftung));
            EXPECT_EQ(g.text(z("C", zeile)), q(wert)) << beschriftung;
            ++zeile;
        }
        EXPECT_NE(g.text(z("A", zeile)), q("Abrechnung")) << "no accounting contact, no row";
        if (fall.status == DayStatus::krank) {
            EXPECT_TRUE(g.enthaelt(q("SCHICHT – PLANZUG – NICHT GEWERTET")));
            EXPECT_TRUE(g.enthaelt(q("Tagesstatus Krank: Diese Schicht zählt nicht als Arbeitszeit.")));
            EXPECT_FALSE(g.enthaelt(q("STUNDENRECHNUNG (DIESE SCHICHT) – Nord")));
        }
    }
}

TEST(TagesberichtMappeTag, personnel_number_splits_the_employee_row)
{
    TagesberichtMappeEingaben e = eingabenFuer(tagMit({schicht("Nord", am(1, 6), am(1, 14))}));
    e.personnelNumber = q(" P-0815 ");
    const Gelesen g = bauen(e);
    EXPECT_EQ(g.text(q("A5")), q("Mitarbeiter"));
    EXPECT_EQ(g.text(q("C5")), q("Anna Berg (TF)"));
    EXPECT_TRUE(g.merged(q("C5:G5")));
    EXPECT_EQ(g.text(q("H5")), q("Pers.-Nr."));
    EXPECT_TRUE(g.merged(q("H5:I5")));
    EXPECT_EQ(g.look(q("H5")).fontColor, q("#616161"));
    EXPECT_EQ(g.text(q("J5")), q("P-0815"));
    EXPECT_TRUE(g.merged(q("J5:L5")));
    EXPECT_DOUBLE_EQ(g.hoehe(5), 17);
    EXPECT_EQ(g.text(q("A6")), q("Funktion"));
}

TEST(TagesberichtMappeTag, a_day_without_counted_shifts)
{
    // A day document always holds its first shift; empty, it does not count.
    TagesberichtMappeEingaben e = eingabenFuer(DayData(DayData::Args{}));
    e.companyFooter = q("");
    e.monthActualHours.reset();
    const Gelesen g = bauen(e);
    EXPECT_EQ(g.text(q("J2")), q("keine Schicht"));
    EXPECT_EQ(g.zelle(q("E2"))->kind, ReadCell::Kind::blank) << "no customer";
    EXPECT_EQ(g.text(q("A5")), q("Mitarbeiter"));
    EXPECT_EQ(g.text(q("A6")), q("Funktion"));
    EXPECT_EQ(g.text(q("A7")), q("Arbeitgeber"));
    EXPECT_DOUBLE_EQ(g.hoehe(8), 8);
    EXPECT_EQ(g.text(q("A9")), q("Für diesen Tag ist keine Schicht erfasst."));
    EXPECT_TRUE(g.merged(q("A9:L9")));
    EXPECT_DOUBLE_EQ(g.hoehe(9), 16);
    EXPECT_FALSE(g.enthaelt(q("Zeitstrahl des Tages: Blatt „Zeitstrahl“")));
    EXPECT_FALSE(g.hat(q("Zeitstrahl")));
    EXPECT_EQ(g.mappe.sheets.size(), 1u);

    // the summary still follows, the third row with VMA only
    EXPECT_DOUBLE_EQ(g.hoehe(10), 12) << "the summary's gap";
    EXPECT_EQ(g.text(q("A11")), q("TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE"));
    EXPECT_EQ(g.text(q("A12")), q("Planstunden"));
    EXPECT_EQ(g.text(q("A14")), q("VMA"));
    EXPECT_EQ(g.zelle(q("E14")), nullptr) << "without the month's hours";
    EXPECT_FALSE(g.enthaelt(q("AUSLAGEN & KOSTENÜBERNAHMEN")));
    EXPECT_FALSE(g.enthaelt(q("BEMERKUNGEN")));

    // the signature lines end the sheet without a footer, and the print area with it
    EXPECT_DOUBLE_EQ(g.hoehe(15), 30);
    EXPECT_EQ(g.text(q("A16")), q("Erstellt am 04.03.2024 09:05"));
    EXPECT_TRUE(g.merged(q("A16:E16")));
    EXPECT_EQ(g.text(q("H16")), q("Unterschrift Triebfahrzeugführer / Datum"));
    EXPECT_TRUE(g.merged(q("H16:L16")));
    EXPECT_TRUE(schwarz(g.look(q("H16")).top.color));
    EXPECT_DOUBLE_EQ(g.hoehe(16), 14);
    EXPECT_EQ(g.letzteZeile(), 16);
    EXPECT_EQ(g.mappe.definedNames.at(q("_xlnm.Print_Area@Tagesbericht")), q("Tagesbericht!$A$1:$L$16"));
    EXPECT_TRUE(g.blatt().pageSetup.contains(q("orientation=portrait"))) << g.blatt().pageSetup.toStdString();
}

TEST(TagesberichtMappeTag, figures_expenses_remark_signature_and_footer)
{
    DayData tag = tagMit({schicht("Nord", am(1, 6), am(1, 14))});
    tag.remarks = q("  Übergabe verspätet, Zug 4711 ausgefallen  ");
    ExpenseEntry taxi;
    taxi.description = q("Taxi Hbf > Rbf");
    taxi.amount = 23.5;
    taxi.category = q(" Taxi ");
    ExpenseEntry park;
    park.description = q("Parken");
    park.amount = 6;
    park.category = q("  ");
    tag.expenses = {taxi, park};
    TagesberichtMappeEingaben e = eingabenFuer(tag);
    e.isDriverView = false;
    e.monthActualHours = 121.25;
    e.companyFooter = q("Muster Personal GmbH  |  Amtsgericht Leipzig HRB 1  |  Geschäftsführer A. Muster  |  "
                        "USt-IdNr. DE123456789  |  Sparkasse Leipzig IBAN DE00 0000 0000 0000 0000 00");
    const Gelesen g = bauen(e);

    const int titel = g.zeileMit(q("TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE"));
    ASSERT_GT(titel, 0);
    EXPECT_DOUBLE_EQ(g.hoehe(titel - 1), 12);
    EXPECT_DOUBLE_EQ(g.hoehe(titel), 16);
    EXPECT_EQ(g.look(z("A", titel)).fontColor, q("#0D47A1"));
    const int r = titel + 1;
    const struct { const char* zelle; const char* beschriftung; const char* wert; double zahl; const char* format; } werte[] = {
        {"A", "Planstunden", "C", 8.0 / 24, "[h]:mm"},
        {"E", "Iststunden", "G", 7.5 / 24, "[h]:mm"},
        {"I", "Aufstockung", "K", 0.5 / 24, "[h]:mm"},
    };
    for (const auto& w : werte) {
        EXPECT_EQ(g.text(z(w.zelle, r)), q(w.beschriftung));
        EXPECT_DOUBLE_EQ(g.look(z(w.zelle, r)).fontSize, 8);
        EXPECT_EQ(g.look(z(w.zelle, r)).left.line, q("thin"));
        EXPECT_NEAR(g.zelle(z(w.wert, r))->number, w.zahl, 1e-12) << w.beschriftung;
        EXPECT_EQ(g.look(z(w.wert, r)).numberFormat, q(w.format));
        EXPECT_TRUE(g.look(z(w.wert, r)).bold);
    }
    EXPECT_EQ(g.look(q("G") + QString::number(r)).fontColor, q("#0D47A1")) << "actual hours in blue";
    EXPECT_TRUE(schwarz(g.look(q("C") + QString::number(r)).fontColor));
    EXPECT_EQ(g.text(z("A", r + 1)), q("Nachtstunden"));
    EXPECT_NEAR(g.zelle(z("C", r + 1))->number * 24, 2.25, 1e-12);
    EXPECT_EQ(g.text(z("E", r + 1)), q("Sonntagsstunden"));
    EXPECT_EQ(g.zelle(z("G", r + 1))->number, 0);
    EXPECT_EQ(g.text(z("I", r + 1)), q("Feiertagsstunden"));
    EXPECT_EQ(g.text(z("A", r + 2)), q("VMA"));
    EXPECT_EQ(g.zelle(z("C", r + 2))->number, 14);
    EXPECT_EQ(g.look(z("C", r + 2)).numberFormat, q("#,##0.00 \"€\""));
    EXPECT_EQ(g.text(z("E", r + 2)), q("Ist-Stunden Monat"));
    EXPECT_EQ(g.zelle(z("G", r + 2))->number, 121.25);
    EXPECT_EQ(g.look(z("G", r + 2)).numberFormat, q("0.00 \"h\""));
    for (int zeile : {r, r + 1, r + 2})
        EXPECT_DOUBLE_EQ(g.hoehe(zeile), 17) << zeile;

    const int auslagen = g.zeileMit(q("AUSLAGEN & KOSTENÜBERNAHMEN"));
    EXPECT_EQ(auslagen, r + 4);
    EXPECT_EQ(g.text(z("A", auslagen + 1)), q("Beschreibung / Strecke"));
    EXPECT_TRUE(g.merged(z("A", auslagen + 1) + u':' + z("F", auslagen + 1)));
    EXPECT_EQ(g.text(z("J", auslagen + 1)), q("Betrag / Status"));
    const int a = auslagen + 2;
    EXPECT_EQ(g.text(z("A", a)), q("Taxi Hbf > Rbf"));
    EXPECT_EQ(g.text(z("G", a)), q("Auslage: Taxi"));
    EXPECT_EQ(g.zelle(z("J", a))->number, 23.5);
    EXPECT_EQ(g.look(z("J", a)).numberFormat, q("#,##0.00 \"€\""));
    EXPECT_FALSE(g.look(z("J", a)).bold);
    EXPECT_EQ(g.look(z("J", a)).horizontal, q("right"));
    EXPECT_EQ(g.text(z("G", a + 1)), q("Auslage")) << "an empty category";
    EXPECT_EQ(g.text(z("A", a + 2)), q("Erstattung an Mitarbeiter"));
    EXPECT_TRUE(g.merged(z("A", a + 2) + u':' + z("I", a + 2)));
    EXPECT_EQ(g.zelle(z("J", a + 2))->formula, QStringLiteral("SUM(J%1:J%2)").arg(a).arg(a + 1));
    EXPECT_DOUBLE_EQ(*g.zelle(z("J", a + 2))->cachedNumber, 29.5);
    EXPECT_TRUE(g.look(z("J", a + 2)).bold);

    const int bemerkungen = g.zeileMit(q("BEMERKUNGEN"));
    EXPECT_EQ(bemerkungen, a + 4);
    EXPECT_EQ(g.text(z("A", bemerkungen + 1)), q("Übergabe verspätet, Zug 4711 ausgefallen"));
    EXPECT_TRUE(g.merged(z("A", bemerkungen + 1) + u':' + z("L", bemerkungen + 1)));
    EXPECT_TRUE(g.look(z("A", bemerkungen + 1)).italic);
    EXPECT_DOUBLE_EQ(g.hoehe(bemerkungen + 1), 18) << "one line: the base height";

    const int unterschrift = bemerkungen + 2;
    EXPECT_DOUBLE_EQ(g.hoehe(unterschrift), 30);
    EXPECT_EQ(g.text(z("H", unterschrift + 1)), q("Unterschrift Kastelor / Datum"));
    const int fuss = unterschrift + 3;
    EXPECT_DOUBLE_EQ(g.hoehe(fuss - 1), 8);
    EXPECT_EQ(g.text(z("A", fuss)), e.companyFooter);
    EXPECT_TRUE(g.merged(z("A", fuss) + u':' + z("L", fuss)));
    EXPECT_DOUBLE_EQ(g.look(z("A", fuss)).fontSize, 7);
    EXPECT_EQ(g.look(z("A", fuss)).vertical, q("top"));
    // 161 characters at 91.2 × 1.2 × 9 ÷ 7 = 140 a line: two lines.
    EXPECT_DOUBLE_EQ(g.hoehe(fuss), 2 * 9.5 + 3);
    EXPECT_EQ(g.letzteZeile(), fuss);
    EXPECT_EQ(g.mappe.definedNames.at(q("_xlnm.Print_Area@Tagesbericht")),
              QStringLiteral("Tagesbericht!$A$1:$L$%1").arg(fuss));
}

TEST(TagesberichtMappeTag, a_logo_takes_the_place_of_the_name)
{
    TagesberichtMappeEingaben e = eingabenFuer(tagMit({schicht("Nord", am(1, 6), am(1, 14))}));
    e.logoBytes = pngBild(400, 100);
    Gelesen g = bauen(e);
    EXPECT_EQ(g.blatt().pictures, 1);
    EXPECT_FALSE(g.merged(q("A1:D2")));
    EXPECT_FALSE(g.enthaelt(q("Muster Personal GmbH")));

    for (const QByteArray& kaputt : {QByteArray("GIF89a-kein-Bild"), QByteArray()}) {
        e.logoBytes = kaputt;
        g = bauen(e);
        EXPECT_EQ(g.blatt().pictures, 0);
        EXPECT_EQ(g.text(q("A1")), q("Muster Personal GmbH")) << "the name in place of an unusable logo";
    }
}

TEST(TagesberichtMappeTag, day_or_date_missing_is_refused)
{
    TagesberichtMappeEingaben ohneTag = eingabenFuer(DayData(DayData::Args{}));
    ohneTag.dayData.reset();
    TagesberichtMappeEingaben ohneDatum = eingabenFuer(DayData(DayData::Args{}));
    ohneDatum.pageDate.reset();
    for (const TagesberichtMappeEingaben& e : {ohneTag, ohneDatum}) {
        try {
            DienstplanExcelGenerator(e).tagesberichtBytes();
            ADD_FAILURE() << "no error";
        } catch (const StateError& fehler) {
            EXPECT_EQ(fehler.message(), q("Tagesbericht braucht dayData und pageDate."));
        }
    }
}

TEST(TagesberichtMappeTag, styles_are_named_per_look_and_shared)
{
    const Gelesen g = bauen(eingabenFuer(tagMit({schicht("Nord", am(1, 6), am(1, 14)), schicht("Nord", am(1, 15), am(1, 18))})));
    ASSERT_FALSE(g.mappe.styleNames.isEmpty());
    EXPECT_EQ(g.mappe.styleNames.first(), q("Bericht 1"));
    for (int i = 0; i < g.mappe.styleNames.size(); ++i)
        EXPECT_EQ(g.mappe.styleNames[i], QStringLiteral("Bericht %1").arg(i + 1));
    QSet<QString> fonts;
    for (const auto& [name, look] : g.mappe.styles)
        fonts.insert(look.fontName);
    EXPECT_EQ(fonts, QSet<QString>{q("Arial")});
    const int zweiterBlock = g.zeileMit(q("SCHICHT 2 VON 2 – PLANZUG"));
    ASSERT_GT(zweiterBlock, 0);
    EXPECT_EQ(g.look(z("A", zweiterBlock)).styleName, g.look(q("A") + QString::number(g.zeileMit(q("SCHICHT 1 VON 2 – PLANZUG")))).styleName)
        << "the same look, the same style";
}

// --- the sheet "Zeitstrahl" ---------------------------------------------------

TEST(TagesberichtMappeZeitstrahl, a_short_day_on_the_minimum_grid)
{
    ShiftSpecificData s = schicht("Nord", am(1, 6, 20), am(1, 10));
    s.trainRuns = {TrainRunEntry{.trainNumber = q(" 47110 "), .departureTime = am(1, 6, 30), .arrivalTime = am(1, 9)}};
    s.pauseEntries = {PauseEntry{am(1, 9, 10), am(1, 9, 12), {}}};
    TagesberichtMappeEingaben e = eingabenFuer(tagMit({s}));
    e.displayName = q("Anna Berg");
    const Gelesen g = bauen(e);
    ASSERT_TRUE(g.hat(q("Zeitstrahl")));
    const char* const zs = "Zeitstrahl";
    const ReadSheet& blatt = g.blatt(zs);

    // axis 06:00–10:00: four hours, 16 cells, on the minimum of 24 quarter columns
    EXPECT_FALSE(blatt.gridlines);
    EXPECT_NEAR(blatt.widths.at(1), 16, 0.15);
    EXPECT_NEAR(blatt.widths.at(2), 1.25, 0.15);
    EXPECT_NEAR(blatt.widths.at(25), 1.25, 0.15);
    EXPECT_EQ(blatt.widths.count(26), 0u);

    EXPECT_EQ(g.text(q("A1"), zs), q("ZEITSTRAHL"));
    EXPECT_TRUE(g.merged(q("A1:Y1"), zs));
    EXPECT_DOUBLE_EQ(g.hoehe(1, zs), 24);
    EXPECT_EQ(g.text(q("A2"), zs), q("Anna Berg · 01.03.2024"));
    EXPECT_DOUBLE_EQ(g.hoehe(2, zs), 18);
    EXPECT_EQ(g.look(q("A3"), zs).bottom.color, q("#0D47A1"));
    EXPECT_DOUBLE_EQ(g.hoehe(3, zs), 5);
    EXPECT_DOUBLE_EQ(g.hoehe(4, zs), 10);
    EXPECT_EQ(g.text(q("A5"), zs), q("SCHICHT – PLANZUG  ·  06:20–10:00"));
    EXPECT_TRUE(g.merged(q("A5:Y5"), zs));
    EXPECT_EQ(g.look(q("A5"), zs).fill, q("#E8EEF7"));
    EXPECT_DOUBLE_EQ(g.hoehe(5, zs), 18);
    EXPECT_DOUBLE_EQ(g.hoehe(6, zs), 4);

    // day row: one label over all 16 cells
    EXPECT_EQ(g.text(q("A7"), zs), q("Datum"));
    EXPECT_DOUBLE_EQ(g.look(q("A7"), zs).fontSize, 7);
    EXPECT_EQ(g.text(q("B7"), zs), q("Fr 01.03."));
    EXPECT_TRUE(g.merged(q("B7:Q7"), zs));
    EXPECT_TRUE(g.look(q("B7"), zs).bold);
    EXPECT_EQ(g.look(q("B7"), zs).left.color, q("#BDBDBD"));
    // hour row: four hours over four cells each
    EXPECT_EQ(g.text(q("A8"), zs), q("Uhrzeit"));
    const char* stunden[] = {"06:00", "07:00", "08:00", "09:00"};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(g.text(z(j * 4 + 2, 8), zs), q(stunden[j]));
        EXPECT_TRUE(g.merged(z(j * 4 + 2, 8) + u':' + z(j * 4 + 5, 8), zs)) << j;
    }
    EXPECT_EQ(g.zelle(z(18, 8), zs), nullptr) << "no hour beyond the axis";

    // lanes: Dienst, Zugfahrten, Pausen, each a spacer and a row
    EXPECT_DOUBLE_EQ(g.hoehe(9, zs), 2.5);
    EXPECT_EQ(g.text(q("A10"), zs), q("Dienst"));
    EXPECT_DOUBLE_EQ(g.look(q("A10"), zs).fontSize, 8);
    EXPECT_DOUBLE_EQ(g.hoehe(10, zs), 13);
    // the duty from 06:20 (cell 1) to 10:00 (cell 16), black with white text
    EXPECT_EQ(g.zelle(q("B10"), zs)->kind, ReadCell::Kind::blank);
    EXPECT_EQ(g.look(q("B10"), zs).fill, QString());
    EXPECT_EQ(g.look(q("B10"), zs).left.line, q("thin")) << "a full hour begins";
    EXPECT_TRUE(g.merged(q("C10:Q10"), zs));
    EXPECT_EQ(g.text(q("C10"), zs), q("Regeldienst"));
    EXPECT_EQ(g.look(q("C10"), zs).fill, q("#000000"));
    EXPECT_EQ(g.look(q("C10"), zs).fontColor, q("#FFFFFF"));
    EXPECT_EQ(g.look(q("C10"), zs).left.line, QString()) << "the run starts inside an hour";
    EXPECT_EQ(g.text(q("A12"), zs), q("Zugfahrten"));
    EXPECT_TRUE(g.merged(q("D12:M12"), zs)) << "06:30–09:00: cells 2 to 11";
    EXPECT_EQ(g.text(q("D12"), zs), q("47110"));
    EXPECT_EQ(g.look(q("D12"), zs).fill, q("#1E88E5"));
    EXPECT_EQ(g.look(q("D12"), zs).fontColor, q("#FFFFFF")) << "a dark fill";
    EXPECT_EQ(g.text(q("A14"), zs), q("Pausen / Standzeiten"));
    // a pause of two minutes still takes its one cell, without its label
    EXPECT_EQ(g.look(q("O14"), zs).fill, q("#BDBDBD")) << "09:10 rounds to cell 13";
    EXPECT_TRUE(schwarz(g.look(q("O14"), zs).fontColor)) << "a light fill";
    EXPECT_EQ(g.zelle(q("O14"), zs)->kind, ReadCell::Kind::blank);
    EXPECT_EQ(g.look(q("N14"), zs).fill, QString());
    EXPECT_EQ(g.look(q("P14"), zs).fill, QString());
    EXPECT_DOUBLE_EQ(g.hoehe(15, zs), 12);

    // legend in row 16: one item a row on 24 quarter columns
    EXPECT_EQ(g.text(q("A16"), zs), q("Legende"));
    EXPECT_TRUE(g.look(q("A16"), zs).bold);
    const char* legende[] = {"Regeldienst", "Zugfahrt", "Pause"};
    const char* farben[] = {"#000000", "#1E88E5", "#BDBDBD"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(g.merged(z("B", 16 + i) + u':' + z("C", 16 + i), zs));
        EXPECT_EQ(g.look(z("B", 16 + i), zs).fill, q(farben[i]));
        EXPECT_EQ(g.text(z("E", 16 + i), zs), q(legende[i]));
        EXPECT_TRUE(g.merged(z("E", 16 + i) + u':' + z("Q", 16 + i), zs));
        EXPECT_DOUBLE_EQ(g.hoehe(16 + i, zs), 13);
    }
    EXPECT_EQ(g.letzteZeile(zs), 18);
    EXPECT_EQ(g.mappe.definedNames.at(q("_xlnm.Print_Area@Zeitstrahl")), q("Zeitstrahl!$A$1:$Y$18"));
    EXPECT_TRUE(blatt.pageSetup.contains(q("orientation=landscape"))) << blatt.pageSetup.toStdString();
}

TEST(TagesberichtMappeZeitstrahl, a_night_shift_shows_two_days_and_a_wider_grid)
{
    // 30 hours from Friday 20:00: the grid takes 120 quarter columns, the
    // legend seven items a row
    ShiftSpecificData s = schicht("Nord", am(1, 20), am(3, 2));
    s.trainRuns = {TrainRunEntry{.trainNumber = q("1"), .departureTime = am(1, 21), .arrivalTime = am(1, 23)}};
    s.travelBefore = TravelData{.type = TravelType::anreise, .startTime = am(1, 19), .endTime = am(1, 20)};
    s.outsideActivities = {day_document::WaitingEntry{q("Seelze"), am(2, 1), am(2, 2), q("Wagenprüfung")}};
    s.waitingTimes = {day_document::WaitingEntry{q("Lehrte"), am(2, 3), am(2, 4), q("Kreuzung")}};
    const Gelesen g = bauen(eingabenFuer(tagMit({s})));
    const char* const zs = "Zeitstrahl";
    const ReadSheet& blatt = g.blatt(zs);
    const int q31 = 31 * 4; // 19:00 Friday to 02:00 Sunday
    EXPECT_NEAR(blatt.widths.at(q31 + 1), 1.25, 0.15);
    EXPECT_EQ(blatt.widths.count(q31 + 2), 0u);

    // three day labels: Friday from 19:00, Saturday and Sunday from their midnights
    EXPECT_EQ(g.text(q("B7"), zs), q("Fr 01.03."));
    EXPECT_TRUE(g.merged(z(2, 7) + u':' + z(2 + 5 * 4 - 1, 7), zs));
    EXPECT_EQ(g.text(z(2 + 5 * 4, 7), zs), q("Sa 02.03."));
    EXPECT_TRUE(g.merged(z(2 + 5 * 4, 7) + u':' + z(2 + 29 * 4 - 1, 7), zs));
    EXPECT_EQ(g.text(z(2 + 29 * 4, 7), zs), q("So 03.03."));
    EXPECT_TRUE(g.merged(z(2 + 29 * 4, 7) + u':' + z(2 + q31 - 1, 7), zs));
    EXPECT_EQ(g.text(z(2 + 5 * 4, 8), zs), q("00:00"));
    EXPECT_EQ(g.text(z(2 + 30 * 4, 8), zs), q("01:00")) << "the last hour of the axis";

    // lanes in order: Reise, Dienst, Zugfahrten, Tätigkeiten, Pausen
    const char* spuren[] = {"Reise", "Dienst", "Zugfahrten", "Tätigkeiten", "Pausen / Standzeiten"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.text(z("A", 10 + 2 * i), zs), q(spuren[i]));
    EXPECT_EQ(g.text(q("B10"), zs), q("Anreise"));
    EXPECT_TRUE(schwarz(g.look(q("B10"), zs).fontColor)) << "#80CBC4 is light";
    // the activity from 01:00 (cell 24), the waiting time from 03:00 (cell 32)
    EXPECT_EQ(g.text(z(2 + 24, 16), zs), q("Wagenprüfung"));
    EXPECT_TRUE(g.merged(z(2 + 24, 16) + u':' + z(2 + 27, 16), zs));
    EXPECT_EQ(g.look(z(2 + 32, 18), zs).fill, q("#D81B60"));
    EXPECT_EQ(g.zelle(z(2 + 32, 18), zs)->kind, ReadCell::Kind::blank) << "no label in the pause lane";

    // the legend, seven items a row, in declared order
    const int legende = g.zeileMit(q("Legende"), zs);
    EXPECT_EQ(legende, 20);
    const char* namen[] = {"Regeldienst", "Reise (An-/Abreise)", "Zugfahrt", "Tätigkeit außerhalb", "Standzeit"};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(g.text(z(j * 16 + 5, legende), zs), q(namen[j])) << j;
        EXPECT_TRUE(g.merged(z(j * 16 + 5, legende) + u':' + z(j * 16 + 17, legende), zs));
    }
    EXPECT_EQ(g.mappe.definedNames.at(q("_xlnm.Print_Area@Zeitstrahl")),
              QStringLiteral("Zeitstrahl!$A$1:$%1$%2").arg(mappe::spaltenName(q31 + 1)).arg(legende));
}

TEST(TagesberichtMappeZeitstrahl, only_shifts_with_segments_are_drawn_and_cancelled_days_say_so)
{
    // a shift with content but neither times nor runs has no timeline
    ShiftSpecificData ohneZeiten;
    ohneZeiten.serviceType = ServiceType::planzug;
    ohneZeiten.evuCustomer = q("Nord");
    ShiftSpecificData zweite = schicht("Nord", am(1, 14), am(1, 18));
    Gelesen g = bauen(eingabenFuer(tagMit({ohneZeiten, zweite})));
    const char* const zs = "Zeitstrahl";
    EXPECT_EQ(g.text(q("A5"), zs), q("SCHICHT 2 VON 2 – PLANZUG  ·  14:00–18:00"));
    EXPECT_FALSE(g.enthaelt(q("SCHICHT 1 VON 2 – PLANZUG"), zs));
    EXPECT_TRUE(g.enthaelt(q("SCHICHT 1 VON 2 – PLANZUG"))) << "the day sheet keeps both blocks";

    g = bauen(eingabenFuer(tagMit({schicht("Nord", am(1, 14), am(1, 18))}, DayStatus::storniert)));
    EXPECT_EQ(g.text(q("A5"), zs), q("SCHICHT – AUSFALL  ·  14:00–18:00"));
    EXPECT_EQ(g.look(q("B10"), zs).fill, q("#F57C00"));
    EXPECT_EQ(g.text(q("B10"), zs), q("Ausfall"));

    // holiday without travel: no timeline, no sheet, no note
    g = bauen(eingabenFuer(tagMit({schicht("Nord", am(1, 14), am(1, 18))}, DayStatus::urlaub)));
    EXPECT_FALSE(g.hat(q("Zeitstrahl")));
    EXPECT_FALSE(g.enthaelt(q("Zeitstrahl des Tages: Blatt „Zeitstrahl“")));
}

// Segments drawn straight from a timeline: a bar that a later one interrupts
// keeps its label in its first run only, a bar shorter than half a quarter
// takes one cell, and bars never leave the axis.
TEST(TagesberichtMappeZeitstrahl, runs_of_cells_per_segment)
{
    using S = ZeitstrahlSegment;
    const Zeitstrahl zeitstrahl({
        S{ZeitstrahlSpur::zugfahrten, Farbschluessel::zugfahrt, am(1, 8), am(1, 12), q("lang")},
        S{ZeitstrahlSpur::zugfahrten, Farbschluessel::gastfahrt, am(1, 9), am(1, 10), q("mitten")},
        S{ZeitstrahlSpur::taetigkeiten, Farbschluessel::taetigkeit, am(1, 8, 31), am(1, 8, 36), q("kurz")},
        S{ZeitstrahlSpur::taetigkeiten, Farbschluessel::taetigkeit, am(1, 11, 59), am(1, 12), q("")},
    });
    auto buch = std::make_unique<docs::XlsxWorkbook>();
    Stile stile(*buch);
    DayData tag = tagMit({schicht("Nord", am(1, 8), am(1, 12))});
    zeitstrahlBlatt(*buch, stile, tag, QDate(2024, 3, 1), {&tag.shifts[0]}, {zeitstrahl}, q("A"), true);
    Gelesen g;
    g.mappe = docs::testing::readBack(docs::XlsxWriter::toBytes(*buch));
    const char* const zs = "Zeitstrahl";

    const int zug = 10;
    EXPECT_EQ(g.text(z("A", zug), zs), q("Zugfahrten"));
    EXPECT_TRUE(g.merged(q("B10:E10"), zs));
    EXPECT_EQ(g.text(q("B10"), zs), q("lang"));
    EXPECT_TRUE(g.merged(q("F10:I10"), zs));
    EXPECT_EQ(g.text(q("F10"), zs), q("mitten"));
    EXPECT_EQ(g.look(q("F10"), zs).fill, q("#26A69A"));
    EXPECT_TRUE(g.merged(q("J10:Q10"), zs));
    EXPECT_EQ(g.zelle(q("J10"), zs)->kind, ReadCell::Kind::blank) << "the label only in the first run";
    EXPECT_EQ(g.look(q("J10"), zs).fill, q("#1E88E5"));

    // 08:31–08:36 rounds to cell 2 and stays one cell; 11:59–12:00 sits in the last cell
    EXPECT_EQ(g.text(q("A12"), zs), q("Tätigkeiten"));
    EXPECT_EQ(g.text(q("D12"), zs), q("kurz"));
    EXPECT_EQ(g.look(q("D12"), zs).fill, q("#7CB342"));
    EXPECT_EQ(g.look(q("C12"), zs).fill, QString());
    EXPECT_EQ(g.look(q("E12"), zs).fill, QString());
    EXPECT_EQ(g.look(q("Q12"), zs).fill, q("#7CB342"));
    EXPECT_EQ(g.zelle(q("R12"), zs), nullptr) << "nothing past the last cell of the axis";

    EXPECT_EQ(zeitstrahlTextFarbe(q("#1E88E5")), q("#FFFFFF")) << "114.9";
    EXPECT_EQ(zeitstrahlTextFarbe(q("#BDBDBD")), q("#000000")) << "189";
    EXPECT_EQ(zeitstrahlTextFarbe(q("#969696")), q("#000000")) << "exactly 150";
}

// --- the inputs the roster page gathers -----------------------------------------

class FesteMappeDaten final : public roster_admin::TagesberichtDaten {
public:
    QCoro::Task<std::optional<personnel_file::HrEmployeeData>> vertrag() override
    {
        std::optional<personnel_file::HrEmployeeData> v;
        if (mitVertrag) {
            v.emplace();
            v->personnelNumber = q("P-0815");
        }
        co_return v;
    }
    QCoro::Task<veyl::roster::TenantRosterSettings> vorgaben() override
    {
        veyl::roster::TenantRosterSettings s = einstellungen;
        co_return s;
    }
    QCoro::Task<int> urlaubstage(int) override { co_return 0; }

    bool mitVertrag = true;
    veyl::roster::TenantRosterSettings einstellungen;
};

class FesteZahlen final : public roster_admin::TagesberichtZahlenQuelle {
public:
    QCoro::Task<std::optional<roster_admin::TagesberichtZahlen>> zahlen(QDate datum) override
    {
        gefragt.push_back(datum);
        std::optional<roster_admin::TagesberichtZahlen> z = werte;
        co_return z;
    }
    std::optional<roster_admin::TagesberichtZahlen> werte;
    std::vector<QDate> gefragt;
};

TEST(TagesberichtMappeEingaben, figures_first_then_the_roster_then_the_tenant)
{
    compat::ProtokollKopf kopf;
    kopf.firma.name = q("Muster GmbH");
    kopf.firma.anschrift = q("Lindenweg 4, 04109 Leipzig");
    kopf.firma.fussZeile = q("Muster GmbH  |  HRB 1");
    kopf.logo = QByteArray("logo");
    veyl::roster::TenantRosterSettings tenant;
    tenant.accountingContactName = q("B. Buch");
    tenant.accountingEmail = q("rechnung@muster.example");
    const TagesberichtRosterZahlen roster{.planStunden = 8, .istStunden = 7.5, .monatsStunden = 100, .fahrerAnsicht = false};
    compat::AppUser nutzer;

    // no figures: the roster's hours, zeros, the tenant's rules, the fallbacks
    TagesberichtMappeEingaben e =
        tagesberichtMappeEingaben(QDate(2024, 3, 1), DayData(DayData::Args{}), nutzer, std::nullopt, tenant, std::nullopt,
                                  roster, kopf);
    EXPECT_EQ(e.pageDate, QDate(2024, 3, 1));
    EXPECT_TRUE(e.dayData);
    EXPECT_EQ(e.displayName, q("Unbekannt"));
    EXPECT_FALSE(e.isDriverView);
    EXPECT_EQ(e.personnelNumber, QString());
    EXPECT_EQ(e.planHours, 8);
    EXPECT_EQ(e.actualHours, 7.5);
    EXPECT_EQ(e.topUpHours, 0);
    EXPECT_EQ(e.nightHours, 0);
    EXPECT_EQ(e.vma, 0);
    EXPECT_EQ(e.monthActualHours, 100.0);
    EXPECT_EQ(e.minimumHours, 8) << "the tenant has none";
    EXPECT_TRUE(e.payBreakTime) << "paid unless the tenant says otherwise";
    EXPECT_EQ(e.companyName, q("Muster GmbH"));
    EXPECT_EQ(e.companyAddress, q("Lindenweg 4, 04109 Leipzig"));
    EXPECT_EQ(e.companyFooter, q("Muster GmbH  |  HRB 1"));
    EXPECT_EQ(e.logoBytes, QByteArray("logo"));
    EXPECT_EQ(e.accountingContactName, q("B. Buch"));
    EXPECT_EQ(e.accountingEmail, q("rechnung@muster.example"));

    tenant.workTimePolicy.minimumShiftHours = 6;
    tenant.workTimePolicy.payBreakTime = false;
    nutzer.displayName = q("Anna Berg");
    e = tagesberichtMappeEingaben(QDate(2024, 3, 1), DayData(DayData::Args{}), nutzer, q("P-1"), tenant, std::nullopt,
                                  roster, kopf);
    EXPECT_EQ(e.displayName, q("Anna Berg"));
    EXPECT_EQ(e.personnelNumber, q("P-1"));
    EXPECT_EQ(e.minimumHours, 6);
    EXPECT_FALSE(e.payBreakTime);

    roster_admin::TagesberichtZahlen zahlen;
    zahlen.planStunden = 9;
    zahlen.istStunden = 9.5;
    zahlen.aufstockungsStunden = 0.25;
    zahlen.nachtStunden = 2;
    zahlen.sonntagsStunden = 3;
    zahlen.feiertagsStunden = 4;
    zahlen.verpflegung = 28;
    zahlen.istStundenMonat = 150;
    zahlen.mindestStunden = 10;
    zahlen.pausenBezahlt = true;
    e = tagesberichtMappeEingaben(QDate(2024, 3, 1), DayData(DayData::Args{}), nutzer, q("P-1"), tenant, zahlen, roster,
                                  kopf);
    EXPECT_EQ(e.planHours, 9);
    EXPECT_EQ(e.actualHours, 9.5);
    EXPECT_EQ(e.topUpHours, 0.25);
    EXPECT_EQ(e.nightHours, 2);
    EXPECT_EQ(e.sundayHours, 3);
    EXPECT_EQ(e.holidayHours, 4);
    EXPECT_EQ(e.vma, 28);
    EXPECT_EQ(e.monthActualHours, 150.0);
    EXPECT_EQ(e.minimumHours, 10);
    EXPECT_TRUE(e.payBreakTime);

    zahlen.mindestStunden = -1;
    zahlen.pausenBezahlt.reset();
    e = tagesberichtMappeEingaben(QDate(2024, 3, 1), DayData(DayData::Args{}), nutzer, q("P-1"), tenant, zahlen, roster,
                                  kopf);
    EXPECT_EQ(e.minimumHours, 6) << "a negative minimum counts as none";
    EXPECT_FALSE(e.payBreakTime) << "the tenant's rule without one from the figures";
}

QCoro::Task<compat::ProtokollKopf> musterKopf()
{
    compat::ProtokollKopf kopf;
    kopf.firma.name = q("Muster GmbH");
    co_return kopf;
}

TEST(TagesberichtMappeEingaben, the_export_call_gives_the_workbook_without_payroll_figures)
{
    FesteMappeDaten daten;
    daten.einstellungen.accountingContactPhone = q("0341 9");
    roster_admin::KeineTagesberichtZahlen keine;
    compat::AppUser nutzer;
    nutzer.displayName = q("Anna Berg");
    TagesberichtMappeUmgebung umgebung;
    umgebung.kopf = [] { return musterKopf(); };
    umgebung.uhr = erstellt;
    const QByteArray bytes = veyl::testing::runTask(tagesberichtMappeBytes(
        QDate(2024, 3, 1), tagMit({schicht("Nord", am(1, 6), am(1, 14))}), nutzer, daten, keine,
        TagesberichtRosterZahlen{.planStunden = 8, .istStunden = 7, .monatsStunden = 42.5}, umgebung));
    Gelesen g;
    g.mappe = docs::testing::readBack(bytes);
    EXPECT_EQ(g.text(q("A1")), q("Muster GmbH"));
    EXPECT_EQ(g.text(q("C5")), q("Anna Berg (TF)"));
    EXPECT_EQ(g.text(q("J5")), q("P-0815"));
    EXPECT_TRUE(g.enthaelt(q("Tel. 0341 9")));
    const int titel = g.zeileMit(q("TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE"));
    ASSERT_GT(titel, 0);
    EXPECT_NEAR(g.zelle(z("G", titel + 1))->number * 24, 7, 1e-12) << "the roster's actual hours";
    EXPECT_EQ(g.zelle(z("G", titel + 3))->number, 42.5) << "the roster's month";
    EXPECT_TRUE(g.enthaelt(q("Erstellt am 04.03.2024 09:05")));

    FesteZahlen zahlen;
    zahlen.werte = roster_admin::TagesberichtZahlen{};
    zahlen.werte->istStunden = 9;
    daten.mitVertrag = false;
    const QByteArray mitZahlen = veyl::testing::runTask(tagesberichtMappeBytes(
        QDate(2024, 3, 1), tagMit({schicht("Nord", am(1, 6), am(1, 14))}), nutzer, daten, zahlen,
        TagesberichtRosterZahlen{.istStunden = 7}, umgebung));
    g.mappe = docs::testing::readBack(mitZahlen);
    EXPECT_EQ(zahlen.gefragt, std::vector<QDate>{QDate(2024, 3, 1)});
    EXPECT_NEAR(g.zelle(z("G", g.zeileMit(q("TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE")) + 1))->number * 24, 9, 1e-12);
    EXPECT_FALSE(g.enthaelt(q("Pers.-Nr.")));
}

// --- LibreOffice ----------------------------------------------------------------

// A full day opened in LibreOffice: it loads without complaint, every formula
// recalculates to the result stored with it, and both sheets print (rendered
// for a person to look at).
TEST(TagesberichtMappeOffice, a_full_day_recalculates_and_prints)
{
    testing::MappeOffice office;
    if (!office.verfuegbar())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
    ShiftSpecificData nacht = schicht("ACME Bahn", am(1, 22), am(2, 6), "Maschen Rbf");
    nacht.trainRuns = {
        TrainRunEntry{.trainNumber = q("47110"), .departureTime = am(1, 22, 30), .departureLocation = q("Maschen"),
                      .arrivalTime = am(2, 1, 30), .arrivalLocation = q("Seelze"), .startMileage = 1200, .endMileage = 1350},
        TrainRunEntry{.trainNumber = q("RE 2"), .departureTime = am(2, 4, 30), .departureLocation = q("Lehrte"),
                      .arrivalTime = am(2, 5, 30), .arrivalLocation = q("Maschen"),
                      .serviceType = ServiceType::gastfahrtInnerhalb}};
    nacht.pauseEntries = {PauseEntry{am(1, 23, 45), am(2, 0, 15), q("Seelze")}};
    nacht.waitingTimes = {day_document::WaitingEntry{q("Seelze"), am(2, 2), am(2, 2, 40), q("Kreuzung")}};
    nacht.travelBefore = TravelData{.type = TravelType::anreise, .startTime = am(1, 20, 30), .endTime = am(1, 21, 45),
                                    .fromLocation = q("Hamburg"), .toLocation = q("Maschen")};
    DayData tag = tagMit({nacht, schicht("Nord", am(2, 8), am(2, 11), "Seelze")});
    ExpenseEntry taxi;
    taxi.description = q("Taxi");
    taxi.amount = 12.5;
    tag.expenses = {taxi};
    tag.remarks = q("Übergabe verspätet");
    TagesberichtMappeEingaben e = eingabenFuer(tag);
    e.payBreakTime = false;
    e.personnelNumber = q("P-0815");
    e.monthActualHours = 120;
    e.companyFooter = q("Muster Personal GmbH  |  Amtsgericht Leipzig HRB 1");
    e.logoBytes = pngBild(300, 80);
    const Gelesen g = bauen(e);

    const QByteArray neu = office.umwandeln(g.bytes, q("tagesbericht_tag"), q("xlsx"));
    ASSERT_FALSE(neu.isEmpty()) << office.fehler.toStdString();
    const ReadWorkbook neuMappe = docs::testing::readBack(neu);
    const ReadSheet& neuBlatt = neuMappe.sheet(q("Tagesbericht"));
    int formeln = 0;
    for (const auto& [at, cell] : g.blatt().cells) {
        if (cell.kind != ReadCell::Kind::formula)
            continue;
        ++formeln;
        const std::string ort = docs::XlsxRange{at.first, at.second, at.first, at.second}.text().toStdString();
        const auto it = neuBlatt.cells.find(at);
        ASSERT_NE(it, neuBlatt.cells.end()) << ort;
        ASSERT_EQ(it->second.kind, ReadCell::Kind::formula) << ort;
        if (cell.cachedNumber) {
            ASSERT_TRUE(it->second.cachedNumber) << ort;
            EXPECT_NEAR(*it->second.cachedNumber, *cell.cachedNumber, 1e-6) << ort;
        } else {
            EXPECT_FALSE(it->second.cachedNumber) << ort;
        }
    }
    EXPECT_GE(formeln, 15);

    const QByteArray pdf = office.umwandeln(g.bytes, q("tagesbericht_tag"), q("pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << office.fehler.toStdString();
    const QString text = docs::testing::pdfText(pdf);
    for (const char* teil : {"TAGESBERICHT", "Anna Berg (TF)", "P-0815", "SCHICHT 1 VON 2 – PLANZUG",
                             "TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE", "Erstattung an Mitarbeiter", "ZEITSTRAHL", "Legende",
                             "Sa 02.03.", "47110"})
        EXPECT_TRUE(text.contains(q(teil))) << teil << "\n" << text.toStdString();
    EXPECT_GE(docs::testing::renderScreens(pdf, q("tagesbericht_mappe_tag")), 2);
}

} // namespace generator_test
} // namespace veyl::legacy::roster::bericht
