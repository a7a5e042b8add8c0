// The ranking of the driver suggestions, the month hours and the loading of
// the suggestions over a store.
#include "legacy/veyl_commander/tf_vorschlag.h"

#include "legacy/compat/legacy_di.h"

#include "day_document/day_data.h"
#include "identity/identity.h"
#include "staff/assignment_findings.h"
#include "staff/assignment_qualification_hint.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace veyl::veyl_commander::vorschlag_test {
namespace {

using personnel_file::TrainDriver;
using staff::AssignmentHintTier;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

// A hint of a tier that blocks or only warns.
class TestHinweis final : public staff::PlanningHint {
public:
    TestHinweis(AssignmentHintTier tier, bool sperrt) : m_tier(tier), m_sperrt(sperrt) {}
    AssignmentHintTier tier() const override { return m_tier; }
    bool excludes() const override { return m_sperrt; }
    bool equals(const PlanningHint& other) const override { return &other == this; }
    std::size_t hash(std::size_t seed) const override { return seed; }
    QString toString() const override { return QStringLiteral("TestHinweis"); }

private:
    AssignmentHintTier m_tier;
    bool m_sperrt;
};

std::shared_ptr<const staff::PlanningHint> hinweis(AssignmentHintTier tier, bool sperrt = false)
{
    return std::make_shared<TestHinweis>(tier, sperrt);
}

AssignmentCandidate kandidat(const char* id, const char* name, std::optional<int> stunden,
                             roster_admin::PlanningHints hints = {})
{
    AssignmentCandidate c;
    c.id = QString::fromUtf8(id);
    c.name = QString::fromUtf8(name);
    c.hints = std::move(hints);
    if (stunden)
        c.monthHours = std::chrono::hours(*stunden);
    return c;
}

QStringList ids(const QList<AssignmentCandidate>& liste)
{
    QStringList result;
    for (const auto& c : liste)
        result.append(c.id);
    return result;
}

struct RangFall {
    const char* name;
    QList<AssignmentCandidate> eingang;
    QStringList erwartet;
};

TEST(TfVorschlagRanking, orders_by_tiers_then_hours_then_name_then_id)
{
    const QList<RangFall> faelle = {
        {"fewer hours first", {kandidat("a", "Anna", 40), kandidat("b", "Berta", 20)}, {"b", "a"}},
        {"equal hours: name ignoring case",
         {kandidat("a", "Zora", 20), kandidat("b", "anton", 20), kandidat("c", "Bert", 20)},
         {"b", "c", "a"}},
        {"equal names: smaller id", {kandidat("z2", "Max Muster", 8), kandidat("z1", "max muster", 8)}, {"z1", "z2"}},
        {"unknown hours after known ones", {kandidat("a", "Anna", std::nullopt), kandidat("b", "Berta", 160)},
         {"b", "a"}},
        {"blocked after every available one",
         {kandidat("x", "Xaver", 0, {hinweis(AssignmentHintTier::availability, true)}),
          kandidat("w", "Walter", 100,
                   {hinweis(AssignmentHintTier::workingTime), hinweis(AssignmentHintTier::qualification),
                    hinweis(AssignmentHintTier::evu)})},
         {"w", "x"}},
        {"free before a warning of availability before blocked",
         {kandidat("s", "S", 0, {hinweis(AssignmentHintTier::availability, true)}),
          kandidat("h", "H", 0, {hinweis(AssignmentHintTier::availability)}), kandidat("f", "F", 200)},
         {"f", "h", "s"}},
        {"working time weighs more than qualification, qualification more than approval",
         {kandidat("w", "W", 0, {hinweis(AssignmentHintTier::workingTime)}),
          kandidat("q", "Q", 0, {hinweis(AssignmentHintTier::qualification)}),
          kandidat("e", "E", 0, {hinweis(AssignmentHintTier::evu)})},
         {"e", "q", "w"}},
    };
    for (const RangFall& fall : faelle)
        EXPECT_EQ(ids(AssignmentRanking::rank(fall.eingang)), fall.erwartet) << fall.name;
}

TEST(TfVorschlagRanking, compare_is_zero_only_for_equal_candidates_and_the_text_form_names_the_id)
{
    EXPECT_EQ(AssignmentRanking::compare(kandidat("a", "A", 1), kandidat("a", "A", 1)), 0);
    EXPECT_LT(AssignmentRanking::compare(kandidat("a", "A", 1), kandidat("a", "A", 2)), 0);
    EXPECT_TRUE(kandidat("d1", "D", 1).toString().startsWith(QStringLiteral("AssignmentCandidate(d1, ")));
}

day_document::DayData tagMitSchicht(int tag, int von, int bis)
{
    day_document::DayData d;
    day_document::ShiftSpecificData s;
    s.startTime = DateTime::local(2026, 3, tag, von);
    s.endTime = DateTime::local(2026, 3, tag, bis);
    d.shifts.push_back(s);
    return d;
}

TEST(TfVorschlagMonatsstunden, sums_the_days_of_the_range_and_gives_zero_without_days)
{
    const DateTime erster = DateTime::local(2026, 3, 1);
    const DateTime letzter = DateTime::local(2026, 3, 31);
    EXPECT_EQ(TfVorschlagLader::monatsArbeitszeit(std::nullopt, erster, letzter), Duration::zero());
    EXPECT_EQ(TfVorschlagLader::monatsArbeitszeit(VorschlagTage(), erster, letzter), Duration::zero());

    VorschlagTage einer;
    einer.emplace(QStringLiteral("20260310"), tagMitSchicht(10, 6, 10).toJson());
    const Duration vier = TfVorschlagLader::monatsArbeitszeit(einer, erster, letzter);
    EXPECT_EQ(vier, std::chrono::hours(4));

    VorschlagTage mehrere = einer;
    mehrere.emplace(QStringLiteral("20260331"), tagMitSchicht(31, 8, 12).toJson());
    // Outside the range: not counted.
    mehrere.emplace(QStringLiteral("20260401"), day_document::DayData().toJson());
    mehrere.emplace(QStringLiteral("20260228"), tagMitSchicht(28, 8, 12).toJson());
    EXPECT_EQ(TfVorschlagLader::monatsArbeitszeit(mehrere, erster, letzter), std::chrono::hours(8));
}

// ---- loading over the store -------------------------------------------------

TrainDriver fahrer(const char* id, const char* vorname, const char* nachname, const char* konto)
{
    TrainDriver d;
    d.id = QString::fromUtf8(id);
    d.firstName = QString::fromUtf8(vorname);
    d.lastName = QString::fromUtf8(nachname);
    d.firebaseUserId = QString::fromUtf8(konto);
    return d;
}

class TfVorschlagLaden : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
        for (const char* uid : {"u-anna", "u-ben", "u-cora"}) {
            seed(QStringLiteral("users"), QString::fromUtf8(uid),
                 VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), VeylList{"driver"}}});
        }
        seed(QStringLiteral("users"), QStringLiteral("disp"),
             VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), VeylList{"dispatcher"}}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    dispatch::TrainRun fahrt() const
    {
        dispatch::TrainRun r;
        r.id = QStringLiteral("run-1");
        r.trainNumber = QStringLiteral("4711");
        r.scheduledDeparture = DateTime::local(2026, 3, 31, 8);
        r.scheduledArrival = DateTime::local(2026, 3, 31, 12);
        return r;
    }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(TfVorschlagLaden, offers_drivers_with_an_account_except_the_chosen_one_ranked_by_month_hours)
{
    VeylMap tag = tagMitSchicht(2, 6, 16).toJson();
    tag.insert(QStringLiteral("tenantId"), "t1");
    seed(QStringLiteral("users/u-ben/dailyEntries"), QStringLiteral("20260302"), tag);

    const QList<TrainDriver> liste = {
        fahrer("d-ben", "Ben", "Kurz", "u-ben"),   fahrer("d-anna", "Anna", "Berg", " u-anna "),
        fahrer("d-ohne", "Otto", "Ohne", "  "),    fahrer("d-cora", "Cora", "Chosen", "u-cora"),
    };
    const QList<TfVorschlag> vorschlaege =
        runTask(TfVorschlagLader().laden(liste, QStringLiteral("d-cora"), fahrt()));
    ASSERT_EQ(vorschlaege.size(), 2);
    // Anna has no day documents: zero hours, not unknown, and so before Ben.
    EXPECT_EQ(vorschlaege.at(0).driver.id, QStringLiteral("d-anna"));
    EXPECT_EQ(vorschlaege.at(0).candidate.name, QStringLiteral("Anna Berg"));
    ASSERT_TRUE(vorschlaege.at(0).candidate.monthHours.has_value());
    EXPECT_EQ(*vorschlaege.at(0).candidate.monthHours, Duration::zero());
    EXPECT_EQ(vorschlaege.at(1).driver.id, QStringLiteral("d-ben"));
    ASSERT_TRUE(vorschlaege.at(1).candidate.monthHours.has_value());
    EXPECT_GT(*vorschlaege.at(1).candidate.monthHours, Duration::zero());

    // The chosen driver is left out by account id as well.
    const QList<TfVorschlag> ohneBen = runTask(TfVorschlagLader().laden(liste, QStringLiteral("u-ben"), fahrt()));
    ASSERT_EQ(ohneBen.size(), 2);
    EXPECT_EQ(ohneBen.at(0).driver.id, QStringLiteral("d-anna"));
    EXPECT_EQ(ohneBen.at(1).driver.id, QStringLiteral("d-cora"));
}

