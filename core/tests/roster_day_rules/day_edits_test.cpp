#include "roster_day_rules/day_edits.h"

#include "roster_day_test_support.h"

#include <gtest/gtest.h>

namespace veyl::roster {
namespace {

using namespace test;
using day_document::LocoTakeover;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::TrainRunEntry;
using day_document::TravelData;
using day_document::WaitingEntry;

TEST(LoeschUmfangTest, driver_view_counts_runs_waiting_outside_and_takeovers)
{
    ShiftSpecificData first;
    first.trainRuns = {TrainRunEntry{}, TrainRunEntry{}, TrainRunEntry{}};
    first.waitingTimes = {WaitingEntry{}};
    first.locoTakeover = LocoTakeover{};
    ShiftSpecificData second;
    second.trainRuns = {TrainRunEntry{}, TrainRunEntry{}};
    const LoeschUmfang umfang = loeschUmfangVon(dayOf({first, second}), true);
    EXPECT_EQ(umfang.posten, (QStringList{QStringLiteral("5 Zugfahrten"), QStringLiteral("1 Standzeit"),
                                          QStringLiteral("1 Lokübernahme")}));
    EXPECT_FALSE(umfang.istLeer());
    EXPECT_EQ(umfang.bleibtErhalten().join(QStringLiteral(" · ")),
              QStringLiteral("Hotel und Übernachtung · Tagesstatus · An- und Abreiseweg · Zeiten, Einsatzort und "
                             "Kunde der Schicht"));

    ShiftSpecificData outside;
    outside.outsideActivities = {WaitingEntry{}, WaitingEntry{}};
    outside.trainRuns = {TrainRunEntry{}};
    EXPECT_EQ(loeschUmfangVon(dayOf({outside}), true).posten,
              (QStringList{QStringLiteral("1 Zugfahrt"), QStringLiteral("2 Tätigkeiten außerhalb der Zugfahrt")}));
}

TEST(LoeschUmfangTest, kastelor_view_counts_shifts_with_content_and_pause_entries)
{
    ShiftSpecificData remarkOnly;
    remarkOnly.remarks = QStringLiteral("Hinweis vom Büro");
    const LoeschUmfang none = loeschUmfangVon(dayOf({remarkOnly}), false);
    EXPECT_TRUE(none.istLeer());
    EXPECT_EQ(none.bleibtErhalten().join(QStringLiteral(" · ")),
              QStringLiteral("Hotel und Übernachtung · Tagesstatus · An- und Abreiseweg · Zugfahrten · Hinweis vom "
                             "Admin und Ansprechpartner"));

    ShiftSpecificData planned;
    planned.scheduleStartTime = t(6);
    planned.scheduleEndTime = t(14);
    planned.pauseEntries = {PauseEntry{t(9), t(9, 15), {}}, PauseEntry{t(12), t(12, 30), {}}};
    planned.pauseTimes = {t(9), t(9, 15), t(12), t(12, 30)};
    EXPECT_EQ(loeschUmfangVon(dayOf({planned, remarkOnly}), false).posten,
              (QStringList{QStringLiteral("1 Kastelorschicht mit Zeiten, Ort und Tätigkeit"), QStringLiteral("2 Pausen")}));

    ShiftSpecificData place;
    place.locationName = QStringLiteral("Gremberg");
    EXPECT_EQ(loeschUmfangVon(dayOf({planned, place}), false).posten.first(),
              QStringLiteral("2 Kastelorschichten mit Zeiten, Ort und Tätigkeit"));
}

ShiftSpecificData fullShift()
{
    ShiftSpecificData s = worked(t(6), t(14));
    s.scheduleStartTime = t(6);
    s.scheduleEndTime = t(14);
    s.clientPhone = QStringLiteral("0221 1");
    s.activity = QStringLiteral("WU");
    s.locationName = QStringLiteral("Gremberg");
    s.locationDs100 = QStringLiteral("KGM");
    s.evuCustomer = QStringLiteral("RheinCargo");
    s.contactName = QStringLiteral("Frau A");
    s.contactPhone = QStringLiteral("0221 2");
    s.remarks = QStringLiteral("vom Büro");
    s.employeeRemarks = QStringLiteral("eigene");
    s.pauseEntries = {PauseEntry{t(9), t(9, 30), {}}};
    s.pauseTimes = {t(9), t(9, 30)};
    s.trainRuns = {TrainRunEntry{.trainNumber = QStringLiteral("4711")}};
    s.waitingTimes = {WaitingEntry{.reason = QStringLiteral("Signal")}};
    s.outsideActivities = {WaitingEntry{.reason = QStringLiteral("Bremsprobe")}};
    s.locoTakeover = LocoTakeover{.locoNumber = QStringLiteral("185 001")};
    s.serviceType = ServiceType::extra;
    s.isCancelled = true;
    s.travelBefore = TravelData{.route = QStringLiteral("Köln > Bonn")};
    return s;
}

TEST(ShiftClearTest, kastelor_clear_keeps_runs_contact_and_remarks)
{
    ShiftSpecificData s = fullShift();
    schichtKastelorLeeren(s);
    EXPECT_FALSE(s.scheduleStartTime || s.scheduleEndTime || s.startTime || s.endTime);
    EXPECT_TRUE(s.pauseEntries.empty());
    EXPECT_TRUE(s.pauseTimes.empty());
    EXPECT_TRUE(s.activity.text().isEmpty());
    EXPECT_TRUE(s.locationName.text().isEmpty());
    EXPECT_FALSE(s.locationDs100);
    EXPECT_TRUE(s.clientName.text().isEmpty());
    EXPECT_TRUE(s.clientPhone.text().isEmpty());
    EXPECT_FALSE(s.evuCustomer);

    EXPECT_EQ(s.trainRuns.size(), 1u);
    EXPECT_EQ(s.waitingTimes.size(), 1u);
    EXPECT_EQ(s.outsideActivities.size(), 1u);
    EXPECT_TRUE(s.locoTakeover);
    EXPECT_EQ(s.serviceType, ServiceType::extra);
    EXPECT_TRUE(s.isCancelled);
    EXPECT_TRUE(s.travelBefore);
    EXPECT_EQ(s.contactName.text(), QStringLiteral("Frau A"));
    EXPECT_EQ(s.contactPhone.text(), QStringLiteral("0221 2"));
    EXPECT_EQ(s.remarks.text(), QStringLiteral("vom Büro"));
    EXPECT_EQ(s.employeeRemarks.text(), QStringLiteral("eigene"));
}

TEST(ShiftClearTest, driver_clear_keeps_times_place_and_customer)
{
    ShiftSpecificData s = fullShift();
    schichtFahrtenLeeren(s);
    EXPECT_TRUE(s.trainRuns.empty());
    EXPECT_TRUE(s.waitingTimes.empty());
    EXPECT_TRUE(s.outsideActivities.empty());
    EXPECT_FALSE(s.locoTakeover);
    EXPECT_FALSE(s.serviceType);

    EXPECT_EQ(s.startTime, t(6));
    EXPECT_EQ(s.scheduleEndTime, t(14));
    EXPECT_EQ(s.locationName.text(), QStringLiteral("Gremberg"));
    EXPECT_EQ(s.clientName.text(), QStringLiteral("Kunde"));
    EXPECT_EQ(s.evuCustomer, QStringLiteral("RheinCargo"));
    EXPECT_EQ(s.pauseEntries.size(), 1u);
}

TEST(ZugfahrtGeaendertTest, replaces_only_given_values)
{
    const TrainRunEntry run{.trainNumber = QStringLiteral("4711"),
                            .locoNumber = QStringLiteral("185001"),
                            .departureTime = t(6),
                            .departureLocation = QStringLiteral("Köln"),
                            .evuCustomer = QStringLiteral("RheinCargo"),
                            .plannedArrivalTime = t(8),
                            .trainRunId = QStringLiteral("run-1")};
    const TrainRunEntry changed = zugfahrtGeaendert(run, {.locoNumber = QStringLiteral("185002")});
    TrainRunEntry expected = run;
    expected.locoNumber = QStringLiteral("185002");
    EXPECT_EQ(changed, expected);

    const TrainRunEntry all = zugfahrtGeaendert(
        run, {.trainNumber = QStringLiteral("1"), .arrivalTime = t(9), .arrivalLocation = QStringLiteral("Bonn"),
              .serviceType = ServiceType::planzug, .takeoverTime = t(5, 45), .startMileage = 10, .endMileage = 42});
    EXPECT_EQ(all.trainNumber, QStringLiteral("1"));
    EXPECT_EQ(all.arrivalTime, t(9));
    EXPECT_EQ(all.arrivalLocation, QStringLiteral("Bonn"));
    EXPECT_EQ(all.serviceType, ServiceType::planzug);
    EXPECT_EQ(all.endMileage, 42);
    EXPECT_EQ(all.trainRunId, QStringLiteral("run-1"));
    EXPECT_EQ(all.departureTime, t(6));
}

TEST(PausenTest, entries_sorted_and_stamps_rebuilt)
{
    const Pausen p = geordnetePausen({PauseEntry{t(12), t(12, 30), {}}, PauseEntry{t(9), t(9, 15), {}}}, t(20));
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(p.entries[0].startTime, t(9));
    EXPECT_EQ(p.stamps, (std::vector<DateTime>{t(9), t(9, 15), t(12), t(12, 30)}));

    const Pausen open =
        geordnetePausen({PauseEntry{std::nullopt, t(13), {}}, PauseEntry{t(14), std::nullopt, {}}, PauseEntry{t(9), t(9, 5), {}}}, t(11));
    EXPECT_EQ(open.entries[1].endTime, t(13)) << "no start sorts as now";
    EXPECT_EQ(open.stamps, (std::vector<DateTime>{t(9), t(9, 5), t(13), t(14)}));
}

TEST(PlanzeitTest, actual_time_follows_the_plan_only_while_untouched)
{
    struct Row {
        const char* name;
        std::optional<DateTime> planned;
        std::optional<DateTime> actual;
        std::optional<DateTime> expectedActual;
    };
    const Row rows[] = {
        {"taken_from_the_plan", t(6), t(6), t(7)},
        {"changed_by_the_employee", t(6), t(6, 15), t(6, 15)},
        {"empty", t(6), std::nullopt, t(7)},
        {"no_plan_yet_and_no_actual", std::nullopt, std::nullopt, t(7)},
        {"no_plan_yet_but_an_actual", std::nullopt, t(5), t(5)},
    };
    for (const Row& row : rows) {
        std::optional<DateTime> planned = row.planned;
        std::optional<DateTime> actual = row.actual;
        planzeitSetzen(planned, actual, t(7));
        EXPECT_EQ(planned, t(7)) << row.name;
        EXPECT_EQ(actual, row.expectedActual) << row.name;
    }
}

TEST(HotelDatumTextTest, eight_digits_or_empty)
{
    EXPECT_EQ(hotelDatumText(QDate(2025, 3, 3)), QStringLiteral("20250303"));
    EXPECT_EQ(hotelDatumText(std::nullopt), QString());
    EXPECT_EQ(hotelDatumText(QDate()), QString());
}

} // namespace
} // namespace veyl::roster
