// The daily report PDF: runs per shift, the header's run count and the
// footer's page count, the hours calculation, the employee section, the
// guard around each section, the file, and the detail sections; written
// into a test folder, read back with pdftotext and rendered with pdftoppm.
#include "legacy/roster_admin/daily_report_pdf_service.h"

#include "legacy/compat/pdf_fonts.h"
#include "legacy/compat/unternehmens_signatur.h"
#include "legacy/roster_admin/daily_report_pdf_bausteine.h"

#include "page/pdf_layout.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "run_task.h"
#include "temp_folder.h"

#include "errors/errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>

namespace veyl::legacy::roster_admin {
namespace daily_report_pdf_test {

namespace pdf = veyl::docs::testing;
using namespace std::chrono_literals;
using compat::UnternehmensSignatur;
using day_document::DayData;
using day_document::DayStatus;
using day_document::ExpenseEntry;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using day_document::TravelData;
using day_document::TravelType;
using day_document::WaitingEntry;
using veyl::testing::runTask;
using veyl::testing::TempFolder;

DateTime at(int day, int hour, int minute = 0, int second = 0)
{
    return DateTime::local(2025, 3, day, hour, minute, second);
}

QCoro::Task<UnternehmensSignatur> signaturVon(UnternehmensSignatur signatur) { co_return signatur; }

UnternehmensSignatur firma()
{
    UnternehmensSignatur s;
    s.firmenname = QStringLiteral("Muster Bahndienste GmbH");
    s.strasse = QStringLiteral("Gleisweg 4");
    s.plz = QStringLiteral("06108");
    s.ort = QStringLiteral("Halle");
    s.telefon = QStringLiteral("0345 123");
    return s;
}

compat::AppUser nutzer(bool fahrer = false)
{
    compat::AppUser u;
    u.id = QStringLiteral("abcdefghijklmnopqrstuvwxyz12");
    u.tenantId = QStringLiteral("t1");
    u.displayName = QStringLiteral("Anna Berg");
    u.roles = {fahrer ? QStringLiteral("driver") : QStringLiteral("kastelor")};
    return u;
}

ShiftSpecificData nachtschicht()
{
    ShiftSpecificData s;
    s.startTime = at(5, 22);
    s.endTime = at(5, 6, 30);
    s.pauseEntries = {PauseEntry{at(5, 2), at(5, 2, 30), {}}};
    s.clientName = QStringLiteral("Alpha Cargo");
    s.activity = QStringLiteral("WU");
    return s;
}

TagesberichtEingaben eingaben(std::vector<ShiftSpecificData> schichten, bool fahrer = false)
{
    TagesberichtEingaben e;
    e.datum = QDate(2025, 3, 5);
    e.tag = DayData(DayData::Args{.initialShifts = std::move(schichten)});
    e.pausenBezahlt = false;
    e.mindestStunden = 8;
    e.resturlaub = 24;
    e.nutzer = nutzer(fahrer);
    return e;
}

DayData ohneSchichten()
{
    DayData day;
    day.shifts.clear();
    return day;
}

struct Bericht {
    QString pfad;
    QByteArray bytes;
    QString text;
    QStringList seiten;
};

class DailyReportPdf : public ::testing::Test {
protected:
    DailyReportPdfService::Umgebung umgebung()
    {
        DailyReportPdfService::Umgebung u;
        u.uhr = [] { return at(5, 14, 7, 9); };
        u.ordner = m_folder.path();
        const UnternehmensSignatur s = m_signatur;
        u.signatur = [s](QString) { return signaturVon(s); };
        u.vorAbschnitt = m_vorAbschnitt;
        return u;
    }

