// The shift reports' data access over both stores: the roster import and its
// backfill, loading and saving with the rights of the office, submitting and
// reopening, the live list, document links, linked documents and uploads.
#include "legacy/shift_reports/schicht_daten.h"
#include "legacy/shift_reports/shift_report_weather.h"

#include "legacy/compat/legacy_di.h"

#include "files/veyl_file_store.h"
#include "shift_reports/shift_report_repository.h"

#include "memory_file_store.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

namespace veyl::legacy::shift_reports {
namespace {

using veyl::shift_reports::ShiftReportSigned;
using veyl::shift_reports::ShiftReportStatus;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::StreamProbe;

const QString kReports = QStringLiteral("shift_reports");
const QString kPoints = QStringLiteral("betriebsstellen");

QString dayPath(const char* user) { return QStringLiteral("users/") + QString::fromLatin1(user) + QStringLiteral("/dailyEntries"); }

QString failureText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

class SchichtDatenTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylFileStore>(&files);
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    VeylMap report(const QString& id) { return fieldsOf(kReports, id); }
    void seedDay(const char* user, const char* dayKey, VeylMap data)
    {
        data.insert(QStringLiteral("tenantId"), "t1");
        seed(dayPath(user), QString::fromLatin1(dayKey), data);
    }
    void seedReport(const QString& id, const char* user, const char* status, VeylMap extra = {})
    {
        VeylMap data{{QStringLiteral("tenantId"), "t1"},
                     {QStringLiteral("userId"), user},
                     {QStringLiteral("dateKey"), id.right(8)},
                     {QStringLiteral("status"), status}};
        for (const auto& [key, value] : extra)
            data.insert(key, value);
        seed(kReports, id, data);
    }

