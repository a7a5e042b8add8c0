// The figures of one roster week for the month editor's status line.
#include "roster_admin/woche_kennzahlen.h"

#include "day_document/day_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace veyl::roster_admin::woche_kennzahlen_test {
namespace {

using namespace std::chrono_literals;
using day_document::DayData;

// Week 12 of 2025: Monday 17 March to Sunday 23 March.
const QDate kMontag(2025, 3, 17);

QDate tagDerWoche(int i)
{
    return kMontag.addDays(i);
}

QString zeit(int tag, int stunde, int minute = 0)
{
    const QDate d = tagDerWoche(tag);
    return DateTime::local(d.year(), d.month(), d.day(), stunde, minute).toIso8601String();
}

// A planned shift on day `tag` of the week (0 = Monday).
VeylMap plan(int tag, int von, int bis)
{
    return VeylMap{{QStringLiteral("scheduleStartTime"), zeit(tag, von)},
                   {QStringLiteral("scheduleEndTime"), zeit(tag, bis)}};
}

VeylMap mit(VeylMap schicht, const char* schluessel, VeylValue wert)
{
    schicht.insert(QString::fromLatin1(schluessel), std::move(wert));
    return schicht;
}

// The employee's recorded times beside the plan.
VeylMap mitIst(VeylMap schicht, int tag, int von, int bis)
{
    schicht.insert(QStringLiteral("startTime"), zeit(tag, von));
    schicht.insert(QStringLiteral("endTime"), zeit(tag, bis));
    return schicht;
}

VeylMap tag(std::vector<VeylMap> schichten, const char* status = "none")
{
    VeylList liste;
    for (VeylMap& s : schichten)
        liste.emplace_back(std::move(s));
    return VeylMap{{QStringLiteral("dayStatus"), status}, {QStringLiteral("shifts"), liste}};
}

// A week of stored days by weekday index.
class Woche {
public:
    Woche& setze(int i, const VeylMap& roh)
    {
        m_tage.insert_or_assign(tagDerWoche(i), DayData::fromJson(roh));
        return *this;
    }
    WochenKennzahlen rechnen(const DateTime& jetzt, int bezug = 2) const
    {
        return WochenKennzahlen::rechnen(jetzt, tagDerWoche(bezug), [this](const QDate& d) -> const DayData* {
            const auto it = m_tage.find(d);
            return it == m_tage.end() ? nullptr : &it->second;
        });
    }

private:
    std::map<QDate, DayData> m_tage;
};

DateTime mittwochMittag()
{
    return DateTime::local(2025, 3, 19, 12);
}

TEST(WochenKennzahlenTest, counts_ended_and_planned_shifts_and_hours_of_the_running_week)
{
    Woche woche;
    // Monday 06–14 recorded, Friday 06–14 planned: on Wednesday one of two.
    woche.setze(0, tag({mitIst(plan(0, 6, 14), 0, 6, 14)})).setze(4, tag({plan(4, 6, 14)}));
    const WochenKennzahlen k = woche.rechnen(mittwochMittag());
    EXPECT_EQ(k.montag, kMontag);
    EXPECT_EQ(k.sonntag(), QDate(2025, 3, 23));
    EXPECT_EQ(k.kalenderwoche, 12);
    EXPECT_EQ(k.lage, WochenLage::laufend);
    EXPECT_EQ(k.schichten, 2);
    EXPECT_EQ(k.schichtenBeendet, 1);
    EXPECT_EQ(k.beendetMitIst, 1);
    EXPECT_EQ(k.geplanteZeit, 16h);
    EXPECT_EQ(k.bisherZeit, 8h);
    EXPECT_TRUE(k.bereitschaftsTage.isEmpty());
}

TEST(WochenKennzahlenTest, actual_times_replace_the_plan_and_long_breaks_are_taken_off)
{
    VeylList pausen{VeylMap{{QStringLiteral("startTime"), zeit(1, 10)}, {QStringLiteral("endTime"), zeit(1, 10, 30)}},
                    VeylMap{{QStringLiteral("startTime"), zeit(1, 12)}, {QStringLiteral("endTime"), zeit(1, 12, 10)}}};
    Woche woche;
    // Planned 06–14, worked 07–16: nine hours, a 30-minute break counts, a
    // 10-minute one does not.
    woche.setze(1, tag({mit(mitIst(plan(1, 6, 14), 1, 7, 16), "pauseEntries", pausen)}));
    // Only the start recorded: the plan stands, and the shift has no actual times.
    woche.setze(0, tag({mit(plan(0, 6, 10), "startTime", zeit(0, 5))}));
    const WochenKennzahlen k = woche.rechnen(mittwochMittag());
    EXPECT_EQ(k.schichten, 2);
    EXPECT_EQ(k.schichtenBeendet, 2);
    EXPECT_EQ(k.beendetMitIst, 1);
    EXPECT_EQ(k.geplanteZeit, 8h + 30min + 4h);
    EXPECT_EQ(k.bisherZeit, k.geplanteZeit);
}

TEST(WochenKennzahlenTest, a_night_shift_ends_on_the_next_morning)
{
    Woche woche;
    woche.setze(1, tag({plan(1, 22, 6)}));
    EXPECT_EQ(woche.rechnen(DateTime::local(2025, 3, 19, 5, 59)).schichtenBeendet, 0);
    const WochenKennzahlen k = woche.rechnen(DateTime::local(2025, 3, 19, 6));
    EXPECT_EQ(k.schichtenBeendet, 1);
    EXPECT_EQ(k.bisherZeit, 8h);
}

struct BereitschaftsFall {
    const char* name;
    const char* schluessel;
    const char* wert;
    bool bereitschaft;
};

constexpr BereitschaftsFall kBereitschaftsFaelle[] = {
    {"activity_names_standby", "activity", "Bereitschaft", true},
    {"activity_in_any_case_with_blanks", "activity", "  RUF-BEREITSCHAFT ", true},
    {"service_type_standby", "serviceType", "bereitschaft", true},
    {"word_only_in_the_remark_stays_a_shift", "remarks", "Bereitschaft ab 18 Uhr", false},
    {"word_only_in_the_client_stays_a_shift", "clientName", "Bereitschaftsdienst GmbH", false},
    {"another_service_type_stays_a_shift", "serviceType", "planzug", false},
};

class WochenKennzahlenBereitschaftTest : public ::testing::TestWithParam<BereitschaftsFall> {};

TEST_P(WochenKennzahlenBereitschaftTest, standby_has_its_own_count_and_time)
{
    const BereitschaftsFall& fall = GetParam();
    Woche woche;
    woche.setze(3, tag({mit(plan(3, 8, 16), fall.schluessel, QString::fromUtf8(fall.wert))}));
    const WochenKennzahlen k = woche.rechnen(mittwochMittag());
    if (fall.bereitschaft) {
        EXPECT_EQ(k.schichten, 0);
        EXPECT_EQ(k.geplanteZeit, 0h);
        EXPECT_EQ(k.bereitschaftsTage, QList<QDate>{tagDerWoche(3)});
        EXPECT_EQ(k.bereitschaftsZeit, 8h);
    } else {
        EXPECT_EQ(k.schichten, 1);
        EXPECT_EQ(k.geplanteZeit, 8h);
        EXPECT_TRUE(k.bereitschaftsTage.isEmpty());
        EXPECT_EQ(k.bereitschaftsZeit, 0h);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, WochenKennzahlenBereitschaftTest, ::testing::ValuesIn(kBereitschaftsFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WochenKennzahlenTest, absences_and_cancelled_shifts_add_nothing_and_free_days_are_listed)
{
    Woche woche;
    woche.setze(0, tag({plan(0, 6, 14)}, "urlaub"))
        .setze(1, tag({plan(1, 6, 14)}, "krank"))
        .setze(2, tag({plan(2, 6, 14)}, "storniert"))
        .setze(3, tag({plan(3, 6, 14)}, "verfuegbar"))
        .setze(4, tag({mit(plan(4, 6, 14), "isCancelled", true)}))
        .setze(5, tag({}, "frei"))
        .setze(6, tag({}, "wunschfrei"));
    const WochenKennzahlen k = woche.rechnen(mittwochMittag());
    EXPECT_EQ(k.schichten, 0);
    EXPECT_EQ(k.geplanteZeit, 0h);
    EXPECT_EQ(k.bereitschaftsZeit, 0h);
    EXPECT_EQ(k.freieTage, QList<QDate>{tagDerWoche(5)});
    EXPECT_EQ(k.wunschfreiTage, QList<QDate>{tagDerWoche(6)});
}

struct LageFall {
    const char* name;
    DateTime jetzt;
    WochenLage lage;
};

TEST(WochenKennzahlenTest, the_position_of_the_week_follows_the_reference_time)
{
    const LageFall faelle[] = {
        {"a_moment_before_monday", DateTime::local(2025, 3, 16, 23, 59), WochenLage::kommend},
        {"monday_midnight", DateTime::local(2025, 3, 17), WochenLage::laufend},
        {"sunday_night", DateTime::local(2025, 3, 23, 23, 59), WochenLage::laufend},
        {"next_monday_midnight", DateTime::local(2025, 3, 24), WochenLage::vorbei},
    };
    for (const LageFall& fall : faelle)
        EXPECT_EQ(Woche().rechnen(fall.jetzt).lage, fall.lage) << fall.name;
}

TEST(WochenKennzahlenTest, weeks_run_monday_to_sunday_across_months_years_and_the_clock_change)
{
    // 31 December 2025 is a Wednesday of week 1 of 2026.
    const QList<QDate> jahreswechsel = WochenKennzahlen::tageDerWoche(QDate(2025, 12, 31));
    ASSERT_EQ(jahreswechsel.size(), 7);
    EXPECT_EQ(jahreswechsel.first(), QDate(2025, 12, 29));
    EXPECT_EQ(jahreswechsel.last(), QDate(2026, 1, 4));
    EXPECT_EQ(WochenKennzahlen::rechnen(mittwochMittag(), QDate(2025, 12, 31), {}).kalenderwoche, 1);
    // The week of the spring clock change (Sunday 30 March 2025).
    const QList<QDate> umstellung = WochenKennzahlen::tageDerWoche(QDate(2025, 3, 30));
    EXPECT_EQ(umstellung.first(), QDate(2025, 3, 24));
    EXPECT_EQ(WochenKennzahlen::rechnen(mittwochMittag(), QDate(2025, 3, 24), {}).montag, QDate(2025, 3, 24));
}

TEST(WochenKennzahlenTest, text_forms_name_the_type_and_the_value)
{
    EXPECT_EQ(toString(WochenLage::vorbei), QStringLiteral("WochenLage.vorbei"));
    EXPECT_EQ(toString(WochenLage::kommend), QStringLiteral("WochenLage.kommend"));
    EXPECT_EQ(toString(WochenDatenStand::laedt), QStringLiteral("WochenDatenStand.laedt"));
    EXPECT_EQ(toString(WochenDatenStand::fehler), QStringLiteral("WochenDatenStand.fehler"));
}

} // namespace
} // namespace veyl::roster_admin::woche_kennzahlen_test
