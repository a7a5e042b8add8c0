// The day report from the month editor: which shifts a report covers, the
// figures with their time limit, the leave left, the busy flag, the file and
// its opening, failures; the office's reads over both stores. The reports
// are read back with pdftotext and rendered with pdftoppm.
#include "legacy/month_editor/tagesbericht_export.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/compat/unternehmens_signatur.h"

#include "components/veyl_snack_bar.h"
#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "errors/errors.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "latch.h"
#include "run_task.h"
#include "store_suite.h"
#include "switchable_session.h"
#include "temp_folder.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace veyl::legacy::month_editor::tagesbericht_export_test {
namespace {

namespace pdf = veyl::docs::testing;
using namespace std::chrono_literals;
using compat::AppUser;
using compat::UnternehmensSignatur;
using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using personnel_file::HrEmployeeData;
using roster_admin::TagesberichtZahlen;
using roster_admin::TagesberichtZahlenQuelle;
using veyl::testing::Latch;
using veyl::testing::LatchWait;
using veyl::testing::runTask;
using veyl::testing::TempFolder;

DateTime am(int tag, int stunde, int minute = 0)
{
    return DateTime::local(2025, 3, tag, stunde, minute);
}

ShiftSpecificData schicht(const char* evu, const char* kunde, const char* taetigkeit, int von, int bis)
{
    ShiftSpecificData s;
    if (*evu)
        s.evuCustomer = QString::fromUtf8(evu);
    s.clientName = QString::fromUtf8(kunde);
    s.activity = QString::fromUtf8(taetigkeit);
    s.startTime = am(5, von);
    s.endTime = am(5, bis);
    return s;
}

ShiftSpecificData nurFahrtKunde(const char* evu, const char* taetigkeit, int von, int bis)
{
    ShiftSpecificData s = schicht("", "", taetigkeit, von, bis);
    TrainRunEntry leer;
    TrainRunEntry mit;
    mit.evuCustomer = QString::fromUtf8(evu);
    s.trainRuns = {leer, mit};
    return s;
}

QStringList taetigkeiten(const DayData& tag)
{
    QStringList out;
    for (const ShiftSpecificData& s : tag.shifts)
        out.append(s.activity.text());
    return out;
}

DayData tagAus(std::vector<ShiftSpecificData> schichten)
{
    DayData tag(DayData::Args{.initialShifts = schichten});
    tag.shifts = std::move(schichten);
    return tag;
}

TEST(TagesberichtSchichtwahl, a_shift_report_keeps_the_shifts_of_its_customer_when_the_day_has_several)
{
    struct Fall {
        const char* name;
        std::vector<ShiftSpecificData> schichten;
        int schicht;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"two_of_a_and_one_of_b_from_a",
         {schicht("Alpha", "", "A1", 6, 8), schicht("", "Beta", "B1", 9, 10), schicht("", " alpha ", "A2", 11, 12)},
         0,
         {QStringLiteral("A1"), QStringLiteral("A2")}},
        {"from_b", {schicht("Alpha", "", "A1", 6, 8), schicht("", "Beta", "B1", 9, 10)}, 1, {QStringLiteral("B1")}},
        {"customer_only_in_a_train_run",
         {nurFahrtKunde("Gamma", "G1", 6, 8), schicht("Alpha", "", "A1", 9, 10), schicht("gamma", "", "G2", 11, 12)},
         0,
         {QStringLiteral("G1"), QStringLiteral("G2")}},
        {"one_customer_reports_the_whole_day",
         {schicht("Alpha", "", "A1", 6, 8), schicht("", "ALPHA", "A2", 9, 10)},
         1,
         {QStringLiteral("A1"), QStringLiteral("A2")}},
        // A shift without a customer is no second customer.
        {"a_shift_without_customer_reports_the_whole_day",
         {schicht("Alpha", "", "A1", 6, 8), schicht("", "", "X", 9, 10)},
         0,
         {QStringLiteral("A1"), QStringLiteral("X")}},
        {"index_beyond_the_shifts", {schicht("Alpha", "", "A1", 6, 8), schicht("", "Beta", "B1", 9, 10)}, 2,
         {QStringLiteral("A1"), QStringLiteral("B1")}},
    };
    for (const Fall& f : faelle) {
        const DayData tag = tagAus(f.schichten);
        EXPECT_EQ(taetigkeiten(roster_admin::tagFuerSchicht(tag, f.schicht)), f.erwartet) << f.name;
    }
}

// ---- The export --------------------------------------------------------------------

QCoro::Task<UnternehmensSignatur> tbSignatur()
{
    UnternehmensSignatur s;
    s.firmenname = QStringLiteral("Muster Bahndienste GmbH");
    co_return s;
}

