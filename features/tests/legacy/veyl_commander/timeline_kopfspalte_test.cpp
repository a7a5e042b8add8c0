#include "legacy/veyl_commander/timeline_kopfspalte.h"

#include "document/veyl_document.h"
#include "personnel_file/train_driver.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace timeline_kopfspalte_test {

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch_timeline::Spur;
using veyl::personnel_file::TrainDriver;

namespace {

using veyl::testing::PrintTo;

QString t(const char* text)
{
    return QString::fromUtf8(text);
}

VeylMap schicht(const char* art, VeylList fahrten = {}, bool storniert = false)
{
    VeylMap s{{t("serviceType"), t(art)}, {t("trainRuns"), fahrten}};
    if (storniert)
        s.insert(t("isCancelled"), true);
    return s;
}

VeylMap fahrt(const char* ab, const char* an)
{
    return VeylMap{{t("departureTime"), t(ab)}, {t("arrivalTime"), t(an)}};
}

VeylMap reise(const char* start, const char* ende)
{
    return VeylMap{{t("startTime"), t(start)}, {t("endTime"), t(ende)}};
}

VeylMap tag(const char* status, VeylList schichten = {})
{
    return VeylMap{{t("dayStatus"), t(status)}, {t("shifts"), schichten}};
}

TrainDriver fahrer(const char* id, const char* uid, const char* vor, const char* nach)
{
    TrainDriver d;
    d.id = t(id);
    d.firebaseUserId = t(uid);
    d.firstName = t(vor);
    d.lastName = t(nach);
    return d;
}

struct ZustandFall {
    const char* name;
    std::optional<VeylMap> tag;
    const char* text;
    quint32 farbe;
};

class KopfZustandTest : public ::testing::TestWithParam<ZustandFall> {};

TEST_P(KopfZustandTest, gives_the_state_of_the_chosen_day)
{
    const ZustandFall& fall = GetParam();
    const KopfZustand zustand = kopfTagesZustand(fall.tag ? &*fall.tag : nullptr);
    EXPECT_EQ(zustand.text, t(fall.text));
    EXPECT_EQ(zustand.farbe, fall.farbe);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KopfZustandTest,
    ::testing::Values(
        ZustandFall{"no_document", std::nullopt, "Kein Dienst", 0x61FFFFFF},
        ZustandFall{"vacation", tag("urlaub"), "Urlaub", 0xFF2196F3},
        ZustandFall{"ill", tag("krank"), "Krank", 0xFFF44336},
        ZustandFall{"free", tag("frei"), "Frei", 0xFF4CAF50},
        ZustandFall{"wished_free_is_free", tag("wunschfrei"), "Frei", 0xFF4CAF50},
        ZustandFall{"cancelled_day", tag("storniert", {schicht("bereitschaft")}), "Ausfall", 0xFFFF9800},
        ZustandFall{"second_shift_cancelled",
                    tag("none", {schicht("zugfahrt"), schicht("zugfahrt", {}, true)}), "Ausfall", 0xFFFF9800},
        ZustandFall{"standby", tag("none", {schicht("bereitschaft")}), "Bereitschaft", 0xFF9C27B0},
        ZustandFall{"type_training", tag("none", {schicht("baureihenschulung")}), "Schulung", 0xFF3F51B5},
        ZustandFall{"simulator", tag("none", {schicht("simulator")}), "Simulator", 0xFF607D8B},
        ZustandFall{"waiting", tag("none", {schicht("wartenAufZug")}), "Warten...", 0xFF009688},
        ZustandFall{"none_without_shifts", tag("none"), "Dienst", 0xFF7C4DFF}),
    [](const auto& info) { return veyl::testing::caseName(info.param.name); });

TEST(KopfPlanMarkeTest, confirmed_beats_seen_and_no_document_has_no_mark)
{
    VeylMap beides = tag("none");
    beides.insert(t("viewedByDriverAt"), t("2025-03-05T07:10:00"));
    beides.insert(t("confirmedByDriverAt"), t("2025-03-05T08:05:00"));
    EXPECT_EQ(kopfPlanMarke(&beides), (KopfPlanMarke{KopfPlanArt::bestaetigt, t("Plan bestätigt um 08:05")}));

    VeylMap gesehen = tag("none");
    gesehen.insert(t("viewedByDriverAt"), t("2025-03-05T07:10:00"));
    EXPECT_EQ(kopfPlanMarke(&gesehen), (KopfPlanMarke{KopfPlanArt::gesehen, t("Plan gesehen um 07:10")}));

    const VeylMap nichts = tag("none");
    EXPECT_EQ(kopfPlanMarke(&nichts), (KopfPlanMarke{KopfPlanArt::nichtGesehen, t("Plan noch nicht gesehen")}));
    EXPECT_EQ(kopfPlanMarke(nullptr).art, KopfPlanArt::keine);

    // A stamp that does not read still says the plan was confirmed.
    VeylMap unlesbar = tag("none");
    unlesbar.insert(t("confirmedByDriverAt"), t("gestern"));
    EXPECT_EQ(kopfPlanMarke(&unlesbar), (KopfPlanMarke{KopfPlanArt::bestaetigt, t("Plan bestätigt")}));
}

TEST(KopfStundenTest, run_hours_cross_midnight_and_skip_unreadable_times)
{
    const VeylMap tage{
        {t("20250305"), tag("none", {schicht("zugfahrt", {fahrt("2025-03-05T23:30:00", "2025-03-05T00:45:00"),
                                                           fahrt("2025-03-05T10:00:00", "kaputt")})})},
        {t("20250306"), tag("none", {schicht("zugfahrt", {fahrt("2025-03-06T08:00:00", "2025-03-06T10:30:00")})})},
    };
    EXPECT_DOUBLE_EQ(kopfFahrtStunden(tage), 1.25 + 2.5);
    EXPECT_EQ(kopfStundenText(kopfFahrtStunden(tage)), t("3.8h"));
    EXPECT_EQ(kopfStundenText(12.5), t("12.5h"));
}

TEST(KopfStundenTest, a_journey_counts_once_per_day_document)
{
    VeylMap eins = schicht("zugfahrt");
    eins.insert(t("travelBefore"), reise("2025-03-05T05:00:00", "2025-03-05T06:30:00"));
    VeylMap zwei = schicht("zugfahrt");
    zwei.insert(t("travelAfter"), reise("2025-03-05T05:00:00", "2025-03-05T06:30:00"));
    zwei.insert(t("travelBefore"), reise("2025-03-05T23:00:00", "2025-03-05T01:00:00"));
    const VeylMap einTag{{t("20250305"), tag("none", {eins, zwei})}};
    EXPECT_DOUBLE_EQ(kopfReiseStunden(einTag), 1.5 + 2.0);
    const VeylMap zweiTage{{t("20250305"), tag("none", {eins})}, {t("20250306"), tag("none", {eins})}};
    EXPECT_DOUBLE_EQ(kopfReiseStunden(zweiTage), 3.0);
}

TEST(KopfFahrerBlockTest, each_lane_reads_its_own_driver_and_sums_all_days)
{
    const QList<TrainDriver> alle = {fahrer("r1", "u1", "Anna", "Berg"), fahrer("r2", "u2", "Anna", "Berg")};
    const VeylMap u1{{t("20250304"), tag("none", {schicht("zugfahrt", {fahrt("2025-03-04T08:00:00",
                                                                             "2025-03-04T09:00:00")})})}};
    const VeylMap u2{{t("20250305"), tag("urlaub")}};
    const VeylMap tage{{t("u1"), u1}, {t("u2"), u2}};
    const QDate gewaehlt(2025, 3, 5);

    const auto erster = kopfFahrerBlock(Spur{t("Anna Berg"), t("u1"), 0}, alle, &tage, gewaehlt);
    ASSERT_TRUE(erster);
    EXPECT_EQ(erster->zustand.text, t("Kein Dienst"));
    EXPECT_EQ(erster->marke.art, KopfPlanArt::keine);
    EXPECT_DOUBLE_EQ(erster->fahrtStunden, 1.0);

    const auto zweiter = kopfFahrerBlock(Spur{t("Anna Berg"), t("u2"), 1}, alle, &tage, gewaehlt);
    ASSERT_TRUE(zweiter);
    EXPECT_EQ(zweiter->zustand.text, t("Urlaub"));
    EXPECT_DOUBLE_EQ(zweiter->fahrtStunden, 0.0);

    EXPECT_FALSE(kopfFahrerBlock(Spur{t("Unzugewiesen"), {}, -1}, alle, &tage, gewaehlt));
    EXPECT_FALSE(kopfFahrerBlock(Spur{t("Anna Berg"), t("u1"), 0}, alle, nullptr, gewaehlt));
    const VeylMap ohneU1{{t("u2"), u2}};
    EXPECT_FALSE(kopfFahrerBlock(Spur{t("Anna Berg"), t("u1"), 0}, alle, &ohneU1, gewaehlt));
}

TEST(TagesStatusAnzeigeTest, labels_are_upper_case_and_unknown_texts_show_themselves)
{
    EXPECT_EQ(tagesStatusAnzeige(t("urlaub")), (KopfZustand{t("URLAUB"), 0xFF2196F3}));
    EXPECT_EQ(tagesStatusAnzeige(t("verfuegbar")), (KopfZustand{t("VERFÜGBAR"), 0xFF9E9E9E}));
    EXPECT_EQ(tagesStatusAnzeige(t("arbeit")), (KopfZustand{t("ARBEIT"), 0xFF9E9E9E}));
}

TEST(StandorteTest, only_complete_positions_are_kept_and_compared_by_lat_and_lon)
{
    auto konto = [](const char* id, VeylMap ort) {
        return VeylDocument(t("users"), t(id), VeylMap{{t("lastLocation"), ort}});
    };
    const QList<VeylDocument> konten = {
        konto("u1", VeylMap{{t("lat"), 52.5}, {t("lon"), 13.0}}),
        konto("u2", VeylMap{{t("lat"), 52.5}}),
        konto("u3", VeylMap{{t("lat"), VeylValue()}, {t("lon"), 13.0}}),
    };
    const QMap<QString, VeylMap> orte = standorteAus(konten);
    EXPECT_EQ(orte.keys(), QStringList{t("u1")});
    EXPECT_TRUE(standorteGleich(orte, standorteAus(konten)));
    QMap<QString, VeylMap> bewegt = orte;
    bewegt[t("u1")].insert(t("lon"), 13.5);
    EXPECT_FALSE(standorteGleich(orte, bewegt));
    EXPECT_TRUE(standortAdresse(52.5, 13.0).endsWith(t("/maps/search/?api=1&query=52.5,13.0")));
}

} // namespace
} // namespace timeline_kopfspalte_test
