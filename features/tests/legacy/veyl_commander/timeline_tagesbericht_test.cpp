#include "legacy/veyl_commander/timeline_tagesbericht.h"

#include "legacy/compat/unternehmens_signatur.h"
#include "legacy/roster_admin/daily_report_pdf_service.h"

#include "async/veyl_completion.h"
#include "day_document/day_data.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "personnel_file/train_driver.h"

#include "run_task.h"
#include "temp_folder.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::legacy::roster_admin::TagesberichtDaten;
using veyl::legacy::roster_admin::TagesberichtEingaben;
using veyl::legacy::roster_admin::TagesberichtZahlen;
using veyl::legacy::roster_admin::TagesberichtZahlenQuelle;
using veyl::personnel_file::HrEmployeeData;
using veyl::personnel_file::TrainDriver;
using veyl::testing::runTask;

namespace timeline_tagesbericht_test {
namespace {

// ---- Names and dates ---------------------------------------------------------------

TEST(PlanerTagesberichtNamen, the_offered_file_name_is_cleaned)
{
    struct Fall {
        const char* name;
        const char* eingabe;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"slash_and_colon_become_underscores_the_blank_stays", "A/B: C", "Tagesbericht_2025-03-05_A_B_ C.pdf"},
        {"every_forbidden_sign", "a\\b/c:d*e?f\"g<h>i|j", "Tagesbericht_2025-03-05_a_b_c_d_e_f_g_h_i_j.pdf"},
        {"blanks_around_are_trimmed", "  Anna Berg  ", "Tagesbericht_2025-03-05_Anna Berg.pdf"},
        {"no_name", "", "Tagesbericht_2025-03-05_Mitarbeiter.pdf"},
        {"only_blanks", "   ", "Tagesbericht_2025-03-05_Mitarbeiter.pdf"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(tagesberichtDateiname(QString::fromUtf8(f.eingabe), QDate(2025, 3, 5)), QString::fromUtf8(f.erwartet));
    }
}

TEST(PlanerTagesberichtNamen, the_report_date_falls_back_to_the_chosen_day)
{
    const QDate gewaehlt(2025, 3, 9);
    struct Fall {
        const char* name;
        VeylValue datum;
        QDate erwartet;
    };
    const Fall faelle[] = {
        {"day_key", QStringLiteral("20250305"), QDate(2025, 3, 5)},
        {"the_31st_of_february_is_refused", QStringLiteral("20250231"), gewaehlt},
        {"eight_characters_that_are_no_number", QStringLiteral("2025-3-5"), gewaehlt},
        {"iso_date", QStringLiteral("2025-03-04"), QDate(2025, 3, 4)},
        {"iso_date_time", QStringLiteral("2025-03-04T22:00:00"), QDate(2025, 3, 4)},
        {"no_date_at_all", VeylValue(), gewaehlt},
        {"unreadable_text", QStringLiteral("gestern"), gewaehlt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        VeylMap tag;
        if (!f.datum.isNull())
            tag.insert(QStringLiteral("date"), f.datum);
        EXPECT_EQ(berichtsDatum(tag, gewaehlt), f.erwartet);
    }
}

// ---- Export ------------------------------------------------------------------------

// A load that answers only when the test says so (or never: its limit runs out).
QCoro::Task<void> wartenAuf(std::shared_ptr<VeylCompletion> tor)
{
    co_await *tor;
}

enum class Verhalten { liefert, scheitert, haengt };

class FalscheDaten final : public TagesberichtDaten {
public:
    FalscheDaten(std::optional<HrEmployeeData> vertrag, Verhalten vertragWie, int urlaub, Verhalten urlaubWie,
                 std::shared_ptr<VeylCompletion> tor, QList<int>* jahre)
        : m_vertrag(std::move(vertrag)), m_vertragWie(vertragWie), m_urlaub(urlaub), m_urlaubWie(urlaubWie),
          m_tor(std::move(tor)), m_jahre(jahre)
    {
    }
    QCoro::Task<std::optional<HrEmployeeData>> vertrag() override
    {
        const Verhalten wie = m_vertragWie;
        const std::optional<HrEmployeeData> wert = m_vertrag;
        if (wie == Verhalten::haengt)
            co_await wartenAuf(m_tor);
        if (wie == Verhalten::scheitert)
            throw StateError(QStringLiteral("Akte gesperrt"));
        co_return wert;
    }
    QCoro::Task<veyl::roster::TenantRosterSettings> vorgaben() override
    {
        co_return veyl::roster::TenantRosterSettings();
    }
    QCoro::Task<int> urlaubstage(int jahr) override
    {
        m_jahre->append(jahr);
        const Verhalten wie = m_urlaubWie;
        const int wert = m_urlaub;
        if (wie == Verhalten::haengt)
            co_await wartenAuf(m_tor);
        if (wie == Verhalten::scheitert)
            throw StateError(QStringLiteral("Abfrage verweigert"));
        co_return wert;
    }

private:
    std::optional<HrEmployeeData> m_vertrag;
    Verhalten m_vertragWie;
    int m_urlaub;
    Verhalten m_urlaubWie;
    std::shared_ptr<VeylCompletion> m_tor;
    QList<int>* m_jahre;
};

class FalscheZahlen final : public TagesberichtZahlenQuelle {
public:
    FalscheZahlen(std::optional<TagesberichtZahlen> zahlen, Verhalten wie, std::shared_ptr<VeylCompletion> tor)
        : m_zahlen(std::move(zahlen)), m_wie(wie), m_tor(std::move(tor))
    {
    }
    QCoro::Task<std::optional<TagesberichtZahlen>> zahlen(QDate) override
    {
        const Verhalten wie = m_wie;
        const std::optional<TagesberichtZahlen> wert = m_zahlen;
        if (wie == Verhalten::haengt)
            co_await wartenAuf(m_tor);
        co_return wert;
    }

private:
    std::optional<TagesberichtZahlen> m_zahlen;
    Verhalten m_wie;
    std::shared_ptr<VeylCompletion> m_tor;
};

QCoro::Task<std::optional<VeylDocument>> kontoVon(std::optional<VeylDocument> konto, Verhalten wie,
                                                  std::shared_ptr<VeylCompletion> tor)
{
    if (wie == Verhalten::haengt)
        co_await wartenAuf(tor);
    co_return konto;
}

QCoro::Task<QString> pfadVon(QString pfad, Verhalten wie, std::shared_ptr<VeylCompletion> tor)
{
    if (wie == Verhalten::haengt)
        co_await wartenAuf(tor);
    if (wie == Verhalten::scheitert)
        throw StateError(QStringLiteral("Schrift fehlt"));
    co_return pfad;
}

QCoro::Task<std::optional<QString>> gespeichertUnter(QString pfad)
{
    co_return pfad;
}

TrainDriver anna(const char* uid = "u1")
{
    TrainDriver d;
    d.id = QStringLiteral("r1");
    d.firstName = QStringLiteral("Anna");
    d.lastName = QStringLiteral("Berg");
    d.firebaseUserId = QString::fromUtf8(uid);
    return d;
}

VeylMap schicht(const char* kunde, const char* beginn)
{
    return VeylMap{{QStringLiteral("evuCustomer"), QString::fromUtf8(kunde)},
                   {QStringLiteral("startTime"), QString::fromUtf8(beginn)},
                   {QStringLiteral("endTime"), QStringLiteral("2025-03-05T18:00:00")}};
}

VeylMap tagMit(VeylList schichten)
{
    return VeylMap{{QStringLiteral("date"), QStringLiteral("20250305")},
                   {QStringLiteral("dayStatus"), QStringLiteral("arbeit")},
                   {QStringLiteral("shifts"), std::move(schichten)}};
}

class PlanerTagesberichtTest : public ::testing::Test {
protected:
    PlanerTagesberichtTest()
    {
        ansicht.resize(400, 300);
        ansicht.show();
    }
    ~PlanerTagesberichtTest() override
    {
        // Loads the test left hanging end now; their answers are dropped.
        tor->finish();
    }

    PlanerTagesberichtQuellen quellen()
    {
        PlanerTagesberichtQuellen q;
        q.konto = [this](QString uid) {
            kontoAbfragen << uid;
            return kontoVon(kontoDa ? std::optional<VeylDocument>(VeylDocument(
                                          QStringLiteral("users"), uid,
                                          VeylMap{{QStringLiteral("tenantId"), QStringLiteral("t1")},
                                                  {QStringLiteral("displayName"), anzeigeName}}))
                                    : std::nullopt,
                            kontoWie, tor);
        };
        q.daten = [this](compat::AppUser, DateTime) -> std::unique_ptr<TagesberichtDaten> {
            return std::make_unique<FalscheDaten>(vertrag, vertragWie, urlaub, urlaubWie, tor, &jahre);
        };
        q.zahlen = [this](compat::AppUser) -> std::shared_ptr<TagesberichtZahlenQuelle> {
            return std::make_shared<FalscheZahlen>(zahlen, zahlenWie, tor);
        };
        q.rendern = [this](TagesberichtEingaben e) {
            eingaben = e;
            QString pfad;
            if (dateiSchreiben) {
                pfad = ordner.file(QStringLiteral("bericht.pdf"));
                QFile datei(pfad);
                EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
                datei.write("%PDF-1.4 bericht");
            } else {
                pfad = ordner.file(QStringLiteral("fehlt.pdf"));
            }
            return pfadVon(pfad, renderWie, tor);
        };
        q.abliefern = [this](QPointer<QWidget> kontext, QByteArray bytes, QString name) {
            EXPECT_EQ(kontext.data(), &ansicht);
            abgeliefert.append({bytes, name});
            return gespeichertUnter(QStringLiteral("/ziel/") + name);
        };
        q.meldung = [this](QWidget*, QString text, std::chrono::milliseconds dauer) {
            meldungen.append({text, dauer});
        };
        q.protokoll = [this](QString zeile) { protokoll << zeile; };
        q.uhr = [] { return DateTime::local(2025, 3, 6, 9, 0); };
        q.frist = [this](std::chrono::milliseconds limit, QObject*, std::function<void()> ab) {
            fristen.emplace_back(limit, std::move(ab));
        };
        return q;
    }

    // Runs the export; limits armed while it runs expire once it waits.
    TagesberichtAusgang exportieren(TrainDriver f, VeylMap tag, std::optional<int> index = std::nullopt,
                                    bool ablaufen = false)
    {
        QCoro::Task<TagesberichtAusgang> task = exportDailyReportPdfFromCommander(
            QPointer<QWidget>(&ansicht), QDate(2025, 3, 9), std::move(f), std::move(tag), index, quellen());
        if (ablaufen) {
            // Each hanging step arms its limit before it waits: expire them as they come.
            for (int runde = 0; runde < 10 && !task.isReady(); ++runde) {
                QCoreApplication::processEvents();
                for (auto& [limit, ab] : std::exchange(fristen, {})) {
                    abgelaufen.push_back(limit);
                    ab();
                }
            }
        }
        return runTask(std::move(task));
    }

    QStringList kunden() const
    {
        QStringList liste;
        for (const auto& s : eingaben->tag.shifts)
            liste << s.evuCustomer.value_or(QString());
        return liste;
    }

    QWidget ansicht;
    veyl::testing::TempFolder ordner;
    std::shared_ptr<VeylCompletion> tor = std::make_shared<VeylCompletion>();
    bool kontoDa = true;
    QString anzeigeName = QStringLiteral("A/B: C");
    Verhalten kontoWie = Verhalten::liefert;
    std::optional<HrEmployeeData> vertrag;
    Verhalten vertragWie = Verhalten::liefert;
    int urlaub = 0;
    Verhalten urlaubWie = Verhalten::liefert;
    std::optional<TagesberichtZahlen> zahlen;
    Verhalten zahlenWie = Verhalten::liefert;
    Verhalten renderWie = Verhalten::liefert;
    bool dateiSchreiben = true;

    QStringList kontoAbfragen;
    QList<int> jahre;
    std::optional<TagesberichtEingaben> eingaben;
    QList<std::pair<QByteArray, QString>> abgeliefert;
    QList<std::pair<QString, std::chrono::milliseconds>> meldungen;
    QStringList protokoll;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> fristen;
    std::vector<std::chrono::milliseconds> abgelaufen;
};

TEST_F(PlanerTagesberichtTest, a_full_export_logs_its_steps_and_offers_the_file)
{
    HrEmployeeData v;
    v.vacationDaysPerYear = 28;
    vertrag = v;
    urlaub = 5;
    TagesberichtZahlen z;
    z.nachtStunden = 2.5;
    zahlen = z;
    const TagesberichtAusgang ausgang = exportieren(anna(" u1 "), tagMit({schicht("A", "2025-03-05T06:00:00")}));
    EXPECT_EQ(ausgang, TagesberichtAusgang::abgeliefert);
    EXPECT_EQ(kontoAbfragen, QStringList({QStringLiteral("u1")}));
    ASSERT_TRUE(eingaben);
    EXPECT_EQ(eingaben->datum, QDate(2025, 3, 5));
    EXPECT_EQ(eingaben->resturlaub, 23);
    EXPECT_TRUE(eingaben->zahlenVerfuegbar);
    EXPECT_EQ(eingaben->nachtStunden, 2.5);
    EXPECT_EQ(eingaben->nutzer.id, QStringLiteral("u1"));
    EXPECT_EQ(jahre, QList<int>({2025}));
    ASSERT_EQ(abgeliefert.size(), 1);
    EXPECT_EQ(abgeliefert[0].first, QByteArray("%PDF-1.4 bericht"));
    EXPECT_EQ(abgeliefert[0].second, QStringLiteral("Tagesbericht_2025-03-05_A_B_ C.pdf"));
    // The renderer's file in the per-user folder is gone once handed over.
    EXPECT_FALSE(QFile::exists(ordner.file(QStringLiteral("bericht.pdf"))));
    EXPECT_TRUE(meldungen.isEmpty());
    const QString pfad = ordner.file(QStringLiteral("bericht.pdf"));
    EXPECT_EQ(protokoll, QStringList({QStringLiteral("[PDF-Export] HR-Vertrag laden ..."),
                                      QStringLiteral("[PDF-Export] HR-Vertrag laden OK"),
                                      QStringLiteral("[PDF-Export] Monatsrechnung laden ..."),
                                      QStringLiteral("[PDF-Export] Monatsrechnung laden OK"),
                                      QStringLiteral("[PDF-Export] Urlaubsabfrage (Firestore) ..."),
                                      QStringLiteral("[PDF-Export] Urlaubsabfrage (Firestore) OK (5 Urlaubstage)"),
                                      QStringLiteral("[PDF-Export] PDF rendern & speichern ..."),
                                      QStringLiteral("[PDF-Export] PDF rendern & speichern OK -> ") + pfad}));
    // Each step had its limit.
    std::vector<std::chrono::milliseconds> limits;
    for (const auto& [limit, ab] : fristen)
        limits.push_back(limit);
    EXPECT_EQ(limits, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(15), std::chrono::seconds(8),
                                                              std::chrono::seconds(30), std::chrono::seconds(15),
                                                              std::chrono::seconds(45)}));
    // The loading dialog is gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(ansicht.findChild<QDialog*>(QStringLiteral("tagesberichtLaden")), nullptr);
}

TEST_F(PlanerTagesberichtTest, without_an_account_nothing_is_loaded)
{
    struct Fall {
        const char* name;
        const char* uid;
        bool kontoDa;
        Verhalten wie;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"no_user_id", "  ", true, Verhalten::liefert,
         "Tagesbericht nicht möglich: Anna Berg ist mit keinem Benutzerkonto verknüpft. Bitte in der Personalakte ein "
         "Konto zuordnen."},
        {"no_account_document", "u1", false, Verhalten::liefert, "Tagesbericht nicht möglich: Benutzer nicht gefunden."},
        {"the_account_read_runs_late", "u1", true, Verhalten::haengt,
         "Tagesbericht nicht möglich: Zeitlimit von 15 s überschritten"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kontoDa = f.kontoDa;
        kontoWie = f.wie;
        meldungen.clear();
        protokoll.clear();
        eingaben.reset();
        const TagesberichtAusgang ausgang =
            exportieren(anna(f.uid), tagMit({schicht("A", "2025-03-05T06:00:00")}), std::nullopt, true);
        EXPECT_EQ(ausgang, TagesberichtAusgang::ohneKonto);
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0].first, QString::fromUtf8(f.meldung));
        EXPECT_EQ(meldungen[0].second, std::chrono::seconds(8));
        EXPECT_TRUE(protokoll.isEmpty());
        EXPECT_FALSE(eingaben);
        EXPECT_TRUE(abgeliefert.isEmpty());
    }
}

