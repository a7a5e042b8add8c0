#include "roster_admin/antrag_dienstplan.h"

#include "day_document/day_data.h"
#include "time_off/time_off.h"

#include <gtest/gtest.h>

namespace veyl::roster_admin::antrag_dienstplan_test {
namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using roster::RosterDayStatus;
using time_off::TimeOffKind;
using time_off::TimeOffRequest;
using time_off::TimeOffStatus;

QDate d(int month, int day)
{
    return QDate(2025, month, day);
}

QString key(int month, int day)
{
    return dayKeyOf(d(month, day));
}

VeylMap tag(DayStatus status, bool geplant = false, bool quittiert = false)
{
    std::vector<ShiftSpecificData> schichten(1);
    if (geplant) {
        schichten[0].clientName = QStringLiteral("Rhein Cargo");
        schichten[0].scheduleStartTime = DateTime::local(2025, 3, 1, 6);
    }
    DayData day(DayData::Args{.dayStatus = status, .initialShifts = std::move(schichten)});
    day.isAcknowledged = quittiert;
    return day.toJson();
}

TimeOffRequest antrag(TimeOffKind art, QDate von, QDate bis, QString id = QStringLiteral("a1"))
{
    TimeOffRequest r;
    r.id = std::move(id);
    r.userId = QStringLiteral("emp");
    r.userName = QStringLiteral("Emma Beispiel");
    r.type = art;
    r.startDate = DateTime::local(von.year(), von.month(), von.day());
    r.endDate = DateTime::local(bis.year(), bis.month(), bis.day());
    return r;
}

std::vector<QDate> tageVon(const std::vector<AntragTag>& tage)
{
    std::vector<QDate> result;
    for (const AntragTag& t : tage)
        result.push_back(t.tag);
    return result;
}

// 26 March acknowledged, 27 planned, 28 without document, 29 already on
// vacation, 30 sick, 31 cancelled, 1 April in a locked month.
class GenehmigungTest : public ::testing::Test {
protected:
    GenehmigungTest()
    {
        tage.emplace(key(3, 26), tag(DayStatus::none, false, true));
        tage.emplace(key(3, 27), tag(DayStatus::none, true));
        tage.emplace(key(3, 29), tag(DayStatus::urlaub));
        tage.emplace(key(3, 30), tag(DayStatus::krank));
        tage.emplace(key(3, 31), tag(DayStatus::storniert));
        tage.emplace(key(4, 1), tag(DayStatus::none));
        plan = AntragDienstplan::genehmigen(antrag(TimeOffKind::vacation, d(3, 26), d(4, 1)), {"202504"},
                                            QStringLiteral("t1"), tage);
    }