class FakeSeiteTagesbericht;

// The employee's records as the export asks for them.
class FesteDaten final : public roster_admin::TagesberichtDaten {
public:
    explicit FesteDaten(FakeSeiteTagesbericht* seite) : m_seite(seite) {}
    QCoro::Task<std::optional<HrEmployeeData>> vertrag() override;
    QCoro::Task<::veyl::roster::TenantRosterSettings> vorgaben() override
    {
        co_return ::veyl::roster::TenantRosterSettings();
    }
    QCoro::Task<int> urlaubstage(int jahr) override;

    std::optional<HrEmployeeData> vertragWert;
    int urlaub = 0;
    bool urlaubScheitert = false;
    QList<int> jahre;
    bool beschaeftigtBeimLesen = false;

private:
    FakeSeiteTagesbericht* m_seite;
};

class FakeSeiteTagesbericht final : public MonatsEditorSeite {
public:
    MonatsEditorStand standWert;
    QWidget widget;
    int geaendert = 0;

    FakeSeiteTagesbericht()
    {
        QObject::connect(&standWert, &MonatsEditorStand::geaendert, [this] { ++geaendert; });
        widget.resize(600, 400);
    }
    MonatsEditorStand& stand() override { return standWert; }
    const roster_admin::DienstplanVerwaltungDaten& daten() const override { throw std::logic_error("unused"); }
    QWidget* seitenWidget() override { return &widget; }
    DateTime jetzt() const override { return am(5, 14, 7); }
    bool angezeigt() const override { return true; }
    void tagGewaehlt(const DateTime&, const DateTime&) override {}
    void tagBeobachten(const DateTime&) override {}
    void monatLaden(const DateTime&) override {}
    QCoro::Task<void> tagSpeichern() override { co_return; }
    bool ungespeichert() const override { return false; }
    QList<std::optional<QString>> schichtTexte() const override { return {}; }
    int warnungenAnzahl() override { return 0; }
    QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle) override { co_return; }
    QCoro::Task<void> tagesberichtExportieren(std::optional<int>) override { co_return; }
};

QCoro::Task<std::optional<HrEmployeeData>> FesteDaten::vertrag()
{
    beschaeftigtBeimLesen = m_seite->standWert.isLoading;
    co_return vertragWert;
}

QCoro::Task<int> FesteDaten::urlaubstage(int jahr)
{
    jahre.append(jahr);
    if (urlaubScheitert)
        throw StateError(QStringLiteral("Tage nicht lesbar"));
    co_return urlaub;
}

// Figures that come at once, fail, or never come.
class FesteZahlen final : public TagesberichtZahlenQuelle {
public:
    enum class Art { sofort, scheitert, nie };
    explicit FesteZahlen(Art art) : m_art(art) {}
    QCoro::Task<std::optional<TagesberichtZahlen>> zahlen(QDate datum) override
    {
        gefragt.append(datum);
        if (m_art == Art::nie)
            co_await LatchWait{&nie};
        if (m_art == Art::scheitert)
            throw StateError(QStringLiteral("Monat offen"));
        TagesberichtZahlen z;
        z.nachtStunden = 6.5;
        z.istStundenMonat = 120;
        z.verpflegung = 14;
        co_return z;
    }
    QList<QDate> gefragt;
    Latch nie;

private:
    Art m_art;
};

struct Bericht {
    QString pfad;
    QString text;
    QByteArray bytes;
};

class TagesberichtExportTest : public ::testing::Test {
protected:
    TagesberichtExportTest()
    {
        seite.standWert.isLoading = false;
        seite.standWert.selectedUser.id = QStringLiteral("anna");
        seite.standWert.selectedUser.tenantId = QStringLiteral("t1");
        seite.standWert.selectedUser.displayName = QStringLiteral("Anna Berg");
        seite.standWert.selectedDay = am(5, 0);
        seite.standWert.dayData = std::make_shared<DayData>(tagAus(
            {schicht("Alpha Cargo", "", "WU", 6, 9), schicht("", "Beta Rail", "TF", 10, 13),
             schicht("", "alpha cargo", "ZV", 14, 16)}));
    }

    TagesberichtExportQuellen quellen()
    {
        TagesberichtExportQuellen q;
        q.daten = [this](AppUser nutzer, DateTime jetzt) -> std::unique_ptr<roster_admin::TagesberichtDaten> {
            gefragtFuer.append(nutzer.id);
            jetztGefragt = jetzt;
            auto d = std::make_unique<FesteDaten>(&seite);
            d->vertragWert = vertrag;
            d->urlaub = urlaub;
            d->urlaubScheitert = urlaubScheitert;
            letzteDaten = d.get();
            return d;
        };
        q.zahlen = [this](AppUser) { return zahlen; };
        q.zahlenLimit = limit;
        q.umgebung.ordner = ordner.path();
        q.umgebung.uhr = [] { return am(5, 14, 7); };
        q.umgebung.signatur = [](QString) { return tbSignatur(); };
        q.oeffnen = [this](QString pfad) {
            geoeffnet.append(pfad);
            return oeffnenGelingt;
        };
        return q;
    }

