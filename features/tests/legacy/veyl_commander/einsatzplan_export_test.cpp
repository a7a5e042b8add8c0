// The deployment-plan export of the timeline's month plan: the offered file
// name, the day descriptions and the two dialogs, and the export run over
// fakes of its dialogs, reads and figures: whole month, chosen period (its
// own days, figures month by month), day choice, cancelling, and each
// failure with its message. The dialogs and a delivered plan are rendered
// into the build folder.
#include "legacy/veyl_commander/einsatzplan_export.h"

#include "legacy/veyl_commander/einsatzplan_dialoge.h"

#include "legacy/compat/unternehmens_signatur.h"

#include "day_document/day_data.h"
#include "document/veyl_document.h"
#include "errors/errors.h"

#include "../../../../docs/tests/page/pdf_read_back.h"
#include "../compat/compat_test_support.h"

#include "dispatch/planner_data.h"
#include "identity/identity.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"
#include "temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <QCoroSignal>

#include <gtest/gtest.h>

#include <tuple>

namespace veyl::veyl_commander {
namespace einsatzplan_export_test {

namespace pdf = veyl::docs::testing;
using compat::UnternehmensSignatur;
using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using veyl::testing::runTask;
using veyl::testing::ScriptedExportUi;
using veyl::testing::TempFolder;

QString bilderOrdner()
{
    const QString ordner = QStringLiteral(VEYL_EINSATZPLAN_DIR);
    QDir().mkpath(ordner);
    return ordner;
}

ShiftSpecificData schicht(int monat, int tag, int von, int bis)
{
    ShiftSpecificData s;
    s.startTime = DateTime::local(2025, monat, tag, von);
    s.endTime = DateTime::local(2025, monat, tag, bis);
    return s;
}

VeylValue tag(std::vector<ShiftSpecificData> schichten, DayStatus status = DayStatus::none)
{
    DayData d(DayData::Args{.dayStatus = status, .initialShifts = std::move(schichten)});
    return VeylValue(d.toJson());
}

// --- Names and descriptions -----------------------------------------------------------------------

TEST(EinsatzplanDateiname, names_the_month_of_the_start_and_the_cleaned_employee)
{
    struct Fall {
        const char* name;
        const char* mitarbeiter;
        QDate start;
        const char* datei;
    };
    const Fall faelle[] = {
        {"plain", "Anna Berg", QDate(2025, 3, 1), "Einsatzplan_2025-03_Anna Berg.pdf"},
        {"separators_become_underscores", "A/B: C", QDate(2025, 3, 5), "Einsatzplan_2025-03_A_B_ C.pdf"},
        {"every_forbidden_sign", "a\\b*c?d\"e<f>g|h", QDate(2025, 3, 1), "Einsatzplan_2025-03_a_b_c_d_e_f_g_h.pdf"},
        {"empty_name", "", QDate(2025, 3, 1), "Einsatzplan_2025-03_Mitarbeiter.pdf"},
        {"blank_name", "   ", QDate(2025, 3, 1), "Einsatzplan_2025-03_Mitarbeiter.pdf"},
        {"custom_period_keeps_the_month_of_its_start", "Anna", QDate(2025, 1, 28), "Einsatzplan_2025-01_Anna.pdf"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(EinsatzplanExport::einsatzplanDateiname(QString::fromUtf8(f.mitarbeiter), f.start),
                  QString::fromUtf8(f.datei))
            << f.name;
}

TEST(EinsatzplanTagBeschreibung, describes_a_day_by_status_or_shift_count)
{
    const QMap<QString, VeylValue> tage{
        {QStringLiteral("20250301"), tag({schicht(3, 1, 6, 14), schicht(3, 1, 16, 20)})},
        {QStringLiteral("20250302"), tag({schicht(3, 2, 6, 14)})},
        {QStringLiteral("20250303"), tag({schicht(3, 3, 6, 14), schicht(3, 3, 15, 16)}, DayStatus::krank)},
        {QStringLiteral("20250304"), tag({}, DayStatus::storniert)},
        {QStringLiteral("20250305"), tag({})},
        {QStringLiteral("20250306"), VeylValue(QStringLiteral("kein Dokument"))},
        {QStringLiteral("20250307"), VeylValue(VeylMap{{QStringLiteral("shifts"), VeylValue(QStringLiteral("x"))}})},
    };
    struct Fall {
        const char* key;
        const char* text;
    };
    const Fall faelle[] = {
        {"20250301", "2 Schichten"}, {"20250302", "1 Schicht"},         {"20250303", "Krank"},
        {"20250304", "Ausfall"},     {"20250305", "keine Eintragung"}, {"20250306", "keine Eintragung"},
        {"20250307", "keine Eintragung"}, {"20250308", "keine Eintragung"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(tagBeschreibung(QString::fromLatin1(f.key), tage), QString::fromUtf8(f.text)) << f.key;
}

// --- Dialogs --------------------------------------------------------------------------------------

TEST(TageAusblendenDialog, ticks_every_day_and_counts_the_hidden_ones_on_its_button)
{
    const QMap<QString, VeylValue> tage{{QStringLiteral("20250303"), tag({schicht(3, 3, 6, 14)})}};
    TageAusblendenDialog dialog(QDate(2025, 3, 1), QDate(2025, 3, 31), tage);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tage ausblenden"));
    ASSERT_EQ(dialog.haken().size(), 31u);
    EXPECT_EQ(dialog.haken()[0]->text(), QStringLiteral("Samstag, 01.03.2025"));
    EXPECT_EQ(dialog.erstellenKnopf()->text(), QStringLiteral("PDF erstellen"));

    dialog.haken()[2]->click();
    EXPECT_EQ(dialog.ausgeblendet(), QSet<QString>{QStringLiteral("20250303")});
    EXPECT_EQ(dialog.erstellenKnopf()->text(), QStringLiteral("PDF erstellen (1 Tag(e) ausgeblendet)"));

    dialog.alleAbwaehlenKnopf()->click();
    EXPECT_EQ(dialog.ausgeblendet().size(), 31);
    EXPECT_EQ(dialog.erstellenKnopf()->text(), QStringLiteral("PDF erstellen (31 Tag(e) ausgeblendet)"));
    EXPECT_FALSE(dialog.haken()[30]->isChecked());
    dialog.adjustSize();
    dialog.grab().save(bilderOrdner() + QStringLiteral("/tage_ausblenden_alle.png"));

    dialog.haken()[30]->click();
    EXPECT_FALSE(dialog.ausgeblendet().contains(QStringLiteral("20250331")));
    dialog.alleAnhakenKnopf()->click();
    EXPECT_TRUE(dialog.ausgeblendet().isEmpty());
    EXPECT_TRUE(dialog.haken()[30]->isChecked());
    dialog.grab().save(bilderOrdner() + QStringLiteral("/tage_ausblenden.png"));

    // Closing with every day hidden still gives the set.
    dialog.alleAbwaehlenKnopf()->click();
    dialog.erstellenKnopf()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ausgeblendet().size(), 31);
}

TEST(EinsatzplanZeitraumDialog, offers_2020_to_2100_and_refuses_an_end_before_the_start)
{
    EinsatzplanZeitraumDialog dialog(QDate(2025, 3, 5), QDate(2025, 3, 11));
    EXPECT_EQ(dialog.von(), QDate(2025, 3, 5));
    EXPECT_EQ(dialog.bis(), QDate(2025, 3, 11));
    EXPECT_EQ(dialog.vonFeld()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(dialog.bisFeld()->maximumDate(), QDate(2100, 1, 1));
    EXPECT_TRUE(dialog.uebernehmenKnopf()->isEnabled());
    dialog.bisFeld()->setDate(QDate(2025, 3, 4));
    EXPECT_FALSE(dialog.uebernehmenKnopf()->isEnabled());
    dialog.bisFeld()->setDate(QDate(2025, 3, 5));
    EXPECT_TRUE(dialog.uebernehmenKnopf()->isEnabled()) << "a single day";
    dialog.vonFeld()->setDate(QDate(2019, 6, 1));
    EXPECT_EQ(dialog.von(), QDate(2020, 1, 1)) << "held at the first selectable day";
    dialog.adjustSize();
    dialog.grab().save(bilderOrdner() + QStringLiteral("/zeitraum_dialog.png"));
}

template <typename T>
T* offenerDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

TEST(DesktopEinsatzplanExportUi, dialogs_answer_their_choice_or_none_when_cancelled)
{
    QWidget ansicht;
    DesktopEinsatzplanExportUi ui;

    QCoro::Task<std::optional<std::pair<QDate, QDate>>> zeitraum =
        ui.zeitraumWaehlen(&ansicht, QDate(2025, 3, 5), QDate(2025, 3, 11));
    auto* zd = offenerDialog<EinsatzplanZeitraumDialog>();
    ASSERT_NE(zd, nullptr);
    zd->bisFeld()->setDate(QDate(2025, 3, 20));
    zd->uebernehmenKnopf()->click();
    EXPECT_EQ(runTask(std::move(zeitraum)), std::make_optional(std::make_pair(QDate(2025, 3, 5), QDate(2025, 3, 20))));

    QCoro::Task<std::optional<QSet<QString>>> tage = ui.tageWaehlen(&ansicht, QDate(2025, 2, 1), QDate(2025, 2, 3), {});
    auto* td = offenerDialog<TageAusblendenDialog>();
    ASSERT_NE(td, nullptr);
    td->haken()[1]->click();
    td->erstellenKnopf()->click();
    EXPECT_EQ(runTask(std::move(tage)), std::make_optional(QSet<QString>{QStringLiteral("20250202")}));

    QCoro::Task<std::optional<QSet<QString>>> abgebrochen =
        ui.tageWaehlen(&ansicht, QDate(2025, 2, 1), QDate(2025, 2, 3), {});
    td = offenerDialog<TageAusblendenDialog>();
    ASSERT_NE(td, nullptr);
    td->abbrechenKnopf()->click();
    EXPECT_FALSE(runTask(std::move(abgebrochen)).has_value());
}

TEST(DesktopEinsatzplanExportUi, the_progress_is_application_modal_and_closes_only_when_told)
{
    QWidget ansicht;
    ansicht.show();
    DesktopEinsatzplanExportUi ui;
    ui.fortschrittZeigen(&ansicht);
    auto* fortschritt = offenerDialog<QDialog>();
    ASSERT_NE(fortschritt, nullptr);
    EXPECT_EQ(fortschritt->objectName(), QStringLiteral("EinsatzplanFortschritt"));
    EXPECT_EQ(fortschritt->windowModality(), Qt::ApplicationModal);
    fortschritt->reject();
    EXPECT_TRUE(fortschritt->isVisible()) << "Escape and taps beside it do not close it";
    ui.fortschrittSchliessen();
    EXPECT_EQ(offenerDialog<QDialog>(), nullptr);
}

// --- The export -----------------------------------------------------------------------------------

// The export's dialogs as scripted answers, and what it showed.
class FakeUi : public EinsatzplanExportUi {
public:
    std::optional<std::pair<QDate, QDate>> zeitraum;
    std::optional<QSet<QString>> tageAntwort;
    QList<std::pair<QDate, QDate>> zeitraumGefragt;
    QList<std::pair<QDate, QDate>> tageGefragt;
    int gezeigt = 0;
    int geschlossen = 0;
    QStringList meldungen;
    std::function<void()> beiTagewahl;

    QCoro::Task<std::optional<std::pair<QDate, QDate>>> zeitraumWaehlen(QPointer<QWidget>, QDate von, QDate bis) override
    {
        zeitraumGefragt.append({von, bis});
        co_return std::optional<std::pair<QDate, QDate>>(zeitraum);
    }
    QCoro::Task<std::optional<QSet<QString>>> tageWaehlen(QPointer<QWidget>, QDate start, QDate ende,
                                                         QMap<QString, VeylValue>) override
    {
        tageGefragt.append({start, ende});
        if (beiTagewahl)
            beiTagewahl();
        co_return std::optional<QSet<QString>>(tageAntwort);
    }
    void fortschrittZeigen(QPointer<QWidget>) override { ++gezeigt; }
    void fortschrittSchliessen() override { ++geschlossen; }
    void meldung(QPointer<QWidget>, QString text) override { meldungen.append(text); }
};

// Month figures by month, or a failure, and what was asked.
class FakeZahlen : public EinsatzplanZahlenQuelle {
public:
    QMap<QDate, std::optional<Monat>> antworten;
    bool fehler = false;
    struct Frage {
        QDate monat;
        QDate von;
        QDate bis;
        std::optional<QDate> heute;
        QSet<QString> ausgeblendet;
    };
    QList<Frage> fragen;

    QCoro::Task<std::optional<Monat>> laden(QDate monat, QString, QString, QDate von, QDate bis,
                                            QSet<QString> ausgeblendet, std::optional<QDate> heute) override
    {
        fragen.append({monat, von, bis, heute, ausgeblendet});
        if (fehler)
            throw StateError(QStringLiteral("Vertrag fehlt"));
        co_return antworten.value(monat);
    }
};

QCoro::Task<std::optional<VeylDocument>> kontoAntwort(std::optional<VeylMap> daten, bool fehler)
{
    if (fehler)
        throw StateError(QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    if (!daten)
        co_return std::nullopt;
    co_return VeylDocument(QStringLiteral("users"), QStringLiteral("u1"), *daten);
}

// An account read that never answers: the timer it waits on is never started.
QCoro::Task<std::optional<VeylDocument>> kontoHaengt(QTimer* nie)
{
    co_await qCoro(nie, &QTimer::timeout);
    co_return std::nullopt;
}

QCoro::Task<QMap<QString, VeylValue>> tageAntwort(QMap<QString, VeylValue> tage) { co_return tage; }

QCoro::Task<UnternehmensSignatur> ohneSignatur(QString) { co_return UnternehmensSignatur::leer(); }

personnel_file::TrainDriver fahrer(QString userId)
{
    personnel_file::TrainDriver f;
    f.id = QStringLiteral("tf1");
    f.firstName = QStringLiteral("Anna");
    f.lastName = QStringLiteral("Berg");
    f.firebaseUserId = std::move(userId);
    return f;
}

EinsatzplanZahlenQuelle::Monat monatsZahlen(int arbeitstage, double stunden, double verpflegung)
{
    EinsatzplanZahlenQuelle::Monat m;
    m.statistik.arbeitstage = arbeitstage;
    m.statistik.gesamtStunden = stunden;
    m.statistik.verpflegung = verpflegung;
    return m;
}

// Public members: the failure table's rows set them up through the fixture.
class EinsatzplanExportLauf : public ::testing::Test {
public:
    EinsatzplanExportLauf()
    {
        m_dateiUi.chosen = m_ziel.file(QStringLiteral("gespeichert.pdf"));
    }

    EinsatzplanExport exportMit()
    {
        EinsatzplanExport::Quellen q;
        const std::optional<VeylMap> konto = m_konto;
        const bool kontoFehler = m_kontoFehler;
        q.konto = [this, konto, kontoFehler](QString userId) {
            m_kontoGefragt.append(userId);
            return m_kontoHaengt ? kontoHaengt(&m_nie) : kontoAntwort(konto, kontoFehler);
        };
        q.kontoZeitlimit = std::chrono::milliseconds(m_kontoHaengt ? 1 : 15000);
        q.tage = [this](QString userId, QDate von, QDate bis) {
            m_tageGefragt.append({von, bis});
            Q_UNUSED(userId);
            return tageAntwort(m_periodenTage);
        };
        q.zahlen = m_zahlen;
        q.ui = m_ui;
        q.dateien = &m_dateien;
        q.uhr = [] { return DateTime::local(2025, 3, 20, 9, 15, 7); };
        q.pdf.ordner = m_temp.path();
        q.pdf.signatur = ohneSignatur;
        q.pdf.schreiber = m_schreiber;
        return EinsatzplanExport(m_ansicht.get(), q);
    }

    EinsatzplanAuftrag auftrag(QDate tag, bool ganz = true, bool tage = false)
    {
        EinsatzplanAuftrag a;
        a.fahrer = fahrer(QStringLiteral(" u1 "));
        a.selectedDate = tag;
        a.tagDokumente = m_monatsTage;
        a.ganzerMonat = ganz;
        a.mitTagesauswahl = tage;
        return a;
    }

    // The text of the delivered plan; empty when none was delivered.
    QString geliefert() const
    {
        QFile f(*m_dateiUi.chosen);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return pdf::pdfText(f.readAll());
    }

    std::unique_ptr<QWidget> m_ansicht = std::make_unique<QWidget>();
    std::shared_ptr<FakeUi> m_ui = std::make_shared<FakeUi>();
    std::shared_ptr<FakeZahlen> m_zahlen = std::make_shared<FakeZahlen>();
    ScriptedExportUi m_dateiUi;
    compat::FileExportService m_dateien{m_dateiUi};
    TempFolder m_temp;
    TempFolder m_ziel;
    std::optional<VeylMap> m_konto = VeylMap{{QStringLiteral("displayName"), VeylValue(QStringLiteral("Anna Berg"))},
                                             {QStringLiteral("tenantId"), VeylValue(QStringLiteral("t1"))}};
    bool m_kontoFehler = false;
    bool m_kontoHaengt = false;
    QTimer m_nie;
    QStringList m_kontoGefragt;
    QList<std::pair<QDate, QDate>> m_tageGefragt;
    QMap<QString, VeylValue> m_monatsTage{{QStringLiteral("20240212"), tag({schicht(2, 12, 6, 14)})}};
    QMap<QString, VeylValue> m_periodenTage;
    std::function<QString(const QString&, const QString&, const QByteArray&)> m_schreiber;
};

TEST_F(EinsatzplanExportLauf, whole_month_of_a_leap_february_is_delivered_under_the_offered_name)
{
    m_zahlen->antworten[QDate(2024, 2, 1)] = monatsZahlen(12, 96.5, 28);
    runTask(exportMit().exportDeploymentPdf(auftrag(QDate(2024, 2, 14))));

    EXPECT_TRUE(m_ui->zeitraumGefragt.isEmpty());
    EXPECT_TRUE(m_ui->tageGefragt.isEmpty());
    EXPECT_EQ(m_ui->gezeigt, 1);
    EXPECT_EQ(m_ui->geschlossen, 1);
    EXPECT_TRUE(m_ui->meldungen.isEmpty()) << m_ui->meldungen.join(u'|').toStdString();
    EXPECT_EQ(m_kontoGefragt, QStringList{QStringLiteral("u1")}) << "the linked id, trimmed";
    EXPECT_TRUE(m_tageGefragt.isEmpty()) << "the month's days come from the month plan";
    ASSERT_EQ(m_zahlen->fragen.size(), 1);
    EXPECT_EQ(m_zahlen->fragen[0].von, QDate(2024, 2, 1));
    EXPECT_EQ(m_zahlen->fragen[0].bis, QDate(2024, 2, 29));
    EXPECT_FALSE(m_zahlen->fragen[0].heute.has_value()) << "the period lies before today";

    ASSERT_EQ(m_dateiUi.saved.size(), 1);
    const QString text = geliefert();
    EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: 01.02.2024 - 29.02.2024")));
    EXPECT_TRUE(text.contains(QStringLiteral("Do., 29.02.")));
    EXPECT_TRUE(text.contains(QStringLiteral("96h 30m")));
    EXPECT_TRUE(text.contains(QStringLiteral("28.00 EUR")));
    EXPECT_TRUE(QDir(m_temp.path()).entryList(QDir::Files).isEmpty()) << "the temporary copy is removed";
}

TEST_F(EinsatzplanExportLauf, offered_file_name_uses_the_display_name)
{
    QString angeboten;
    class NamensUi : public ScriptedExportUi {
    public:
        QString* name = nullptr;
        QCoro::Task<std::optional<QString>> chooseSavePath(QPointer<QWidget>, QString, QString vorschlag,
                                                           std::optional<QString>) override
        {
            *name = vorschlag;
            co_return std::optional<QString>();
        }
    } namensUi;
    namensUi.name = &angeboten;
    compat::FileExportService dateien(namensUi);
    // A save dialog that only records the offered name and cancels.
    EinsatzplanExport::Quellen mitName;
    mitName.konto = [](QString) {
        return kontoAntwort(VeylMap{{QStringLiteral("displayName"), VeylValue(QStringLiteral("A/B: C"))}}, false);
    };
    mitName.ui = m_ui;
    mitName.dateien = &dateien;
    mitName.pdf.ordner = m_temp.path();
    mitName.pdf.signatur = ohneSignatur;
    runTask(EinsatzplanExport(m_ansicht.get(), mitName).exportDeploymentPdf(auftrag(QDate(2025, 3, 5))));
    EXPECT_EQ(angeboten, QStringLiteral("Einsatzplan_2025-03_A_B_ C.pdf"));
    EXPECT_TRUE(m_ui->meldungen.isEmpty()) << "a cancelled save-as is no failure";
}

TEST_F(EinsatzplanExportLauf, a_chosen_period_reads_its_own_days_and_asks_figures_month_by_month)
{
    m_ui->zeitraum = std::make_pair(QDate(2025, 1, 28), QDate(2025, 2, 3));
    m_periodenTage = {{QStringLiteral("20250127"), tag({[] {
                           ShiftSpecificData s;
                           s.startTime = DateTime::local(2025, 1, 27, 22);
                           s.endTime = DateTime::local(2025, 1, 28, 6);
                           return s;
                       }()})},
                      {QStringLiteral("20250203"), tag({schicht(2, 3, 7, 15)})}};
    m_zahlen->antworten[QDate(2025, 1, 1)] = monatsZahlen(3, 24, 14);
    m_zahlen->antworten[QDate(2025, 2, 1)] = monatsZahlen(1, 8.5, 14);
    runTask(exportMit().exportDeploymentPdf(auftrag(QDate(2025, 1, 20), false)));

    ASSERT_EQ(m_ui->zeitraumGefragt.size(), 1);
    EXPECT_EQ(m_ui->zeitraumGefragt[0], std::make_pair(QDate(2025, 1, 20), QDate(2025, 1, 26))) << "a week pre-set";
    ASSERT_EQ(m_tageGefragt.size(), 1);
    EXPECT_EQ(m_tageGefragt[0], std::make_pair(QDate(2025, 1, 27), QDate(2025, 2, 3))) << "with the day before";
    ASSERT_EQ(m_zahlen->fragen.size(), 2);
    EXPECT_EQ(m_zahlen->fragen[0].von, QDate(2025, 1, 28));
    EXPECT_EQ(m_zahlen->fragen[0].bis, QDate(2025, 1, 31));
    EXPECT_EQ(m_zahlen->fragen[1].monat, QDate(2025, 2, 1));
    EXPECT_EQ(m_zahlen->fragen[1].bis, QDate(2025, 2, 3));

    const QString text = geliefert();
    EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: 28.01.2025 - 03.02.2025")));
    EXPECT_TRUE(text.contains(QStringLiteral("32h 30m"))) << "both months added";
    EXPECT_TRUE(text.contains(QStringLiteral("28.00 EUR")));
    EXPECT_TRUE(text.contains(QStringLiteral("07:00"))) << "a day of February from the period's own days";
    EXPECT_TRUE(text.contains(QStringLiteral("06:00"))) << "the night shift of the day before";
    EXPECT_FALSE(text.contains(QStringLiteral("Mo., 27.01."))) << "the day before is not shown";
}

TEST_F(EinsatzplanExportLauf, figures_that_are_missing_for_any_month_or_incomplete_or_failing_leave_the_note)
{
    struct Fall {
        const char* name;
        std::function<void(FakeZahlen&)> einrichten;
    };
    const Fall faelle[] = {
        {"no_figures_in_this_build", [](FakeZahlen&) {}},
        {"one_month_missing",
         [](FakeZahlen& z) { z.antworten[QDate(2025, 1, 1)] = monatsZahlen(3, 24, 14); }},
        {"earlier_data_incomplete",
         [](FakeZahlen& z) {
             auto m = monatsZahlen(3, 24, 14);
             m.warnungen = {QStringLiteral("Tagesdaten und Vormonate konnten nicht vollständig gelesen werden.")};
             z.antworten[QDate(2025, 1, 1)] = m;
             z.antworten[QDate(2025, 2, 1)] = m;
         }},
        {"reading_fails", [](FakeZahlen& z) { z.fehler = true; }},
    };
    for (const Fall& f : faelle) {
        m_zahlen = std::make_shared<FakeZahlen>();
        f.einrichten(*m_zahlen);
        m_ui->zeitraum = std::make_pair(QDate(2025, 1, 28), QDate(2025, 2, 3));
        QFile::remove(*m_dateiUi.chosen);
        runTask(exportMit().exportDeploymentPdf(auftrag(QDate(2025, 1, 20), false)));
        const QString text = geliefert();
        EXPECT_TRUE(text.contains(QStringLiteral("Statistik nicht verfügbar"))) << f.name;
        EXPECT_FALSE(text.contains(QStringLiteral("Arbeitstage (Dienste):"))) << f.name;
        EXPECT_TRUE(m_ui->meldungen.isEmpty()) << f.name;
    }
}

TEST_F(EinsatzplanExportLauf, a_period_reaching_past_today_passes_its_end_as_today)
{
    m_ui->zeitraum = std::make_pair(QDate(2025, 3, 17), QDate(2025, 3, 23));
    runTask(exportMit().exportDeploymentPdf(auftrag(QDate(2025, 3, 17), false)));
    ASSERT_EQ(m_zahlen->fragen.size(), 1);
    EXPECT_EQ(m_zahlen->fragen[0].heute, QDate(2025, 3, 23));
}

TEST_F(EinsatzplanExportLauf, the_day_choice_leaves_days_out_of_calendar_and_figures)
{
    QSet<QString> alle;
    for (int d = 1; d <= 31; ++d)
        alle.insert(dayKeyOf(QDate(2025, 3, d)));
    m_ui->tageAntwort = alle;
    runTask(exportMit().exportDeploymentPdf(auftrag(QDate(2025, 3, 12), true, true)));
    ASSERT_EQ(m_ui->tageGefragt.size(), 1);
    EXPECT_EQ(m_ui->tageGefragt[0], std::make_pair(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    ASSERT_EQ(m_zahlen->fragen.size(), 1);
    EXPECT_EQ(m_zahlen->fragen[0].ausgeblendet.size(), 31);
    EXPECT_TRUE(geliefert().contains(QStringLiteral("Nicht berücksichtigt (31 Tag(e))")));
}

TEST_F(EinsatzplanExportLauf, cancelling_a_dialog_or_losing_the_view_ends_silently)
{
    // The date range cancelled.
    runTask(exportMit().exportDeploymentPdf(auftrag(QDate(2025, 3, 12), false)));
    // The day choice cancelled.
    runTask(exportMit().exportDeploymentPdf(auftrag(QDate(2025, 3, 12), true, true)));
    // The view closed while the day choice was open.
    m_ui->tageAntwort = QSet<QString>{};
    m_ui->beiTagewahl = [this] { m_ansicht.reset(); };
    runTask(exportMit().exportDeploymentPdf(auftrag(QDate(2025, 3, 12), true, true)));

    EXPECT_EQ(m_ui->gezeigt, 0);
    EXPECT_TRUE(m_kontoGefragt.isEmpty());
    EXPECT_TRUE(m_ui->meldungen.isEmpty());
    EXPECT_TRUE(m_dateiUi.saved.isEmpty());
}

TEST_F(EinsatzplanExportLauf, failures_close_the_progress_and_show_their_message)
{
    struct Fall {
        const char* name;
        std::function<void(EinsatzplanExportLauf&, EinsatzplanAuftrag&)> einrichten;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"no_employee_selected", [](EinsatzplanExportLauf&, EinsatzplanAuftrag& a) { a.fahrer.reset(); },
         "Fehler beim Export: Der Mitarbeiter ist mit keinem Benutzerkonto verknüpft. Bitte in der Personalakte ein "
         "Konto zuordnen."},
        {"no_linked_account",
         [](EinsatzplanExportLauf&, EinsatzplanAuftrag& a) { a.fahrer->firebaseUserId = QStringLiteral("  "); },
         "Fehler beim Export: Der Mitarbeiter ist mit keinem Benutzerkonto verknüpft. Bitte in der Personalakte ein "
         "Konto zuordnen."},
        {"account_read_fails", [](EinsatzplanExportLauf& t, EinsatzplanAuftrag&) { t.m_kontoFehler = true; },
         "Fehler beim Export: Fehler: Nutzer nicht angemeldet."},
        {"account_read_past_its_time_limit",
         [](EinsatzplanExportLauf& t, EinsatzplanAuftrag&) { t.m_kontoHaengt = true; },
         "Fehler beim Export: Zeitlimit überschritten"},
        {"writing_the_pdf_fails",
         [](EinsatzplanExportLauf& t, EinsatzplanAuftrag&) {
             t.m_schreiber = [](const QString&, const QString&, const QByteArray&) -> QString {
                 throw StateError(QStringLiteral("Platte voll"));
             };
         },
         "Fehler beim Export: Platte voll"},
        {"written_file_cannot_be_read",
         [](EinsatzplanExportLauf& t, EinsatzplanAuftrag&) {
             const QString weg = t.m_temp.file(QStringLiteral("gibt_es_nicht.pdf"));
             t.m_schreiber = [weg](const QString&, const QString&, const QByteArray&) { return weg; };
         },
         "PDF erstellt, konnte aber nicht geöffnet werden: Datei nicht lesbar: "},
    };
    for (const Fall& f : faelle) {
        m_ui = std::make_shared<FakeUi>();
        m_kontoFehler = false;
        m_kontoHaengt = false;
        m_schreiber = nullptr;
        EinsatzplanAuftrag a = auftrag(QDate(2025, 3, 12));
        f.einrichten(*this, a);
        runTask(exportMit().exportDeploymentPdf(std::move(a)));
        EXPECT_EQ(m_ui->gezeigt, 1) << f.name;
        EXPECT_EQ(m_ui->geschlossen, 1) << f.name;
        ASSERT_EQ(m_ui->meldungen.size(), 1) << f.name;
        EXPECT_TRUE(m_ui->meldungen[0].startsWith(QString::fromUtf8(f.meldung)))
            << f.name << ": " << m_ui->meldungen[0].toStdString();
        EXPECT_TRUE(m_dateiUi.saved.isEmpty()) << f.name;
    }
}

TEST_F(EinsatzplanExportLauf, the_month_panel_buttons_start_the_three_variants)
{
    m_ui->zeitraum = std::make_pair(QDate(2025, 3, 3), QDate(2025, 3, 9));
    m_ui->tageAntwort = QSet<QString>{QStringLiteral("20250304")};
    const EinsatzplanExport e = exportMit();
    int gefragt = 0;
    const RcMonatsPanel::Aktionen aktionen = e.aktionen([this, &gefragt] {
        ++gefragt;
        return auftrag(QDate(2025, 3, 12));
    });
    RcMonatsPanel panel(QStringLiteral("Anna Berg"), QStringLiteral("Triebfahrzeugführer"), QDate(2025, 3, 1),
                        std::nullopt, false, false, aktionen);
    std::unique_ptr<QWidget> gebaut(panel.build());
    const char* knoepfe[] = {"rcMonatExportGanz", "rcMonatExportZeitraum", "rcMonatExportTage"};
    for (int i = 0; i < 3; ++i) {
        auto* knopf = gebaut->findChild<QPushButton*>(QLatin1String(knoepfe[i]));
        ASSERT_NE(knopf, nullptr) << knoepfe[i];
        knopf->click();
        ASSERT_TRUE(veyl::testing::waitUntil([this, i] { return m_ui->geschlossen == i + 1; })) << knoepfe[i];
    }
    EXPECT_EQ(gefragt, 3);
    EXPECT_EQ(m_ui->zeitraumGefragt.size(), 1);
    EXPECT_EQ(m_ui->tageGefragt.size(), 1);
    EXPECT_EQ(m_dateiUi.saved.size(), 3);
    EXPECT_TRUE(geliefert().contains(QStringLiteral("Nicht berücksichtigt (1 Tag(e)): 04.03.")));
    pdf::renderScreens([this] {
        QFile f(*m_dateiUi.chosen);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }(), QStringLiteral("einsatzplan_export_tage"));
}

// The reads of the planner's store: the account names the file, a chosen
// period's days come from the employee's roster.
class EinsatzplanExportUeberStore : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"),
             VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Anna Berg"},
                     {QStringLiteral("roles"), VeylList{"driver"}}});
        seed(QStringLiteral("users"), QStringLiteral("disp"),
             VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), VeylList{"dispatcher"}}});
        for (const auto& [key, von, bis] : {std::tuple{"20250304", 5, 13}, std::tuple{"20250306", 14, 22}}) {
            VeylMap t = tag({schicht(3, QString::fromLatin1(key).right(2).toInt(), von, bis)}).toMap();
            t.insert(QStringLiteral("tenantId"), "t1");
            seed(QStringLiteral("users/u1/dailyEntries"), QString::fromLatin1(key), t);
        }
    }

    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(EinsatzplanExportUeberStore, a_chosen_period_is_printed_from_the_roster_and_named_after_the_account)
{
    QWidget ansicht;
    auto ui = std::make_shared<FakeUi>();
    ui->zeitraum = std::make_pair(QDate(2025, 3, 3), QDate(2025, 3, 9));
    TempFolder temp;
    ScriptedExportUi dateiUi;
    dateiUi.chosen = temp.file(QStringLiteral("ziel.pdf"));
    compat::FileExportService dateien(dateiUi);
    EinsatzplanExport::Quellen q = EinsatzplanExport::quellenAus(dispatch::PlannerData(&store(), &sitzung));
    q.ui = ui;
    q.dateien = &dateien;
    q.pdf.ordner = temp.path();
    q.pdf.signatur = ohneSignatur;
    EinsatzplanAuftrag a;
    a.fahrer = fahrer(QStringLiteral("u1"));
    a.selectedDate = QDate(2025, 3, 3);
    a.ganzerMonat = false;
    runTask(EinsatzplanExport(&ansicht, q).exportDeploymentPdf(a));

    EXPECT_TRUE(ui->meldungen.isEmpty()) << ui->meldungen.join(u'|').toStdString();
    ASSERT_EQ(dateiUi.saved.size(), 1);
    QFile f(*dateiUi.chosen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = pdf::pdfText(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Name: Anna Berg")));
    EXPECT_TRUE(text.contains(QStringLiteral("05:00")));
    EXPECT_TRUE(text.contains(QStringLiteral("22:00")));
}

INSTANTIATE_TEST_SUITE_P(Stores, EinsatzplanExportUeberStore, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace einsatzplan_export_test
} // namespace veyl::veyl_commander
