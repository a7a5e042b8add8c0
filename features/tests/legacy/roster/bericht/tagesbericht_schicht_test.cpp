// The shift block of the daily report workbook: the span of a shift, its
// pauses, customer, place and hotel text, and the written block read back
// from the saved package (titles, tables, formulas with their stored
// results, styles); LibreOffice recalculates a block and prints it.
#include "legacy/roster/bericht/tagesbericht_schicht.h"

#include "legacy/roster/bericht/tagesbericht_mappe.h"
#include "mappe_office.h"

#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "../../../../../docs/tests/page/pdf_read_back.h"
#include "../../../../../docs/tests/sheet/excel/xlsx_read_back.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::roster::bericht {
namespace schicht_test {

using day_document::DayData;
using day_document::DayStatus;
using day_document::LocoTakeover;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using day_document::TravelData;
using day_document::TravelType;
using day_document::WaitingEntry;
using docs::testing::ReadCell;
using docs::testing::ReadSheet;
using docs::testing::ReadWorkbook;

QString q(const char* text) { return QString::fromUtf8(text); }

DateTime am(int tag, int stunde, int minute = 0) { return DateTime::local(2024, 3, tag, stunde, minute); }

double tagWert(int tag) { return mappe::datumWert(QDate(2024, 3, tag)); }

// --- the pure operations --------------------------------------------------------

TEST(TagesberichtSchichtSpanne, spans_of_shifts)
{
    const struct Fall {
        const char* name;
        std::optional<DateTime> beginn, ende;
        std::optional<double> beginnWert, endeWert;
        std::optional<int> minuten;
        bool mehrtaegig;
    } faelle[] = {
        {"night on one date", am(1, 22), am(1, 6), 1320.0 / 1440, 360.0 / 1440, 480, false},
        {"night over midnight", am(1, 22), am(2, 6), 1320.0 / 1440, 360.0 / 1440, 480, false},
        {"day", am(1, 6), am(1, 14, 30), 360.0 / 1440, 870.0 / 1440, 510, false},
        {"into the next day", am(1, 6), am(2, 12), tagWert(1) + 0.25, tagWert(2) + 0.5, 1800, true},
        {"exactly a day", am(1, 6), am(2, 6), tagWert(1) + 0.25, tagWert(2) + 0.25, 1440, true},
        {"begin only", am(1, 6), std::nullopt, 0.25, std::nullopt, std::nullopt, false},
        {"end only", std::nullopt, am(1, 12), std::nullopt, 0.5, std::nullopt, false},
        {"neither", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const SchichtSpanne spanne = schicht::schichtSpanne(fall.beginn, fall.ende);
        ASSERT_EQ(spanne.beginn.has_value(), fall.beginnWert.has_value());
        if (fall.beginnWert) {
            EXPECT_NEAR(*spanne.beginn, *fall.beginnWert, 1e-9);
        }
        ASSERT_EQ(spanne.ende.has_value(), fall.endeWert.has_value());
        if (fall.endeWert) {
            EXPECT_NEAR(*spanne.ende, *fall.endeWert, 1e-9);
        }
        EXPECT_EQ(spanne.minuten, fall.minuten);
        EXPECT_EQ(spanne.mehrtaegig, fall.mehrtaegig);
    }
    EXPECT_EQ(schicht::spanneMinuten(am(1, 22), am(1, 6)), 480);
    EXPECT_EQ(schicht::spanneMinuten(am(1, 6), am(5, 6)), 0);
    EXPECT_EQ(schicht::spanneMinuten(DateTime::local(2024, 3, 1, 6, 0, 59), DateTime::local(2024, 3, 1, 6, 1, 0)), 1)
        << "seconds are ignored";
}

TEST(TagesberichtSchichtTeile, pauses_from_entries_or_the_older_list)
{
    ShiftSpecificData s;
    s.pauseEntries = {PauseEntry{am(1, 10), am(1, 10, 30), q("  Maschen  ")}, PauseEntry{am(1, 12), std::nullopt, {}},
                      PauseEntry{std::nullopt, am(1, 13), {}}, PauseEntry{am(1, 23, 45), am(1, 0, 15), {}}};
    s.pauseTimes = {am(1, 8), am(1, 9)};
    auto pausen = schicht::pausenDerSchicht(s);
    ASSERT_EQ(pausen.size(), 2u) << "entries missing a time are left out";
    EXPECT_EQ(pausen[0].ort, q("Maschen"));
    EXPECT_EQ(pausen[1].beginn, am(1, 23, 45));

    s.pauseEntries = {PauseEntry{am(1, 12), std::nullopt, {}}};
    EXPECT_TRUE(schicht::pausenDerSchicht(s).empty()) << "the older list is not read beside entries";

    s.pauseEntries.clear();
    s.pauseTimes = {am(1, 8), am(1, 8, 20), am(1, 11)};
    pausen = schicht::pausenDerSchicht(s);
    ASSERT_EQ(pausen.size(), 1u) << "a last unpaired time is ignored";
    EXPECT_EQ(pausen[0].beginn, am(1, 8));
    EXPECT_EQ(pausen[0].ende, am(1, 8, 20));
    EXPECT_EQ(pausen[0].ort, QString());
}

TEST(TagesberichtSchichtTeile, customer_place_and_hotel_texts)
{
    const auto lauf = [](const char* evu) {
        TrainRunEntry r;
        if (evu)
            r.evuCustomer = q(evu);
        return r;
    };
    const struct { const char* name; std::optional<QString> evu; const char* kunde; std::vector<TrainRunEntry> laeufe; const char* erwartet; } faelle[] = {
        {"own customer", q(" ACME Bahn "), "Alpha", {lauf("Nord")}, "ACME Bahn"},
        {"client name", q("  "), " Alpha ", {lauf("Nord")}, "Alpha"},
        {"first run with one", std::nullopt, "", {lauf(nullptr), lauf(" "), lauf(" Nord "), lauf("Süd")}, "Nord"},
        {"none", std::nullopt, "", {lauf(nullptr)}, ""},
    };
    for (const auto& fall : faelle) {
        ShiftSpecificData s;
        s.evuCustomer = fall.evu;
        s.clientName = q(fall.kunde);
        s.trainRuns = fall.laeufe;
        EXPECT_EQ(schicht::kundeDerSchicht(s), q(fall.erwartet)) << fall.name;
    }

    DayData tag(DayData::Args{});
    tag.locationName = q(" Hamburg ");
    ShiftSpecificData s;
    EXPECT_EQ(schicht::ortDerSchicht(tag, s), q("Hamburg"));
    s.locationName = q(" Maschen Rbf ");
    EXPECT_EQ(schicht::ortDerSchicht(tag, s), q("Maschen Rbf"));

    TravelData reise;
    EXPECT_EQ(schicht::hotelText(reise), QString());
    reise.hotelName = q(" Hotel Post ");
    reise.hotelCheckIn = am(1, 18);
    EXPECT_EQ(schicht::hotelText(reise), q("Hotel Post")) << "without check-out the name alone";
    reise.hotelCheckOut = am(3, 9);
    EXPECT_EQ(schicht::hotelText(reise), q("Hotel Post (01.03.–03.03., 2 Ü.)"));
    reise.hotelName = q("  ");
    EXPECT_EQ(schicht::hotelText(reise), QString());
}

// --- the written block --------------------------------------------------------------

struct Block {
    QByteArray bytes;
    ReadWorkbook mappe;
    int endZeile = 0;

    const ReadSheet& blatt() const { return mappe.sheet(q("Tagesbericht")); }
    const ReadCell* zelle(const QString& ref) const { return blatt().cell(ref); }
    QString text(const QString& ref) const
    {
        const ReadCell* c = zelle(ref);
        return c ? c->text : QString();
    }
    // The first row whose column A holds the text; 0 when none does.
    int zeileMit(const QString& text) const
    {
        for (const auto& [at, cell] : blatt().cells) {
            if (at.second == 0 && cell.kind == ReadCell::Kind::text && cell.text == text)
                return at.first + 1;
        }
        return 0;
    }
    bool enthaelt(const QString& text) const
    {
        for (const auto& [at, cell] : blatt().cells) {
            if (cell.text == text)
                return true;
        }
        return false;
    }
    QString stil(const QString& ref) const { return mappe.formatOf(q("Tagesbericht"), ref).styleName; }
    const docs::testing::ReadFormat& look(const QString& ref) const { return mappe.formatOf(q("Tagesbericht"), ref); }
};

QString z(const char* spalte, int zeile) { return QString::fromLatin1(spalte) + QString::number(zeile); }

Block schreiben(const DayData& tag, const std::vector<int>& welche, const SchichtBlockVorgaben& vorgaben,
                bool drucken = false)
{
    auto buch = std::make_unique<docs::XlsxWorkbook>();
    docs::XlsxSheet& blatt = buch->addSheet(q("Tagesbericht"));
    blatt.setGridlinesShown(false);
    Stile stile(*buch);
    Schreiber schreiber(blatt, stile, std::vector<double>(12, 7.6));
    schreiber.spaltenSetzen();
    int r = 1;
    for (std::size_t i = 0; i < welche.size(); ++i)
        r = schicht::schichtBlock(schreiber, r, tag, tag.shifts[std::size_t(welche[i])], int(i), int(welche.size()),
                                  vorgaben);
    if (drucken)
        mappe::druckEinrichten(blatt, 12, r - 1, false);
    Block block;
    block.bytes = mappe::bytes(std::move(buch));
    block.mappe = docs::testing::readBack(block.bytes);
    block.endZeile = r;
    return block;
}

// A night shift with everything a block shows.
ShiftSpecificData volleSchicht()
{
    ShiftSpecificData s;
    s.serviceType = ServiceType::planzug;
    s.scheduleStartTime = am(1, 21);
    s.startTime = am(1, 22);
    s.endTime = am(2, 6);
    s.locationName = q("Maschen Rbf");
    s.evuCustomer = q("ACME Bahn");
    s.remarks = q("  Lok mit Störung übernommen  ");
    s.locoTakeover = LocoTakeover{q(" 185 101-3 "), am(1, 22, 15), std::nullopt};
    TrainRunEntry erster{.trainNumber = q("47110"), .locoNumber = q("185 101"), .departureTime = am(1, 22, 30),
                         .departureLocation = q("Maschen"), .arrivalTime = am(2, 1, 30), .arrivalLocation = q("Seelze"),
                         .takeoverTime = am(1, 22, 15), .startMileage = 1200.4, .endMileage = 1350.6};
    TrainRunEntry rueck{.trainNumber = q("47111"), .locoNumber = q("185 101"), .departureTime = am(2, 2),
                        .departureLocation = q("Seelze"), .arrivalTime = am(2, 4), .arrivalLocation = q("Lehrte"),
                        .startMileage = 500, .endMileage = 450};
    TrainRunEntry gast{.trainNumber = q("RE 2"), .departureTime = am(2, 4, 30), .departureLocation = q(" Lehrte "),
                       .arrivalTime = am(2, 5, 30), .arrivalLocation = q(" Maschen "),
                       .serviceType = ServiceType::gastfahrtInnerhalb};
    s.trainRuns = {erster, rueck, gast};
    s.pauseEntries = {PauseEntry{am(1, 23, 45), am(2, 0, 15), q(" Seelze ")}, PauseEntry{am(2, 3), am(2, 3, 20), {}}};
    s.travelBefore = TravelData{.type = TravelType::anreise, .startTime = am(1, 20), .endTime = am(1, 21, 30),
                                .fromLocation = q("Hamburg"), .toLocation = q("Maschen")};
    s.travelAfter = TravelData{.type = TravelType::abreise, .startTime = am(2, 6, 30), .endTime = am(2, 7),
                               .route = q("Maschen > Hotel"), .hotelName = q("Hotel Post"),
                               .hotelCheckIn = am(2, 7), .hotelCheckOut = am(4, 9)};
    s.waitingTimes = {WaitingEntry{q("Seelze"), am(2, 1, 40), am(2, 1, 55), q("Kreuzung")},
                      WaitingEntry{q("Lehrte"), am(2, 4, 5), std::nullopt, q("Signal")}};
    s.outsideActivities = {WaitingEntry{q("Maschen"), am(1, 23, 30), am(2, 0, 30), q("Wagenprüfung")}};
    return s;
}

DayData tagMit(std::vector<ShiftSpecificData> schichten, DayStatus status = DayStatus::none)
{
    DayData tag(DayData::Args{.dayStatus = status, .initialShifts = std::move(schichten)});
    return tag;
}

TEST(TagesberichtSchichtBlock, a_full_shift_reads_back_row_by_row)
{
    const DayData tag = tagMit({volleSchicht()});
    const Block b = schreiben(tag, {0}, {.fahrerAnsicht = true, .pauseBezahlt = false, .mindestStunden = 8});

    EXPECT_DOUBLE_EQ(b.blatt().heights.at(1), 12);
    EXPECT_EQ(b.text(q("A2")), q("SCHICHT – PLANZUG"));
    EXPECT_EQ(b.stil(q("L2")), b.stil(q("A2")));
    EXPECT_TRUE(b.blatt().merges.contains(q("A2:L2")));
    EXPECT_DOUBLE_EQ(b.blatt().heights.at(2), 20);
    EXPECT_DOUBLE_EQ(b.blatt().heights.at(3), 5);
    EXPECT_EQ(b.text(q("A4")), q("Dienstart"));
    EXPECT_EQ(b.text(q("H4")), q("Einsatzort"));

    // the duty row: actual times, clock values, the service kind's light fill
    EXPECT_EQ(b.text(q("A5")), q("Planzug"));
    EXPECT_NEAR(b.zelle(q("D5"))->number, 1320.0 / 1440, 1e-9);
    EXPECT_NEAR(b.zelle(q("F5"))->number, 360.0 / 1440, 1e-9);
    EXPECT_EQ(b.look(q("D5")).numberFormat, q("hh:mm"));
    EXPECT_EQ(b.text(q("H5")), q("Maschen Rbf"));
    const QString fuellung = schicht::dienstartFuellung(tag.shifts[0], DayStatus::none);
    for (const char* zelle : {"A5", "D5", "F5", "L5"})
        EXPECT_EQ(b.look(q(zelle)).fill, fuellung) << zelle;

    const int lok = b.zeileMit(q("Lok"));
    ASSERT_GT(lok, 0);
    EXPECT_EQ(b.text(z("A", lok - 1)), q("LOK"));
    EXPECT_EQ(b.text(z("C", lok)), q("185 101-3"));
    EXPECT_EQ(b.text(z("G", lok)), q("Übernahme"));
    EXPECT_NEAR(b.zelle(z("I", lok))->number, (22 * 60 + 15) / 1440.0, 1e-9);
    EXPECT_DOUBLE_EQ(b.blatt().heights.at(lok), 17);

    // train runs: kilometres, an empty Km for a falling mileage, the total
    const int lauf = b.zeileMit(q("47110"));
    ASSERT_GT(lauf, 0);
    EXPECT_EQ(b.text(z("A", lauf - 2)), q("ZUGFAHRTEN"));
    EXPECT_EQ(b.text(z("E", lauf)), q("Maschen"));
    EXPECT_EQ(b.text(z("H", lauf)), q("Seelze"));
    EXPECT_NEAR(b.zelle(z("L", lauf))->number, 150.2, 1e-9);
    EXPECT_EQ(b.look(z("L", lauf)).numberFormat, q("0"));
    EXPECT_EQ(b.look(z("J", lauf)).horizontal, q("right"));
    EXPECT_EQ(b.zelle(z("L", lauf + 1))->kind, ReadCell::Kind::blank) << "end below start: no distance";
    EXPECT_EQ(b.text(z("A", lauf + 2)), q("RE 2"));
    EXPECT_EQ(b.text(z("A", lauf + 3)), q("Gesamt"));
    EXPECT_EQ(b.zelle(z("L", lauf + 3))->formula, QStringLiteral("SUM(L%1:L%2)").arg(lauf).arg(lauf + 2));
    EXPECT_NEAR(*b.zelle(z("L", lauf + 3))->cachedNumber, 150.2, 1e-9);
    EXPECT_EQ(b.look(z("L", lauf + 3)).numberFormat, q("0"));
    EXPECT_TRUE(b.look(z("L", lauf + 3)).bold);
    EXPECT_TRUE(b.blatt().merges.contains(QStringLiteral("A%1:K%1").arg(lauf + 3)));

    // pauses: 23:45–00:15 is 30 minutes, plus 20, in the total row
    const int pausenKopf = b.zeileMit(q("PAUSEN"));
    ASSERT_GT(pausenKopf, 0);
    const int p = pausenKopf + 2;
    EXPECT_EQ(b.zelle(z("E", p))->formula, q("IF(COUNT(A%1,C%1)<2,\"\",IF(C%1<A%1,C%1+1-A%1,C%1-A%1))").arg(p));
    EXPECT_NEAR(*b.zelle(z("E", p))->cachedNumber * 1440, 30, 1e-9);
    EXPECT_EQ(b.text(z("G", p)), q("Seelze"));
    EXPECT_EQ(b.text(z("A", p + 2)), q("Gesamt"));
    const int pausenSumme = p + 2;
    EXPECT_EQ(b.zelle(z("E", pausenSumme))->formula, QStringLiteral("SUM(E%1:E%2)").arg(p).arg(p + 1));
    EXPECT_NEAR(*b.zelle(z("E", pausenSumme))->cachedNumber * 1440, 50, 1e-9);
    EXPECT_EQ(b.look(z("E", pausenSumme)).numberFormat, q("[h]:mm"));

    // travel and guest runs in order
    const int reise = b.zeileMit(q("GASTFAHRTEN / REISEN"));
    ASSERT_GT(reise, 0);
    EXPECT_EQ(b.text(z("A", reise + 2)), q("Anreise"));
    EXPECT_EQ(b.text(z("E", reise + 2)), q("Hamburg > Maschen"));
    EXPECT_EQ(b.text(z("A", reise + 3)), q("Gastfahrt (Schicht)"));
    EXPECT_EQ(b.text(z("E", reise + 3)), q("Lehrte > Maschen"));
    EXPECT_NEAR(b.zelle(z("C", reise + 3))->number, 270.0 / 1440, 1e-9);
    EXPECT_EQ(b.text(z("A", reise + 4)), q("Abreise"));
    EXPECT_EQ(b.text(z("E", reise + 4)), q("Maschen > Hotel"));
    EXPECT_EQ(b.text(z("J", reise + 4)), q("Hotel Post (02.03.–04.03., 2 Ü.)"));

    // waiting times: one without an end adds nothing to the stored total
    const int stand = b.zeileMit(q("STANDZEITEN (WÄHREND DER ZUGFAHRT)"));
    ASSERT_GT(stand, 0);
    EXPECT_EQ(b.text(z("J", stand + 1)), q("Grund"));
    EXPECT_NEAR(*b.zelle(z("I", stand + 2))->cachedNumber * 1440, 15, 1e-9);
    const ReadCell* offen = b.zelle(z("I", stand + 3));
    EXPECT_EQ(offen->formula, q("IF(COUNT(E%1,G%1)<2,\"\",IF(G%1<E%1,G%1+1-E%1,G%1-E%1))").arg(stand + 3));
    EXPECT_EQ(offen->cachedText, QString());
    EXPECT_FALSE(offen->cachedNumber);
    EXPECT_NEAR(*b.zelle(z("I", stand + 4))->cachedNumber * 1440, 15, 1e-9);
    const int taetig = b.zeileMit(q("TÄTIGKEITEN AUSSERHALB DER ZUGFAHRT"));
    ASSERT_GT(taetig, 0);
    EXPECT_EQ(b.text(z("J", taetig + 1)), q("Tätigkeit"));
    EXPECT_NEAR(*b.zelle(z("I", taetig + 2))->cachedNumber * 1440, 60, 1e-9) << "23:30–00:30 runs over midnight";

    // the hours calculation
    const int titel = b.zeileMit(q("STUNDENRECHNUNG (DIESE SCHICHT) – ACME Bahn"));
    ASSERT_GT(titel, 0);
    const int h = titel + 1;
    EXPECT_EQ(b.zelle(z("C", h))->formula, q("IF(D5=\"\",\"\",D5)"));
    EXPECT_NEAR(*b.zelle(z("C", h))->cachedNumber, 1320.0 / 1440, 1e-9);
    EXPECT_EQ(b.zelle(z("G", h))->formula, q("IF(F5=\"\",\"\",F5)"));
    EXPECT_EQ(b.look(z("C", h)).numberFormat, q("hh:mm"));
    EXPECT_EQ(b.text(z("I", h)), q("Pausen (Dauer)"));
    EXPECT_EQ(b.zelle(z("K", h))->formula, z("E", pausenSumme));
    EXPECT_NEAR(*b.zelle(z("K", h))->cachedNumber * 1440, 50, 1e-9);
    EXPECT_NEAR(b.zelle(z("C", h + 1))->number * 1440, 120, 1e-9) << "90 minutes before, 30 after";
    EXPECT_EQ(b.text(z("G", h + 1)), q("Nein"));
    EXPECT_NEAR(b.zelle(z("K", h + 1))->number * 24, 8, 1e-9);
    EXPECT_EQ(b.zelle(z("C", h + 2))->formula, mappe::dauerFormel(z("C", h), z("G", h), z("K", h)).mid(1));
    EXPECT_NEAR(*b.zelle(z("C", h + 2))->cachedNumber * 1440, 430, 1e-9);
    EXPECT_EQ(b.look(z("C", h + 2)).fontColor, q("#0D47A1"));
    EXPECT_EQ(b.zelle(z("G", h + 2))->formula,
              QStringLiteral("IF(C%1=\"\",\"\",MAX(C%1,K%2))").arg(h + 2).arg(h + 1));
    EXPECT_NEAR(*b.zelle(z("G", h + 2))->cachedNumber * 1440, 480, 1e-9) << "the minimum of 8 hours";
    EXPECT_EQ(b.stil(z("K", h + 2)), b.stil(z("G", h + 1))) << "an empty statText cell";
    for (int zeile : {h, h + 1, h + 2})
        EXPECT_DOUBLE_EQ(b.blatt().heights.at(zeile), 17) << zeile;

    const int bemerkung = b.zeileMit(q("Bemerkung"));
    EXPECT_EQ(bemerkung, h + 3);
    EXPECT_EQ(b.text(z("C", bemerkung)), q("Lok mit Störung übernommen"));
    EXPECT_EQ(b.endZeile, bemerkung + 1);
}

// The cases of the hours calculation and the block's title, each a one-shift day.
TEST(TagesberichtSchichtBlock, title_and_hours_calculation_cases)
{
    struct Fall {
        const char* name;
        DayStatus status;
        std::optional<DateTime> beginn, ende;
        bool bezahlt;
        double mindest;
        std::vector<PauseEntry> pausen;
        std::vector<DateTime> altePausen;
        const char* titel;
        std::optional<double> ist;        // stored minutes; none: empty text result
        std::optional<double> abrechnung; // stored minutes
        bool mitDatum;
    };
    const Fall faelle[] = {
        {"sick day", DayStatus::krank, am(1, 6), am(1, 14), false, 8, {}, {}, "SCHICHT – PLANZUG – NICHT GEWERTET",
         std::nullopt, std::nullopt, false},
        {"night on one date", DayStatus::none, am(1, 22), am(1, 6), true, 0, {}, {}, "SCHICHT – PLANZUG", 480, 480, false},
        {"into the next day", DayStatus::none, am(1, 6), am(2, 12), true, 8, {}, {}, "SCHICHT – PLANZUG", 1800, 1800, true},
        {"begin only", DayStatus::none, am(1, 6), std::nullopt, false, 8, {}, {}, "SCHICHT – PLANZUG", std::nullopt,
         std::nullopt, false},
        {"four hours, minimum eight", DayStatus::none, am(1, 8), am(1, 12), true, 8, {}, {}, "SCHICHT – PLANZUG", 240,
         480, false},
        {"minimum zero", DayStatus::none, am(1, 8), am(1, 12), true, 0, {}, {}, "SCHICHT – PLANZUG", 240, 240, false},
        {"minimum below zero", DayStatus::none, am(1, 8), am(1, 12), true, -2, {}, {}, "SCHICHT – PLANZUG", 240, 240,
         false},
        {"unpaid pause", DayStatus::none, am(1, 22), am(2, 6), false, 0, {PauseEntry{am(1, 2), am(1, 2, 30), {}}}, {},
         "SCHICHT – PLANZUG", 450, 450, false},
        {"pause longer than the shift", DayStatus::none, am(1, 8), am(1, 9), false, 0,
         {PauseEntry{am(1, 8), am(1, 10), {}}}, {}, "SCHICHT – PLANZUG", 0, 0, false},
        {"no complete pause entry", DayStatus::none, am(1, 8), am(1, 16), false, 0,
         {PauseEntry{am(1, 12), std::nullopt, {}}}, {am(1, 10), am(1, 11)}, "SCHICHT – PLANZUG", 480, 480, false},
        {"older pause list", DayStatus::none, am(1, 8), am(1, 16), false, 0, {}, {am(1, 10), am(1, 10, 45), am(1, 13)},
         "SCHICHT – PLANZUG", 435, 435, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ShiftSpecificData s;
        s.serviceType = ServiceType::planzug;
        s.startTime = fall.beginn;
        s.endTime = fall.ende;
        s.pauseEntries = fall.pausen;
        s.pauseTimes = fall.altePausen;
        const DayData tag = tagMit({s}, fall.status);
        const Block b = schreiben(tag, {0},
                                  {.fahrerAnsicht = true, .pauseBezahlt = fall.bezahlt, .mindestStunden = fall.mindest});
        EXPECT_EQ(b.text(q("A2")), q(fall.titel));
        const int titel = b.zeileMit(q("STUNDENRECHNUNG (DIESE SCHICHT)"));
        if (fall.status != DayStatus::none) {
            EXPECT_EQ(b.text(q("A3")), q("Tagesstatus Krank: Diese Schicht zählt nicht als Arbeitszeit."));
            EXPECT_EQ(b.look(q("A3")).italic, true);
            EXPECT_EQ(titel, 0) << "no hours calculation";
            EXPECT_EQ(b.text(q("A5")), q("Dienstart")) << "the gap row moves down";
            continue;
        }
        ASSERT_GT(titel, 0);
        const int h = titel + 1;
        const int pausen = b.zeileMit(q("PAUSEN"));
        const bool mitPause = !fall.pausen.empty() ? std::any_of(fall.pausen.begin(), fall.pausen.end(),
                                                                 [](const PauseEntry& p) { return p.endTime && p.startTime; })
                                                   : fall.altePausen.size() >= 2;
        EXPECT_EQ(pausen > 0, mitPause);
        if (!mitPause) {
            EXPECT_EQ(b.zelle(z("K", h))->kind, ReadCell::Kind::number) << "the number 0 without pauses";
            EXPECT_DOUBLE_EQ(b.zelle(z("K", h))->number, 0);
        }
        EXPECT_EQ(b.text(z("G", h + 1)), fall.bezahlt ? q("Ja") : q("Nein"));
        EXPECT_EQ(b.zelle(z("C", h + 2))->formula.contains(z("K", h)), !fall.bezahlt)
            << "the pause argument only when breaks are unpaid";
        EXPECT_NEAR(b.zelle(z("K", h + 1))->number * 24, std::max(0.0, fall.mindest), 1e-9);
        const ReadCell* ist = b.zelle(z("C", h + 2));
        const ReadCell* abrechnung = b.zelle(z("G", h + 2));
        if (fall.ist) {
            ASSERT_TRUE(ist->cachedNumber);
            EXPECT_NEAR(*ist->cachedNumber * 1440, *fall.ist, 1e-6);
            ASSERT_TRUE(abrechnung->cachedNumber);
            EXPECT_NEAR(*abrechnung->cachedNumber * 1440, *fall.abrechnung, 1e-6);
        } else {
            EXPECT_EQ(ist->cachedText, QString());
            EXPECT_EQ(abrechnung->cachedText, QString());
            EXPECT_FALSE(abrechnung->cachedNumber);
        }
        const QString format = fall.mitDatum ? q("dd.mm. hh:mm") : q("hh:mm");
        for (const char* zelle : {"D5", "F5"})
            EXPECT_EQ(b.look(q(zelle)).numberFormat, format) << zelle;
        EXPECT_EQ(b.look(z("C", h)).numberFormat, format);
        EXPECT_EQ(b.look(z("G", h)).numberFormat, format);
        EXPECT_EQ(b.stil(z("C", h)), b.stil(z("G", h)));
        EXPECT_DOUBLE_EQ(b.look(z("C", h)).fontSize, 10);
        EXPECT_TRUE(b.look(z("C", h)).bold);
    }
}

TEST(TagesberichtSchichtBlock, several_shifts_planned_times_and_empty_tables)
{
    ShiftSpecificData erste;
    erste.activity = q("WU");
    erste.scheduleStartTime = am(1, 6);
    erste.scheduleEndTime = am(1, 10);
    erste.trainRuns = {TrainRunEntry{.trainNumber = q("1"), .startMileage = 100, .endMileage = 90}};
    ShiftSpecificData zweite;
    zweite.activity = q("Rangieren");
    zweite.startTime = am(1, 14);
    zweite.endTime = am(1, 18);
    DayData tag = tagMit({erste, zweite});
    tag.locationName = q("Seelze");
    tag.remarks = q("Übergabe um 18 Uhr");
    const Block b = schreiben(tag, {0, 1}, {.fahrerAnsicht = false, .pauseBezahlt = true, .mindestStunden = 8});

    EXPECT_EQ(b.text(q("A2")), q("SCHICHT 1 VON 2 – WU"));
    EXPECT_EQ(b.text(q("A4")), q("Tätigkeit"));
    EXPECT_NEAR(b.zelle(q("D5"))->number, 0.25, 1e-9) << "the planned begin without an actual one";
    EXPECT_EQ(b.text(q("H5")), q("Seelze")) << "the day's place";
    EXPECT_FALSE(b.enthaelt(q("LOK")));
    EXPECT_FALSE(b.enthaelt(q("Gesamt"))) << "no total under runs without a positive distance";
    EXPECT_FALSE(b.enthaelt(q("PAUSEN")));
    EXPECT_FALSE(b.enthaelt(q("GASTFAHRTEN / REISEN")));
    EXPECT_FALSE(b.enthaelt(q("STANDZEITEN (WÄHREND DER ZUGFAHRT)")));
    EXPECT_FALSE(b.enthaelt(q("Bemerkung")));
    EXPECT_TRUE(b.enthaelt(q("STUNDENRECHNUNG (DIESE SCHICHT)"))) << "no customer, no dash";
    const int zweiterTitel = b.zeileMit(q("SCHICHT 2 VON 2 – RANGIEREN"));
    ASSERT_GT(zweiterTitel, 0);
    EXPECT_DOUBLE_EQ(b.blatt().heights.at(zweiterTitel - 1), 12);
}

// The block in LibreOffice: every formula recalculates to its stored result,
// and the printed page shows the block (rendered for a person to look at).
TEST(TagesberichtSchichtOffice, a_block_recalculates_and_prints)
{
    testing::MappeOffice office;
    if (!office.verfuegbar())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
    const DayData tag = tagMit({volleSchicht(), volleSchicht()});
    const Block b = schreiben(tag, {0, 1}, {.fahrerAnsicht = true, .pauseBezahlt = false, .mindestStunden = 10}, true);

    const QByteArray neu = office.umwandeln(b.bytes, q("schicht_block"), q("xlsx"));
    ASSERT_FALSE(neu.isEmpty()) << office.fehler.toStdString();
    // The workbook is kept: a sheet taken from a temporary one would dangle.
    const ReadWorkbook neuMappe = docs::testing::readBack(neu);
    const ReadSheet& neuBlatt = neuMappe.sheet(q("Tagesbericht"));
    int formeln = 0;
    for (const auto& [at, cell] : b.blatt().cells) {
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
    EXPECT_GE(formeln, 20);

    const QByteArray pdf = office.umwandeln(b.bytes, q("schicht_block"), q("pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << office.fehler.toStdString();
    const QString text = docs::testing::pdfText(pdf);
    for (const char* teil : {"SCHICHT 1 VON 2 – PLANZUG", "STUNDENRECHNUNG (DIESE SCHICHT) – ACME Bahn", "Hotel Post",
                             "7:10", "10:00", "Lok mit Störung übernommen"})
        EXPECT_TRUE(text.contains(q(teil))) << teil << "\n" << text.toStdString();
    EXPECT_GE(docs::testing::renderScreens(pdf, q("tagesbericht_schicht_block")), 1);
}

} // namespace schicht_test
} // namespace veyl::legacy::roster::bericht