    veyl::testing::SwitchableSession employee{sessionOf("t1", "u1", {VeylRole::kastelor})};
    veyl::testing::SwitchableSession colleague{sessionOf("t1", "u2", {VeylRole::kastelor})};
    veyl::testing::SwitchableSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    veyl::testing::SwitchableSession teamLead{sessionOf("t1", "lead", {VeylRole::teamLead})};
    veyl::testing::MemoryFileStore files;
    DateTime now = DateTime::local(2026, 3, 5, 9, 15);
    SchichtDaten mine{&store(), &employee, {}, [this] { return now; }};
    SchichtDaten theirs{&store(), &colleague, {}, [this] { return now; }};
    SchichtDaten office{&store(), &dispatcher, {}, [this] { return now; }};
    SchichtDaten lead{&store(), &teamLead, {}, [this] { return now; }};
};

TEST_P(SchichtDatenTest, the_roster_day_gives_place_operating_point_remarks_and_times)
{
    seed(kPoints, QStringLiteral("AH"), {{QStringLiteral("A"), "Hamburg-Altona"}, {QStringLiteral("lat"), 53.55}, {QStringLiteral("lon"), 9.93}});
    seedDay("u1", "20260305",
            {{QStringLiteral("locationName"), "Hamburg Hbf"},
             {QStringLiteral("locationDs100"), " ah "},
             {QStringLiteral("remarksShift1"), "Wagen 3 undicht"},
             {QStringLiteral("clientName"), "Kunde A"},
             {QStringLiteral("startTime"), "2026-03-05T06:00:00"},
             {QStringLiteral("endTime"), DateTime::local(2026, 3, 5, 14, 30)}});

    EXPECT_EQ(runTask(mine.ausDienstplan(DateTime::local(2026, 3, 5, 17))), MergeResult::success);
    const ShiftReport stored = ShiftReport::fromDocument(QStringLiteral("u1_20260305"), report(QStringLiteral("u1_20260305")));
    ASSERT_TRUE(stored.location);
    EXPECT_EQ(stored.location->station, QStringLiteral("Hamburg-Altona"));
    EXPECT_EQ(stored.location->ds100, QStringLiteral("ah"));
    EXPECT_EQ(stored.location->lat, 53.55);
    EXPECT_EQ(stored.location->lng, 9.93);
    EXPECT_EQ(stored.remarks, QStringLiteral("Wagen 3 undicht"));
    EXPECT_EQ(stored.customer, QStringLiteral("Kunde A"));
    EXPECT_EQ(stored.actualStart, DateTime::local(2026, 3, 5, 6));
    EXPECT_EQ(stored.actualEnd, DateTime::local(2026, 3, 5, 14, 30));
    EXPECT_EQ(stored.date, DateTime::local(2026, 3, 5));
    EXPECT_EQ(stored.userId, QStringLiteral("u1"));
    EXPECT_EQ(stored.status, ShiftReportStatus::draft);
    EXPECT_EQ(report(QStringLiteral("u1_20260305")).value(u"schemaVersion"), VeylValue(2));
}

TEST_P(SchichtDatenTest, a_slash_code_is_kept_but_never_looked_up_and_no_place_gives_an_empty_location)
{
    seed(kPoints, QStringLiteral("AH"), {{QStringLiteral("A"), "Hamburg-Altona"}, {QStringLiteral("lat"), 53.55}, {QStringLiteral("lon"), 9.93}});
    seedDay("u1", "20260305", {{QStringLiteral("shifts"), VeylList{VeylValue(VeylMap{{QStringLiteral("ds100"), "AH/AHAR"}})}}});
    seedDay("u1", "20260306", {{QStringLiteral("remarks"), "nur Text"}});
    EXPECT_EQ(runTask(mine.ausDienstplan(DateTime::local(2026, 3, 5))), MergeResult::success);
    EXPECT_EQ(runTask(mine.ausDienstplan(DateTime::local(2026, 3, 6))), MergeResult::success);

    EXPECT_EQ(report(QStringLiteral("u1_20260305")).value(u"location"), VeylValue(VeylMap{{QStringLiteral("ds100"), "AH/AHAR"}}));
    EXPECT_EQ(report(QStringLiteral("u1_20260306")).value(u"location"), VeylValue(VeylMap{}));
    EXPECT_EQ(report(QStringLiteral("u1_20260306")).value(u"remarks"), VeylValue("nur Text"));
}

TEST_P(SchichtDatenTest, stored_remarks_stay_and_the_roster_times_replace_typed_ones)
{
    seedReport(QStringLiteral("u1_20260305"), "u1", "draft",
               {{QStringLiteral("remarks"), "eigene"},
                {QStringLiteral("customer"), ""},
                {QStringLiteral("actualStart"), DateTime::local(2026, 3, 5, 5)},
                {QStringLiteral("plannedEnd"), DateTime::local(2026, 3, 5, 13)}});
    seedDay("u1", "20260305",
            {{QStringLiteral("shifts"), VeylList{VeylValue(VeylMap{{QStringLiteral("remarks"), "vom Plan"},
                                                                   {QStringLiteral("evuCustomer"), "EVU B"},
                                                                   {QStringLiteral("startTime"), "2026-03-05T06:00:00"}})}}});
    EXPECT_EQ(runTask(mine.ausDienstplan(DateTime::local(2026, 3, 5))), MergeResult::success);
    const VeylMap stored = report(QStringLiteral("u1_20260305"));
    EXPECT_EQ(stored.value(u"remarks"), VeylValue("eigene"));
    EXPECT_EQ(stored.value(u"customer"), VeylValue("EVU B"));
    EXPECT_EQ(veyl::shift_reports::schichtZeit(stored.value(u"actualStart")), DateTime::local(2026, 3, 5, 6));
    EXPECT_EQ(veyl::shift_reports::schichtZeit(stored.value(u"plannedEnd")), DateTime::local(2026, 3, 5, 13));
}

TEST_P(SchichtDatenTest, import_results_without_a_day_on_a_signed_report_and_without_a_session)
{
    EXPECT_EQ(runTask(mine.ausDienstplan(DateTime::local(2026, 3, 5))), MergeResult::noDailyEntry);
    seedReport(QStringLiteral("u1_20260305"), "u1", "signed");
    seedDay("u1", "20260305", {{QStringLiteral("locationName"), "Hamburg Hbf"}});
    const VeylMap before = report(QStringLiteral("u1_20260305"));
    EXPECT_EQ(runTask(mine.ausDienstplan(DateTime::local(2026, 3, 5))), MergeResult::alreadySigned);
    EXPECT_EQ(report(QStringLiteral("u1_20260305")), before);

    veyl::testing::SwitchableSession nobody;
    SchichtDaten signedOut(&store(), &nobody);
    EXPECT_EQ(runTask(signedOut.ausDienstplan(DateTime::local(2026, 3, 5))), MergeResult::error);
    EXPECT_EQ(runTask(signedOut.gleicheRueckwirkendAb()),
              (VeylMap{{QStringLiteral("status"), "error"}, {QStringLiteral("message"), "Nicht eingeloggt"}}));
}

TEST_P(SchichtDatenTest, the_backfill_reaches_every_calendar_day_also_across_the_spring_change)
{
    // 29 March 2026 has 23 hours in Berlin; counting back 24-hour steps from
    // just after midnight on the 30th skips it.
    now = DateTime::local(2026, 3, 30, 0, 30);
    seedDay("u1", "20260329", {{QStringLiteral("locationName"), "Kiel"}});
    seedDay("u1", "20260328", {{QStringLiteral("locationName"), "Kiel"}});
    seedDay("u1", "20260130", {{QStringLiteral("locationName"), "Kiel"}}); // day 60, counted
    seedDay("u1", "20260129", {{QStringLiteral("locationName"), "Kiel"}}); // day 61, not
    seedReport(QStringLiteral("u1_20260328"), "u1", "archived");
    const VeylMap result = runTask(mine.gleicheRueckwirkendAb());
    EXPECT_EQ(result, (VeylMap{{QStringLiteral("status"), "success"}, {QStringLiteral("processed"), 2}}));
    EXPECT_FALSE(report(QStringLiteral("u1_20260329")).isEmpty());
    EXPECT_FALSE(report(QStringLiteral("u1_20260130")).isEmpty());
    EXPECT_TRUE(report(QStringLiteral("u1_20260129")).isEmpty());
}

TEST_P(SchichtDatenTest, another_users_report_opens_only_for_the_office)
{
    seedReport(QStringLiteral("u1_20260305"), "u1", "draft");
    EXPECT_FALSE(runTask(theirs.ladeBericht(QStringLiteral("u1_20260305"))));
    EXPECT_FALSE(runTask(lead.ladeBericht(QStringLiteral("u1_20260305"))));
    EXPECT_TRUE(runTask(office.ladeBericht(QStringLiteral("u1_20260305"))));
    EXPECT_TRUE(runTask(mine.ladeBericht(QStringLiteral("u1_20260305"))));
    EXPECT_FALSE(runTask(mine.ladeBericht(QStringLiteral("  "))));
    EXPECT_FALSE(mine.darfOeffnen());
    EXPECT_FALSE(lead.darfOeffnen());
    EXPECT_TRUE(office.darfOeffnen());

    ShiftReport foreign = *runTask(office.ladeBericht(QStringLiteral("u1_20260305")));
    foreign.remarks = QStringLiteral("Büro");
    EXPECT_THROW(runTask(theirs.speichereBericht(foreign)), VeylWriteDenied);
    EXPECT_EQ(runTask(office.speichereBericht(foreign)), QStringLiteral("u1_20260305"));
    EXPECT_EQ(report(QStringLiteral("u1_20260305")).value(u"userId"), VeylValue("u1"));
    EXPECT_EQ(report(QStringLiteral("u1_20260305")).value(u"remarks"), VeylValue("Büro"));
}

// The office of another tenant neither opens a report nor takes it over by
// saving one under the same id.
TEST_P(SchichtDatenTest, another_tenants_office_neither_opens_nor_overwrites_a_report)
{
    seedReport(QStringLiteral("u1_20260305"), "u1", "draft", {{QStringLiteral("remarks"), "eigen"}});
    veyl::testing::SwitchableSession foreignOffice{sessionOf("t2", "disp2", {VeylRole::dispatcher, VeylRole::owner})};
    SchichtDaten foreign{&store(), &foreignOffice, {}, [this] { return now; }};
    EXPECT_FALSE(runTask(foreign.ladeBericht(QStringLiteral("u1_20260305"))));

    ShiftReport takeover = *runTask(office.ladeBericht(QStringLiteral("u1_20260305")));
    takeover.tenantId = QStringLiteral("t2");
    takeover.remarks = QStringLiteral("fremd");
    EXPECT_ANY_THROW(runTask(foreign.speichereBericht(takeover)));
    EXPECT_EQ(report(QStringLiteral("u1_20260305")).value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(report(QStringLiteral("u1_20260305")).value(u"remarks"), VeylValue("eigen"));
}

TEST_P(SchichtDatenTest, saving_makes_the_id_from_the_user_and_removes_emptied_fields)
{
    ShiftReport draft = ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"),
                                              DateTime::local(2026, 3, 5, 22, 10));
    draft.customer = QStringLiteral("Kunde");
    draft.remarks = QStringLiteral("alt");
    draft.pauseMinutes = 30;
    draft.weather = QStringLiteral("Nieselregen");
    EXPECT_EQ(runTask(mine.speichereBericht(draft)), QStringLiteral("u1_20260305"));
    draft.id = QStringLiteral("u1_20260305");
    draft.customer.reset();
    draft.remarks.reset();
    draft.pauseMinutes.reset();
    draft.weather.reset();
    runTask(mine.speichereBericht(draft));
    const VeylMap stored = report(QStringLiteral("u1_20260305"));
    EXPECT_FALSE(stored.contains(u"customer"));
    EXPECT_FALSE(stored.contains(u"remarks"));
    EXPECT_FALSE(stored.contains(u"pauseMinutes"));
    EXPECT_EQ(stored.value(u"weather"), VeylValue("Nieselregen"));
}

TEST_P(SchichtDatenTest, a_closed_report_refuses_every_change_until_the_office_reopens_it)
{
    seedReport(QStringLiteral("u1_20260305"), "u1", "signed", {{QStringLiteral("audit"), VeylMap{{QStringLiteral("reopenCount"), 1}}}});
    ShiftReport signedReport = *runTask(mine.ladeBericht(QStringLiteral("u1_20260305")));
    EXPECT_EQ(failureText([&] { runTask(mine.speichereBericht(signedReport)); }), QStringLiteral("Bericht ist bereits signiert."));
    // A report closed after it was loaded: the store's check catches it.
    ShiftReport stale = signedReport;
    stale.status = ShiftReportStatus::draft;
    EXPECT_EQ(failureText([&] { runTask(mine.speichereBericht(stale)); }), QStringLiteral("Bericht ist bereits signiert."));
    EXPECT_THROW(runTask(mine.reicheEin(QStringLiteral("u1_20260305"))), ShiftReportSigned);
    EXPECT_THROW(runTask(mine.verknuepfeMitTag(DateTime::local(2026, 3, 5), QStringLiteral("w1"))), ShiftReportSigned);
    EXPECT_THROW(runTask(mine.oeffneWieder(QStringLiteral("u1_20260305"), QStringLiteral("Tippfehler"))), VeylWriteDenied);
    EXPECT_THROW(runTask(office.oeffneWieder(QStringLiteral("u1_20260305"), QStringLiteral("  "))), ArgumentError);

    runTask(office.oeffneWieder(QStringLiteral("u1_20260305"), QStringLiteral(" Tippfehler ")));
    const ShiftReport reopened = *runTask(mine.ladeBericht(QStringLiteral("u1_20260305")));
    EXPECT_EQ(reopened.status, ShiftReportStatus::reopened);
    EXPECT_EQ(reopened.audit.reopenCount, 2);
    EXPECT_EQ(reopened.audit.lastReopenBy, QStringLiteral("disp"));
    EXPECT_EQ(report(QStringLiteral("u1_20260305")).value(u"audit").toMap().value(u"lastReopenReason"), VeylValue("Tippfehler"));
    runTask(mine.reicheEin(QStringLiteral("u1_20260305")));
    EXPECT_EQ(runTask(mine.ladeBericht(QStringLiteral("u1_20260305")))->status, ShiftReportStatus::submitted);
}

TEST_P(SchichtDatenTest, the_list_skips_and_counts_unreadable_reports_and_shows_the_tenant_only_to_the_office)
{
    seedReport(QStringLiteral("u1_20260301"), "u1", "draft");
    seedReport(QStringLiteral("u1_20260305"), "u1", "draft");
    seedReport(QStringLiteral("u2_20260305"), "u2", "draft");
    seedReport(QStringLiteral("u1_20260303"), "u1", "draft", {{QStringLiteral("pauseMinutes"), "dreißig"}});

    StreamProbe<Berichtsliste> own(mine.berichte(false));
    ASSERT_TRUE(own.waitForValues(1));
    QStringList ids;
    for (const ShiftReport& r : own.values.back().berichte)
        ids.append(r.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("u1_20260305"), QStringLiteral("u1_20260301")}));
    EXPECT_EQ(own.values.back().unlesbar, 1);

    StreamProbe<Berichtsliste> all(office.berichte(true));
    ASSERT_TRUE(all.waitForValues(1));
    ASSERT_EQ(all.values.back().berichte.size(), 3);
    EXPECT_EQ(all.values.back().berichte[0].id, QStringLiteral("u2_20260305"));

    StreamProbe<Berichtsliste> notOffice(theirs.berichte(true));
    ASSERT_TRUE(notOffice.waitForValues(1));
    EXPECT_EQ(notOffice.values.back().berichte.size(), 1);
}

