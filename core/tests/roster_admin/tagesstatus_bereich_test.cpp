#include "roster_admin/tagesstatus_bereich.h"

#include "day_document/day_data.h"
#include "day_document/stored_reading.h"
#include "roster_day_rules/tagesstatus.h"
#include "time_off/time_off.h"

#include <gtest/gtest.h>

namespace veyl::roster_admin::tagesstatus_bereich_test {
namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

const QDate kTag(2025, 3, 3);
const QString kTenant = QStringLiteral("t1");

DateTime um(int hour, int minute = 0)
{
    return DateTime::local(2025, 3, 3, hour, minute);
}

VeylMap gespeichert(DayStatus status, std::vector<ShiftSpecificData> shifts)
{
    DayData day(DayData::Args{.dayStatus = status, .initialShifts = std::move(shifts)});
    day.date = QStringLiteral("20250303");
    day.dispoRevision = 2;
    return day.toJson();
}

ShiftSpecificData geplant()
{
    ShiftSpecificData shift;
    shift.clientName = QStringLiteral("Rail Cargo");
    shift.scheduleStartTime = um(6);
    shift.scheduleEndTime = um(14);
    return shift;
}

const VeylMap& ersteSchicht(const VeylMap& daten)
{
    return daten.value(u"shifts").toList().front().toMap();
}

TEST(TagesstatusBereichTest, vacation_on_a_day_without_document_writes_a_whole_new_day)
{
    const StatusTagPlan plan = TagesstatusBereich::planen(kTag, DayStatus::urlaub, kTenant, std::nullopt);
    EXPECT_EQ(plan.tag, kTag);
    EXPECT_EQ(plan.schluessel, QStringLiteral("20250303"));
    EXPECT_TRUE(plan.geaendert);
    EXPECT_FALSE(plan.hatSchichten);
    EXPECT_EQ(plan.daten.value(u"dayStatus"), VeylValue("urlaub"));
    EXPECT_EQ(plan.daten.value(u"date"), VeylValue("20250303"));
    EXPECT_EQ(plan.daten.value(u"isConfirmed"), VeylValue(false));
    EXPECT_EQ(plan.daten.value(u"isAcknowledged"), VeylValue(false));
    EXPECT_EQ(plan.daten.value(u"tenantId"), VeylValue("t1"));
    ASSERT_EQ(plan.daten.value(u"shifts").toList().size(), 1);
    const VeylMap& shift = ersteSchicht(plan.daten);
    EXPECT_EQ(shift.value(u"startTime"), VeylValue(um(8).toIso8601String()));
    EXPECT_EQ(shift.value(u"endTime"), VeylValue(um(16).toIso8601String()));
    EXPECT_EQ(shift.value(u"isManualEntryMode"), VeylValue(true));
    EXPECT_EQ(plan.daten.value(u"startTime"), VeylValue(um(8).toIso8601String())) << "mirrored for older readers";
}

TEST(TagesstatusBereichTest, the_status_already_stored_changes_nothing_but_still_reports_the_shifts)
{
    const StatusTagPlan plan =
        TagesstatusBereich::planen(kTag, DayStatus::urlaub, kTenant, gespeichert(DayStatus::urlaub, {geplant()}));
    EXPECT_FALSE(plan.geaendert);
    EXPECT_TRUE(plan.daten.isEmpty());
    EXPECT_TRUE(plan.hatSchichten);
}

TEST(TagesstatusBereichTest, a_plain_status_change_over_planned_shifts_writes_only_the_status)
{
    const StatusTagPlan plan =
        TagesstatusBereich::planen(kTag, DayStatus::wunschfrei, kTenant, gespeichert(DayStatus::none, {geplant()}));
    EXPECT_TRUE(plan.geaendert);
    EXPECT_TRUE(plan.hatSchichten);
    EXPECT_EQ(plan.daten.keys(), (QStringList{"dayStatus", "date", "isConfirmed", "isAcknowledged", "tenantId"}));
    EXPECT_EQ(plan.daten.value(u"dayStatus"), VeylValue("wunschfrei"));
}

TEST(TagesstatusBereichTest, leaving_vacation_takes_the_standard_times_away_and_writes_the_whole_day)
{
    DayData day;
    roster::Tagesstatus::setzen(day, DayStatus::urlaub, kTag);
    const VeylMap stored = day.toJson();

    const StatusTagPlan plan = TagesstatusBereich::planen(kTag, DayStatus::none, kTenant, stored);
    EXPECT_TRUE(plan.geaendert);
    EXPECT_FALSE(plan.hatSchichten) << "the standard times are no shift content";
    EXPECT_TRUE(plan.daten.contains(u"shifts"));
    EXPECT_EQ(plan.daten.value(u"dayStatus"), VeylValue("none"));
    EXPECT_TRUE(ersteSchicht(plan.daten).value(u"startTime").isNull());
    EXPECT_EQ(ersteSchicht(plan.daten).value(u"isManualEntryMode"), VeylValue(false));
    EXPECT_EQ(plan.daten.value(u"date"), VeylValue("20250303"));
}

TEST(TagesstatusBereichTest, the_tenant_is_written_trimmed_and_only_when_not_blank)
{
    for (const std::optional<QString>& blank : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
        const StatusTagPlan plan = TagesstatusBereich::planen(kTag, DayStatus::frei, blank, std::nullopt);
        EXPECT_FALSE(plan.daten.contains(u"tenantId"));
    }
    const StatusTagPlan plan =
        TagesstatusBereich::planen(kTag, DayStatus::frei, QStringLiteral(" t1 "), gespeichert(DayStatus::none, {}));
    EXPECT_EQ(plan.daten.value(u"tenantId"), VeylValue("t1"));
}

TEST(TagesstatusBereichTest, an_unreadable_day_fails_with_the_readers_error)
{
    VeylMap stored;
    stored.insert(QStringLiteral("isCancelledShift1"), QStringLiteral("nein"));
    EXPECT_THROW(TagesstatusBereich::planen(kTag, DayStatus::urlaub, kTenant, stored), day_document::FieldTypeError);
}

TEST(TagesstatusBereichTest, ranges_include_both_ends)
{
    const std::vector<QDate> vier = TagesstatusBereich::tage(QDate(2025, 3, 30), QDate(2025, 4, 2));
    EXPECT_EQ(vier, (std::vector<QDate>{QDate(2025, 3, 30), QDate(2025, 3, 31), QDate(2025, 4, 1), QDate(2025, 4, 2)}));
    EXPECT_EQ(TagesstatusBereich::tage(kTag, kTag), std::vector<QDate>{kTag});
    EXPECT_TRUE(TagesstatusBereich::tage(kTag, kTag.addDays(-1)).empty());
}

TimeOffRequest antrag(QString userId, RequestType type, RequestStatus status, int von, int bis)
{
    return TimeOffRequest{.id = userId + QString::number(int(type)),
                          .userId = std::move(userId),
                          .userName = QStringLiteral("Anna"),
                          .type = type,
                          .startDate = DateTime::local(2025, 3, von, 9),
                          .endDate = DateTime::local(2025, 3, bis),
                          .status = status};
}

TEST(TagesstatusAnzeigeTest, sickness_shows_only_to_viewers_who_may_see_it)
{
    const QList<TimeOffRequest> antraege{
        antrag("u1", RequestType::krank, RequestStatus::pending, 3, 3),
        antrag("u1", RequestType::wunschfrei, RequestStatus::pending, 1, 3),
        antrag("u1", RequestType::urlaub, RequestStatus::pending, 3, 7),
        antrag("u1", RequestType::urlaub, RequestStatus::pending, 2, 4),
    };
    const TagesstatusAnzeige disposition = TagesstatusAnzeige::aus(antraege, true, "u1", DayStatus::krank, kTag);
    EXPECT_EQ(disposition.status, DayStatus::krank);
    EXPECT_EQ(disposition.offeneArten,
              (std::vector<RequestType>{RequestType::urlaub, RequestType::wunschfrei, RequestType::krank}));

    const TagesstatusAnzeige teamLead = TagesstatusAnzeige::aus(antraege, false, "u1", DayStatus::krank, kTag);
    EXPECT_EQ(teamLead.status, DayStatus::none);
    EXPECT_EQ(teamLead.offeneArten, (std::vector<RequestType>{RequestType::urlaub, RequestType::wunschfrei}));
    EXPECT_EQ(TagesstatusAnzeige::aus({}, false, "u1", DayStatus::urlaub, kTag).status, DayStatus::urlaub);
}

TEST(TagesstatusAnzeigeTest, decided_requests_other_users_and_other_days_add_nothing)
{
    const QList<TimeOffRequest> antraege{
        antrag("u1", RequestType::urlaub, RequestStatus::approved, 3, 3),
        antrag("u1", RequestType::krank, RequestStatus::rejected, 3, 3),
        antrag("u2", RequestType::wunschfrei, RequestStatus::pending, 3, 3),
        antrag("u1", RequestType::wunschfrei, RequestStatus::pending, 4, 5),
        antrag("u1", RequestType::urlaub, RequestStatus::pending, 1, 2),
    };
    EXPECT_TRUE(TagesstatusAnzeige::aus(antraege, true, "u1", DayStatus::none, kTag).offeneArten.empty());
}

TEST(TimeOffRequestListEntryTest, a_stored_request_becomes_a_list_entry)
{
    time_off::TimeOffRequest stored;
    stored.id = QStringLiteral("a1");
    stored.userId = QStringLiteral("u1");
    stored.type = time_off::TimeOffKind::wishOff;
    stored.status = time_off::TimeOffStatus::rejected;
    stored.startDate = DateTime::local(2025, 3, 3);
    stored.endDate = DateTime::local(2025, 3, 4);
    stored.revokedAt = DateTime::local(2025, 3, 1, 12);
    const TimeOffRequest entry = TimeOffRequest::alsAnue(stored);
    EXPECT_EQ(entry.userName, QStringLiteral("Unbekannt"));
    EXPECT_EQ(entry.type, RequestType::wunschfrei);
    EXPECT_EQ(entry.status, RequestStatus::rejected);
    EXPECT_EQ(entry.createdAt, stored.startDate) << "no creation time: the start date";
    EXPECT_EQ(entry.revokedAt, stored.revokedAt);

    stored.userName = QStringLiteral("Anna Berg");
    stored.type = time_off::TimeOffKind::sick;
    stored.createdAt = DateTime::local(2025, 2, 20);
    EXPECT_EQ(TimeOffRequest::alsAnue(stored).userName, QStringLiteral("Anna Berg"));
    EXPECT_EQ(TimeOffRequest::alsAnue(stored).type, RequestType::krank);
    EXPECT_EQ(TimeOffRequest::alsAnue(stored).createdAt, *stored.createdAt);
}

} // namespace
} // namespace veyl::roster_admin::tagesstatus_bereich_test
