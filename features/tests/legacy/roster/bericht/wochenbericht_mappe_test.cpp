// The weekly report workbook read back from the saved package: head, day
// bars, shift rows with their formulas and stored results, the week's sums,
// remarks, print set-up; LibreOffice recalculates and prints a week.
#include "legacy/roster/bericht/wochenbericht_mappe.h"

#include "legacy/roster/bericht/tagesbericht_mappe.h"
#include "mappe_office.h"

#include "../../../../../docs/tests/page/pdf_read_back.h"
#include "../../../../../docs/tests/sheet/excel/xlsx_read_back.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "day_document/shift_entries.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace veyl::legacy::roster::bericht {
namespace woche_test {

using day_document::DayData;
using day_document::DayStatus;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using docs::testing::ReadCell;
using docs::testing::ReadSheet;
using docs::testing::ReadWorkbook;

QString q(const char* text) { return QString::fromUtf8(text); }

// The week of Monday 2 March 2026.
const QDate kMontag(2026, 3, 2);
const DateTime kJetzt = DateTime::local(2026, 3, 9, 8, 15, 30);

DateTime am(int tag, int stunde, int minute = 0) { return DateTime::local(2026, 3, tag, stunde, minute); }

ShiftSpecificData schicht(int tag, int von, int bis, const char* kunde)
{
    ShiftSpecificData s;
    s.serviceType = ServiceType::planzug;
    s.scheduleStartTime = am(tag, von);
    s.scheduleEndTime = am(tag, bis);
    s.startTime = am(tag, von);
    s.endTime = am(tag, bis);
    s.evuCustomer = q(kunde);
    s.locationName = q("Maschen");
    return s;
}

WeeklyReportDay tagMit(int offset, std::vector<ShiftSpecificData> schichten, DayStatus status = DayStatus::none)
{
    WeeklyReportDay tag{.date = kMontag.addDays(offset),
                        .dayData = DayData(DayData::Args{.dayStatus = status, .initialShifts = std::move(schichten)})};
    return tag;
}

std::vector<WeeklyReportDay> leereWoche()
{
    std::vector<WeeklyReportDay> tage;
    for (int i = 0; i < 7; ++i)
        tage.push_back(tagMit(i, {}));
    return tage;
}

WochenberichtEingaben eingaben(bool pauseBezahlt = false)
{
    return {.displayName = q("Erika Muster"),
            .isDriverView = true,
            .payBreakTime = pauseBezahlt,
            .companyName = q("  Schiene & Co GmbH "),
            .companyAddress = q("Hafenstraße 1, 20457 Hamburg"),
            .companyFooter = q("Schiene & Co GmbH · Amtsgericht Hamburg"),
            .accountingContactName = q(" Lohnbüro "),
            .accountingContactPhone = q("040 123"),
            .accountingEmail = q("lohn@example.org"),
            .ersterTag = kMontag};
}

struct Woche {
    QByteArray bytes;
    ReadWorkbook mappe;

