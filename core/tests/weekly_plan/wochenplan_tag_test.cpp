// The weekly plan's model of one cell and the recorded content of a day that
// plan actions must respect.
#include "roster_admin/tag_inhalt.h"
#include "roster_admin/wochenplan_tag.h"

#include <QDate>

#include <gtest/gtest.h>

namespace veyl::roster_admin::wochenplan_tag_test {
namespace {

using day_document::DayStatus;
using Stand = Bestaetigung::Stand;

const DateTime kTag = DateTime::local(2025, 3, 3);

QString iso(int hour, int minute = 0, int tage = 0)
{
    return DateTime::local(2025, 3, 3 + tage, hour, minute).toIso8601String();
}

VeylMap mitSchichten(std::vector<VeylMap> schichten, VeylMap tag = {})
{
    VeylList list;
    for (VeylMap& schicht : schichten)
        list.emplace_back(std::move(schicht));
    tag.insert(QStringLiteral("shifts"), list);
    return tag;
}

// The standard times that vacation and sickness put into the first shift.
VeylMap standardAbwesenheit()
{
    return VeylMap{{QStringLiteral("startTime"), iso(8)},
                   {QStringLiteral("endTime"), iso(16)},
                   {QStringLiteral("isManualEntryMode"), true}};
}

WochenplanTag modell(const std::optional<VeylMap>& roh, const QMap<QString, int>& fassungen = {})
{
    return WochenplanTag::aus(roh, kTag.add(std::chrono::hours(13)), {QStringLiteral("Eigen")}, fassungen,
                              EvuFreigabenStand::unbekannt());
}

TEST(TagInhaltTest, filled_values_count_numbers_even_zero)
{
    EXPECT_FALSE(TagInhalt::hatWert(VeylValue()));
    EXPECT_FALSE(TagInhalt::hatWert(VeylValue(false)));
    EXPECT_FALSE(TagInhalt::hatWert(VeylValue(QStringLiteral("  "))));
    EXPECT_FALSE(TagInhalt::hatWert(VeylValue(VeylList())));
    EXPECT_FALSE(TagInhalt::hatWert(VeylValue(VeylMap())));
    EXPECT_TRUE(TagInhalt::hatWert(VeylValue(0)));
    EXPECT_TRUE(TagInhalt::hatWert(VeylValue(0.0)));
    EXPECT_TRUE(TagInhalt::hatWert(VeylValue(true)));
    EXPECT_TRUE(TagInhalt::hatWert(VeylValue(kTag)));
}

TEST(TagInhaltTest, each_recorded_kind_is_found_once_in_the_order_found)
{
    struct Fall {
        const char* name;
        VeylMap tag;
        QList<Schutzart> schutz;
    };
    const Fall faelle[] = {
        {"actual times", mitSchichten({VeylMap{{QStringLiteral("startTime"), iso(6)}}}), {Schutzart::istZeiten}},
        {"standard absence times", mitSchichten({standardAbwesenheit()}), {}},
        {"pauses and runs",
         mitSchichten({VeylMap{{QStringLiteral("pauseTimes"), VeylList{VeylValue(iso(10)), VeylValue(iso(10, 30))}}},
                       VeylMap{{QStringLiteral("trainRuns"), VeylList{VeylMap{{QStringLiteral("trainNumber"), "4711"}}}}}}),
         {Schutzart::pausen, Schutzart::zugfahrten}},
        {"special rate", mitSchichten({VeylMap{{QStringLiteral("sonderRate"), 25}}}), {Schutzart::sonderstunden}},
        {"unknown shift key with a value",
         mitSchichten({VeylMap{{QStringLiteral("kuenftigesFeld"), 0}}}), {Schutzart::unbekanntSchicht}},
        {"unknown shift key empty", mitSchichten({VeylMap{{QStringLiteral("kuenftigesFeld"), ""}}}), {}},
        {"day kinds in table order",
         VeylMap{{QStringLiteral("isConfirmed"), true},
                 {QStringLiteral("fruehstueckChecked"), true},
                 {QStringLiteral("expenses"), VeylList{VeylMap{{QStringLiteral("amount"), 3}}}}},
         {Schutzart::auslagen, Schutzart::verpflegung, Schutzart::quittung}},
        {"unknown day key holding 0", VeylMap{{QStringLiteral("kuenftig"), 0}}, {Schutzart::unbekannt}},
        {"unknown day key holding an empty list", VeylMap{{QStringLiteral("kuenftig"), VeylList()}}, {}},
        {"unknown day key holding blank text", VeylMap{{QStringLiteral("kuenftig"), " "}}, {}},
    };
    for (const Fall& f : faelle) {
        const TagInhalt inhalt = TagInhalt::von(f.tag, kTag.date());
        EXPECT_TRUE(inhalt.lesbar) << f.name;
        EXPECT_EQ(inhalt.schutz, f.schutz) << f.name;
    }
}

TEST(TagInhaltTest, plan_content_and_the_shift_flags)
{
    EXPECT_EQ(TagInhalt::von(std::nullopt, kTag.date()), TagInhalt{});
    const TagInhalt hotel = TagInhalt::von(VeylMap{{QStringLiteral("hotelName"), " Post "}}, kTag.date());
    EXPECT_TRUE(hotel.planInhalt);
    EXPECT_FALSE(hotel.hatPlanSchicht);

    const TagInhalt nurEigenes = TagInhalt::von(
        mitSchichten({VeylMap{{QStringLiteral("employeeRemarks"), "müde"}, {QStringLiteral("startTime"), iso(6)}}}),
        kTag.date());
    EXPECT_FALSE(nurEigenes.planInhalt);

    const TagInhalt storniert = TagInhalt::von(
        mitSchichten({VeylMap{{QStringLiteral("isCancelled"), true}, {QStringLiteral("activity"), "Rangieren"}}}),
        kTag.date());
    EXPECT_TRUE(storniert.planInhalt);
    EXPECT_FALSE(storniert.hatPlanSchicht);
    EXPECT_TRUE(storniert.hatStornierteSchicht);

    const TagInhalt beides = TagInhalt::von(
        mitSchichten({VeylMap{{QStringLiteral("startTime"), iso(6)}, {QStringLiteral("kuenftigesFeld"), 1}}},
                     VeylMap{{QStringLiteral("isAcknowledged"), true}, {QStringLiteral("kuenftig"), 1}}),
        kTag.date());
    EXPECT_EQ(beides.anSchichten(), (QList<Schutzart>{Schutzart::istZeiten, Schutzart::unbekanntSchicht}));
    EXPECT_EQ(beides.istUndAbrechnung(), (QList<Schutzart>{Schutzart::istZeiten, Schutzart::unbekanntSchicht}));
    EXPECT_TRUE(anSchicht(Schutzart::unbekanntSchicht));
    EXPECT_FALSE(anSchicht(Schutzart::auslagen));
}

TEST(WochenplanTagTest, a_broken_map_is_unreadable_and_protected)
{
    const VeylMap kaputt{{QStringLiteral("isCancelledShift1"), "nein"}, {QStringLiteral("isAcknowledged"), true}};
    const TagInhalt inhalt = TagInhalt::von(kaputt, kTag.date());
    EXPECT_FALSE(inhalt.lesbar);
    EXPECT_TRUE(inhalt.planInhalt);
    EXPECT_EQ(inhalt.schutz, QList<Schutzart>{Schutzart::unbekannt});

    const WochenplanTag tag = modell(kaputt);
    EXPECT_FALSE(tag.lesbar);
    EXPECT_TRUE(tag.quittiert);
    EXPECT_EQ(tag.status, DayStatus::none);
    EXPECT_TRUE(tag.schichten.isEmpty());
    EXPECT_EQ(tag.inhalt, inhalt);
    EXPECT_EQ(tag.datum, kTag);
}

TEST(WochenplanTagTest, a_day_without_document_is_the_empty_model)
{
    const WochenplanTag tag = modell(std::nullopt);
    EXPECT_EQ(tag.datum, kTag);
    EXPECT_TRUE(tag.lesbar);
    EXPECT_FALSE(tag.hatInhalt());
    EXPECT_EQ(tag.bestaetigung, Stand::keine);
    EXPECT_FALSE(tag.fruehesterBeginn());
}

TEST(WochenplanTagTest, shown_shifts_skip_the_standard_absence_entry)
{
    const WochenplanTag urlaub =
        modell(mitSchichten({standardAbwesenheit()}, VeylMap{{QStringLiteral("dayStatus"), "urlaub"}}));
    EXPECT_EQ(urlaub.status, DayStatus::urlaub);
    EXPECT_TRUE(urlaub.schichten.isEmpty());
    EXPECT_FALSE(urlaub.inhalt.schutz.contains(Schutzart::istZeiten));
    EXPECT_TRUE(urlaub.hatInhalt());

    const WochenplanTag nurFahrt = modell(
        mitSchichten({VeylMap{{QStringLiteral("trainRuns"), VeylList{VeylMap{{QStringLiteral("trainNumber"), "4711"}}}}}}));
    ASSERT_EQ(nurFahrt.schichten.size(), 1);

    const WochenplanTag geplant = modell(mitSchichten({VeylMap{{QStringLiteral("scheduleStartTime"), iso(6)},
                                                        {QStringLiteral("startTime"), iso(5, 45)},
                                                        {QStringLiteral("endTime"), iso(14)},
                                                        {QStringLiteral("activity"), " Rangieren "},
                                                        {QStringLiteral("remarks"), " Gleis 3 "},
                                                        {QStringLiteral("employeeRemarks"), "Schlüssel"}}}));
    ASSERT_EQ(geplant.schichten.size(), 1);
    const WochenplanSchicht& s = geplant.schichten.first();
    EXPECT_EQ(s.beginn, DateTime::local(2025, 3, 3, 6));
    EXPECT_EQ(s.ende, DateTime::local(2025, 3, 3, 14));
    EXPECT_EQ(s.taetigkeit, QStringLiteral("Rangieren"));
    EXPECT_EQ(s.bemerkung, QStringLiteral("Gleis 3 · Schlüssel"));
    EXPECT_EQ(geplant.fruehesterBeginn(), 360);
}

TEST(WochenplanTagTest, earliest_start_counts_from_the_days_midnight)
{
    const WochenplanTag abends = modell(mitSchichten({VeylMap{{QStringLiteral("scheduleStartTime"), iso(22, 30, -1)}},
                                                      VeylMap{{QStringLiteral("scheduleStartTime"), iso(5)}}}));
    EXPECT_EQ(abends.fruehesterBeginn(), -90);
    const WochenplanTag nachts = modell(mitSchichten({VeylMap{{QStringLiteral("scheduleStartTime"), iso(1, 0, 1)}},
                                                      VeylMap{{QStringLiteral("scheduleStartTime"), iso(0, 30, 1)},
                                                       {QStringLiteral("isCancelled"), true}}}));
    EXPECT_EQ(nachts.fruehesterBeginn(), 1500);
}

TEST(WochenplanTagTest, standby_days)
{
    EXPECT_TRUE(modell(VeylMap{{QStringLiteral("remarks"), "BEREITSCHAFT ab 6"}}).bereitschaft);
    EXPECT_TRUE(modell(mitSchichten({VeylMap{{QStringLiteral("activity"), "Rufbereitschaft"}}})).bereitschaft);
    EXPECT_FALSE(
        modell(mitSchichten({VeylMap{{QStringLiteral("activity"), "Bereitschaft"}, {QStringLiteral("isCancelled"), true}}}))
            .bereitschaft);
}

TEST(WochenplanTagTest, confirmation_follows_the_confirmed_versions)
{
    const QString schluessel = QStringLiteral("20250303");
    const VeylMap revision3 = mitSchichten({VeylMap{{QStringLiteral("activity"), "Dienst"}}},
                                           VeylMap{{QStringLiteral("dispoRevision"), 3}});
    EXPECT_EQ(modell(revision3, {{schluessel, 2}}).bestaetigung, Stand::offen);
    EXPECT_EQ(modell(revision3, {{schluessel, 3}}).bestaetigung, Stand::bestaetigt);
    EXPECT_EQ(modell(VeylMap{{QStringLiteral("confirmedByDriverAt"), iso(9)}}).bestaetigung, Stand::bestaetigt);
    EXPECT_EQ(modell(VeylMap{{QStringLiteral("remarks"), "x"}}).bestaetigung, Stand::keine);
}

} // namespace
} // namespace veyl::roster_admin::wochenplan_tag_test