    std::map<QString, VeylMap> tage;
    AntragGenehmigung plan;
};

TEST_F(GenehmigungTest, sorts_the_days_of_the_request)
{
    EXPECT_EQ(plan.uid, QStringLiteral("emp"));
    EXPECT_EQ(plan.status, RosterDayStatus::vacation);
    EXPECT_EQ(tageVon(plan.tage), (std::vector<QDate>{d(3, 27), d(3, 28), d(3, 30), d(3, 31)}));
    EXPECT_EQ(plan.schonGesetzt, std::vector<QDate>{d(3, 29)});
    EXPECT_EQ(plan.gesperrt, (std::vector<QDate>{d(3, 26), d(4, 1)}));
    EXPECT_EQ(plan.tage[0].status, RosterDayStatus::none);
    EXPECT_EQ(plan.tage[1].status, RosterDayStatus::none);
    EXPECT_EQ(plan.tage[2].status, RosterDayStatus::sick);
    EXPECT_EQ(plan.tage[3].status, RosterDayStatus::cancelled);
    EXPECT_EQ(plan.tage[1].plan.daten.value(u"dayStatus"), VeylValue("urlaub"));

    EXPECT_EQ(plan.stand.keys(), (QStringList{"emp|20250327", "emp|20250328", "emp|20250330", "emp|20250331"}));
    EXPECT_FALSE(plan.stand.value(QStringLiteral("emp|20250328")).has_value()) << "no document when planning";
    EXPECT_EQ(plan.stand.value(QStringLiteral("emp|20250330")), std::optional<VeylMap>(tage[key(3, 30)]));

    EXPECT_EQ(tageVon(plan.mitSchichten()), std::vector<QDate>{d(3, 27)});
    EXPECT_EQ(tageVon(plan.krankTage()), std::vector<QDate>{d(3, 30)});
    EXPECT_EQ(tageVon(plan.mitAnderemStatus()), std::vector<QDate>{d(3, 31)});
    EXPECT_TRUE(plan.teilweiseMoeglich());
}

TEST_F(GenehmigungTest, the_choice_decides_which_days_are_written)
{
    struct Fall {
        const char* name;
        GenehmigungWahl wahl;
        std::vector<QDate> tage;
    };
    const GenehmigungWahl vorgabe;
    for (const Fall& fall : {
             Fall{"by default sick days stay", vorgabe, {d(3, 27), d(3, 28), d(3, 31)}},
             Fall{"sick days overwritten", vorgabe.copyWith(std::nullopt, true), {d(3, 27), d(3, 28), d(3, 30), d(3, 31)}},
             Fall{"only days without shifts", vorgabe.copyWith(false), {d(3, 28), d(3, 31)}},
             Fall{"other statuses skipped, sick still set", vorgabe.copyWith(std::nullopt, true, false),
                  {d(3, 27), d(3, 28), d(3, 30)}},
             Fall{"nothing but the plain free day", GenehmigungWahl{false, false, false}, {d(3, 28)}},
         }) {
        EXPECT_EQ(tageVon(plan.gewaehlt(fall.wahl)), fall.tage) << fall.name;
    }
    const std::vector<TagSchreiben> schritte = plan.schritte(vorgabe.copyWith(false));
    ASSERT_EQ(schritte.size(), 2U);
    EXPECT_EQ(schritte[0].uid, QStringLiteral("emp"));
    EXPECT_EQ(schritte[0].tag, DateTime::local(2025, 3, 28));
    EXPECT_EQ(schritte[0].felder, std::optional<VeylMap>(plan.tage[1].plan.daten));
    EXPECT_EQ(schritte[1].tag, DateTime::local(2025, 3, 31));

    const QMap<QString, RosterDayStatus> gesetzt = plan.gesetzt(vorgabe.copyWith(std::nullopt, true));
    EXPECT_EQ(gesetzt, (QMap<QString, RosterDayStatus>{{"20250327", RosterDayStatus::none},
                                                       {"20250328", RosterDayStatus::none},
                                                       {"20250330", RosterDayStatus::sick},
                                                       {"20250331", RosterDayStatus::cancelled}}));
}

TEST(GenehmigungPlanTest, partial_approval_needs_days_with_and_without_shifts)
{
    std::map<QString, VeylMap> alleGeplant{{key(3, 3), tag(DayStatus::none, true)}, {key(3, 4), tag(DayStatus::none, true)}};
    const AntragGenehmigung geplant =
        AntragDienstplan::genehmigen(antrag(TimeOffKind::wishOff, d(3, 3), d(3, 4)), {}, std::nullopt, alleGeplant);
    EXPECT_EQ(geplant.status, RosterDayStatus::wishOff);
    EXPECT_EQ(geplant.mitSchichten().size(), 2U);
    EXPECT_FALSE(geplant.teilweiseMoeglich());
    EXPECT_TRUE(geplant.gewaehlt(GenehmigungWahl{}.copyWith(false)).empty());

    const AntragGenehmigung leer =
        AntragDienstplan::genehmigen(antrag(TimeOffKind::sick, d(3, 3), d(3, 4)), {}, std::nullopt, {});
    EXPECT_EQ(leer.status, RosterDayStatus::sick);
    EXPECT_EQ(leer.tage.size(), 2U);
    EXPECT_FALSE(leer.teilweiseMoeglich());
    EXPECT_EQ(leer.tage[0].plan.daten.value(u"dayStatus"), VeylValue("krank"));
}

TEST(GenehmigungPlanTest, a_request_whose_days_all_carry_the_status_plans_no_day)
{
    std::map<QString, VeylMap> schon{{key(3, 3), tag(DayStatus::urlaub)}, {key(3, 4), tag(DayStatus::urlaub)}};
    const AntragGenehmigung plan =
        AntragDienstplan::genehmigen(antrag(TimeOffKind::vacation, d(3, 3), d(3, 4)), {}, std::nullopt, schon);
    EXPECT_TRUE(plan.tage.empty());
    EXPECT_TRUE(plan.stand.isEmpty());
    EXPECT_EQ(plan.schonGesetzt.size(), 2U);
    EXPECT_TRUE(plan.gesetzt(GenehmigungWahl{}).isEmpty());
}

TEST(WiderrufPlanTest, gives_back_only_days_that_are_still_as_the_approval_left_them)
{
    TimeOffRequest genehmigt = antrag(TimeOffKind::vacation, d(3, 3), d(4, 1));
    genehmigt.status = TimeOffStatus::approved;
    genehmigt.appliedDays = {
        {key(3, 3), RosterDayStatus::none},      {key(3, 4), RosterDayStatus::sick},
        {key(3, 5), RosterDayStatus::none},      {key(3, 6), RosterDayStatus::none},
        {key(3, 7), RosterDayStatus::none},      {key(3, 10), RosterDayStatus::none},
        {key(3, 12), RosterDayStatus::vacation}, {key(4, 1), RosterDayStatus::off},
        {"20250230", RosterDayStatus::none},
    };
    std::map<QString, VeylMap> tage{
        {key(3, 3), tag(DayStatus::urlaub)},        {key(3, 4), tag(DayStatus::urlaub)},
        {key(3, 5), tag(DayStatus::krank)},         {key(3, 7), tag(DayStatus::urlaub)},
        {key(3, 10), tag(DayStatus::urlaub, false, true)}, {key(3, 12), tag(DayStatus::urlaub)},
        {key(4, 1), tag(DayStatus::urlaub)},
    };
    TimeOffRequest deckt = antrag(TimeOffKind::vacation, d(3, 7), d(3, 7), QStringLiteral("a2"));
    deckt.status = TimeOffStatus::approved;
    TimeOffRequest widerrufen = antrag(TimeOffKind::vacation, d(3, 3), d(3, 3), QStringLiteral("a3"));
    widerrufen.status = TimeOffStatus::approved;
    widerrufen.revokedAt = DateTime::local(2025, 3, 2);
    TimeOffRequest andereArt = antrag(TimeOffKind::wishOff, d(3, 4), d(3, 4), QStringLiteral("a4"));
    andereArt.status = TimeOffStatus::approved;
    TimeOffRequest offen = antrag(TimeOffKind::vacation, d(3, 3), d(3, 3), QStringLiteral("a5"));
    TimeOffRequest fremd = antrag(TimeOffKind::vacation, d(3, 3), d(3, 4), QStringLiteral("a6"));
    fremd.userId = QStringLiteral("emp2");
    fremd.status = TimeOffStatus::approved;

    const AntragWiderruf plan = AntragDienstplan::widerrufen(genehmigt, QStringLiteral("t1"), tage,
                                                             {genehmigt, deckt, widerrufen, andereArt, offen, fremd},
                                                             {"202504"});
    EXPECT_EQ(plan.uid, QStringLiteral("emp"));
    EXPECT_EQ(tageVon(plan.tage), (std::vector<QDate>{d(3, 3), d(3, 4)}));
    EXPECT_EQ(plan.tage[0].status, RosterDayStatus::vacation);
    EXPECT_EQ(plan.tage[0].plan.daten.value(u"dayStatus"), VeylValue("none"));
    EXPECT_EQ(plan.tage[1].plan.daten.value(u"dayStatus"), VeylValue("krank"));
    EXPECT_EQ(plan.zurueck, (QMap<QString, RosterDayStatus>{{"20250303", RosterDayStatus::none},
                                                            {"20250304", RosterDayStatus::sick}}));
    EXPECT_EQ(plan.inzwischenGeaendert, (std::vector<QDate>{d(3, 5), d(3, 6)}));
    EXPECT_EQ(plan.abgedeckt, std::vector<QDate>{d(3, 7)});
    EXPECT_EQ(plan.gesperrt, (std::vector<QDate>{d(3, 10), d(4, 1)}));
    EXPECT_EQ(plan.stand.keys(), (QStringList{"emp|20250303", "emp|20250304"}));
    ASSERT_EQ(plan.schritte().size(), 2U);
    EXPECT_EQ(plan.schritte()[1].tag, DateTime::local(2025, 3, 4));
    EXPECT_EQ(plan.schritte()[1].felder, std::optional<VeylMap>(plan.tage[1].plan.daten));
}

TEST(WiderrufPlanTest, a_request_without_applied_days_plans_nothing)
{
    TimeOffRequest genehmigt = antrag(TimeOffKind::vacation, d(3, 3), d(3, 4));
    genehmigt.status = TimeOffStatus::approved;
    const AntragWiderruf plan = AntragDienstplan::widerrufen(genehmigt, std::nullopt, {});
    EXPECT_TRUE(plan.tage.empty());
    EXPECT_TRUE(plan.zurueck.isEmpty());
    EXPECT_TRUE(plan.inzwischenGeaendert.empty());
}

TEST(AntragDienstplanTest, statuses_and_keys)
{
    struct Fall {
        RosterDayStatus roster;
        DayStatus tag;
    };
    for (const Fall& fall : {Fall{RosterDayStatus::none, DayStatus::none}, Fall{RosterDayStatus::off, DayStatus::frei},
                             Fall{RosterDayStatus::vacation, DayStatus::urlaub},
                             Fall{RosterDayStatus::sick, DayStatus::krank},
                             Fall{RosterDayStatus::wishOff, DayStatus::wunschfrei},
                             Fall{RosterDayStatus::cancelled, DayStatus::storniert},
                             Fall{RosterDayStatus::available, DayStatus::verfuegbar}}) {
        EXPECT_EQ(dayStatusAus(fall.roster), fall.tag) << roster::code(fall.roster).toStdString();
    }
    EXPECT_EQ(statusVon(std::nullopt), RosterDayStatus::none);
    EXPECT_EQ(statusVon(VeylMap{{QStringLiteral("dayStatus"), "Urlaub"}}), RosterDayStatus::none);
    EXPECT_EQ(statusVon(VeylMap{{QStringLiteral("dayStatus"), 3}}), RosterDayStatus::none);
    EXPECT_EQ(statusVon(VeylMap{{QStringLiteral("dayStatus"), "verfuegbar"}}), RosterDayStatus::available);

    EXPECT_EQ(AntragDienstplan::standSchluessel(QStringLiteral("emp"), d(3, 5)), QStringLiteral("emp|20250305"));
    EXPECT_EQ(AntragDienstplan::versionsSchluessel(std::nullopt), QStringLiteral("-"));
    EXPECT_EQ(AntragDienstplan::versionsSchluessel(VeylMap{}), QStringLiteral("null|null"));
    const VeylMap stand{{QStringLiteral("dispoRevision"), 2},
                        {QStringLiteral("updatedAt"), DateTime::utc(2025, 3, 5, 10, 0, 0, 0, 250)}};
    EXPECT_EQ(AntragDienstplan::versionsSchluessel(stand), QStringLiteral("2|2025-03-05T10:00:00.000250Z"));
    VeylMap spaeter = stand;
    spaeter.insert(QStringLiteral("updatedAt"), DateTime::utc(2025, 3, 5, 10, 0, 0, 0, 251));
    EXPECT_NE(AntragDienstplan::versionsSchluessel(spaeter), AntragDienstplan::versionsSchluessel(stand));
}

} // namespace
} // namespace veyl::roster_admin::antrag_dienstplan_test