    Bericht exportiere(std::optional<int> schicht, const QString& bild = {})
    {
        TagesberichtExport exporter(seite, quellen());
        runTask(exporter.exportieren(schicht));
        Bericht b;
        b.pfad = exporter.letzterPfad();
        if (b.pfad.isEmpty())
            return b;
        QFile datei(b.pfad);
        EXPECT_TRUE(datei.open(QIODevice::ReadOnly));
        b.bytes = datei.readAll();
        b.text = pdf::pdfText(b.bytes, false);
        if (!bild.isEmpty())
            pdf::renderScreens(b.bytes, bild);
        return b;
    }

    QString meldung() { return VeylSnackBarHost::of(&seite.widget)->currentText(); }

    FakeSeiteTagesbericht seite;
    TempFolder ordner;
    std::optional<HrEmployeeData> vertrag;
    int urlaub = 4;
    bool urlaubScheitert = false;
    std::shared_ptr<FesteZahlen> zahlen = std::make_shared<FesteZahlen>(FesteZahlen::Art::sofort);
    std::chrono::milliseconds limit = 30s;
    bool oeffnenGelingt = true;
    QStringList gefragtFuer;
    DateTime jetztGefragt;
    FesteDaten* letzteDaten = nullptr;
    QStringList geoeffnet;
};

TEST_F(TagesberichtExportTest, the_title_bar_prints_the_whole_day_and_opens_the_file)
{
    const Bericht b = exportiere(std::nullopt, QStringLiteral("monatseditor_tagesbericht"));
    ASSERT_FALSE(b.pfad.isEmpty());
    EXPECT_EQ(QFileInfo(b.pfad).fileName(), QStringLiteral("Tagesbericht_20250305_140700.pdf"));
    EXPECT_EQ(geoeffnet, QStringList{b.pfad});
    EXPECT_TRUE(b.text.contains(QStringLiteral("TAGESBERICHT")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Alpha Cargo")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Beta Rail")));
    EXPECT_TRUE(b.text.contains(QStringLiteral("alpha cargo")));
    EXPECT_EQ(gefragtFuer, QStringList{QStringLiteral("anna")});
    EXPECT_EQ(jetztGefragt, am(5, 14, 7));
    EXPECT_EQ(zahlen->gefragt, QList<QDate>{QDate(2025, 3, 5)});
    EXPECT_FALSE(b.text.contains(QStringLiteral("nicht verfügbar"))) << "figures were there";
    EXPECT_TRUE(meldung().isEmpty());
}

TEST_F(TagesberichtExportTest, a_shift_button_prints_the_shifts_of_its_customer_and_leaves_the_form_alone)
{
    const Bericht b = exportiere(1, QStringLiteral("monatseditor_tagesbericht_schicht"));
    EXPECT_TRUE(b.text.contains(QStringLiteral("Beta Rail")));
    EXPECT_FALSE(b.text.contains(QStringLiteral("Alpha Cargo")));
    EXPECT_FALSE(b.text.contains(QStringLiteral("alpha cargo")));
    const Bericht a = exportiere(2);
    EXPECT_TRUE(a.text.contains(QStringLiteral("Alpha Cargo")));
    EXPECT_TRUE(a.text.contains(QStringLiteral("alpha cargo")));
    EXPECT_FALSE(a.text.contains(QStringLiteral("Beta Rail")));
    EXPECT_EQ(seite.standWert.dayData->shifts.size(), 3u) << "the form keeps its shifts";
}

TEST_F(TagesberichtExportTest, without_contract_the_leave_left_is_thirty_days_less_the_years_holidays)
{
    urlaub = 7;
    const Bericht ohne = exportiere(std::nullopt);
    EXPECT_TRUE(ohne.text.contains(QStringLiteral("Resturlaub: 23 Tage")));
    ASSERT_TRUE(letzteDaten);

    HrEmployeeData v;
    v.userId = QStringLiteral("anna");
    v.vacationDaysPerYear = 28;
    vertrag = v;
    urlaub = 5;
    const Bericht mit = exportiere(std::nullopt);
    EXPECT_TRUE(mit.text.contains(QStringLiteral("Resturlaub: 23 Tage")));
}