TEST_F(PlanerTagesberichtTest, failing_or_late_optional_steps_are_skipped)
{
    HrEmployeeData v;
    v.vacationDaysPerYear = 28;
    vertrag = v;
    vertragWie = Verhalten::haengt;
    zahlen = TagesberichtZahlen();
    zahlenWie = Verhalten::haengt;
    urlaub = 5;
    urlaubWie = Verhalten::scheitert;
    const TagesberichtAusgang ausgang =
        exportieren(anna(), tagMit({schicht("A", "2025-03-05T06:00:00")}), std::nullopt, true);
    EXPECT_EQ(ausgang, TagesberichtAusgang::abgeliefert);
    ASSERT_TRUE(eingaben);
    // No contract and no count: the standard 30 days.
    EXPECT_FALSE(eingaben->vertrag);
    EXPECT_EQ(eingaben->resturlaub, 30);
    EXPECT_FALSE(eingaben->zahlenVerfuegbar);
    EXPECT_TRUE(protokoll.contains(
        QStringLiteral("[PDF-Export] HR-Vertrag laden übersprungen (Fehler/Timeout): Zeitlimit von 8 s überschritten")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral(
        "[PDF-Export] Monatsrechnung laden übersprungen (Fehler/Timeout): Zeitlimit von 30 s überschritten")));
    EXPECT_TRUE(protokoll.contains(
        QStringLiteral("[PDF-Export] Urlaubsabfrage (Firestore) übersprungen (Fehler/Timeout): Abfrage verweigert")));
    EXPECT_EQ(abgeliefert.size(), 1);

    // A source without figures (this build) is a skipped step as well.
    protokoll.clear();
    vertragWie = Verhalten::liefert;
    zahlen.reset();
    zahlenWie = Verhalten::liefert;
    urlaubWie = Verhalten::liefert;
    exportieren(anna(), tagMit({schicht("A", "2025-03-05T06:00:00")}));
    EXPECT_TRUE(protokoll.contains(QStringLiteral(
        "[PDF-Export] Monatsrechnung laden übersprungen (Fehler/Timeout): Monatsrechnung nicht verfügbar")));
    EXPECT_EQ(eingaben->resturlaub, 23);
}

