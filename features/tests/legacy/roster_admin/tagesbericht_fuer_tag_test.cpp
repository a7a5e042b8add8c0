// The roster page's one call for a day's report: how pauses, minimum hours,
// leave and figures are resolved, which shifts a chosen shift's report
// holds, and the written file from gathered data without payroll figures.
#include "legacy/roster_admin/tagesbericht_fuer_tag.h"

#include "legacy/compat/unternehmens_signatur.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/roster/dienstplan_daten.h"

#include "run_task.h"
#include "store_suite.h"
#include "switchable_session.h"
#include "temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace veyl::legacy::roster_admin {
namespace tagesbericht_fuer_tag_test {

namespace pdf = veyl::docs::testing;
using compat::UnternehmensSignatur;
using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using personnel_file::HrEmployeeData;
using veyl::roster::WorkTimePolicy;
using veyl::testing::runTask;

struct RegelCase {
    const char* name;
    std::optional<bool> zahlenPausen;
    std::optional<double> zahlenMindest;
    bool mitVertrag;
    std::optional<bool> vertragPausen;
    std::optional<double> vertragMindest;
    std::optional<bool> mandantPausen;
    std::optional<double> mandantMindest;
    bool pausenBezahlt;
    double mindest;
};

const RegelCase kRegelCases[] = {
    {"nothing_set_gives_paid_and_eight", {}, {}, false, {}, {}, {}, {}, true, 8},
    {"tenant_values", {}, {}, false, {}, {}, false, 9, false, 9},
    {"contract_wins_over_tenant", {}, {}, true, true, 7, false, 9, true, 7},
    {"figures_win_over_contract", false, 10, true, true, 7, true, 9, false, 10},
    {"negative_contract_minimum_counts_as_unset", {}, {}, true, {}, -1, {}, 6, true, 6},
    {"negative_tenant_minimum_counts_as_unset", {}, {}, true, {}, {}, {}, -2, true, 8},
};

class TagesberichtRegeln : public ::testing::TestWithParam<RegelCase> {};

TEST_P(TagesberichtRegeln, pauses_and_minimum_hours)
{
    const RegelCase& c = GetParam();
    std::optional<TagesberichtZahlen> zahlen;
    if (c.zahlenPausen || c.zahlenMindest)
        zahlen = TagesberichtZahlen{.pausenBezahlt = c.zahlenPausen, .mindestStunden = c.zahlenMindest};
    std::optional<HrEmployeeData> vertrag;
    if (c.mitVertrag) {
        vertrag.emplace();
        vertrag->payBreakTime = c.vertragPausen;
        vertrag->minimumShiftHours = c.vertragMindest;
    }
    const WorkTimePolicy mandant{.payBreakTime = c.mandantPausen, .minimumShiftHours = c.mandantMindest};
    const TagesberichtEingaben e =
        tagesberichtEingaben(QDate(2025, 3, 5), DayData(), compat::AppUser(), vertrag, mandant, 0, zahlen);
    EXPECT_EQ(e.pausenBezahlt, c.pausenBezahlt);
    EXPECT_DOUBLE_EQ(e.mindestStunden, c.mindest);
}

INSTANTIATE_TEST_SUITE_P(Cases, TagesberichtRegeln, ::testing::ValuesIn(kRegelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TagesberichtEingabenTest, leave_and_figures)
{
    const TagesberichtEingaben ohne =
        tagesberichtEingaben(QDate(2025, 3, 5), DayData(), compat::AppUser(), std::nullopt, {}, 4, std::nullopt);
    EXPECT_EQ(ohne.resturlaub, 26);
    EXPECT_FALSE(ohne.zahlenVerfuegbar);
    EXPECT_DOUBLE_EQ(ohne.verpflegung.value(QStringLiteral("total"), -1), 0);

    HrEmployeeData vertrag;
    vertrag.vacationDaysPerYear = 28;
    const TagesberichtEingaben mit = tagesberichtEingaben(
        QDate(2025, 3, 5), DayData(), compat::AppUser(), vertrag, {}, 3,
        TagesberichtZahlen{.nachtStunden = 6, .istStundenMonat = 100, .verpflegung = 14});
    EXPECT_EQ(mit.resturlaub, 25);
    EXPECT_TRUE(mit.zahlenVerfuegbar);
    EXPECT_DOUBLE_EQ(mit.nachtStunden, 6);
    EXPECT_DOUBLE_EQ(mit.istStundenMonat, 100);
    EXPECT_DOUBLE_EQ(mit.verpflegung.value(QStringLiteral("total")), 14);
}

ShiftSpecificData fuer(const char* evu, const char* client, const char* laufEvu = "")
{
    ShiftSpecificData s;
    if (*evu)
        s.evuCustomer = QString::fromUtf8(evu);
    s.clientName = QString::fromUtf8(client);
    if (*laufEvu)
        s.trainRuns = {TrainRunEntry{.evuCustomer = QString::fromUtf8(laufEvu)}};
    s.activity = QString::fromUtf8(evu) + QString::fromUtf8(client) + QString::fromUtf8(laufEvu);
    return s;
}

TEST(TagesberichtSchichtwahl, keeps_the_shifts_of_the_chosen_customer)
{
    const DayData tag(DayData::Args{.initialShifts = {fuer("Alpha", ""), fuer("", "beta"), fuer("", " ALPHA "),
                                                      fuer("", "", "Beta")}});
    const DayData alpha = tagFuerSchicht(tag, 0);
    ASSERT_EQ(alpha.shifts.size(), 2u);
    EXPECT_EQ(alpha.shifts[1].activity.text(), QStringLiteral(" ALPHA "));
    const DayData beta = tagFuerSchicht(tag, 3);
    ASSERT_EQ(beta.shifts.size(), 2u);
    EXPECT_EQ(beta.shifts[0].activity.text(), QStringLiteral("beta"));

    const DayData einer(DayData::Args{.initialShifts = {fuer("Alpha", ""), fuer("", "alpha")}});
    EXPECT_EQ(tagFuerSchicht(einer, 1).shifts.size(), 2u);
}

class FesteDaten final : public TagesberichtDaten {
public:
    QCoro::Task<std::optional<HrEmployeeData>> vertrag() override { co_return std::nullopt; }
    QCoro::Task<veyl::roster::TenantRosterSettings> vorgaben() override
    {
        veyl::roster::TenantRosterSettings settings;
        settings.workTimePolicy = WorkTimePolicy{.payBreakTime = false, .minimumShiftHours = 10.0};
        co_return settings;
    }
    QCoro::Task<int> urlaubstage(int jahr) override
    {
        jahre.append(jahr);
        co_return 5;
    }
    QList<int> jahre;
};

QCoro::Task<UnternehmensSignatur> leereSignatur() { co_return UnternehmensSignatur(); }

TEST(TagesberichtPdfSchreiben, writes_the_day_without_payroll_figures)
{
    veyl::testing::TempFolder folder;
    DailyReportPdfService::Umgebung umgebung;
    umgebung.ordner = folder.path();
    umgebung.uhr = [] { return DateTime::local(2025, 3, 5, 14, 7, 9); };
    umgebung.signatur = [](QString) { return leereSignatur(); };
    ShiftSpecificData nacht;
    nacht.startTime = DateTime::local(2025, 3, 5, 22);
    nacht.endTime = DateTime::local(2025, 3, 5, 6, 30);
    nacht.pauseEntries = {day_document::PauseEntry{DateTime::local(2025, 3, 5, 2), DateTime::local(2025, 3, 5, 2, 30), {}}};
    FesteDaten daten;
    KeineTagesberichtZahlen zahlen;
    compat::AppUser nutzer;
    nutzer.id = QStringLiteral("u1");
    nutzer.displayName = QStringLiteral("Anna Berg");
    const QString pfad = runTask(tagesberichtPdfSchreiben(
        QDate(2025, 3, 5), DayData(DayData::Args{.initialShifts = {nacht}}), nutzer, daten, zahlen, umgebung));
    EXPECT_TRUE(pfad.endsWith(QStringLiteral("/Tagesbericht_20250305_140709.pdf")));
    EXPECT_EQ(daten.jahre, QList<int>{2025});
    QFile file(pfad);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = pdf::pdfText(file.readAll(), false);
    EXPECT_EQ(text.count(QStringLiteral("nicht verfügbar")), 5);
    EXPECT_TRUE(text.contains(QStringLiteral("Resturlaub: 25 Tage")));
    EXPECT_TRUE(text.contains(QStringLiteral("10:00h"))) << "the tenant's minimum";
    EXPECT_TRUE(text.contains(QStringLiteral("8:00h"))) << "unpaid pauses taken off";
}

// The employee's own records through the roster's data access.
class DienstplanTagesberichtDatenTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override { compat::LegacyDi::clear(); }
    void TearDown() override { compat::LegacyDi::clear(); }

    static VeylMap tag(const char* status, const char* tenant = "t1")
    {
        return VeylMap{{QStringLiteral("tenantId"), tenant}, {QStringLiteral("dayStatus"), status}};
    }

    veyl::testing::SwitchableSession employee{veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
};

TEST_P(DienstplanTagesberichtDatenTest, counts_the_holiday_days_of_the_year_only)
{
    const QString tage = QStringLiteral("users/u1/dailyEntries");
    seed(tage, QStringLiteral("20241231"), tag("urlaub"));
    seed(tage, QStringLiteral("20250102"), tag("urlaub"));
    seed(tage, QStringLiteral("20250103"), tag("krank"));
    seed(tage, QStringLiteral("20250704"), tag("urlaub"));
    seed(tage, QStringLiteral("20250705"), tag("urlaub", "t2"));
    seed(tage, QStringLiteral("20251231"), tag("urlaub"));
    seed(tage, QStringLiteral("20260101"), tag("urlaub"));
    DienstplanTagesberichtDaten daten(roster::DienstplanDaten(&store(), &employee));
    EXPECT_EQ(runTask(daten.urlaubstage(2025)), 3);
    EXPECT_EQ(runTask(daten.vertrag()), std::nullopt);
    EXPECT_EQ(runTask(daten.vorgaben()), veyl::roster::TenantRosterSettings());
}

TEST_P(DienstplanTagesberichtDatenTest, reads_the_own_contract_record)
{
    seed(QStringLiteral("users/u1/hr_details"), QStringLiteral("contract_data"),
         VeylMap{{QStringLiteral("tenantId"), QStringLiteral("t1")}, {QStringLiteral("personnelNumber"), QStringLiteral("P-0815")},
                 {QStringLiteral("street"), QStringLiteral("Lindenweg")}, {QStringLiteral("vacationDaysPerYear"), 28},
                 {QStringLiteral("minimumShiftHours"), 6.5}});
    DienstplanTagesberichtDaten daten(roster::DienstplanDaten(&store(), &employee));
    const std::optional<HrEmployeeData> vertrag = runTask(daten.vertrag());
    ASSERT_TRUE(vertrag);
    EXPECT_EQ(vertrag->personnelNumber, QStringLiteral("P-0815"));
    EXPECT_EQ(vertrag->street, QStringLiteral("Lindenweg"));
    EXPECT_EQ(vertrag->vacationDaysPerYear, 28);
    EXPECT_EQ(vertrag->minimumShiftHours, 6.5);
}

TEST_P(DienstplanTagesberichtDatenTest, reads_the_tenants_rules_and_accounting_contact)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"),
         VeylMap{{QStringLiteral("payBreakTime"), false}, {QStringLiteral("minimumShiftHours"), 6.0},
                 {QStringLiteral("accountingContactName"), QStringLiteral(" B. Buch ")},
                 {QStringLiteral("accountingEmail"), QStringLiteral("rechnung@muster.example")}});
    DienstplanTagesberichtDaten daten(roster::DienstplanDaten(&store(), &employee));
    const veyl::roster::TenantRosterSettings settings = runTask(daten.vorgaben());
    EXPECT_EQ(settings.workTimePolicy.payBreakTime, false);
    EXPECT_EQ(settings.workTimePolicy.minimumShiftHours, 6.0);
    EXPECT_EQ(settings.accountingContactName, QStringLiteral("B. Buch"));
    EXPECT_EQ(settings.accountingEmail, QStringLiteral("rechnung@muster.example"));
}

TEST_P(DienstplanTagesberichtDatenTest, without_sign_in_there_is_nothing_to_read)
{
    veyl::testing::SwitchableSession niemand;
    DienstplanTagesberichtDaten daten(roster::DienstplanDaten(&store(), &niemand));
    EXPECT_EQ(runTask(daten.urlaubstage(2025)), 0);
    EXPECT_EQ(runTask(daten.vertrag()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Stores, DienstplanTagesberichtDatenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace tagesbericht_fuer_tag_test
} // namespace veyl::legacy::roster_admin
