// The roster's data access over both stores: day reads by date and range,
// planned runs by day, the tenant's settings, writes for the session frozen
// at the start, and what it answers without store or sign-in.
#include "legacy/roster/dienstplan_daten.h"

#include "legacy/compat/legacy_di.h"

#include "roster/daily_entry_repository.h"

#include "hotel/hotel_data.h"

#include "errors/errors.h"

#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace {

using veyl::roster::RosterEditMode;
using veyl::roster::RosterEditPolicy;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kDatenTage = QStringLiteral("users/u1/dailyEntries");
const QString kDatenFremdeTage = QStringLiteral("users/u2/dailyEntries");
const RosterEditPolicy kDatenEigeneSchichten = RosterEditPolicy::of({RosterEditMode::withReason});

VeylMap datenTag(const char* remarks, const char* tenant = "t1")
{
    return VeylMap{{QStringLiteral("tenantId"), tenant}, {QStringLiteral("remarks"), remarks}};
}

QString datenFehler(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

class DienstplanDatenTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override { compat::LegacyDi::clear(); }
    void TearDown() override { compat::LegacyDi::clear(); }

    veyl::testing::SwitchableSession employee{sessionOf("t1", "u1", {VeylRole::driver})};
    DienstplanDaten daten{&store(), &employee};
};

TEST_P(DienstplanDatenTest, a_day_is_read_by_its_date_and_another_tenants_day_is_not)
{
    seed(kDatenTage, QStringLiteral("20250303"), datenTag("eigener Tag"));
    seed(kDatenTage, QStringLiteral("20250304"), datenTag("fremd", "t2"));

    const std::optional<DayData> own = runTask(daten.ladeTag(DateTime::local(2025, 3, 3, 17, 45)));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->remarks.text(), QStringLiteral("eigener Tag"));
    EXPECT_FALSE(runTask(daten.ladeTag(DateTime::local(2025, 3, 4))));
    EXPECT_FALSE(runTask(daten.ladeTag(DateTime::local(2025, 3, 5))));
}

TEST_P(DienstplanDatenTest, a_range_gives_local_midnights_and_leaves_out_foreign_and_unreadable_days)
{
    seed(kDatenTage, QStringLiteral("20251231"), datenTag("Silvester"));
    seed(kDatenTage, QStringLiteral("20251201"), datenTag("Anfang"));
    seed(kDatenTage, QStringLiteral("20251202"), datenTag("fremd", "t2"));
    VeylMap broken = datenTag("kaputt");
    broken.insert(QStringLiteral("showNextHotel"), QStringLiteral("ja"));
    seed(kDatenTage, QStringLiteral("20251203"), broken);
    seed(kDatenTage, QStringLiteral("20260101"), datenTag("Neujahr"));

    // December reads up to the first of January, which it leaves out.
    const std::map<DateTime, DayData> days = runTask(daten.ladeMonat(2025, 12));
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days.at(DateTime::local(2025, 12, 1)).remarks.text(), QStringLiteral("Anfang"));
    EXPECT_EQ(days.at(DateTime::local(2025, 12, 31)).remarks.text(), QStringLiteral("Silvester"));
}

TEST_P(DienstplanDatenTest, an_empty_range_answers_without_reading)
{
    seed(kDatenTage, QStringLiteral("20250303"), datenTag("da"));
    EXPECT_TRUE(runTask(daten.ladeZeitraum(DateTime::local(2025, 3, 3), DateTime::local(2025, 3, 3))).empty());
    EXPECT_TRUE(runTask(daten.ladeZeitraum(DateTime::local(2025, 3, 4), DateTime::local(2025, 3, 3))).empty());
}

TEST_P(DienstplanDatenTest, planned_runs_group_by_their_departure_day)
{
    const auto run = [&](const char* id, DateTime departure, const char* driver = "u1") {
        seed(QStringLiteral("train_runs"), QString::fromLatin1(id),
             VeylMap{{QStringLiteral("driverId"), driver},
                     {QStringLiteral("tenantId"), "t1"},
                     {QStringLiteral("trainNumber"), id},
                     {QStringLiteral("scheduledDeparture"), departure}});
    };
    run("late", DateTime::local(2025, 3, 3, 23, 30));
    run("early", DateTime::local(2025, 3, 4, 0, 10));
    run("colleague", DateTime::local(2025, 3, 3, 12, 0), "u2");

    const auto byDay = runTask(daten.geplanteFahrten(DateTime::local(2025, 3, 3), DateTime::local(2025, 3, 5)));
    ASSERT_EQ(byDay.size(), 2u);
    ASSERT_EQ(byDay.at(QStringLiteral("20250303")).size(), 1);
    EXPECT_EQ(byDay.at(QStringLiteral("20250303")).first().id, QStringLiteral("late"));
    ASSERT_EQ(byDay.at(QStringLiteral("20250304")).size(), 1);
    EXPECT_EQ(byDay.at(QStringLiteral("20250304")).first().id, QStringLiteral("early"));
}