TEST_F(PlanerTagesberichtTest, a_shift_index_narrows_the_report_to_its_customer)
{
    struct Fall {
        const char* name;
        QStringList kunden;
        std::optional<int> index;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"two_customers_second_shift", {"A", "B"}, 1, {"B"}},
        {"the_customer_keeps_its_other_shifts", {"A", "B", "A"}, 2, {"A", "A"}},
        {"A_and_a_are_one_customer_compared_without_case", {"A", "a"}, 0, {"A", "a"}},
        {"one_customer_gives_the_whole_day", {"A", "A"}, 1, {"A", "A"}},
        {"shifts_without_customers_give_the_whole_day", {"", "B"}, 1, {"", "B"}},
        {"an_index_past_the_shifts_gives_the_whole_day", {"A", "B"}, 2, {"A", "B"}},
        {"no_index_gives_the_whole_day", {"A", "B"}, std::nullopt, {"A", "B"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        VeylList schichten;
        for (const QString& k : f.kunden)
            schichten.push_back(schicht(k.toUtf8().constData(), "2025-03-05T06:00:00"));
        eingaben.reset();
        EXPECT_EQ(exportieren(anna(), tagMit(schichten), f.index), TagesberichtAusgang::abgeliefert);
        ASSERT_TRUE(eingaben);
        EXPECT_EQ(kunden(), f.erwartet);
    }
}

TEST_F(PlanerTagesberichtTest, failures_after_the_account_end_the_export_with_the_step)
{
    struct Fall {
        const char* name;
        Verhalten renderWie;
        bool datei;
        bool ansichtDa;
        TagesberichtAusgang ausgang;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"the_renderer_fails", Verhalten::scheitert, true, true, TagesberichtAusgang::fehler,
         "Fehler beim PDF-Export (Schritt: PDF rendern & speichern):\nSchrift fehlt"},
        {"the_renderer_runs_late", Verhalten::haengt, true, true, TagesberichtAusgang::fehler,
         "Fehler beim PDF-Export (Schritt: PDF rendern & speichern):\nZeitlimit von 45 s überschritten"},
        {"the_path_has_no_file", Verhalten::liefert, false, true, TagesberichtAusgang::ohneDatei,
         "PDF konnte nicht erstellt werden (Datei nicht gefunden)."},
        {"the_view_is_gone_quietly", Verhalten::liefert, true, false, TagesberichtAusgang::ansichtWeg, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        renderWie = f.renderWie;
        dateiSchreiben = f.datei;
        ansicht.setVisible(f.ansichtDa);
        meldungen.clear();
        protokoll.clear();
        abgeliefert.clear();
        EXPECT_EQ(exportieren(anna(), tagMit({schicht("A", "2025-03-05T06:00:00")}), std::nullopt, true), f.ausgang);
        EXPECT_TRUE(abgeliefert.isEmpty());
        if (!f.meldung) {
            EXPECT_TRUE(meldungen.isEmpty());
            continue;
        }
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0].first, QString::fromUtf8(f.meldung));
        if (f.ausgang == TagesberichtAusgang::fehler) {
            EXPECT_EQ(meldungen[0].second, std::chrono::seconds(8));
            const qsizetype kopf =
                protokoll.indexOf(QStringLiteral("========== TAGESBERICHT-AUFRUF FEHLER (VeylCommander) =========="));
            ASSERT_GE(kopf, 0);
            EXPECT_TRUE(protokoll.value(kopf + 1).startsWith(
                QStringLiteral("Commander PDF Export Fehler bei Schritt 'PDF rendern & speichern': ")));
            EXPECT_EQ(protokoll.last(), QString(64, u'='));
        } else {
            EXPECT_EQ(meldungen[0].second, std::chrono::seconds(4));
        }
    }
}

