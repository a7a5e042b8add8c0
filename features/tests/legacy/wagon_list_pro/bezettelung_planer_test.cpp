#include "legacy/wagon_list_pro/bezettelung_planer_service.h"

#include <gtest/gtest.h>

#include <string>

namespace veyl::legacy::wagon_list_pro {
namespace {

// A small damage catalogue: codes by the label their text asks for.
const QHash<QString, QString> kKatalog = {
    {QStringLiteral("A1"), QStringLiteral("Aussetzen")},
    {QStringLiteral("A2"), QStringLiteral("aussetzen, Rotzettel")},
    {QStringLiteral("A3"), QStringLiteral("AUSSETZEN")},
    {QStringLiteral("A4"), QStringLiteral("Aussetzen + R1")},
    {QStringLiteral("K1"), QStringLiteral("K")},
    {QStringLiteral("K2"), QStringLiteral("Muster K")},
    {QStringLiteral("K3"), QStringLiteral("K+R1")},
    {QStringLiteral("K4"), QStringLiteral("K")},
    {QStringLiteral("K5"), QStringLiteral("K")},
    {QStringLiteral("K6"), QStringLiteral("K")},
    {QStringLiteral("K7"), QStringLiteral("K")},
    {QStringLiteral("M1"), QStringLiteral("M")},
    {QStringLiteral("M2"), QStringLiteral("(M)")},
    {QStringLiteral("M3"), QStringLiteral("M+R 1")},
    {QStringLiteral("M4"), QStringLiteral("Muster M")},
    {QStringLiteral("M5"), QStringLiteral("M")},
    {QStringLiteral("M6"), QStringLiteral("M")},
    {QStringLiteral("S1"), QStringLiteral("Werkstatt benachrichtigen")},
    {QStringLiteral("S2"), QStringLiteral("R1")},
    {QStringLiteral("L1"), QStringLiteral("   ")},
};

QStringList codes(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* code : list)
        out.append(QString::fromUtf8(code));
    return out;
}

ZettelPlan blatt(ZettelArt art, std::initializer_list<const char*> schadcodes, int nummer, int von)
{
    return ZettelPlan{art, codes(schadcodes), nummer, von};
}

std::string erklaerung(const Bezettelungsplan& plan)
{
    return BezettelungPlanerService::erklaerung(plan).toStdString();
}

TEST(LabelPlanTest, no_codes_give_an_empty_plan)
{
    const Bezettelungsplan plan = BezettelungPlanerService::planen({}, kKatalog);
    EXPECT_TRUE(plan.istLeer());
    EXPECT_EQ(plan, Bezettelungsplan{});
    EXPECT_EQ(erklaerung(plan), "Für die gewählten Codes ist keine Bezettelung hinterlegt.");
}

TEST(LabelPlanTest, codes_without_a_label_give_an_empty_plan_and_are_kept_in_order)
{
    const Bezettelungsplan plan =
        BezettelungPlanerService::planen(codes({"S1", "X9", "L1"}), kKatalog);
    EXPECT_TRUE(plan.istLeer());
    EXPECT_TRUE(plan.blaetter.isEmpty());
    // X9 is missing from the catalogue and counts as having no labelling text.
    EXPECT_EQ(plan.ohneZettel, codes({"S1", "X9", "L1"}));
    EXPECT_FALSE(plan.r1Noetig);
    EXPECT_EQ(erklaerung(plan), "Für die gewählten Codes ist keine Bezettelung hinterlegt.");
}

TEST(LabelPlanTest, four_red_codes_give_two_red_sheets)
{
    const Bezettelungsplan plan = BezettelungPlanerService::planen(codes({"A1", "A2", "A3", "A1"}), kKatalog);
    EXPECT_EQ(plan.blaetter, (QList<ZettelPlan>{blatt(ZettelArt::rotZettel, {"A1", "A2", "A3"}, 1, 2),
                                                blatt(ZettelArt::rotZettel, {"A1"}, 2, 2)}));
    EXPECT_EQ(erklaerung(plan),
              "Nach VDV 758.4401 (7): 3 auf Rot-Zettel (Blatt 1 von 2), 1 auf Rot-Zettel (Blatt 2 von 2).");
}

TEST(LabelPlanTest, k_and_m_codes_together_go_on_pattern_k_with_the_k_codes_first)
{
    const Bezettelungsplan plan =
        BezettelungPlanerService::planen(codes({"M1", "K1", "M2", "K2", "M4", "K4", "M5"}), kKatalog);
    EXPECT_EQ(plan.blaetter, (QList<ZettelPlan>{blatt(ZettelArt::musterK, {"K1", "K2", "K4", "M1", "M2"}, 1, 2),
                                                blatt(ZettelArt::musterK, {"M4", "M5"}, 2, 2)}));
    EXPECT_EQ(erklaerung(plan),
              "Nach VDV 758.4401 (7): 5 auf Muster K (Blatt 1 von 2), 2 auf Muster K (Blatt 2 von 2).");
}

TEST(LabelPlanTest, only_m_codes_give_pattern_m_sheets_of_five)
{
    const Bezettelungsplan five = BezettelungPlanerService::planen(codes({"M1", "M2", "M4", "M5", "M6"}), kKatalog);
    EXPECT_EQ(five.blaetter,
              (QList<ZettelPlan>{blatt(ZettelArt::musterM, {"M1", "M2", "M4", "M5", "M6"}, 1, 1)}));
    EXPECT_EQ(erklaerung(five), "Nach VDV 758.4401 (7): 5 auf Muster M.");

    const Bezettelungsplan six =
        BezettelungPlanerService::planen(codes({"M1", "M2", "M4", "M5", "M6", "M1"}), kKatalog);
    EXPECT_EQ(six.blaetter, (QList<ZettelPlan>{blatt(ZettelArt::musterM, {"M1", "M2", "M4", "M5", "M6"}, 1, 2),
                                               blatt(ZettelArt::musterM, {"M1"}, 2, 2)}));
}

TEST(LabelPlanTest, one_red_and_seven_k_codes_give_one_red_and_two_k_sheets)
{
    const Bezettelungsplan plan =
        BezettelungPlanerService::planen(codes({"K1", "K2", "A1", "K4", "K5", "K6", "K7", "K1"}), kKatalog);
    EXPECT_EQ(plan.blaetter, (QList<ZettelPlan>{blatt(ZettelArt::rotZettel, {"A1"}, 1, 1),
                                                blatt(ZettelArt::musterK, {"K1", "K2", "K4", "K5", "K6"}, 1, 2),
                                                blatt(ZettelArt::musterK, {"K7", "K1"}, 2, 2)}));
    EXPECT_EQ(erklaerung(plan), "Nach VDV 758.4401 (7): 1 auf Rot-Zettel, 5 auf Muster K (Blatt 1 von 2), 2 auf "
                                "Muster K (Blatt 2 von 2).");
}

TEST(LabelPlanTest, red_codes_never_mix_with_pattern_m)
{
    const Bezettelungsplan plan = BezettelungPlanerService::planen(codes({"M1", "A2", "M2"}), kKatalog);
    EXPECT_EQ(plan.blaetter, (QList<ZettelPlan>{blatt(ZettelArt::rotZettel, {"A2"}, 1, 1),
                                                blatt(ZettelArt::musterM, {"M1", "M2"}, 1, 1)}));
    EXPECT_EQ(erklaerung(plan), "Nach VDV 758.4401 (7): 1 auf Rot-Zettel, 2 auf Muster M.");
}

TEST(LabelPlanTest, k_with_r1_lands_on_pattern_k_and_asks_for_r1)
{
    const Bezettelungsplan plan = BezettelungPlanerService::planen(codes({"K3", "S1"}), kKatalog);
    EXPECT_EQ(plan.blaetter, (QList<ZettelPlan>{blatt(ZettelArt::musterK, {"K3"}, 1, 1)}));
    EXPECT_TRUE(plan.r1Noetig);
    EXPECT_EQ(plan.r1Codes, codes({"K3"}));
    EXPECT_EQ(plan.ohneZettel, codes({"S1"}));
    EXPECT_EQ(erklaerung(plan), "Nach VDV 758.4401 (7): 1 auf Muster K, zusätzlich Muster R1.");
}

TEST(LabelPlanTest, r1_codes_are_collected_in_input_order_from_every_kind)
{
    const Bezettelungsplan plan = BezettelungPlanerService::planen(codes({"M3", "A4", "S2", "K3"}), kKatalog);
    EXPECT_EQ(plan.r1Codes, codes({"M3", "A4", "S2", "K3"}));
    EXPECT_EQ(plan.ohneZettel, codes({"S2"}));
    // M3 joins the K sheet because K3 needs pattern K.
    EXPECT_EQ(plan.blaetter, (QList<ZettelPlan>{blatt(ZettelArt::rotZettel, {"A4"}, 1, 1),
                                                blatt(ZettelArt::musterK, {"K3", "M3"}, 1, 1)}));
}

TEST(LabelPlanTest, an_r1_code_of_another_measure_alone_is_not_an_empty_plan)
{
    const Bezettelungsplan plan = BezettelungPlanerService::planen(codes({"S2"}), kKatalog);
    EXPECT_TRUE(plan.blaetter.isEmpty());
    EXPECT_TRUE(plan.r1Noetig);
    EXPECT_FALSE(plan.istLeer());
    EXPECT_EQ(plan.ohneZettel, codes({"S2"}));
    EXPECT_EQ(erklaerung(plan), "Nach VDV 758.4401 (7): zusätzlich Muster R1.");
}

TEST(LabelPlanTest, full_sheets_open_no_further_sheet)
{
    const Bezettelungsplan plan =
        BezettelungPlanerService::planen(codes({"A1", "A2", "A3", "K1", "K2", "K4", "K5", "K6", "K7", "K1", "K2",
                                                "K4", "K5"}),
                                         kKatalog);
    EXPECT_EQ(plan.blaetter, (QList<ZettelPlan>{blatt(ZettelArt::rotZettel, {"A1", "A2", "A3"}, 1, 1),
                                                blatt(ZettelArt::musterK, {"K1", "K2", "K4", "K5", "K6"}, 1, 2),
                                                blatt(ZettelArt::musterK, {"K7", "K1", "K2", "K4", "K5"}, 2, 2)}));
}

TEST(LabelPlanTest, sheets_are_named_by_their_kind)
{
    EXPECT_EQ(blatt(ZettelArt::rotZettel, {"A1"}, 1, 1).name().toStdString(), "Rot-Zettel");
    EXPECT_EQ(blatt(ZettelArt::musterK, {"K1"}, 1, 1).name().toStdString(), "Muster K");
    EXPECT_EQ(blatt(ZettelArt::musterM, {"M1"}, 1, 1).name().toStdString(), "Muster M");
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