TEST_P(DienstplanDatenTest, the_tenant_settings_read_with_an_unknown_mode_as_with_reason)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"),
         VeylMap{{QStringLiteral("rosterEditModeDriver"), "locked"},
                 {QStringLiteral("rosterEditModeKastelor"), "irgendwas"}});
    const veyl::roster::TenantRosterSettings settings = runTask(daten.vorgaben());
    EXPECT_EQ(settings.driverEditMode, RosterEditMode::locked);
    EXPECT_EQ(settings.kastelorEditMode, RosterEditMode::withReason);
}

TEST_P(DienstplanDatenTest, a_tenant_without_settings_gets_the_defaults)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), VeylMap{{QStringLiteral("name"), "Bahn GmbH"}});
    const veyl::roster::TenantRosterSettings settings = runTask(daten.vorgaben());
    EXPECT_EQ(settings, veyl::roster::TenantRosterSettings());
    EXPECT_TRUE(settings.paysBreakTime());
}

TEST_P(DienstplanDatenTest, a_written_day_carries_its_day_key_and_the_user_name)
{
    DayData day;
    day.remarks.setText(QStringLiteral("Notiz"));
    runTask(daten.speichereTag(DateTime::local(2025, 3, 3, 14, 0), day, QStringLiteral("Erika"), kDatenEigeneSchichten));
    const VeylMap stored = fieldsOf(kDatenTage, QStringLiteral("20250303"));
    EXPECT_EQ(stored.value(u"date").toText(), QStringLiteral("20250303"));
    EXPECT_EQ(stored.value(u"remarks").toText(), QStringLiteral("Notiz"));
    EXPECT_EQ(stored.value(u"userName").toText(), QStringLiteral("Erika"));
    EXPECT_EQ(stored.value(u"tenantId").toText(), QStringLiteral("t1"));
}

TEST_P(DienstplanDatenTest, the_frozen_session_keeps_writing_for_its_user)
{
    const DienstplanDaten frozen = daten.forCurrentSession();
    employee.set(sessionOf("t1", "u2", {VeylRole::driver}));
    EXPECT_EQ(daten.nutzerId(), QStringLiteral("u2"));
    EXPECT_EQ(frozen.nutzerId(), QStringLiteral("u1"));

    DayData day;
    day.remarks.setText(QStringLiteral("von u1"));
    DienstplanDaten writer = frozen;
    runTask(writer.speichereTag(DateTime::local(2025, 3, 3), day, std::nullopt, kDatenEigeneSchichten));
    EXPECT_EQ(fieldsOf(kDatenTage, QStringLiteral("20250303")).value(u"remarks").toText(), QStringLiteral("von u1"));
    EXPECT_FALSE(peek(kDatenFremdeTage, QStringLiteral("20250303")));
}

TEST_P(DienstplanDatenTest, a_locked_day_refuses_the_write)
{
    seed(kDatenTage, QStringLiteral("20250303"),
         VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("isAcknowledged"), true}});
    DayData day;
    EXPECT_THROW(runTask(daten.speichereTag(DateTime::local(2025, 3, 3), day, std::nullopt, kDatenEigeneSchichten)),
                 veyl::roster::DailyEntryLocked);
}

TEST_P(DienstplanDatenTest, a_report_needs_a_reason_of_one_to_two_hundred_characters)
{
    DayData day;
    const QList<veyl::roster::RosterReportChange> changes{
        {QStringLiteral("clientName"), 0, QStringLiteral("A"), QStringLiteral("B")}};
    const DateTime date = DateTime::local(2025, 3, 3);
    EXPECT_EQ(datenFehler([&] { runTask(daten.speichereTagMitMeldung(date, day, changes, std::nullopt, QStringLiteral("  "))); }),
              QStringLiteral("leer oder zu lang"));
    EXPECT_EQ(datenFehler([&] {
                  runTask(daten.speichereTagMitMeldung(date, day, changes, std::nullopt, QString(201, u'x')));
              }),
              QStringLiteral("leer oder zu lang"));
    EXPECT_FALSE(peek(kDatenTage, QStringLiteral("20250303")));
    runTask(daten.speichereTagMitMeldung(date, day, changes, std::nullopt, QString(200, u'x')));
    EXPECT_TRUE(peek(kDatenTage, QStringLiteral("20250303")));
}

