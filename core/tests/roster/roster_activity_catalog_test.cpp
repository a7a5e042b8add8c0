#include "roster/roster_activity_catalog.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace veyl::roster;
using A = StandardRosterActivity;

namespace {

QStringList codesOf(const QList<RosterActivityChoice>& choices)
{
    QStringList codes;
    for (const RosterActivityChoice& choice : choices)
        codes.append(choice.code);
    return codes;
}

TEST(StandardRosterActivityTest, codes_are_unique_ignoring_case)
{
    const QStringList& codes = StandardRosterActivities::codes();
    ASSERT_EQ(codes.size(), 27);
    QSet<QString> folded;
    for (const QString& code : codes)
        folded.insert(code.trimmed().toLower());
    EXPECT_EQ(folded.size(), 27);
    EXPECT_EQ(codes.front(), QStringLiteral("Kastelor Dienst"));
    EXPECT_EQ(StandardRosterActivities::code(A::workTrain), QStringLiteral("Arbeitszug"));
}

TEST(StandardRosterActivityTest, parses_codes_trimmed_and_ignoring_case)
{
    EXPECT_EQ(StandardRosterActivities::tryParse(QStringLiteral(" wu ")), A::wagonInspection);
    EXPECT_EQ(StandardRosterActivities::tryParse(QStringLiteral("WU + rb")), A::wagonInspectionWithShuntingEscort);
    EXPECT_EQ(StandardRosterActivities::tryParse(QStringLiteral("ÜBERWACHUNG")), A::supervision);
    EXPECT_EQ(StandardRosterActivities::tryParse(QStringLiteral("WU+RB")), std::nullopt);
    EXPECT_EQ(StandardRosterActivities::tryParse(QString()), std::nullopt);
}

TEST(StandardRosterActivityTest, general_activities_are_those_of_kastelor_and_driver)
{
    QStringList both;
    for (A activity : StandardRosterActivities::all()) {
        const RosterTrades trades = StandardRosterActivities::trades(activity);
        if (trades.testFlag(RosterTrade::kastelor) && trades.testFlag(RosterTrade::trainDriver))
            both.append(StandardRosterActivities::code(activity));
    }
    EXPECT_EQ(both, (QStringList{"Bremsprobe", "Zugreihung", "Abstellen", "Büro", "Gastfahrt innerhalb Dienst",
                                 "Schulung", "warten auf Zug", "Bereitschaft", "Arbeitszug"}));
}

TEST(RosterActivityCatalogTest, same_code_and_find)
{
    EXPECT_TRUE(RosterActivityCatalog::sameCode(QStringLiteral(" Wu"), QStringLiteral("wU ")));
    EXPECT_FALSE(RosterActivityCatalog::sameCode(QStringLiteral("WU"), QStringLiteral("WSU")));
    const QList<RosterActivityChoice> choices = RosterActivityCatalog::choices({QStringLiteral("Eigen")}, {});
    EXPECT_EQ(RosterActivityCatalog::find(choices, QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(RosterActivityCatalog::find(choices, QStringLiteral(" wu")),
              (RosterActivityChoice{A::wagonInspection, QStringLiteral("WU")}));
    EXPECT_EQ(RosterActivityCatalog::find(choices, QStringLiteral("EIGEN")),
              (RosterActivityChoice{std::nullopt, QStringLiteral("Eigen")}));
    EXPECT_EQ(RosterActivityCatalog::find(choices, QStringLiteral("Eig")), std::nullopt);
}

TEST(RosterActivityCatalogTest, without_trades_every_standard_activity_is_offered)
{
    EXPECT_EQ(codesOf(RosterActivityCatalog::choices({}, {})), StandardRosterActivities::codes());
}

TEST(RosterActivityCatalogTest, trades_pick_their_activities_in_declared_order)
{
    EXPECT_EQ(codesOf(RosterActivityCatalog::choices({}, RosterTrade::teamLead)),
              (QStringList{"Ortsbegehung", "Überwachung", "Büro", "Begleitfahrt", "Schulung"}));
    const QStringList driverAndLead =
        codesOf(RosterActivityCatalog::choices({}, RosterTrade::trainDriver | RosterTrade::teamLead));
    EXPECT_EQ(driverAndLead,
              (QStringList{"Bremsprobe", "Zugreihung", "Abstellen", "Ortsbegehung", "Überwachung", "Büro", "Dienst",
                           "Gastfahrt innerhalb Dienst", "Baureihenschulung", "Simulator", "Begleitfahrt", "Schulung",
                           "warten auf Zug", "Bereitschaft", "Arbeitszug"}));
}

TEST(RosterActivityCatalogTest, tenant_options_follow_standard_then_matched_then_own)
{
    const QStringList options{QStringLiteral("  wu "),  QStringLiteral("Zeta"),     QStringLiteral("alpha"),
                              QStringLiteral("ALPHA "), QStringLiteral(" "),        QStringLiteral("dienst"),
                              QStringLiteral("DIENST"), QStringLiteral("Beta Neu"), QStringLiteral("simulator")};
    const QList<RosterActivityChoice> choices = RosterActivityCatalog::choices(options, RosterTrade::kastelor);
    const QList<RosterActivityChoice> kastelorOnly = RosterActivityCatalog::choices({}, RosterTrade::kastelor);
    ASSERT_EQ(choices.mid(0, kastelorOnly.size()), kastelorOnly);
    // An option naming an activity outside the trades comes with the
    // standard code and activity; duplicates by case appear once.
    EXPECT_EQ(choices.mid(kastelorOnly.size()),
              (QList<RosterActivityChoice>{{A::driverDuty, QStringLiteral("Dienst")},
                                           {A::simulator, QStringLiteral("Simulator")},
                                           {std::nullopt, QStringLiteral("alpha")},
                                           {std::nullopt, QStringLiteral("Beta Neu")},
                                           {std::nullopt, QStringLiteral("Zeta")}}));
}

TEST(RosterActivityCatalogTest, a_choice_is_its_code_and_activity_in_sets_and_text)
{
    const RosterActivityChoice standard{A::brakeTest, QStringLiteral("Bremsprobe")};
    const RosterActivityChoice own{std::nullopt, QStringLiteral("Bremsprobe")};
    EXPECT_EQ(standard.toString(), QStringLiteral("RosterActivityChoice(Bremsprobe)"));
    EXPECT_NE(standard, own);
    EXPECT_NE(standard, (RosterActivityChoice{A::brakeTest, QStringLiteral("bremsprobe")}));
    EXPECT_EQ(qHash(standard, 7), qHash(RosterActivityChoice{A::brakeTest, QStringLiteral("Bremsprobe")}, 7));

    // The catalogue's 27 standard choices hold the standard one already;
    // only the tenant's own with the same code adds a 28th.
    const QList<RosterActivityChoice> catalogue = RosterActivityCatalog::choices({QStringLiteral("bremsprobe")}, {});
    QSet<RosterActivityChoice> set(catalogue.begin(), catalogue.end());
    set.insert(standard);
    set.insert(own);
    EXPECT_EQ(set.size(), 28);
    EXPECT_TRUE(set.contains(own));
}

} // namespace