    const ReadSheet& blatt() const { return mappe.sheet(q("Wochenbericht")); }
    const ReadCell* zelle(const QString& ref) const { return blatt().cell(ref); }
    QString text(const QString& ref) const
    {
        const ReadCell* c = zelle(ref);
        return c ? c->text : QString();
    }
    double zahl(const QString& ref) const
    {
        const ReadCell* c = zelle(ref);
        return c ? c->number : std::nan("");
    }
    // The first row whose column holds the text; 0 when none does.
    int zeileMit(const QString& text, int spalte = 0) const
    {
        for (const auto& [at, cell] : blatt().cells) {
            if (at.second == spalte && cell.kind == ReadCell::Kind::text && cell.text == text)
                return at.first + 1;
        }
        return 0;
    }
    QString format(const QString& ref) const { return mappe.formatOf(q("Wochenbericht"), ref).numberFormat; }
    QString fuellung(const QString& ref) const { return mappe.formatOf(q("Wochenbericht"), ref).fill; }
};

Woche schreiben(const std::vector<WeeklyReportDay>& tage, const WochenberichtEingaben& e = eingaben())
{
    Woche w;
    w.bytes = Wochenbericht(e, kJetzt).wochenberichtBytes(tage);
    w.mappe = docs::testing::readBack(w.bytes);
    return w;
}

QString r(const char* spalte, int zeile) { return QString::fromLatin1(spalte) + QString::number(zeile); }

TEST(WochenberichtRechnung, calendar_weeks_and_figures)
{
    const struct {
        QDate datum;
        int woche;
    } wochen[] = {{QDate(2021, 1, 1), 53}, {QDate(2021, 1, 4), 1}, {QDate(2025, 12, 29), 1},
                  {QDate(2026, 3, 2), 10}, {QDate(2027, 1, 1), 53}, {QDate(2026, 1, 4), 1}};
    for (const auto& fall : wochen)
        EXPECT_EQ(Wochenbericht::kalenderwoche(fall.datum), fall.woche) << fall.datum.toString().toStdString();

    const struct {
        double stunden;
        const char* text;
    } stunden[] = {{7.5, "7:30"}, {10.99, "10:59"}, {0, "0:00"}, {-2, "0:00"}, {25.25, "25:15"}, {0.999, "1:00"}};
    for (const auto& fall : stunden)
        EXPECT_EQ(Wochenbericht::stundenText(fall.stunden), q(fall.text)) << fall.stunden;

    WeeklyReportDay tag{.planHours = 8, .actualHours = 7.5};
    EXPECT_EQ(Wochenbericht::tagesKennzahlen(tag), q("Plan 8:00  |  Ist 7:30"));
    tag.nightHours = 1;
    tag.sundayHours = 2.5;
    tag.holidayHours = 3;
    tag.vma = 14;
    EXPECT_EQ(Wochenbericht::tagesKennzahlen(tag),
              q("Plan 8:00  |  Ist 7:30  |  Nacht 1:00  |  So 2:30  |  Feiertag 3:00  |  VMA 14,00 €"));

    EXPECT_EQ(Wochenbericht(eingaben(), kJetzt).dateiname(), q("Wochenbericht ab 02.03.2026_081530.xlsx"));
}

TEST(WochenberichtMappe, a_week_reads_back_row_by_row)
{
    std::vector<WeeklyReportDay> tage = leereWoche();
    // Monday: a day shift with a 30-minute pause and two runs, one counting.
    ShiftSpecificData montag = schicht(2, 6, 14, "ACME Bahn");
    montag.pauseEntries = {PauseEntry{am(2, 10), am(2, 10, 30), q("Seelze")}};
    montag.remarks = q("  Lok getauscht ");
    montag.trainRuns = {TrainRunEntry{.startMileage = 1200.4, .endMileage = 1350.6},
                        TrainRunEntry{.startMileage = 500, .endMileage = 450}};
    tage[0] = tagMit(0, {montag});
    tage[0].planHours = 8;
    tage[0].actualHours = 7.5;
    tage[0].vma = 14;
    // Tuesday: holiday.
    tage[1] = tagMit(1, {schicht(3, 6, 14, "ACME Bahn")}, DayStatus::urlaub);
    tage[1].planHours = 8;
    // Thursday: a night shift and a cancelled one, with a remark and a hotel.
    ShiftSpecificData nacht = schicht(5, 22, 6, "Nordbahn");
    nacht.endTime = am(6, 6);
    ShiftSpecificData ausfall = schicht(5, 8, 12, "Nordbahn");
    ausfall.isCancelled = true;
    tage[3] = tagMit(3, {nacht, ausfall});
    tage[3].dayData.remarks = q(" Umleitung ");
    tage[3].dayData.hotelName = q(" Hotel Post ");
    tage[3].dayData.hotelLocation = q("Seelze");
    tage[3].nightHours = 6;
    tage[3].actualHours = 12;

    const Woche w = schreiben(tage);
    const ReadSheet& blatt = w.blatt();

    // Head.
    EXPECT_FALSE(blatt.gridlines);
    EXPECT_EQ(w.text(q("A1")), q("Schiene & Co GmbH"));
    EXPECT_TRUE(blatt.merges.contains(q("A1:C2")));
    EXPECT_EQ(w.text(q("D1")), q("WOCHENBERICHT"));
    EXPECT_EQ(w.text(q("D2")), q("02.03.2026 – 08.03.2026"));
    EXPECT_EQ(w.text(q("I2")), q("Kalenderwoche 10"));
    EXPECT_EQ(w.text(q("I1")), q("Erika Muster (Triebfahrzeugführer)"));
    EXPECT_EQ(w.text(q("D3")), q("Abrechnung: Lohnbüro · Tel. 040 123 · lohn@example.org"));
    EXPECT_DOUBLE_EQ(blatt.heights.at(1), 24);
    EXPECT_DOUBLE_EQ(blatt.heights.at(4), 8);
    const QStringList koepfe{q("Datum"), q("Nr."), q("Dienstart"), q("Kunde (EVU)"), q("Einsatzort"), q("Geplant"),
                             q("Beginn"), q("Ende"), q("Pause"), q("Dauer"), q("Bemerkung")};
    for (int i = 0; i < koepfe.size(); ++i)
        EXPECT_EQ(w.text(mappe::spaltenName(i + 1) + u'5'), koepfe[i]);
    EXPECT_NEAR(blatt.widths.at(7), 6.5, 0.1) << "narrow columns without a shift of a day or more";
    EXPECT_NEAR(blatt.widths.at(11), 28, 0.1);

    // Monday: day bar and shift row.
    EXPECT_DOUBLE_EQ(w.zahl(q("A6")), mappe::datumWert(kMontag));
    EXPECT_EQ(w.format(q("A6")), q("ddd dd.mm."));
    EXPECT_EQ(w.text(q("B6")), q("Plan 8:00  |  Ist 7:30  |  VMA 14,00 €"));
    EXPECT_TRUE(blatt.merges.contains(q("B6:K6")));
    EXPECT_DOUBLE_EQ(w.zahl(q("B7")), 1);
    EXPECT_EQ(w.text(q("D7")), q("ACME Bahn"));
    EXPECT_EQ(w.text(q("E7")), q("Maschen"));
    EXPECT_EQ(w.text(q("F7")), q("06:00–14:00"));
    EXPECT_NEAR(w.zahl(q("G7")), 0.25, 1e-9);
    EXPECT_EQ(w.format(q("G7")), q("hh:mm"));
    EXPECT_NEAR(w.zahl(q("I7")), 30.0 / 1440, 1e-9);
    const ReadCell* dauer = w.zelle(q("J7"));
    ASSERT_NE(dauer, nullptr);
    EXPECT_EQ(dauer->formula, q("IF(COUNT(G7,H7)<2,\"\",MAX(0,IF(H7<G7,H7+1-G7,H7-G7)-I7))"));
    ASSERT_TRUE(dauer->cachedNumber);
    EXPECT_NEAR(*dauer->cachedNumber, 450.0 / 1440, 1e-9);
    EXPECT_EQ(w.text(q("K7")), q("Lok getauscht"));

    // Tuesday: grey status row; Wednesday: no entry.
    EXPECT_EQ(w.text(q("C8")), q("Urlaub"));
    EXPECT_EQ(w.fuellung(q("A8")), q("#F5F5F5"));
    EXPECT_EQ(w.fuellung(q("K8")), q("#F5F5F5"));
    EXPECT_TRUE(w.mappe.formatOf(q("Wochenbericht"), q("C8")).bold);
    EXPECT_EQ(w.text(q("C9")), q("kein Eintrag"));
    EXPECT_TRUE(w.mappe.formatOf(q("Wochenbericht"), q("C9")).italic);

    // Thursday: bar, night shift over midnight, the cancelled shift in orange.
    EXPECT_EQ(w.text(q("B10")), q("Plan 0:00  |  Ist 12:00  |  Nacht 6:00"));
    EXPECT_DOUBLE_EQ(w.zahl(q("B11")), 1);
    EXPECT_NEAR(*w.zelle(q("J11"))->cachedNumber, 480.0 / 1440, 1e-9);
    EXPECT_DOUBLE_EQ(w.zahl(q("B12")), 2);
    for (const char* spalte : {"A", "B", "C", "F", "J", "K"})
        EXPECT_EQ(w.fuellung(r(spalte, 12)), q("#FFF3E0")) << spalte;
    EXPECT_EQ(w.fuellung(q("A11")), QString());

    // Friday to Sunday, then the total.
    EXPECT_EQ(w.text(q("C15")), q("kein Eintrag"));
    EXPECT_EQ(w.text(q("A16")), q("Summe Schichtdauer (inkl. Ausfall)"));
    EXPECT_EQ(w.zelle(q("J16"))->formula, q("SUM(J6:J15)"));
    EXPECT_NEAR(*w.zelle(q("J16"))->cachedNumber, (450.0 + 480 + 240) / 1440, 1e-9);

    // Week sums.
    const int summe = w.zeileMit(q("WOCHENSUMME"));
    ASSERT_GT(summe, 0);
    EXPECT_DOUBLE_EQ(blatt.heights.at(summe - 1), 12);
    EXPECT_EQ(w.text(r("A", summe + 1)), q("Diensttage"));
    EXPECT_DOUBLE_EQ(w.zahl(r("C", summe + 1)), 2);
    EXPECT_NEAR(w.zahl(r("E", summe + 1)), 16.0 / 24, 1e-9) << "plan hours of all seven days";
    EXPECT_NEAR(w.zahl(r("G", summe + 1)), 19.5 / 24, 1e-9);
    EXPECT_EQ(w.mappe.formatOf(q("Wochenbericht"), r("G", summe + 1)).fontColor, q("#0D47A1"));
    EXPECT_EQ(w.text(r("F", summe + 2)), q("Kilometer"));
    EXPECT_NEAR(w.zahl(r("G", summe + 2)), 150.2, 1e-9);
    EXPECT_NEAR(w.zahl(r("K", summe + 2)), 14, 1e-9);
    EXPECT_TRUE(w.text(r("A", summe + 3)).startsWith(q("Stunden und VMA wie in der Lohnrechnung.")));

    // Remarks, signature, footer.
    const int bemerkungen = w.zeileMit(q("BEMERKUNGEN ZU DEN TAGEN"));
    ASSERT_GT(bemerkungen, summe);
    EXPECT_DOUBLE_EQ(w.zahl(r("A", bemerkungen + 1)), mappe::datumWert(kMontag.addDays(3)));
    EXPECT_EQ(w.text(r("B", bemerkungen + 1)), q("Umleitung · Hotel: Hotel Post, Seelze"));
    EXPECT_DOUBLE_EQ(blatt.heights.at(bemerkungen + 2), 30);
    EXPECT_EQ(w.text(r("A", bemerkungen + 3)), q("Erstellt am 09.03.2026 08:15"));
    EXPECT_EQ(w.text(r("H", bemerkungen + 3)), q("Unterschrift Triebfahrzeugführer / Datum"));
    EXPECT_EQ(w.text(r("A", bemerkungen + 5)), q("Schiene & Co GmbH · Amtsgericht Hamburg"));

    // Printing: landscape, print area to the footer, no print titles for a short week, frozen head.
    EXPECT_TRUE(blatt.pageSetup.contains(q("orientation=landscape"))) << blatt.pageSetup.toStdString();
    EXPECT_EQ(w.mappe.definedNames.at(q("_xlnm.Print_Area@Wochenbericht")),
              QStringLiteral("Wochenbericht!$A$1:$K$%1").arg(bemerkungen + 5));
    EXPECT_EQ(w.mappe.definedNames.count(q("_xlnm.Print_Titles@Wochenbericht")), 0u);
    EXPECT_EQ(blatt.frozenAt, q("A6"));
}

TEST(WochenberichtMappe, a_shift_of_thirty_hours_widens_the_columns)
{
    std::vector<WeeklyReportDay> tage = leereWoche();
    ShiftSpecificData lang = schicht(2, 6, 12, "ACME Bahn");
    lang.endTime = am(3, 12);
    tage[0] = tagMit(0, {lang});
    const Woche w = schreiben(tage);
    EXPECT_NEAR(w.blatt().widths.at(7), 11, 0.1);
    EXPECT_NEAR(w.blatt().widths.at(8), 11, 0.1);
    EXPECT_NEAR(w.blatt().widths.at(11), 19, 0.1);
    EXPECT_EQ(w.format(q("G7")), q("dd.mm. hh:mm"));
    EXPECT_NEAR(w.zahl(q("H7")), mappe::datumWert(QDate(2026, 3, 3)) + 0.5, 1e-9);
    EXPECT_NEAR(*w.zelle(q("J7"))->cachedNumber, 1800.0 / 1440, 1e-9);

    // A status day with such a shift does not widen the week.
    tage[0] = tagMit(0, {lang}, DayStatus::krank);
    EXPECT_NEAR(schreiben(tage).blatt().widths.at(7), 6.5, 0.1);
}

TEST(WochenberichtMappe, a_week_of_holidays)
{
    std::vector<WeeklyReportDay> tage;
    for (int i = 0; i < 7; ++i) {
        tage.push_back(tagMit(i, {}, DayStatus::urlaub));
        tage.back().planHours = i < 5 ? 8 : 0;
    }
    const Woche w = schreiben(tage);
    for (int zeile = 6; zeile <= 12; ++zeile) {
        EXPECT_EQ(w.text(r("C", zeile)), q("Urlaub"));
        EXPECT_EQ(w.fuellung(r("B", zeile)), q("#F5F5F5"));
    }
    EXPECT_EQ(w.text(q("A13")), q("Summe Schichtdauer"));
    EXPECT_EQ(w.zelle(q("J13"))->formula, q("SUM(J6:J12)"));
    EXPECT_DOUBLE_EQ(*w.zelle(q("J13"))->cachedNumber, 0);
    const int summe = w.zeileMit(q("WOCHENSUMME"));
    EXPECT_DOUBLE_EQ(w.zahl(r("C", summe + 1)), 0);
    EXPECT_NEAR(w.zahl(r("E", summe + 1)), 40.0 / 24, 1e-9);
    EXPECT_EQ(w.text(r("G", summe + 2)), q("–")) << "no run with a distance";
    EXPECT_EQ(w.zeileMit(q("BEMERKUNGEN ZU DEN TAGEN")), 0);
}

TEST(WochenberichtMappe, planned_sides_paid_breaks_and_views)
{
    std::vector<WeeklyReportDay> tage = leereWoche();
    ShiftSpecificData nurEnde;
    nurEnde.serviceType = ServiceType::planzug;
    nurEnde.scheduleEndTime = am(2, 14);
    nurEnde.pauseEntries = {PauseEntry{am(2, 10), am(2, 10, 45), {}}};
    tage[0] = tagMit(0, {nurEnde});
    WochenberichtEingaben e = eingaben(true);
    e.isDriverView = false;
    e.accountingContactName.clear();
    e.accountingContactPhone.clear();
    e.accountingEmail.clear();
    e.companyFooter = q("   ");
    const Woche w = schreiben(tage, e);
    EXPECT_EQ(w.text(q("F7")), q("?–14:00"));
    ASSERT_NE(w.zelle(q("G7")), nullptr);
    EXPECT_EQ(w.zelle(q("G7"))->kind, ReadCell::Kind::blank) << "no begin value";
    EXPECT_NEAR(w.zahl(q("H7")), 14.0 / 24, 1e-9);
    EXPECT_NEAR(w.zahl(q("I7")), 45.0 / 1440, 1e-9) << "the pause still shows with paid breaks";
    EXPECT_EQ(w.zelle(q("J7"))->formula, q("IF(COUNT(G7,H7)<2,\"\",IF(H7<G7,H7+1-G7,H7-G7))"));
    EXPECT_EQ(w.zelle(q("J7"))->cachedText, QString()) << "no length, an empty stored result";
    EXPECT_EQ(w.text(q("C5")), q("Tätigkeit"));
    EXPECT_EQ(w.text(q("I1")), q("Erika Muster (Kastelor)"));
    EXPECT_EQ(w.text(q("D3")), QString());
    const int unterschrift = w.zeileMit(q("Erstellt am 09.03.2026 08:15"));
    ASSERT_GT(unterschrift, 0);
    EXPECT_EQ(w.text(r("H", unterschrift)), q("Unterschrift Kastelor / Datum"));
    EXPECT_EQ(w.mappe.definedNames.at(q("_xlnm.Print_Area@Wochenbericht")),
              QStringLiteral("Wochenbericht!$A$1:$K$%1").arg(unterschrift)) << "without footer the signature ends the sheet";
}

TEST(WochenberichtMappe, a_long_week_repeats_its_head_row)
{
    std::vector<WeeklyReportDay> tage = leereWoche();
    for (int i = 0; i < 7; ++i) {
        std::vector<ShiftSpecificData> schichten;
        for (int k = 0; k < 5; ++k) {
            ShiftSpecificData s = schicht(2 + i, 6 + k * 3, 8 + k * 3, "ACME Bahn");
            s.remarks = QString(120, QLatin1Char('x'));
            schichten.push_back(s);
        }
        tage[std::size_t(i)] = tagMit(i, schichten);
    }
    const Woche w = schreiben(tage);
    EXPECT_EQ(w.mappe.definedNames.at(q("_xlnm.Print_Titles@Wochenbericht")), q("Wochenbericht!$5:$5"));
}

TEST(WochenberichtMappe, a_logo_takes_the_company_name_s_place)
{
    QImage bild(80, 40, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    WochenberichtEingaben e = eingaben();
    e.logoBytes = png;
    const Woche mitLogo = schreiben(leereWoche(), e);
    EXPECT_EQ(mitLogo.blatt().pictures, 1);
    EXPECT_EQ(mitLogo.text(q("A1")), QString());
    e.logoBytes = QByteArray("GIF89a....");
    const Woche ohneLogo = schreiben(leereWoche(), e);
    EXPECT_EQ(ohneLogo.blatt().pictures, 0);
    EXPECT_EQ(ohneLogo.text(q("A1")), q("Schiene & Co GmbH"));
}

// LibreOffice recalculates the formulas (the stored results must agree) and
// prints the week, rendered for a person to look at.
TEST(WochenberichtOffice, a_week_recalculates_and_prints)
{
    testing::MappeOffice office;
    if (!office.verfuegbar())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
    std::vector<WeeklyReportDay> tage = leereWoche();
    ShiftSpecificData montag = schicht(2, 6, 14, "ACME Bahn");
    montag.pauseEntries = {PauseEntry{am(2, 10), am(2, 10, 30), q("Seelze")}};
    tage[0] = tagMit(0, {montag});
    tage[0].planHours = 8;
    tage[0].actualHours = 7.5;
    ShiftSpecificData nacht = schicht(5, 22, 6, "Nordbahn");
    nacht.endTime = am(6, 6);
    tage[3] = tagMit(3, {nacht});
    tage[3].dayData.remarks = q("Umleitung");
    tage[4] = tagMit(4, {}, DayStatus::krank);
    const Woche w = schreiben(tage);

    const QByteArray neu = office.umwandeln(w.bytes, q("wochenbericht_rechnen"), q("xlsx"));
    ASSERT_FALSE(neu.isEmpty()) << office.fehler.toStdString();
    const ReadWorkbook gerechnet = docs::testing::readBack(neu);
    const ReadSheet& blatt = gerechnet.sheet(q("Wochenbericht"));
    for (const char* ref : {"J7", "J11", "J15"}) {
        const ReadCell* c = blatt.cell(q(ref));
        ASSERT_NE(c, nullptr) << ref;
        ASSERT_TRUE(c->cachedNumber) << ref;
        EXPECT_NEAR(*c->cachedNumber, *w.zelle(q(ref))->cachedNumber, 1e-6) << ref;
    }

    const QByteArray pdf = office.umwandeln(w.bytes, q("wochenbericht"), q("pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << office.fehler.toStdString();
    const QString text = docs::testing::pdfText(pdf);
    for (const char* teil : {"WOCHENBERICHT", "Kalenderwoche 10", "Summe Schichtdauer", "15:30", "WOCHENSUMME",
                             "Krank", "kein Eintrag", "Umleitung"})
        EXPECT_TRUE(text.contains(q(teil))) << teil << "\n" << text.toStdString();
    EXPECT_GE(docs::testing::renderScreens(pdf, q("wochenbericht")), 1);
}

} // namespace woche_test
} // namespace veyl::legacy::roster::bericht