TEST_P(TfVorschlagLaden, the_dialog_lists_the_rows_and_a_tap_takes_the_driver)
{
    const QList<TrainDriver> liste = {fahrer("d-ben", "Ben", "Kurz", "u-ben"), fahrer("d-anna", "Anna", "Berg", "u-anna")};
    std::optional<TrainDriver> gewaehlt;
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(veyl::testing::waitUntil(
            [&] { return dialog->findChild<QWidget*>(QStringLiteral("rc.driverSuggest.d-anna")) != nullptr; }));
        gesehen = dialog->findChild<QWidget*>(QStringLiteral("rc.driverSuggest.d-ben")) != nullptr;
        if (std::string(GetParam().name) == "database") {
            dialog->adjustSize();
            const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
            QDir().mkpath(ordner);
            dialog->grab().save(ordner + QStringLiteral("/planer_tf_vorschlag.png"));
        }
        QWidget* zeile = dialog->findChild<QWidget*>(QStringLiteral("rc.driverSuggest.d-anna"));
        QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(20, 20));
    });
    gewaehlt = showTfVorschlaege(nullptr, liste, std::nullopt, fahrt());
    EXPECT_TRUE(gesehen);
    ASSERT_TRUE(gewaehlt.has_value());
    EXPECT_EQ(gewaehlt->id, QStringLiteral("d-anna"));
}