TEST_F(TagesberichtExportTest, figures_that_fail_or_come_too_late_print_not_available)
{
    struct Fall {
        const char* name;
        FesteZahlen::Art art;
    };
    const Fall faelle[] = {{"failing", FesteZahlen::Art::scheitert}, {"too_late", FesteZahlen::Art::nie}};
    for (const Fall& f : faelle) {
        zahlen = std::make_shared<FesteZahlen>(f.art);
        limit = 20ms;
        const Bericht b = exportiere(std::nullopt, QStringLiteral("monatseditor_tagesbericht_ohne_zahlen"));
        ASSERT_FALSE(b.pfad.isEmpty()) << f.name;
        EXPECT_TRUE(b.text.contains(QStringLiteral("nicht verfügbar"))) << f.name;
        zahlen->nie.release();
    }
}

TEST_F(TagesberichtExportTest, the_page_is_busy_during_the_export_and_free_after_it)
{
    exportiere(std::nullopt);
    EXPECT_FALSE(seite.standWert.isLoading);
    EXPECT_EQ(seite.geaendert, 2);

    TagesberichtExport exporter(seite, quellen());
    runTask(exporter.exportieren(std::nullopt));
    ASSERT_TRUE(letzteDaten);
    EXPECT_TRUE(letzteDaten->beschaeftigtBeimLesen);
}

TEST_F(TagesberichtExportTest, a_failure_is_shown_frees_the_page_and_opens_nothing)
{
    urlaubScheitert = true;
    const Bericht b = exportiere(std::nullopt);
    EXPECT_TRUE(b.pfad.isEmpty());
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(meldung(), QStringLiteral("Fehler beim PDF-Export: Tage nicht lesbar"));
    EXPECT_FALSE(seite.standWert.isLoading);
}

TEST_F(TagesberichtExportTest, a_file_nothing_opens_is_kept_and_named)
{
    oeffnenGelingt = false;
    const Bericht b = exportiere(std::nullopt);
    ASSERT_FALSE(b.pfad.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(b.pfad));
    EXPECT_EQ(meldung(), QStringLiteral("Datei erstellt, konnte aber nicht geöffnet werden: ") + b.pfad);
}

TEST_F(TagesberichtExportTest, nothing_happens_without_day_form_day_or_employee)
{
    seite.standWert.dayData.reset();
    EXPECT_TRUE(exportiere(std::nullopt).pfad.isEmpty());
    EXPECT_TRUE(gefragtFuer.isEmpty());
    EXPECT_EQ(seite.geaendert, 0);
}

// ---- The office's reads ------------------------------------------------------------

class VerwaltungTagesberichtDatenTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        for (const char* id : {"anna", "ben"})
            seed(QStringLiteral("users"), QString::fromUtf8(id),
                 VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), VeylList{"driver"}}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    void tag(const char* schluessel, const char* status, const char* mandant = "t1")
    {
        seed(QStringLiteral("users/anna/dailyEntries"), QString::fromUtf8(schluessel),
             VeylMap{{QStringLiteral("tenantId"), mandant}, {QStringLiteral("dayStatus"), status}});
    }

    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "chef", {VeylRole::admin})};
};

TEST_P(VerwaltungTagesberichtDatenTest, counts_the_holidays_of_the_year_and_reads_the_contract)
{
    tag("20241231", "urlaub");
    tag("20250101", "urlaub");
    tag("20250305", "urlaub");
    tag("20250306", "krank");
    tag("20251231", "urlaub");
    tag("20260101", "urlaub");
    tag("20250710", "urlaub", "t2");
    seed(QStringLiteral("users/anna/hr_details"), QStringLiteral("contract_data"),
         VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("vacationDaysPerYear"), 27}});

    VerwaltungTagesberichtDaten daten(compat::Ruduvuza(&sitzung), QStringLiteral("anna"), am(5, 12));
    EXPECT_EQ(runTask(daten.urlaubstage(2025)), 3);
    const std::optional<HrEmployeeData> v = runTask(daten.vertrag());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->vacationDaysPerYear, 27);

    VerwaltungTagesberichtDaten ohne(compat::Ruduvuza(&sitzung), QStringLiteral("ben"), am(5, 12));
    EXPECT_FALSE(runTask(ohne.vertrag()));
    EXPECT_EQ(runTask(ohne.urlaubstage(2025)), 0);
    const ::veyl::roster::TenantRosterSettings vorgaben = runTask(ohne.vorgaben());
    EXPECT_FALSE(vorgaben.workTimePolicy.payBreakTime);
}

INSTANTIATE_TEST_SUITE_P(Stores, VerwaltungTagesberichtDatenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::month_editor::tagesbericht_export_test