TEST_P(SchichtDatenTest, a_link_after_midnight_goes_to_the_new_day_and_takes_the_roster_over)
{
    now = DateTime::local(2026, 3, 6, 0, 30);
    seedDay("u1", "20260306", {{QStringLiteral("locationName"), "Maschen Rbf"}, {QStringLiteral("startTime"), "2026-03-06T00:00:00"}});
    const QString id = runTask(mine.verknuepfeMitLaufenderSchicht(
        QStringLiteral(" w1 "), std::nullopt, std::nullopt, VeylMap{{QStringLiteral("zugnummer"), "47110"}}));
    EXPECT_EQ(id, QStringLiteral("u1_20260306"));
    runTask(mine.verknuepfeMitTag(DateTime::local(2026, 3, 6), std::nullopt, QStringLiteral("m1"), QStringLiteral("d1")));
    const ShiftReport stored = *runTask(mine.ladeBericht(id));
    EXPECT_EQ(stored.wagonListIds, QStringList{QStringLiteral("w1")});
    EXPECT_EQ(stored.meldezettelIds, QStringList{QStringLiteral("m1")});
    EXPECT_EQ(stored.damageProtocolIds, QStringList{QStringLiteral("d1")});
    EXPECT_EQ(stored.trainNumber, QStringLiteral("47110"));
    EXPECT_EQ(stored.location->station, QStringLiteral("Maschen Rbf"));
    EXPECT_EQ(stored.actualStart, DateTime::local(2026, 3, 6));
    EXPECT_TRUE(stored.referenceSnapshots.contains(u"w1"));
}