TEST(TfVorschlagTexte, hints_read_as_the_catalogue_says)
{
    const VeylLocalizations& t = veylGermanTexts();
    struct Fall {
        std::shared_ptr<const staff::PlanningHint> hinweis;
        QString text;
    };
    const QList<Fall> faelle = {
        {std::make_shared<staff::AssignmentBusy>(QStringLiteral(" 4711 ")), QStringLiteral("Schon eingeteilt (Zug 4711)")},
        {std::make_shared<staff::AssignmentBusy>(), QStringLiteral("Schon eingeteilt")},
        {std::make_shared<staff::AssignmentAbsent>(staff::AssignmentAbsence::vacation), QStringLiteral("Urlaub")},
        {std::make_shared<staff::AssignmentRosterUnknown>(), QStringLiteral("Dienstplan nicht lesbar – nicht geprüft")},
        {std::make_shared<staff::AssignmentWorkingTime>(staff::AssignmentWorkingTimeKind::restBefore,
                                                        std::chrono::minutes(9 * 60 + 5), std::chrono::hours(11)),
         QStringLiteral("Ruhezeit vorher 9:05 h (mind. 11:00 h)")},
        {std::make_shared<staff::AssignmentQualification>(staff::AssignmentQualificationKind::traction, std::nullopt,
                                                          std::nullopt, staff::AssignmentTraction::diesel),
         QStringLiteral("Keine Berechtigung für Dieseltraktion")},
        {std::make_shared<staff::AssignmentQualification>(staff::AssignmentQualificationKind::series,
                                                          QStringLiteral("BR 185")),
         QStringLiteral("Keine Baureihenkenntnis BR 185")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(hinweisText(*f.hinweis, t), f.text);
    EXPECT_EQ(t.driverSuggestMonthHours(hinweisDauerText(std::chrono::minutes(150), t)),
              QStringLiteral("2:30 h im Monat geplant"));
}

TEST_P(TfVorschlagLaden, gives_nothing_without_a_signed_in_user)
{
    sitzung.set(std::nullopt);
    EXPECT_TRUE(runTask(TfVorschlagLader().laden({fahrer("d", "A", "B", "u-anna")}, std::nullopt, fahrt())).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, TfVorschlagLaden, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::veyl_commander::vorschlag_test