// A real report through the roster reports' renderer, written into the build
// folder for a look (pdftoppm).
TEST_F(PlanerTagesberichtTest, picture_of_a_real_report)
{
    PlanerTagesberichtQuellen q = quellen();
    q.rendern = [this](TagesberichtEingaben e) -> QCoro::Task<QString> {
        return [](TagesberichtEingaben eingabe, QString ordnerPfad) -> QCoro::Task<QString> {
            legacy::roster_admin::DailyReportPdfService::Umgebung u;
            u.uhr = [] { return DateTime::local(2025, 3, 6, 9, 0); };
            u.ordner = ordnerPfad;
            u.signatur = [](QString) -> QCoro::Task<compat::UnternehmensSignatur> {
                return []() -> QCoro::Task<compat::UnternehmensSignatur> {
                    compat::UnternehmensSignatur s;
                    s.firmenname = QStringLiteral("Muster Bahndienste GmbH");
                    s.ort = QStringLiteral("Halle");
                    co_return s;
                }();
            };
            legacy::roster_admin::DailyReportPdfService service(u);
            QString pfad = co_await service.generateDailyReportPdf(std::move(eingabe));
            co_return pfad;
        }(std::move(e), ordner.path());
    };
    anzeigeName = QStringLiteral("Anna Berg");
    VeylMap erste = schicht("Rheinfracht", "2025-03-05T06:00:00");
    erste.insert(QStringLiteral("endTime"), QStringLiteral("2025-03-05T11:30:00"));
    erste.insert(QStringLiteral("activity"), QStringLiteral("Tf Güterzug"));
    VeylMap zweite = schicht("Nordbahn", "2025-03-05T13:00:00");
    zweite.insert(QStringLiteral("activity"), QStringLiteral("Rangieren"));
    const TagesberichtAusgang ausgang = runTask(exportDailyReportPdfFromCommander(
        QPointer<QWidget>(&ansicht), QDate(2025, 3, 9), anna(), tagMit({erste, zweite}), 1, q));
    ASSERT_EQ(ausgang, TagesberichtAusgang::abgeliefert);
    ASSERT_EQ(abgeliefert.size(), 1);
    EXPECT_TRUE(abgeliefert[0].first.startsWith("%PDF"));
    EXPECT_EQ(abgeliefert[0].second, QStringLiteral("Tagesbericht_2025-03-05_Anna Berg.pdf"));
    const QString ziel = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ziel);
    QFile datei(ziel + QStringLiteral("/tagesbericht_planer.pdf"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(abgeliefert[0].first);
}

} // namespace
} // namespace timeline_tagesbericht_test