TEST_P(SchichtDatenTest, linked_documents_load_from_their_collections_but_never_brake_slips)
{
    seed(QStringLiteral("unified_wagon_lists"), QStringLiteral("w1"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("zugnummer"), "1"}});
    seed(QStringLiteral("users/u1/meldezettel_records"), QStringLiteral("m1"), {{QStringLiteral("zugnummer"), "2"}});
    seed(QStringLiteral("damage_protocols"), QStringLiteral("d1"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("protokollNr"), "3"}});
    EXPECT_EQ(runTask(mine.ladeReferenz(SchichtReferenz::wagenliste, QStringLiteral("w1")))->value(u"zugnummer"), VeylValue("1"));
    EXPECT_EQ(runTask(mine.ladeReferenz(SchichtReferenz::meldezettel, QStringLiteral("m1")))->value(u"zugnummer"), VeylValue("2"));
    EXPECT_EQ(runTask(mine.ladeReferenz(SchichtReferenz::schadprotokoll, QStringLiteral("d1")))->value(u"protokollNr"), VeylValue("3"));
    EXPECT_FALSE(runTask(mine.ladeReferenz(SchichtReferenz::bremszettel, QStringLiteral("w1"))));
    EXPECT_FALSE(runTask(mine.ladeReferenz(SchichtReferenz::wagenliste, QStringLiteral("a/w1"))));
    EXPECT_FALSE(runTask(mine.ladeReferenz(SchichtReferenz::wagenliste, QStringLiteral("fehlt"))));
}

