#include "absence/absence_overview.h"

#include "roster/roster_day.h"

#include <gtest/gtest.h>

namespace veyl::absence {
namespace {

using time_off::TimeOffKind;
using time_off::TimeOffRequest;
using time_off::TimeOffStatus;
using Tage = QMap<QString, std::map<QString, VeylMap>>;

const DateTime kMaerzAnfang = DateTime::local(2026, 3, 1);
const DateTime kMaerzEnde = DateTime::local(2026, 3, 31, 23, 59);

VeylMap tagMit(roster::RosterDayStatus status)
{
    return VeylMap{{QStringLiteral("dayStatus"), roster::code(status)}};
}

QString schluessel(int tag, int monat = 3) { return AbsenceOverview::keyOf(QDate(2026, monat, tag)); }

TimeOffRequest antrag(const char* uid, TimeOffKind kind, QDate von, QDate bis,
                      TimeOffStatus status = TimeOffStatus::pending)
{
    TimeOffRequest request;
    request.userId = QString::fromUtf8(uid);
    request.type = kind;
    request.startDate = DateTime::local(von.year(), von.month(), von.day());
    request.endDate = DateTime::local(bis.year(), bis.month(), bis.day());
    request.status = status;
    return request;
}

AbsencePerson person(const char* id, const char* name, bool driver = false, bool kastelor = false)
{
    return AbsencePerson{QString::fromUtf8(id), QString::fromUtf8(name), driver, kastelor};
}

AbsenceOverview maerz(const Tage& tage, const QList<AbsencePerson>& leute, const QList<TimeOffRequest>& antraege,
                      bool sickVisible = true)
{
    return AbsenceOverview::build(tage, leute, antraege, sickVisible, kMaerzAnfang, kMaerzEnde);
}

TEST(AbsenceOverviewTest, the_period_runs_from_the_first_to_the_last_day_with_sorted_keys)
{
    const AbsenceOverview overview = maerz({}, {}, {});
    ASSERT_EQ(overview.days().size(), 31);
    EXPECT_EQ(overview.days().front(), QDate(2026, 3, 1));
    EXPECT_EQ(overview.days().back(), QDate(2026, 3, 31));
    EXPECT_EQ(overview.dayKeys().front(), QStringLiteral("20260301"));
    EXPECT_TRUE(overview.isEmpty());
    // March 29 has 23 hours in Berlin; the list still has one entry per day.
    EXPECT_EQ(AbsenceOverview::build({}, {}, {}, true, DateTime::local(2026, 1, 1), DateTime::local(2026, 12, 31))
                  .days()
                  .size(),
              365);
}

TEST(AbsenceOverviewTest, sickness_shows_only_to_the_roles_that_may_see_it)
{
    Tage tage;
    tage[QStringLiteral("anna")] = {{"20260302", tagMit(roster::RosterDayStatus::sick)},
                                    {"20260303", tagMit(roster::RosterDayStatus::vacation)},
                                    {"20260304", tagMit(roster::RosterDayStatus::wishOff)}};
    const QList<TimeOffRequest> antraege{antrag("anna", TimeOffKind::sick, QDate(2026, 3, 10), QDate(2026, 3, 10)),
                                         antrag("anna", TimeOffKind::vacation, QDate(2026, 3, 11), QDate(2026, 3, 11))};

    for (const bool sichtbar : {true, false}) {
        SCOPED_TRACE(sichtbar);
        const AbsenceOverview overview = maerz(tage, {person("anna", "Anna")}, antraege, sichtbar);
        const AbsenceRow& row = overview.rows().front();
        EXPECT_EQ(overview.sickVisible(), sichtbar);
        EXPECT_EQ(row.cellOn(schluessel(2)).kind.has_value(), sichtbar);
        EXPECT_EQ(row.cellOn(schluessel(10)).requested.has_value(), sichtbar);
        EXPECT_EQ(row.cellOn(schluessel(3)).kind, AbsenceKind::vacation);
        EXPECT_EQ(row.cellOn(schluessel(4)).kind, AbsenceKind::wishOff);
        EXPECT_EQ(row.cellOn(schluessel(11)).requested, AbsenceKind::vacation);
        EXPECT_EQ(overview.absentOn(schluessel(2)), sichtbar ? 1 : 0);
    }
}

TEST(AbsenceOverviewTest, a_recorded_status_beats_a_request_and_the_first_request_beats_later_ones)
{
    Tage tage;
    tage[QStringLiteral("anna")] = {{"20260305", tagMit(roster::RosterDayStatus::vacation)}};
    const QList<TimeOffRequest> antraege{
        antrag("anna", TimeOffKind::sick, QDate(2026, 3, 5), QDate(2026, 3, 6)),
        antrag("anna", TimeOffKind::wishOff, QDate(2026, 3, 6), QDate(2026, 3, 7)),
        // Decided requests no longer count.
        antrag("anna", TimeOffKind::vacation, QDate(2026, 3, 8), QDate(2026, 3, 8), TimeOffStatus::approved),
        antrag("anna", TimeOffKind::vacation, QDate(2026, 3, 9), QDate(2026, 3, 9), TimeOffStatus::rejected)};
    const AbsenceOverview overview = maerz(tage, {person("anna", "Anna")}, antraege);
    const AbsenceRow& row = overview.rows().front();

    EXPECT_EQ(row.cellOn(schluessel(5)).kind, AbsenceKind::vacation);
    EXPECT_FALSE(row.cellOn(schluessel(5)).requested);
    EXPECT_EQ(overview.absentOn(schluessel(5)), 1);
    EXPECT_EQ(overview.requestedOn(schluessel(5)), 0);
    EXPECT_EQ(row.cellOn(schluessel(6)).requested, AbsenceKind::sick);
    EXPECT_EQ(row.cellOn(schluessel(7)).requested, AbsenceKind::wishOff);
    EXPECT_EQ(overview.requestedOn(schluessel(6)), 1);
    EXPECT_EQ(overview.absentOn(schluessel(6)), 0);
    EXPECT_TRUE(row.cellOn(schluessel(8)).isEmpty());
    EXPECT_TRUE(row.cellOn(schluessel(9)).isEmpty());
    EXPECT_EQ(row.cells.size(), 3);
}

TEST(AbsenceOverviewTest, requests_and_documents_are_clipped_to_the_period)
{
    Tage tage;
    tage[QStringLiteral("anna")] = {{"20260228", tagMit(roster::RosterDayStatus::vacation)},
                                    {"20260401", tagMit(roster::RosterDayStatus::vacation)},
                                    {"20260315", VeylMap{{QStringLiteral("dayStatus"), 7}}},
                                    {"20260316", VeylMap{{QStringLiteral("dayStatus"), "urlaubX"}}},
                                    {"20260317", tagMit(roster::RosterDayStatus::off)}};
    const QList<TimeOffRequest> antraege{
        antrag("anna", TimeOffKind::vacation, QDate(2026, 2, 20), QDate(2026, 3, 2)),
        antrag("anna", TimeOffKind::wishOff, QDate(2026, 3, 30), QDate(2026, 4, 5)),
        antrag("anna", TimeOffKind::wishOff, QDate(2026, 3, 20), QDate(2026, 3, 20))};
    const AbsenceRow row = maerz(tage, {person("anna", "Anna")}, antraege).rows().front();

    EXPECT_EQ(row.cells.keys(), (QStringList{QStringLiteral("20260301"), QStringLiteral("20260302"),
                                             QStringLiteral("20260320"), QStringLiteral("20260330"),
                                             QStringLiteral("20260331")}));
}

TEST(AbsenceOverviewTest, groups_and_the_name_query_filter_rows_in_their_order)
{
    Tage tage;
    tage[QStringLiteral("m")] = {{"20260310", tagMit(roster::RosterDayStatus::vacation)}};
    const AbsenceOverview overview =
        maerz(tage,
              {person("m", "Jörg Müller", true), person("b", "Beide", true, true),
               person("k", "Kai Kast", false, true), person("n", "Niemand")},
              {});

    struct FilterCase {
        const char* name;
        AbsenceGroup group;
        const char* query;
        QStringList ids;
    };
    const FilterCase faelle[] = {
        {"all_without_query", AbsenceGroup::all, "", {"m", "b", "k", "n"}},
        {"blank_query_filters_nothing", AbsenceGroup::all, "   ", {"m", "b", "k", "n"}},
        {"drivers_include_both_roles", AbsenceGroup::drivers, "", {"m", "b"}},
        {"kastelors_include_both_roles", AbsenceGroup::kastelors, "", {"b", "k"}},
        {"umlaut_as_ue", AbsenceGroup::all, "mueller", {"m"}},
        {"umlaut_as_plain_vowel", AbsenceGroup::all, "muller", {"m"}},
        {"umlaut_in_capitals", AbsenceGroup::all, "MÜLL", {"m"}},
        {"query_and_group_together", AbsenceGroup::kastelors, "müller", {}},
        {"nobody_matches", AbsenceGroup::all, "xyz", {}},
    };
    for (const FilterCase& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const AbsenceOverview gefiltert = overview.filtered(fall.group, QString::fromUtf8(fall.query));
        QStringList ids;
        for (const AbsenceRow& row : gefiltert.rows())
            ids.append(row.person.id);
        EXPECT_EQ(ids, fall.ids);
        EXPECT_EQ(gefiltert.days().size(), 31);
        EXPECT_EQ(gefiltert.sickVisible(), overview.sickVisible());
    }
    EXPECT_TRUE(overview.filtered(AbsenceGroup::all, QStringLiteral("xyz")).isEmpty());
    EXPECT_FALSE(overview.filtered(AbsenceGroup::drivers, QString()).isEmpty());
    EXPECT_TRUE(overview.filtered(AbsenceGroup::kastelors, QString()).isEmpty());
}

TEST(AbsenceOverviewTest, the_threshold_is_reached_by_absences_or_only_with_requests)
{
    // Day 10: two absent and one pending request; day 11: three absent;
    // day 12: only two pending requests.
    Tage tage;
    tage[QStringLiteral("a")] = {{"20260310", tagMit(roster::RosterDayStatus::vacation)},
                                 {"20260311", tagMit(roster::RosterDayStatus::vacation)}};
    tage[QStringLiteral("b")] = {{"20260310", tagMit(roster::RosterDayStatus::sick)},
                                 {"20260311", tagMit(roster::RosterDayStatus::wishOff)}};
    tage[QStringLiteral("c")] = {{"20260311", tagMit(roster::RosterDayStatus::vacation)}};
    const QList<TimeOffRequest> antraege{antrag("c", TimeOffKind::vacation, QDate(2026, 3, 10), QDate(2026, 3, 10)),
                                         antrag("a", TimeOffKind::wishOff, QDate(2026, 3, 12), QDate(2026, 3, 12)),
                                         antrag("b", TimeOffKind::wishOff, QDate(2026, 3, 12), QDate(2026, 3, 12))};
    const AbsenceOverview overview = maerz(tage, {person("a", "A"), person("b", "B"), person("c", "C")}, antraege);

    EXPECT_EQ(overview.overThreshold(3), QList<QDate>{QDate(2026, 3, 11)});
    EXPECT_EQ(overview.overThresholdWithRequests(3), QList<QDate>{QDate(2026, 3, 10)});
    EXPECT_EQ(overview.overThresholdWithRequests(2), QList<QDate>{QDate(2026, 3, 12)});
    EXPECT_EQ(overview.overThreshold(2), (QList<QDate>{QDate(2026, 3, 10), QDate(2026, 3, 11)}));
    EXPECT_TRUE(overview.overThreshold(0).isEmpty());
    EXPECT_TRUE(overview.overThresholdWithRequests(-1).isEmpty());
    EXPECT_EQ(overview.requestedOn(schluessel(12)), 2);
}

TEST(AbsenceOverviewTest, spans_join_adjacent_days_of_one_kind_and_state)
{
    Tage tage;
    tage[QStringLiteral("a")] = {{"20260303", tagMit(roster::RosterDayStatus::vacation)},
                                 {"20260304", tagMit(roster::RosterDayStatus::vacation)},
                                 {"20260306", tagMit(roster::RosterDayStatus::sick)},
                                 {"20260307", tagMit(roster::RosterDayStatus::sick)},
                                 {"20260309", tagMit(roster::RosterDayStatus::sick)}};
    const AbsenceOverview overview =
        maerz(tage, {person("a", "A"), person("b", "B")},
              {antrag("a", TimeOffKind::vacation, QDate(2026, 3, 5), QDate(2026, 3, 5))});

    const QList<AbsenceSpan> spans = overview.rows().front().spans(overview.days());
    ASSERT_EQ(spans.size(), 4);
    struct Erwartet {
        AbsenceKind kind;
        bool pending;
        int von, bis;
    };
    const Erwartet erwartet[] = {{AbsenceKind::vacation, false, 3, 4},
                                 {AbsenceKind::vacation, true, 5, 5},
                                 {AbsenceKind::sick, false, 6, 7},
                                 {AbsenceKind::sick, false, 9, 9}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spans.at(i).kind, erwartet[i].kind);
        EXPECT_EQ(spans.at(i).pending, erwartet[i].pending);
        EXPECT_EQ(spans.at(i).start, QDate(2026, 3, erwartet[i].von));
        EXPECT_EQ(spans.at(i).end, QDate(2026, 3, erwartet[i].bis));
    }
    EXPECT_TRUE(overview.rows().at(1).spans(overview.days()).isEmpty());
}

} // namespace
} // namespace veyl::absence