TEST_P(DienstplanDatenTest, own_time_off_requests_arrive_live_and_can_be_withdrawn)
{
    std::optional<veyl::testing::StreamProbe<QList<time_off::TimeOffRequest>>> probe;
    {
        // The stream outlives the data access object it came from.
        DienstplanDaten shortLived(&store(), &employee);
        probe.emplace(shortLived.meineAntraege());
    }
    runTask(daten.stelleAntrag(QStringLiteral("Erika"), time_off::TimeOffKind::vacation, DateTime::local(2025, 7, 1),
                               DateTime::local(2025, 7, 14)));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !probe->values.empty() && probe->values.back().size() == 1; }));
    const time_off::TimeOffRequest request = probe->values.back().first();
    EXPECT_EQ(request.userName, QStringLiteral("Erika"));
    EXPECT_TRUE(runTask(daten.zieheZurueck(request.id)));
    EXPECT_FALSE(runTask(daten.zieheZurueck(request.id)));
}

TEST_P(DienstplanDatenTest, a_hotel_entered_by_hand_is_listed)
{
    const hotel::HotelData added = runTask(daten.hotelAnlegen(QStringLiteral("Hotel am Bahnhof"),
                                                              QStringLiteral("0301"), QStringLiteral("Bahnhofstr. 1"),
                                                              QString(), std::nullopt));
    ASSERT_TRUE(added.id);
    EXPECT_FALSE(added.id->isEmpty());
    const QList<hotel::HotelData> hotels = runTask(daten.hotels());
    ASSERT_EQ(hotels.size(), 1);
    EXPECT_EQ(hotels.first().name, QStringLiteral("Hotel am Bahnhof"));
}

INSTANTIATE_TEST_SUITE_P(Stores, DienstplanDatenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// Without a registered store or without a session nothing is read, and a
// write is never taken for a success.
TEST(DienstplanDatenOhneSpeicher, reads_answer_defaults_and_writes_fail)
{
    compat::LegacyDi::clear();
    DienstplanDaten daten;
    EXPECT_FALSE(daten.bereit());
    EXPECT_EQ(runTask(daten.vorgaben()), veyl::roster::TenantRosterSettings());
    EXPECT_TRUE(runTask(daten.zeitkonto()).isEmpty());
    EXPECT_TRUE(runTask(daten.evuKontakte()).isEmpty());
    EXPECT_TRUE(runTask(daten.hotels()).isEmpty());
    EXPECT_FALSE(runTask(daten.ladeTag(DateTime::local(2025, 3, 3))));
    EXPECT_TRUE(runTask(daten.ladeZeitraum(DateTime::local(2025, 3, 1), DateTime::local(2025, 4, 1))).empty());
    EXPECT_FALSE(runTask(daten.zieheZurueck(QStringLiteral("a1"))));
    EXPECT_TRUE(daten.mandantId().isEmpty());
    EXPECT_TRUE(daten.nutzerId().isEmpty());

    DayData day;
    const QString notSignedIn = QStringLiteral("Fehler: Nutzer nicht angemeldet.");
    EXPECT_EQ(datenFehler([&] {
                  runTask(daten.speichereTag(DateTime::local(2025, 3, 3), day, std::nullopt, kDatenEigeneSchichten));
              }),
              notSignedIn);
    EXPECT_EQ(datenFehler([&] {
                  runTask(daten.stelleAntrag(QStringLiteral("Erika"), time_off::TimeOffKind::vacation,
                                             DateTime::local(2025, 3, 3), DateTime::local(2025, 3, 4)));
              }),
              notSignedIn);
    EXPECT_EQ(datenFehler([&] {
                  runTask(daten.hotelAnlegen(QStringLiteral("Hotel"), {}, {}, {}, std::nullopt));
              }),
              notSignedIn);
    runTask(daten.schichtberichtAbgleichen(DateTime::local(2025, 3, 3)));
}

} // namespace
} // namespace veyl::legacy::roster