    Bericht schreibe(TagesberichtEingaben e, const QString& bild = {})
    {
        DailyReportPdfService service(umgebung());
        Bericht b;
        b.pfad = runTask(service.generateDailyReportPdf(std::move(e)));
        QFile file(b.pfad);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << b.pfad.toStdString();
        b.bytes = file.readAll();
        b.text = pdf::pdfText(b.bytes, false);
        b.seiten = b.text.split(u'\f', Qt::SkipEmptyParts);
        if (!bild.isEmpty())
            pdf::renderScreens(b.bytes, bild);
        return b;
    }

    TempFolder m_folder;
    std::function<void(const QString&)> m_vorAbschnitt;
    UnternehmensSignatur m_signatur = firma();
};

// --- Frame, file and guard -------------------------------------------------------------

TEST_F(DailyReportPdf, file_is_named_after_the_day_and_the_time_of_writing)
{
    const Bericht b = schreibe(eingaben({nachtschicht()}), QStringLiteral("tagesbericht_nacht"));
    EXPECT_EQ(QFileInfo(b.pfad).fileName(), QStringLiteral("Tagesbericht_20250305_140709.pdf"));
    EXPECT_EQ(QFileInfo(b.pfad).absolutePath(), QFileInfo(m_folder.path()).absoluteFilePath());
    EXPECT_TRUE(b.bytes.startsWith("%PDF"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
    EXPECT_TRUE(b.text.contains(QStringLiteral("TAGESBERICHT")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Datum: 05.03.2025")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Erstellt am: 05.03.2025 14:07")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Muster Bahndienste GmbH")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Alpha Cargo")));
    EXPECT_EQ(pdf::pdfPageSize(b.bytes), QStringLiteral("595 x 842"));
}

TEST_F(DailyReportPdf, with_a_logo_the_header_adds_name_and_address)
{
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(QColor(0x0E, 0x5F, 0x6B));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    m_signatur.logo = bytes;
    const Bericht b = schreibe(eingaben({nachtschicht()}), QStringLiteral("tagesbericht_logo"));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Muster Bahndienste GmbH")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Gleisweg 4, 06108 Halle")));
}

