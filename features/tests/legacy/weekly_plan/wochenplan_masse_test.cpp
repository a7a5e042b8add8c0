// The sizes of a page of the weekly plan grid and the mouse-or-touch test.
#include "legacy/weekly_plan/wochenplan_masse.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"

#include "roster_admin/wochenplan_tag.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::wochenplan_masse_test {
namespace {

using day_document::DayStatus;
using ::veyl::roster_admin::WochenplanAnsicht;
using ::veyl::roster_admin::WochenplanSchicht;
using ::veyl::roster_admin::WochenplanTag;

const DateTime kTag = DateTime::local(2026, 3, 3);

WochenplanTag tagMit(int schichten, DayStatus status = DayStatus::none, QString hotel = {}, QString bemerkung = {})
{
    WochenplanTag tag = WochenplanTag::leer(kTag);
    for (int i = 0; i < schichten; ++i)
        tag.schichten.append(WochenplanSchicht{});
    tag.status = status;
    tag.hotel = std::move(hotel);
    tag.bemerkung = std::move(bemerkung);
    return tag;
}

TEST(WochenplanMasseTest, page_geometry)
{
    const WochenplanEinstellungen automatisch;
    const WochenplanAnsicht woche = WochenplanAnsicht::woche;
    const WochenplanAnsicht monat = WochenplanAnsicht::monat;
    struct Fall {
        const char* name;
        WochenplanAnsicht ansicht;
        WochenplanEinstellungen einstellungen;
        int tage;
        double breite;
        double namen;
        double spalte;
        Zellenform form;
    };
    const Fall faelle[] = {
        // 24 % of 360 = 86.4 → 86; (360 − 86 − 1) / 7 = 39.
        {"phone_360", woche, automatisch, 7, 360, 86, 39, Zellenform::kompakt},
        // 24 % of 300 = 72, but 300 − 1 − 252 = 47 < 72: names 64, days (300 − 64 − 1) / 7 = 33.
        {"phone_300", woche, automatisch, 7, 300, 64, 33, Zellenform::kompakt},
        // The names column never gets narrower than 64, the days then not below 30.
        {"phone_250", woche, automatisch, 7, 250, 64, 30, Zellenform::kompakt},
        // 24 % of 500 = 120, clamped to 96.
        {"phone_500", woche, automatisch, 7, 500, 96, 57, Zellenform::kompakt},
        // A set width keeps the phone's names column.
        {"phone_set_width", woche, automatisch.mitSpaltenBreite(120.0), 7, 300, 72, 120, Zellenform::mittel},
        {"wide_week", woche, automatisch, 7, 1280, 180, 157, Zellenform::ausfuehrlich},
        {"wide_month", monat, automatisch, 31, 1280, 140, 36, Zellenform::kompakt},
        {"medium_week", woche, automatisch, 7, 700, 140, 79, Zellenform::mittel},
        {"month_at_least_32", monat, automatisch, 31, 700, 140, 32, Zellenform::kompakt},
        {"set_width_20_is_36", woche, automatisch.mitSpaltenBreite(20.0), 7, 1280, 180, 36, Zellenform::kompakt},
        {"set_width_900_is_400", woche, automatisch.mitSpaltenBreite(900.0), 7, 1280, 180, 400,
         Zellenform::ausfuehrlich},
        {"month_ignores_set_width", monat, automatisch.mitSpaltenBreite(20.0), 30, 1280, 140, 37,
         Zellenform::kompakt},
        {"no_days_is_one", woche, automatisch, 0, 1280, 180, 1099, Zellenform::ausfuehrlich},
        {"detailed_at_90_is_medium", woche,
         automatisch.mitSpaltenBreite(90.0).mitZellenform(Zellenform::ausfuehrlich), 7, 1280, 180, 90,
         Zellenform::mittel},
        {"medium_at_50_is_compact", woche, automatisch.mitSpaltenBreite(50.0).mitZellenform(Zellenform::mittel), 7,
         1280, 180, 50, Zellenform::kompakt},
        {"compact_at_200_stays", woche, automatisch.mitSpaltenBreite(200.0).mitZellenform(Zellenform::kompakt), 7,
         1280, 180, 200, Zellenform::kompakt},
        {"detailed_at_96", woche, automatisch.mitSpaltenBreite(96.0).mitZellenform(Zellenform::ausfuehrlich), 7,
         1280, 180, 96, Zellenform::ausfuehrlich},
        {"auto_at_64_is_medium", woche, automatisch.mitSpaltenBreite(64.0), 7, 1280, 180, 64, Zellenform::mittel},
        {"auto_at_130_is_detailed", woche, automatisch.mitSpaltenBreite(130.0), 7, 1280, 180, 130,
         Zellenform::ausfuehrlich},
    };
    for (const Fall& fall : faelle) {
        const WochenplanMasse m = WochenplanMasse::berechne(fall.ansicht, fall.einstellungen, fall.tage, fall.breite, 1.0);
        EXPECT_EQ(m.namenBreite(), fall.namen) << fall.name;
        EXPECT_EQ(m.spaltenBreite(), fall.spalte) << fall.name;
        EXPECT_EQ(m.zellenform(), fall.form) << fall.name;
        EXPECT_EQ(m.tage(), std::max(fall.tage, 1)) << fall.name;
    }
}

TEST(WochenplanMasseTest, text_scale_is_kept_within_one_and_a_half)
{
    const auto skala = [](double text) {
        return WochenplanMasse::berechne(WochenplanAnsicht::woche, {}, 7, 1280, text).skala();
    };
    EXPECT_EQ(skala(0.8), 1.0);
    EXPECT_EQ(skala(1.2), 1.2);
    EXPECT_EQ(skala(2.0), 1.5);
}

TEST(WochenplanMasseTest, row_heights)
{
    const WochenplanEinstellungen automatisch;
    // A detailed page: 1280 wide, 7 days of 157.
    const auto masse = [](const WochenplanEinstellungen& e, double skala = 1.0) {
        return WochenplanMasse::berechne(WochenplanAnsicht::woche, e, 7, 1280, skala);
    };
    const WochenplanTag drei = tagMit(3);
    struct Fall {
        const char* name;
        WochenplanEinstellungen einstellungen;
        QList<WochenplanTag> tage;
        double skala;
        double hoehe;
    };
    const Fall faelle[] = {
        {"three_shifts", automatisch, {tagMit(0), drei, tagMit(1)}, 1.0, 3 * 62 + 2},
        {"cap_120", automatisch.mitZeilenHoehe(120.0), {drei}, 1.0, 120},
        {"cap_40_is_52", automatisch.mitZeilenHoehe(40.0), {drei}, 1.0, 52},
        {"cap_not_scaled", automatisch.mitZeilenHoehe(100.0), {drei}, 1.5, 100},
        {"default_cap_scaled", automatisch, {tagMit(5)}, 1.5, 330},
        {"default_cap_220", automatisch, {tagMit(4)}, 1.0, 220},
        {"empty_days", automatisch, {tagMit(0), tagMit(0)}, 1.0, 52},
        {"no_days", automatisch, {}, 1.2, 52 * 1.2},
        {"leave_with_shifts", automatisch, {tagMit(3, DayStatus::urlaub)}, 1.0, 52},
        {"hotel_line", automatisch, {tagMit(1, DayStatus::none, QStringLiteral("Hotel Post"))}, 1.0, 62 + 2 + 18},
        {"hotel_hidden", automatisch.copyWith({.zeigeHotel = false}),
         {tagMit(1, DayStatus::none, QStringLiteral("Hotel Post"))}, 1.0, 64},
        {"two_fields", automatisch.copyWith({.zeigeOrt = false, .zeigeKunde = false}), {drei}, 1.0, 3 * 34 + 2},
        {"remark_only", automatisch, {tagMit(0, DayStatus::none, {}, QStringLiteral("bitte anrufen"))}, 1.0, 52},
        {"compact_page_ignores_shifts", automatisch.mitZellenform(Zellenform::kompakt), {drei}, 1.0, 52},
    };
    for (const Fall& fall : faelle)
        EXPECT_DOUBLE_EQ(masse(fall.einstellungen, fall.skala).zeilenHoehe(fall.tage, fall.einstellungen), fall.hoehe)
            << fall.name;
}

TEST(WochenplanMasseTest, shifts_that_fit_into_a_cell)
{
    const WochenplanEinstellungen e;
    EXPECT_EQ(WochenplanMasse::schichtHoehe(e, 1.0), 62);
    EXPECT_EQ(WochenplanMasse::schichtHoehe(e.copyWith({.zeigeOrt = false, .zeigeTaetigkeit = false,
                                                        .zeigeKunde = false, .zeigeZeit = false}),
                                            1.5),
              30);
    struct Fall {
        const char* name;
        WochenplanTag tag;
        double hoehe;
        double skala;
        int passend;
    };
    const Fall faelle[] = {
        // (118 − 14) / 62 → 1, and a line for the two left out.
        {"cap_120", tagMit(3), 120, 1.0, 1},
        {"all_fit", tagMit(3), 188, 1.0, 3},
        {"one_short", tagMit(3), 187, 1.0, 2},
        {"hotel_takes_a_line", tagMit(2, DayStatus::none, QStringLiteral("Hotel")), 126, 1.0, 1},
        {"none", tagMit(2), 52, 1.0, 0},
        {"no_shifts", tagMit(0), 52, 1.0, 0},
        {"scaled", tagMit(2), 188, 1.5, 2},
        {"scaled_short", tagMit(2), 187, 1.5, 1},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(WochenplanMasse::passendeSchichten(fall.tag, e, fall.hoehe, fall.skala), fall.passend) << fall.name;
}

TEST(WochenplanZeigerTest, mouse_platforms_and_the_screens_platform)
{
    EXPECT_TRUE(mitMaus(Bedienplattform::windows));
    EXPECT_TRUE(mitMaus(Bedienplattform::macOS));
    EXPECT_TRUE(mitMaus(Bedienplattform::linuxOS));
    EXPECT_FALSE(mitMaus(Bedienplattform::android));
    EXPECT_FALSE(mitMaus(Bedienplattform::iOS));
    EXPECT_FALSE(mitMaus(Bedienplattform::fuchsia));

    // This build runs on desktops.
    QWidget seite;
    QWidget* zelle = new QWidget(new QWidget(&seite));
    EXPECT_TRUE(mitMaus(zelle));
    EXPECT_TRUE(mitMaus(static_cast<const QWidget*>(nullptr)));
    // A screen shown as on a touch platform.
    seite.setProperty(kPlattformEigenschaft, int(Bedienplattform::android));
    EXPECT_FALSE(mitMaus(zelle));
    zelle->setProperty(kPlattformEigenschaft, int(Bedienplattform::windows));
    EXPECT_TRUE(mitMaus(zelle));
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_masse_test