TEST_P(SchichtDatenTest, uploads_go_into_the_reports_folder_and_respect_its_author)
{
    const QString photo = runTask(mine.ladeBildHoch(QByteArray("\xFF\xD8\xFF\xE0 bild"), QStringLiteral("u1_20260305")));
    EXPECT_TRUE(photo.startsWith(QStringLiteral("tenants/t1/shift_reports/u1_20260305/img_")));
    EXPECT_TRUE(photo.endsWith(QStringLiteral(".jpg")));
    const QString memo = runTask(mine.ladeAnhangHoch(QByteArray("ton"), QStringLiteral("u1_20260305")));
    EXPECT_TRUE(memo.contains(QStringLiteral("/att_")) && memo.endsWith(QStringLiteral(".m4a")));
    EXPECT_TRUE(files.files.contains(photo));

    EXPECT_THROW(runTask(mine.ladeBildHoch(QByteArray("x"), QStringLiteral("u1/20260305"))), ArgumentError);
    seedReport(QStringLiteral("u1_20260305"), "u1", "draft");
    EXPECT_THROW(runTask(theirs.ladeBildHoch(QByteArray("x"), QStringLiteral("u1_20260305"))), VeylWriteDenied);
    EXPECT_FALSE(runTask(office.ladeBildHoch(QByteArray("x"), QStringLiteral("u1_20260305"))).isEmpty());

    compat::LegacyDi::clear();
    EXPECT_EQ(failureText([&] { runTask(mine.ladeBildHoch(QByteArray("x"), QStringLiteral("u1_20260305"))); }),
              QStringLiteral("Kein Dateispeicher - niemand angemeldet"));
}