TEST_F(DailyReportPdf, day_without_shifts_still_prints_one_run)
{
    TagesberichtEingaben e = eingaben({});
    e.tag = ohneSchichten();
    e.tag.remarks = QStringLiteral("Allgemeiner Hinweis");
    e.tag.expenses = {ExpenseEntry{.description = QStringLiteral("Parken"), .amount = 4}};
    const Bericht b = schreibe(std::move(e), QStringLiteral("tagesbericht_ohne_schicht"));
    ASSERT_EQ(b.seiten.size(), 1);
    EXPECT_TRUE(b.text.contains(QStringLiteral("Seite 1 von 1")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("KAST: Anna Berg")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("--:--")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("0:00h")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("8:00h")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Unterschrift Kastelor / Datum")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("4,00 EUR")));
    EXPECT_FALSE(b.text.contains(QStringLiteral("Allgemeiner Hinweis")));
    EXPECT_FALSE(b.text.contains(QStringLiteral("ZEITSTRAHL")));
}

TEST_F(DailyReportPdf, two_shifts_give_two_runs_counted_in_the_header)
{
    ShiftSpecificData frueh;
    frueh.startTime = at(5, 6);
    frueh.endTime = at(5, 10);
    ShiftSpecificData spaet;
    spaet.startTime = at(5, 14);
    spaet.endTime = at(5, 18);
    spaet.evuCustomer = QStringLiteral("  Beta Rail ");
    const Bericht b = schreibe(eingaben({frueh, spaet}));
    ASSERT_EQ(b.seiten.size(), 2);
    EXPECT_TRUE(b.seiten[0].contains(QStringLiteral("Seite 1 von 2")));
    EXPECT_TRUE(b.seiten[1].contains(QStringLiteral("Seite 2 von 2")));
    EXPECT_TRUE(b.seiten[1].contains(QStringLiteral("STUNDENRECHNUNG (DIESE SCHICHT) - Beta Rail")));
    EXPECT_FALSE(b.seiten[0].contains(QStringLiteral("Beta Rail")));
}

TEST_F(DailyReportPdf, a_long_run_counts_its_own_runs_in_the_header_and_all_pages_in_the_footer)
{
    ShiftSpecificData lang = nachtschicht();
    for (int i = 0; i < 45; ++i)
        lang.trainRuns.push_back(TrainRunEntry{.trainNumber = QStringLiteral("Z%1").arg(i),
                                               .departureTime = at(5, 23), .arrivalTime = at(5, 23, 30)});
    const Bericht b = schreibe(eingaben({lang, ShiftSpecificData{.startTime = at(5, 8), .endTime = at(5, 9)}}),
                               QStringLiteral("tagesbericht_lang"));
    ASSERT_EQ(b.seiten.size(), 3);
    // The header counts shift runs, the footer the printed pages.
    EXPECT_TRUE(b.seiten[1].contains(QStringLiteral("Seite 1 von 2")));
    EXPECT_TRUE(b.seiten[1].contains(QStringLiteral("Seite 2 von 3")));
    EXPECT_TRUE(b.seiten[2].contains(QStringLiteral("Seite 2 von 2")));
    EXPECT_TRUE(b.seiten[2].contains(QStringLiteral("Seite 3 von 3")));
}

TEST_F(DailyReportPdf, a_failing_section_prints_its_notice_and_the_rest_still_prints)
{
    m_vorAbschnitt = [](const QString& name) {
        if (name == QStringLiteral("Zeitstrahl"))
            throw StateError(QStringLiteral("kaputt"));
    };
    ShiftSpecificData s = nachtschicht();
    s.waitingTimes = {WaitingEntry{QStringLiteral("Hbf"), at(5, 23), at(5, 23, 20), QStringLiteral("Signal")}};
    const Bericht b = schreibe(eingaben({s}), QStringLiteral("tagesbericht_abschnitt_fehler"));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Abschnitt „Zeitstrahl“ konnte nicht dargestellt werden.")))
        << b.text.toStdString();
    EXPECT_FALSE(b.text.contains(QStringLiteral("ZEITSTRAHL")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("STANDZEITEN (während der Zugfahrt)")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("STUNDENRECHNUNG")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Unterschrift Kastelor / Datum")));
}

TEST_F(DailyReportPdf, a_failing_header_and_footer_are_replaced_too)
{
    m_vorAbschnitt = [](const QString& name) {
        if (name == QStringLiteral("Kopf") || name == QStringLiteral("Fuß"))
            throw StateError(QStringLiteral("kaputt"));
    };
    const Bericht b = schreibe(eingaben({nachtschicht()}));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Abschnitt „Kopf“")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Abschnitt „Fuß“")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("STUNDENRECHNUNG")));
}

TEST_F(DailyReportPdf, an_unwritable_folder_fails_the_call_and_leaves_nothing)
{
    DailyReportPdfService::Umgebung u = umgebung();
    u.ordner = m_folder.file(QStringLiteral("fehlt/tiefer"));
    QFile blocker(m_folder.file(QStringLiteral("fehlt")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    DailyReportPdfService service(u);
    EXPECT_ANY_THROW(runTask(service.generateDailyReportPdf(eingaben({nachtschicht()}))));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// --- Employee and hours ---------------------------------------------------------------------

TEST_F(DailyReportPdf, driver_view_and_the_user_id_as_personnel_number)
{
    TagesberichtEingaben e = eingaben({nachtschicht()}, true);
    e.nutzer.displayName.reset();
    e.nutzer.email = QStringLiteral("anna@example.org");
    const Bericht b = schreibe(std::move(e));
    EXPECT_TRUE(b.text.contains(QStringLiteral("TF: anna@example.org")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Pers.-Nr: ABCDEFGH")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Dienstart")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Unterschrift Triebfahrzeugführer / Datum")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Resturlaub: 24 Tage")));
}

TEST_F(DailyReportPdf, contract_data_give_address_and_personnel_number)
{
    TagesberichtEingaben e = eingaben({nachtschicht()});
    personnel_file::HrEmployeeData vertrag;
    vertrag.personnelNumber = QStringLiteral("P-0815");
    vertrag.street = QStringLiteral("Lindenweg");
    vertrag.houseNumber = QStringLiteral("7");
    vertrag.zipCode = QStringLiteral("06108");
    vertrag.city = QStringLiteral("Halle");
    e.vertrag = vertrag;
    const Bericht b = schreibe(std::move(e));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Pers.-Nr: P-0815")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Anschrift: Lindenweg 7, 06108 Halle")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Tätigkeit")));
}

struct StundenCase {
    const char* name;
    bool pausenBezahlt;
    double mindest;
    const char* ist;
    const char* abrechnung;
};

const StundenCase kStundenCases[] = {
    {"unpaid_pause_meets_the_minimum", false, 8, "8:00h", "8:00h"},
    {"minimum_tops_up", false, 10, "8:00h", "10:00h"},
    {"paid_pause_counts", true, 8, "8:30h", "8:30h"},
    {"quarter_hour_minimum", false, 8.25, "8:00h", "8:15h"},
};

class DailyReportStunden : public DailyReportPdf, public ::testing::WithParamInterface<StundenCase> {};

TEST_P(DailyReportStunden, night_shift_actual_and_billed_hours)
{
    const StundenCase& c = GetParam();
    TagesberichtEingaben e = eingaben({nachtschicht()});
    e.pausenBezahlt = c.pausenBezahlt;
    e.mindestStunden = c.mindest;
    const Bericht b = schreibe(std::move(e));
    const QString text = pdf::pdfText(b.bytes, true);
    const auto zeile = [&](const QString& label) {
        for (const QString& line : text.split(u'\n'))
            if (line.contains(label))
                return line;
        return QString();
    };
    EXPECT_TRUE(zeile(QStringLiteral("Ist (Schicht)")).contains(QString::fromLatin1(c.ist)))
        << zeile(QStringLiteral("Ist (Schicht)")).toStdString();
    EXPECT_TRUE(zeile(QStringLiteral("Abrechnung (Schicht)")).contains(QString::fromLatin1(c.abrechnung)))
        << zeile(QStringLiteral("Abrechnung (Schicht)")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyReportStunden, ::testing::ValuesIn(kStundenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyReportRechnung, pause_over_midnight_and_the_older_pause_list)
{
    ShiftSpecificData s;
    s.pauseEntries = {PauseEntry{at(5, 23, 45), at(5, 0, 15), {}}, PauseEntry{at(5, 1), std::nullopt, {}}};
    EXPECT_EQ(DailyReportPdfService::calculateShiftPause(s), 30min);
    ShiftSpecificData alt;
    alt.pauseTimes = {at(5, 10), at(5, 10, 45), at(5, 12)};
    EXPECT_EQ(DailyReportPdfService::calculateShiftPause(alt), 45min);
    EXPECT_EQ(DailyReportPdfService::stundenText(7.5), QStringLiteral("7:30h"));
    EXPECT_EQ(DailyReportPdfService::stundenText(7.9999), QStringLiteral("8:00h"));
    EXPECT_EQ(DailyReportPdfService::istDauer(ShiftSpecificData{}, false), Duration::zero());
}

TEST(DailyReportRechnung, a_pause_longer_than_the_shift_gives_no_negative_hours)
{
    ShiftSpecificData s;
    s.startTime = at(5, 8);
    s.endTime = at(5, 9);
    s.pauseEntries = {PauseEntry{at(5, 10), at(5, 12), {}}};
    EXPECT_EQ(DailyReportPdfService::istDauer(s, false), Duration::zero());
}

TEST(DailyReportRechnung, customer_and_service_label)
{
    ShiftSpecificData s;
    s.clientName = QStringLiteral(" Alpha ");
    EXPECT_EQ(DailyReportPdfService::kundeDerSchicht(s), QStringLiteral("Alpha"));
    s.clientName = QString();
    s.trainRuns = {TrainRunEntry{.evuCustomer = QStringLiteral(" Gamma ")}};
    EXPECT_EQ(DailyReportPdfService::kundeDerSchicht(s), QStringLiteral("Gamma"));
    s.evuCustomer = QStringLiteral("Delta");
    EXPECT_EQ(DailyReportPdfService::kundeDerSchicht(s), QStringLiteral("Delta"));
    EXPECT_EQ(DailyReportPdfService::dienstartLabel(s, DayStatus::storniert, true), QStringLiteral("Ausfall"));
    EXPECT_EQ(DailyReportPdfService::dateiName(QDate(2025, 3, 5), at(5, 14, 7, 9)),
              QStringLiteral("Tagesbericht_20250305_140709.pdf"));
}

TEST_F(DailyReportPdf, figures_print_when_available_and_say_so_when_not)
{
    const Bericht ohne = schreibe(eingaben({nachtschicht()}));
    EXPECT_EQ(ohne.text.count(QStringLiteral("nicht verfügbar")), 5);

    TagesberichtEingaben e = eingaben({nachtschicht()});
    e.zahlenVerfuegbar = true;
    e.nachtStunden = 6.5;
    e.sonntagsStunden = 0;
    e.feiertagsStunden = 1.3;
    e.istStundenMonat = 96.8;
    e.verpflegung.insert(QStringLiteral("total"), 14);
    const Bericht mit = schreibe(std::move(e));
    EXPECT_EQ(mit.text.count(QStringLiteral("nicht verfügbar")), 0);
    for (const char* wert : {"6.5h", "0.0h", "1.3h", "96.8h", "14.00 EUR", "0:30h", "02:00 - 02:30"})
        EXPECT_TRUE(mit.text.contains(QString::fromLatin1(wert))) << wert;
}

// --- Detail sections ----------------------------------------------------------------------------

TEST_F(DailyReportPdf, train_runs_with_kilometres_and_their_total)
{
    ShiftSpecificData s = nachtschicht();
    s.trainRuns = {TrainRunEntry{.trainNumber = QStringLiteral("47110"), .locoNumber = QStringLiteral("185 001"),
                                 .departureTime = at(5, 23), .departureLocation = QStringLiteral("Halle"),
                                 .arrivalTime = at(5, 1), .arrivalLocation = QStringLiteral("Erfurt"),
                                 .startMileage = 1200.4, .endMileage = 1350.6},
                   TrainRunEntry{.trainNumber = QStringLiteral("47112"), .startMileage = 1400}};
    s.locoTakeover = day_document::LocoTakeover{QStringLiteral("185 001"), at(5, 22, 15), std::nullopt};
    const Bericht b = schreibe(eingaben({s}), QStringLiteral("tagesbericht_zugfahrten"));
    for (const char* wert : {"Zug-Nr", "Km-Start", "1200", "1351", "150", "GESAMT", "Lok: 185 001", "Übernahme: 22:15"})
        EXPECT_TRUE(b.text.contains(QString::fromUtf8(wert))) << wert;

    ShiftSpecificData ohneKm = nachtschicht();
    ohneKm.trainRuns = {TrainRunEntry{.trainNumber = QStringLiteral("1"), .startMileage = 500, .endMileage = 400}};
    const Bericht keine = schreibe(eingaben({ohneKm}));
    EXPECT_TRUE(keine.text.contains(QStringLiteral("Zug-Nr")));
    EXPECT_FALSE(keine.text.contains(QStringLiteral("GESAMT")));
}

TEST_F(DailyReportPdf, waiting_time_over_midnight_lasts_one_hour)
{
    ShiftSpecificData s = nachtschicht();
    s.waitingTimes = {WaitingEntry{QStringLiteral("Hbf"), at(5, 23, 30), at(5, 0, 30), QStringLiteral("Signal")},
                      WaitingEntry{QStringLiteral("Gbf"), at(5, 1), at(5, 1, 0, 45), QStringLiteral("kurz")}};
    const Bericht b = schreibe(eingaben({s}));
    const QString text = pdf::pdfText(b.bytes, true);
    QString gesamt;
    for (const QString& line : text.split(u'\n'))
        if (line.contains(QStringLiteral("Gesamt:")))
            gesamt = line;
    EXPECT_TRUE(gesamt.contains(QStringLiteral("1:00"))) << gesamt.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("-23:00")));
    EXPECT_TRUE(text.contains(QStringLiteral("0:00")));
}

TEST_F(DailyReportPdf, pauses_travel_hotel_and_passenger_runs)
{
    ShiftSpecificData s = nachtschicht();
    s.pauseEntries = {PauseEntry{at(5, 12), at(5, 12, 30), QStringLiteral("Hbf")}};
    const Bericht nurPause = schreibe(eingaben({s}));
    EXPECT_TRUE(nurPause.text.contains(QStringLiteral("PAUSENZEITEN")));
    EXPECT_TRUE(nurPause.text.contains(QStringLiteral("12:00 - 12:30 (Hbf)")));
    EXPECT_FALSE(nurPause.text.contains(QStringLiteral("GASTFAHRTEN")));

    s.travelBefore = TravelData{.type = TravelType::anreise, .startTime = at(5, 19), .endTime = at(5, 21),
                                .fromLocation = QStringLiteral("Leipzig"), .toLocation = QStringLiteral("Halle"),
                                .hotelName = QStringLiteral("Hotel Post"), .hotelCheckIn = at(3, 15),
                                .hotelCheckOut = at(5, 10)};
    s.trainRuns = {TrainRunEntry{.departureTime = at(5, 23), .departureLocation = QStringLiteral("Halle"),
                                 .arrivalTime = at(5, 23, 40), .arrivalLocation = QStringLiteral("Köthen"),
                                 .serviceType = ServiceType::gastfahrtInnerhalb}};
    const Bericht b = schreibe(eingaben({s}), QStringLiteral("tagesbericht_reisen"));
    for (const char* wert : {"GASTFAHRTEN", "Anreise", "Leipzig > Halle", "Hotel Post (03.03.–05.03., 2", "Ü.)",
                             "Gastfahrt (Schicht)", "Halle - Köthen", "2.0h"})
        EXPECT_TRUE(b.text.contains(QString::fromUtf8(wert))) << wert;
}

TEST_F(DailyReportPdf, places_activities_expenses_and_remarks)
{
    ShiftSpecificData s = nachtschicht();
    s.locationName = QStringLiteral("Rbf Nord");
    s.remarks = QStringLiteral("Bitte pünktlich");
    s.employeeRemarks = QStringLiteral("  alles gut  ");
    s.outsideActivities = {WaitingEntry{QStringLiteral("Werk"), at(5, 3), at(5, 3, 45), QStringLiteral("Bremsprobe")}};
    TagesberichtEingaben e = eingaben({s});
    e.tag.remarks = QStringLiteral("Tageshinweis");
    e.tag.expenses = {ExpenseEntry{.description = QStringLiteral("Taxi"), .amount = 12.5},
                      ExpenseEntry{.description = QStringLiteral("Parken"), .amount = 7.5}};
    const Bericht b = schreibe(std::move(e), QStringLiteral("tagesbericht_details"));
    EXPECT_EQ(b.text.count(QStringLiteral("Rbf Nord")), 2);
    for (const char* wert : {"TÄTIGKEITEN AUSSERHALB DER ZUGFAHRT", "Bremsprobe", "0:45", "AUSLAGEN & KOSTENÜBERNAHMEN",
                             "12,50 EUR", "7,50 EUR", "20,00 EUR", "GESAMT RÜCKERSTATTUNG AN MA",
                             "Auslage (MA zahlt)", "Allg. Bemerkung: Tageshinweis",
                             "Schicht Bemerkung: Bitte pünktlich", "Bemerkung Mitarbeiter: alles gut", "ZEITSTRAHL"})
        EXPECT_TRUE(b.text.contains(QString::fromUtf8(wert))) << wert;
}

TEST_F(DailyReportPdf, cancelled_day_prints_the_cancellation)
{
    TagesberichtEingaben e = eingaben({nachtschicht()}, true);
    e.tag.dayStatus = DayStatus::storniert;
    const Bericht b = schreibe(std::move(e), QStringLiteral("tagesbericht_ausfall"));
    EXPECT_TRUE(b.text.contains(QStringLiteral("AUSFALL")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Ausfall")));
}

// The shift-times table in the service kind's colours, painted at four
// times the size: the head row's fill and the rule between its first cells.
struct TabellenFarben {
    QColor kopf;
    QColor linie;
};

TabellenFarben schichtzeitenFarben(const TagesberichtEingaben& e)
{
    const tagesbericht::Kontext k{e, {compat::PdfFonts::regular(), compat::PdfFonts::bold(), compat::PdfFonts::italic()},
                                  false};
    const docs::PdfBlockPtr block = tagesbericht::schichtzeiten(k, 0);
    const double breite = tagesbericht::kTextBreite;
    QImage bild(int(breite * 4) + 8, int(block->height(breite) * 4) + 8, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        painter.scale(4, 4);
        block->paint(painter, QRectF(0, 0, breite, block->height(breite)));
    }
    TabellenFarben farben;
    const int y = 4 * 4; // inside the head row
    farben.kopf = bild.pixelColor(40, y);
    const int grenze = int(breite / 5 * 4);
    for (int x = grenze - 6; x <= grenze + 6; ++x)
        if (bild.pixelColor(x, y) != farben.kopf) {
            farben.linie = bild.pixelColor(x, y);
            break;
        }
    return farben;
}

TEST(DailyReportSchichtzeiten, table_colours_follow_the_service_kind)
{
    TagesberichtEingaben regel = eingaben({nachtschicht()});
    const TabellenFarben grau = schichtzeitenFarben(regel);
    EXPECT_EQ(grau.kopf, QColor(0xF5, 0xF5, 0xF5));
    EXPECT_EQ(grau.linie, QColor(0xBD, 0xBD, 0xBD));

    ShiftSpecificData bereit = nachtschicht();
    bereit.serviceType = ServiceType::bereitschaft;
    const TabellenFarben lila = schichtzeitenFarben(eingaben({bereit}));
    EXPECT_EQ(lila.kopf, QColor(0xF3, 0xE5, 0xF5));
    EXPECT_EQ(lila.linie, QColor(0xAB, 0x47, 0xBC));

    TagesberichtEingaben ausfall = eingaben({nachtschicht()});
    ausfall.tag.dayStatus = DayStatus::storniert;
    const TabellenFarben orange = schichtzeitenFarben(ausfall);
    EXPECT_EQ(orange.kopf, QColor(0xFF, 0xF3, 0xE0));
    EXPECT_EQ(orange.linie, QColor(0xF5, 0x7C, 0x00));
}

TEST_F(DailyReportPdf, a_thirty_hour_shift_draws_its_dates_on_the_axis)
{
    ShiftSpecificData lang;
    lang.startTime = at(5, 5);
    lang.endTime = at(6, 11);
    lang.trainRuns = {TrainRunEntry{.trainNumber = QStringLiteral("DGS 95000"), .departureTime = at(5, 20),
                                    .arrivalTime = at(6, 2, 30)}};
    const Bericht b = schreibe(eingaben({lang}), QStringLiteral("tagesbericht_dreissig_stunden"));
    EXPECT_TRUE(b.text.contains(QStringLiteral("06.03.")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("DGS 95000 20:00–02:30")));
}

} // namespace daily_report_pdf_test
} // namespace veyl::legacy::roster_admin
