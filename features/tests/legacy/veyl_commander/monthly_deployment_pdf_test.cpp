// The deployment plan PDF: its pure rules (week rows, absolute shifts, a
// day's bar and texts, the excluded days, the figures' texts), and the
// written document read back with pdftotext, compared with golden page
// dumps, laid out (sidebar beside or below) and rendered with pdftoppm.
#include "legacy/veyl_commander/monthly_deployment_pdf_service.h"

#include "legacy/compat/unternehmens_signatur.h"
#include "legacy/compat/veyl_file_system_error.h"
#include "legacy/roster_admin/zeitstrahl_pdf.h"

#include "day_document/day_data.h"
#include "errors/errors.h"
#include "page/pdf_layout.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "run_task.h"
#include "temp_folder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <QCoroSignal>

#include <gtest/gtest.h>

namespace veyl::veyl_commander {
namespace monthly_deployment_pdf_test {

namespace pdf = veyl::docs::testing;
using compat::UnternehmensSignatur;
using day_document::DayData;
using day_document::DayStatus;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using Einsatzplan::AbsoluteShift;
using Einsatzplan::BalkenStueck;
using Einsatzplan::Farbschluessel;
using veyl::testing::runTask;
using veyl::testing::TempFolder;

DateTime um(int monat, int tag, int stunde, int minute = 0) { return DateTime::local(2025, monat, tag, stunde, minute); }

ShiftSpecificData schicht(DateTime von, DateTime bis, QString zug = {})
{
    ShiftSpecificData s;
    s.startTime = von;
    s.endTime = bis;
    if (!zug.isEmpty())
        s.trainRuns.push_back(TrainRunEntry{.trainNumber = zug});
    return s;
}

VeylValue tag(std::vector<ShiftSpecificData> schichten, DayStatus status = DayStatus::none)
{
    DayData d(DayData::Args{.dayStatus = status, .initialShifts = std::move(schichten)});
    return VeylValue(d.toJson());
}

AbsoluteShift absolut(DateTime von, DateTime bis, Farbschluessel farbe = Farbschluessel::regeldienst,
                      std::optional<QString> zug = std::nullopt)
{
    return AbsoluteShift{von, bis, std::move(zug), farbe};
}

QColor farbe(Farbschluessel key) { return legacy::roster_admin::pdfFarbe(key); }

// --- Pure rules ---------------------------------------------------------------------------------

TEST(EinsatzplanRegeln, week_rows_count_monday_to_sunday_weeks_on_calendar_days)
{
    struct Fall {
        const char* name;
        QDate start;
        QDate ende;
        int zeilen;
    };
    const Fall faelle[] = {
        {"one_day", QDate(2025, 3, 5), QDate(2025, 3, 5), 1},
        {"wednesday_to_sunday", QDate(2025, 3, 5), QDate(2025, 3, 9), 1},
        {"wednesday_to_next_monday", QDate(2025, 3, 5), QDate(2025, 3, 10), 2},
        {"three_full_weeks", QDate(2025, 3, 3), QDate(2025, 3, 23), 3},
        {"february_2021_starts_on_monday", QDate(2021, 2, 1), QDate(2021, 2, 28), 4},
        {"leap_february_2024", QDate(2024, 2, 1), QDate(2024, 2, 29), 5},
        {"march_2025_over_the_clock_change", QDate(2025, 3, 1), QDate(2025, 3, 31), 6},
        {"october_2025_over_the_clock_change", QDate(2025, 10, 1), QDate(2025, 10, 31), 5},
        {"end_before_start", QDate(2025, 3, 5), QDate(2025, 3, 4), 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Einsatzplan::wochenZeilen(f.start, f.ende), f.zeilen) << f.name;
}

TEST(EinsatzplanRegeln, figures_texts)
{
    struct Fall {
        const char* name;
        double stunden;
        const char* text;
    };
    const Fall faelle[] = {
        {"eight_and_a_half", 8.5, "8h 30m"},
        {"zero", 0, "0h 00m"},
        {"rounded_to_the_minute", 7.9999, "8h 00m"},
        {"a_month", 160.25, "160h 15m"},
        {"one_minute", 1.0 / 60, "0h 01m"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Einsatzplan::stundenText(f.stunden), QString::fromUtf8(f.text)) << f.name;
    EXPECT_EQ(Einsatzplan::euroText(28), QStringLiteral("28.00 EUR"));
    EXPECT_EQ(Einsatzplan::euroText(12.345), QStringLiteral("12.35 EUR"));
    EXPECT_EQ(Einsatzplan::nachtLabel(22, 6), QStringLiteral("davon Nachtstunden (22-06), inkl. Bereitschaft:"));
    EXPECT_EQ(Einsatzplan::nachtLabel(20, 5), QStringLiteral("davon Nachtstunden (20-05), inkl. Bereitschaft:"));
}

TEST(EinsatzplanRegeln, statistics_of_two_months_add_up)
{
    EinsatzplanStatistik jan;
    jan.arbeitstage = 3;
    jan.gesamtStunden = 24.5;
    jan.verpflegung = 14;
    jan.nachtVon = 21;
    EinsatzplanStatistik feb;
    feb.arbeitstage = 2;
    feb.gesamtStunden = 16;
    feb.verpflegung = 14;
    feb.heute = QDate(2025, 2, 2);
    const EinsatzplanStatistik summe = jan.plus(feb);
    EXPECT_EQ(summe.arbeitstage, 5);
    EXPECT_DOUBLE_EQ(summe.gesamtStunden, 40.5);
    EXPECT_DOUBLE_EQ(summe.verpflegung, 28);
    EXPECT_EQ(summe.nachtVon, 21);
    EXPECT_EQ(summe.heute, QDate(2025, 2, 2));
}

TEST(EinsatzplanRegeln, absolute_shifts_take_actual_times_and_move_early_ends_to_the_next_calendar_day)
{
    ShiftSpecificData geplant;
    geplant.scheduleStartTime = um(3, 5, 6);
    geplant.scheduleEndTime = um(3, 5, 14);
    geplant.startTime = um(3, 5, 6, 30);
    ShiftSpecificData ohneEnde;
    ohneEnde.startTime = um(3, 5, 15);
    // Stored without a date change on the night the clocks go forward: the
    // end is 06:00 on the 31st, not 24 hours later (07:00).
    ShiftSpecificData umstellung = schicht(um(3, 30, 22), um(3, 30, 6), QStringLiteral("47110"));
    ShiftSpecificData ausfall = schicht(um(3, 6, 8), um(3, 6, 12));

    QMap<QString, VeylValue> tage{
        {QStringLiteral("20250305"), tag({geplant, ohneEnde})},
        {QStringLiteral("20250306"), tag({ausfall}, DayStatus::storniert)},
        {QStringLiteral("20250330"), tag({umstellung})},
        {QStringLiteral("20250307"), VeylValue(QStringLiteral("kein Tag"))},
    };
    const auto gelesen = Einsatzplan::lesen(tage, {});
    const std::vector<AbsoluteShift> s = Einsatzplan::absoluteSchichten(*gelesen);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].shiftStart.isAtSameMomentAs(um(3, 5, 6, 30))) << "actual start wins";
    EXPECT_TRUE(s[0].shiftEnd.isAtSameMomentAs(um(3, 5, 14))) << "planned end where no actual one";
    EXPECT_FALSE(s[0].firstTrainNumber.has_value());
    EXPECT_EQ(s[1].farbe, Farbschluessel::ausfall) << "cancelled day";
    EXPECT_TRUE(s[2].shiftEnd.isAtSameMomentAs(um(3, 31, 6)));
    EXPECT_EQ(s[2].firstTrainNumber, QStringLiteral("47110"));
    EXPECT_FALSE(Einsatzplan::statusVon(*gelesen, QStringLiteral("20250307")).has_value()) << "unreadable day";

    const auto ohneAusgeblendete = Einsatzplan::lesen(tage, {QStringLiteral("20250330")});
    EXPECT_EQ(Einsatzplan::absoluteSchichten(*ohneAusgeblendete).size(), 2u);
}

TEST(EinsatzplanRegeln, a_night_shift_splits_over_two_days_with_grey_midnight_times)
{
    const std::vector<AbsoluteShift> nacht{absolut(um(3, 5, 22), um(3, 6, 6), Farbschluessel::regeldienst,
                                                   QStringLiteral("4711"))};
    const Einsatzplan::TagesBalken erster = Einsatzplan::tagesBalken(QDate(2025, 3, 5), nacht);
    EXPECT_FALSE(erster.leer);
    EXPECT_EQ(erster.stuecke, (std::vector<BalkenStueck>{{0, 1320, farbe(Farbschluessel::frei)},
                                                           {1320, 1440, farbe(Farbschluessel::regeldienst)}}));
    EXPECT_EQ(erster.startText, QStringLiteral("22:00"));
    EXPECT_FALSE(erster.startGrau);
    EXPECT_EQ(erster.endeText, QStringLiteral("24:00"));
    EXPECT_TRUE(erster.endeGrau);
    EXPECT_EQ(erster.zugnummern, QStringList{QStringLiteral("4711")});

    const Einsatzplan::TagesBalken zweiter = Einsatzplan::tagesBalken(QDate(2025, 3, 6), nacht);
    EXPECT_EQ(zweiter.stuecke, (std::vector<BalkenStueck>{{0, 360, farbe(Farbschluessel::regeldienst)},
                                                            {360, 1440, farbe(Farbschluessel::frei)}}));
    EXPECT_EQ(zweiter.startText, QStringLiteral("00:00"));
    EXPECT_TRUE(zweiter.startGrau);
    EXPECT_EQ(zweiter.endeText, QStringLiteral("06:00"));
    EXPECT_FALSE(zweiter.endeGrau);

    EXPECT_TRUE(Einsatzplan::tagesBalken(QDate(2025, 3, 7), nacht).leer);
    EXPECT_TRUE(Einsatzplan::tagesBalken(QDate(2025, 3, 7), {}).stuecke.empty());
}

TEST(EinsatzplanRegeln, overlapping_shifts_draw_the_later_one_from_where_the_earlier_ends)
{
    const QColor regel = farbe(Farbschluessel::regeldienst);
    const QColor bereit = farbe(Farbschluessel::bereitschaft);
    const QColor frei = farbe(Farbschluessel::frei);
    struct Fall {
        const char* name;
        std::vector<AbsoluteShift> schichten;
        std::vector<BalkenStueck> stuecke;
        const char* start;
        const char* ende;
    };
    const Fall faelle[] = {
        {"overlap_starts_where_the_earlier_ended",
         {absolut(um(3, 5, 8), um(3, 5, 12)), absolut(um(3, 5, 10), um(3, 5, 14), Farbschluessel::bereitschaft)},
         {{0, 480, frei}, {480, 720, regel}, {720, 840, bereit}, {840, 1440, frei}},
         "08:00",
         "14:00"},
        {"wholly_under_an_earlier_one_is_dropped",
         {absolut(um(3, 5, 8), um(3, 5, 16)), absolut(um(3, 5, 9), um(3, 5, 10), Farbschluessel::bereitschaft)},
         {{0, 480, frei}, {480, 960, regel}, {960, 1440, frei}},
         "08:00",
         "16:00"},
        {"sorted_by_start_with_free_time_between",
         {absolut(um(3, 5, 14), um(3, 5, 15, 30)), absolut(um(3, 5, 6, 15), um(3, 5, 9))},
         {{0, 375, frei}, {375, 540, regel}, {540, 840, frei}, {840, 930, regel}, {930, 1440, frei}},
         "06:15",
         "15:30"},
        {"ends_at_midnight_in_black",
         {absolut(um(3, 5, 18), um(3, 6, 0))},
         {{0, 1080, frei}, {1080, 1440, regel}},
         "18:00",
         "24:00"},
    };
    for (const Fall& f : faelle) {
        const Einsatzplan::TagesBalken b = Einsatzplan::tagesBalken(QDate(2025, 3, 5), f.schichten);
        EXPECT_EQ(b.stuecke, f.stuecke) << f.name;
        EXPECT_EQ(b.startText, QString::fromUtf8(f.start)) << f.name;
        EXPECT_EQ(b.endeText, QString::fromUtf8(f.ende)) << f.name;
        EXPECT_FALSE(b.endeGrau) << f.name;
    }
}

TEST(EinsatzplanRegeln, train_numbers_join_once_in_order_of_first_appearance)
{
    const std::vector<AbsoluteShift> s{
        absolut(um(3, 5, 6), um(3, 5, 8), Farbschluessel::regeldienst, QStringLiteral("200")),
        absolut(um(3, 5, 9), um(3, 5, 10), Farbschluessel::regeldienst, QStringLiteral("100")),
        absolut(um(3, 5, 11), um(3, 5, 12), Farbschluessel::regeldienst, QStringLiteral("200")),
        absolut(um(3, 5, 13), um(3, 5, 14), Farbschluessel::regeldienst, QString()),
    };
    EXPECT_EQ(Einsatzplan::tagesBalken(QDate(2025, 3, 5), s).zugnummern,
              (QStringList{QStringLiteral("200"), QStringLiteral("100")}));
}

TEST(EinsatzplanRegeln, bars_keep_clock_minutes_on_the_clock_change_days)
{
    // 30 March 2025 has 23 hours, 26 October 2025 has 25.
    const Einsatzplan::TagesBalken fruehling =
        Einsatzplan::tagesBalken(QDate(2025, 3, 30), {absolut(um(3, 30, 4), um(3, 30, 8))});
    EXPECT_EQ(fruehling.stuecke[1], (BalkenStueck{240, 480, farbe(Farbschluessel::regeldienst)}));
    EXPECT_EQ(fruehling.startText, QStringLiteral("04:00"));
    const Einsatzplan::TagesBalken herbst = Einsatzplan::tagesBalken(
        QDate(2025, 10, 26), {absolut(DateTime::local(2025, 10, 26, 20), DateTime::local(2025, 10, 27, 2))});
    EXPECT_EQ(herbst.stuecke[1], (BalkenStueck{1200, 1440, farbe(Farbschluessel::regeldienst)}));
    EXPECT_TRUE(herbst.endeGrau);
}

TEST(EinsatzplanRegeln, excluded_days_inside_the_period_are_noted_sorted)
{
    const QSet<QString> keys{QStringLiteral("20250305"), QStringLiteral("20250303"), QStringLiteral("2025030"),
                             QStringLiteral("202503031"), QStringLiteral("20250231"), QStringLiteral("abcdefgh"),
                             QStringLiteral("20250401")};
    const std::vector<QDate> daten = Einsatzplan::ausgeblendeteDaten(keys, QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_EQ(daten, (std::vector<QDate>{QDate(2025, 3, 3), QDate(2025, 3, 5)}));
    EXPECT_EQ(Einsatzplan::ausgeblendetHinweis(daten), QStringLiteral("Nicht berücksichtigt (2 Tag(e)): 03.03., 05.03."));
    EXPECT_EQ(Einsatzplan::ausgeblendetHinweis({}), QString());
}

// --- The document ---------------------------------------------------------------------------------

QCoro::Task<UnternehmensSignatur> signaturVon(UnternehmensSignatur signatur) { co_return signatur; }
QCoro::Task<UnternehmensSignatur> signaturFehlt(QString) { throw StateError(QStringLiteral("kein Mandant")); co_return {}; }

UnternehmensSignatur firma()
{
    UnternehmensSignatur s;
    s.firmenname = QStringLiteral("Muster Bahndienste GmbH");
    s.strasse = QStringLiteral("Gleisweg 4");
    s.plz = QStringLiteral("06108");
    s.ort = QStringLiteral("Halle");
    s.telefon = QStringLiteral("0345 123");
    s.bank = QStringLiteral("Sparkasse");
    s.iban = QStringLiteral("DE00 1234");
    return s;
}

compat::AppUser konto()
{
    compat::AppUser u;
    u.id = QStringLiteral("u1");
    u.tenantId = QStringLiteral("t1");
    u.displayName = QStringLiteral("Anna Berg");
    u.email = QStringLiteral("anna@example.org");
    return u;
}

EinsatzplanStatistik statistik()
{
    EinsatzplanStatistik s;
    s.arbeitstage = 4;
    s.schichten = 5;
    s.gesamtStunden = 8.5;
    s.nachtStunden = 2;
    s.sonntagsStunden = 0;
    s.feiertagsStunden = 0;
    s.bereitschaftNacht = 1.25;
    s.gastfahrtStunden = 0.75;
    s.urlaubstage = 1;
    s.krankheitstage = 0;
    s.verpflegung = 28;
    return s;
}

// Days of March 2025: a day shift, a night shift into the 6th, a holiday
// with a shift that does not show, a sick day, and a standby shift.
QMap<QString, VeylValue> maerz()
{
    ShiftSpecificData bereitschaft = schicht(um(3, 11, 8), um(3, 11, 16));
    bereitschaft.serviceType = ServiceType::bereitschaft;
    return {
        {QStringLiteral("20250303"), tag({schicht(um(3, 3, 6), um(3, 3, 14, 30), QStringLiteral("47110"))})},
        {QStringLiteral("20250305"), tag({schicht(um(3, 5, 22), um(3, 6, 6), QStringLiteral("4711"))})},
        {QStringLiteral("20250307"), tag({schicht(um(3, 7, 6), um(3, 7, 14))}, DayStatus::urlaub)},
        {QStringLiteral("20250310"), tag({}, DayStatus::krank)},
        {QStringLiteral("20250311"), tag({bereitschaft})},
    };
}

struct Plan {
    QString pfad;
    QByteArray bytes;
    QString text;
    QStringList seiten;
};

class EinsatzplanPdf : public ::testing::Test {
protected:
    MonthlyDeploymentPdfService::Umgebung umgebung()
    {
        MonthlyDeploymentPdfService::Umgebung u;
        u.uhr = [] { return DateTime::local(2025, 3, 20, 9, 15, 7); };
        u.ordner = m_folder.path();
        const UnternehmensSignatur s = m_signatur;
        u.signatur = [s](QString) { return signaturVon(s); };
        u.schreiber = m_schreiber;
        return u;
    }

    MonthlyDeploymentPdfService::Eingaben eingaben(QDate start, QDate ende)
    {
        MonthlyDeploymentPdfService::Eingaben e;
        e.tagDokumente = maerz();
        e.start = start;
        e.ende = ende;
        e.konto = konto();
        return e;
    }

    Plan schreibe(MonthlyDeploymentPdfService::Eingaben e, const QString& bild = {})
    {
        MonthlyDeploymentPdfService service(umgebung());
        Plan p;
        p.pfad = runTask(service.generateMonthlyDeploymentPdf(std::move(e)));
        QFile file(p.pfad);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << p.pfad.toStdString();
        p.bytes = file.readAll();
        p.text = pdf::pdfText(p.bytes);
        p.seiten = p.text.split(u'\f', Qt::SkipEmptyParts);
        if (!bild.isEmpty())
            pdf::renderScreens(p.bytes, bild);
        return p;
    }

    // The body blocks of the first page.
    std::size_t rumpfBloecke(const MonthlyDeploymentPdfService::Eingaben& e)
    {
        MonthlyDeploymentPdfService service(umgebung());
        const auto dokument = service.dokument(e, m_signatur);
        return dokument->layout().front().blocks.size();
    }

    TempFolder m_folder;
    UnternehmensSignatur m_signatur = firma();
    std::function<QString(const QString&, const QString&, const QByteArray&)> m_schreiber;
};

TEST_F(EinsatzplanPdf, a_whole_month_matches_its_golden_page_dump)
{
    MonthlyDeploymentPdfService::Eingaben e = eingaben(QDate(2025, 3, 1), QDate(2025, 3, 31));
    e.statistik = statistik();
    e.ausgeblendet = {QStringLiteral("20250312"), QStringLiteral("20250313"), QStringLiteral("20250415")};
    const Plan p = schreibe(std::move(e), QStringLiteral("einsatzplan_maerz"));
    EXPECT_EQ(QFileInfo(p.pfad).fileName(), QStringLiteral("Einsatzplan_20250301_20250331_091507.pdf"));
    EXPECT_EQ(pdf::pdfPageSize(p.bytes), QStringLiteral("842 x 595"));
    EXPECT_EQ(pdf::goldenDifference(p.text, QStringLiteral("deployment_plan/maerz_2025")).toStdString(), "");

    ASSERT_EQ(p.seiten.size(), 2);
    EXPECT_TRUE(p.seiten[0].contains(QStringLiteral("Seite 1/2")));
    EXPECT_TRUE(p.seiten[1].contains(QStringLiteral("Seite 2/2")));
    for (const QString& seite : p.seiten) {
        EXPECT_TRUE(seite.contains(QStringLiteral("Einsatzplan Einzeln"))) << "header on every page";
        EXPECT_TRUE(seite.contains(QRegularExpression(QStringLiteral("Muster Bahndienste GmbH +\\| +Gleisweg 4, 06108 Halle"))));
    }
    EXPECT_TRUE(p.text.contains(QStringLiteral("Zeitraum: 01.03.2025 - 31.03.2025")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Erstellt am: 20.03.2025 09:15")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Name: Anna Berg")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Funktion: Triebfahrzeugführer (Strecke)")));
    EXPECT_FALSE(p.text.contains(QStringLiteral("DE00 1234"))) << "no bank data in the footer";
    EXPECT_TRUE(p.text.contains(QStringLiteral("Nicht berücksichtigt (2 Tag(e)): 12.03., 13.03.")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("URLAUB")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("KRANK")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Gesamt-Arbeitszeit:")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("8h 30m")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("28.00 EUR")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("darin Bereitschaft (Nacht):")));
    EXPECT_FALSE(p.text.contains(QStringLiteral("darin Bereitschaft (Sonntag):"))) << "zero standby rows stay out";
    EXPECT_TRUE(p.text.contains(QStringLiteral("Unterschrift Mitarbeiter / Datum")));
    // Every date once, also over the night the clocks go forward.
    EXPECT_EQ(p.text.count(QStringLiteral("So., 30.03.")), 1);
    EXPECT_EQ(p.text.count(QStringLiteral("Mo., 31.03.")), 1);
    EXPECT_FALSE(p.text.contains(QStringLiteral("Mi., 12.03."))) << "an excluded day only in the note";
}

TEST_F(EinsatzplanPdf, a_short_period_puts_the_sidebar_beside_the_calendar_and_matches_its_golden_dump)
{
    MonthlyDeploymentPdfService::Eingaben e = eingaben(QDate(2025, 3, 5), QDate(2025, 3, 11));
    EXPECT_EQ(rumpfBloecke(e), 1u) << "calendar and sidebar in one row";
    const Plan p = schreibe(e, QStringLiteral("einsatzplan_zeitraum"));
    EXPECT_EQ(pdf::goldenDifference(p.text, QStringLiteral("deployment_plan/zeitraum_2025_03_05")).toStdString(), "");
    ASSERT_EQ(p.seiten.size(), 1);
    EXPECT_TRUE(p.text.contains(QStringLiteral("Seite 1/1")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Statistik nicht verfügbar: Die Monatsabrechnung des Mitarbeiters")));
    // The night shift: its own day until 24:00, the next day from 00:00.
    EXPECT_TRUE(p.text.contains(QStringLiteral("22:00")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("24:00")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("00:00")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("06:00")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("4711")));
    // Monday 3 March is before the period: an empty cell, not its shift.
    EXPECT_FALSE(p.text.contains(QStringLiteral("47110")));
    EXPECT_FALSE(p.text.contains(QStringLiteral("03.03.")));

    e.ende = QDate(2025, 3, 23);
    EXPECT_EQ(rumpfBloecke(e), 1u) << "three week rows";
    e.ende = QDate(2025, 3, 24);
    EXPECT_GT(rumpfBloecke(e), 1u) << "four week rows: calendar, legend and sidebar one below the other";
}

TEST_F(EinsatzplanPdf, statistics_note_planned_days_after_today)
{
    MonthlyDeploymentPdfService::Eingaben e = eingaben(QDate(2025, 3, 17), QDate(2025, 3, 23));
    e.statistik = statistik();
    e.statistik->heute = QDate(2025, 3, 20);
    const Plan p = schreibe(std::move(e));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Enthält geplante Tage nach dem 20.03.2025.")));
}

TEST_F(EinsatzplanPdf, without_company_data_or_display_name_the_header_falls_back)
{
    MonthlyDeploymentPdfService::Eingaben e = eingaben(QDate(2025, 3, 3), QDate(2025, 3, 9));
    e.konto.displayName = QString();
    MonthlyDeploymentPdfService::Umgebung u = umgebung();
    u.signatur = signaturFehlt;
    MonthlyDeploymentPdfService service(u);
    const QString pfad = runTask(service.generateMonthlyDeploymentPdf(std::move(e)));
    QFile file(pfad);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = pdf::pdfText(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Name: anna@example.org")));
    EXPECT_FALSE(text.contains(QStringLiteral("Muster Bahndienste")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1/1")));
}

TEST_F(EinsatzplanPdf, with_a_logo_the_header_shows_it_before_the_company_lines)
{
    QImage logo(180, 44, QImage::Format_RGB32);
    logo.fill(QColor(0x0E, 0x5F, 0x6B));
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    logo.save(&puffer, "PNG");
    m_signatur.logo = png;
    const Plan p = schreibe(eingaben(QDate(2025, 3, 3), QDate(2025, 3, 9)), QStringLiteral("einsatzplan_logo"));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Muster Bahndienste GmbH")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Gleisweg 4, 06108 Halle")));
}

// A signature read that never answers: the timer it waits on is never started.
QCoro::Task<UnternehmensSignatur> signaturHaengt(QTimer* nie)
{
    co_await qCoro(nie, &QTimer::timeout);
    co_return firma();
}

TEST_F(EinsatzplanPdf, a_signature_past_its_time_limit_leaves_the_company_data_out)
{
    QTimer nie;
    MonthlyDeploymentPdfService::Umgebung u = umgebung();
    u.signatur = [&nie](QString) { return signaturHaengt(&nie); };
    u.signaturZeitlimit = std::chrono::milliseconds(1);
    MonthlyDeploymentPdfService service(u);
    const QString pfad = runTask(service.generateMonthlyDeploymentPdf(eingaben(QDate(2025, 3, 3), QDate(2025, 3, 9))));
    QFile file(pfad);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = pdf::pdfText(file.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("Muster Bahndienste")));
    EXPECT_TRUE(text.contains(QStringLiteral("Einsatzplan Einzeln")));
}

TEST_F(EinsatzplanPdf, every_day_excluded_leaves_only_empty_cells)
{
    MonthlyDeploymentPdfService::Eingaben e = eingaben(QDate(2025, 3, 1), QDate(2025, 3, 31));
    for (int d = 1; d <= 31; ++d)
        e.ausgeblendet.insert(dayKeyOf(QDate(2025, 3, d)));
    const Plan p = schreibe(std::move(e), QStringLiteral("einsatzplan_alle_ausgeblendet"));
    EXPECT_TRUE(p.text.contains(QStringLiteral("Nicht berücksichtigt (31 Tag(e)): 01.03., 02.03.")));
    EXPECT_FALSE(p.text.contains(QStringLiteral("URLAUB")));
    EXPECT_FALSE(p.text.contains(QStringLiteral("4711")));
    EXPECT_FALSE(p.text.contains(QStringLiteral("Mo.,"))) << "no day header";
}

TEST_F(EinsatzplanPdf, a_failing_write_is_tried_once_more_under_the_milliseconds_name)
{
    QStringList namen;
    m_schreiber = [&namen](const QString& ordner, const QString& name, const QByteArray& bytes) {
        namen.append(name);
        if (namen.size() == 1)
            throw VeylFileSystemError(QStringLiteral("Datei gesperrt"), name, 13);
        QFile f(QDir(ordner).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const Plan p = schreibe(eingaben(QDate(2025, 3, 3), QDate(2025, 3, 9)));
    ASSERT_EQ(namen.size(), 2);
    EXPECT_EQ(namen[0], QStringLiteral("Einsatzplan_20250303_20250309_091507.pdf"));
    const QString ms = QString::number(DateTime::local(2025, 3, 20, 9, 15, 7).toQDateTime().toMSecsSinceEpoch());
    EXPECT_EQ(namen[1], QStringLiteral("Einsatzplan_20250303_20250309_") + ms + QStringLiteral(".pdf"));
    EXPECT_TRUE(p.bytes.startsWith("%PDF"));
}

TEST_F(EinsatzplanPdf, other_write_failures_and_bad_periods_reach_the_caller)
{
    int versuche = 0;
    m_schreiber = [&versuche](const QString&, const QString&, const QByteArray&) -> QString {
        ++versuche;
        throw StateError(QStringLiteral("kaputt"));
    };
    MonthlyDeploymentPdfService service(umgebung());
    EXPECT_THROW(runTask(service.generateMonthlyDeploymentPdf(eingaben(QDate(2025, 3, 3), QDate(2025, 3, 9)))),
                 StateError);
    EXPECT_EQ(versuche, 1);

    MonthlyDeploymentPdfService zweiter(umgebung());
    EXPECT_THROW(runTask(zweiter.generateMonthlyDeploymentPdf(eingaben(QDate(2025, 3, 9), QDate(2025, 3, 3)))),
                 ArgumentError);
    EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).isEmpty());
}

} // namespace monthly_deployment_pdf_test
} // namespace veyl::veyl_commander