TEST_P(SchichtDatenTest, a_removed_file_is_deleted_only_from_the_reports_own_folder)
{
    const QString photo = runTask(mine.ladeBildHoch(QByteArray("\xFF\xD8\xFF\xE0 bild"), QStringLiteral("u1_20260305")));
    const QString other = runTask(mine.ladeBildHoch(QByteArray("\xFF\xD8\xFF\xE0 zwei"), QStringLiteral("u1_20260306")));
    seedReport(QStringLiteral("u1_20260305"), "u1", "draft");
    // A path of another folder or area, or one that is no upload path, is left alone.
    EXPECT_FALSE(runTask(office.entferneDatei(QStringLiteral("u1_20260305"), other)));
    EXPECT_FALSE(runTask(office.entferneDatei(QStringLiteral("u1_20260305"), QStringLiteral("tenants/t1/shift_reports/u1_20260305/../x.jpg"))));
    EXPECT_FALSE(runTask(office.entferneDatei(QStringLiteral("u1_20260305"), QStringLiteral("speicher:") + photo)));
    EXPECT_THROW(runTask(theirs.entferneDatei(QStringLiteral("u1_20260305"), photo)), VeylWriteDenied);
    // The author deletes in his own report's folder, the office in any.
    EXPECT_TRUE(runTask(mine.entferneDatei(QStringLiteral("u1_20260305"), photo)));
    EXPECT_FALSE(files.files.contains(photo));
    EXPECT_TRUE(files.files.contains(other));
    EXPECT_FALSE(runTask(mine.entferneDatei(QStringLiteral("u1_20260305"), photo)));
    seedReport(QStringLiteral("u1_20260306"), "u1", "draft");
    EXPECT_TRUE(runTask(office.entferneDatei(QStringLiteral("u1_20260306"), other)));
    EXPECT_FALSE(files.files.contains(other));
}

TEST_P(SchichtDatenTest, without_a_session_nothing_is_read_or_written)
{
    veyl::testing::SwitchableSession nobody;
    SchichtDaten signedOut(&store(), &nobody);
    EXPECT_EQ(signedOut.nutzerId(), QString());
    EXPECT_EQ(signedOut.mandantId(), QString());
    EXPECT_FALSE(signedOut.darfOeffnen());
    EXPECT_FALSE(runTask(signedOut.ladeBericht(QStringLiteral("u1_20260305"))));
    EXPECT_EQ(failureText([&] { runTask(signedOut.speichereBericht(ShiftReport())); }), QStringLiteral("Niemand angemeldet"));
    EXPECT_EQ(failureText([&] { runTask(signedOut.reicheEin(QStringLiteral("u1_20260305"))); }), QStringLiteral("Niemand angemeldet"));
    StreamProbe<Berichtsliste> list(signedOut.berichte(true));
    ASSERT_TRUE(list.waitForValues(1));
    EXPECT_TRUE(list.values.back().berichte.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, SchichtDatenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::shift_reports
