#include "roster/report_confirmations.h"

#include "document/veyl_document.h"
#include "service_failures/service_exceptions.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "store_suite.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;

TEST(ReportConfirmationTest, reads_a_record_and_skips_one_without_snapshot)
{
    const VeylDocument open(QStringLiteral("rapport_quittungen"), QStringLiteral("q1"),
                            {{"snapshot", VeylMap{{"kunde", "DB Cargo"}, {"beginn", "06:00"}, {"ende", "14:00"}}},
                             {"expiresAt", DateTime::utc(2024, 5, 8)}});
    const std::optional<ReportConfirmation> confirmation = ReportConfirmation::fromDocument(open);
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->customer, QStringLiteral("DB Cargo"));
    EXPECT_EQ(confirmation->end, QStringLiteral("14:00"));
    EXPECT_TRUE(confirmation->expiresAt);
    EXPECT_FALSE(confirmation->confirmedAt);
    EXPECT_FALSE(confirmation->confirmedByName);
    EXPECT_FALSE(ReportConfirmation::fromDocument(
        VeylDocument(QStringLiteral("rapport_quittungen"), QStringLiteral("q2"), {{"snapshot", "text"}})));
}

TEST(ReportConfirmationTest, request_payload_lists_the_train_runs)
{
    const ReportConfirmationRequest request{"20240501", "Kunde", "Halle", "Rangieren", "06:00", "14:00", 30, "Anna",
                                            {{"GM 123", "Halle", "Leipzig"}}};
    const VeylMap payload = request.toPayload();
    EXPECT_EQ(payload.keys(), (QStringList{"dayKey", "kunde", "ort", "taetigkeit", "beginn", "ende", "pauseMinuten",
                                           "mitarbeiter", "zugfahrten"}));
    EXPECT_EQ(payload.value(u"zugfahrten"), VeylValue(VeylList{VeylMap{{"zug", "GM 123"}, {"von", "Halle"}, {"nach", "Leipzig"}}}));
}

TEST(ReportConfirmationTest, the_unavailable_service_refuses_as_unavailable)
{
    UnavailableReportConfirmations service;
    try {
        runTask(service.create({}));
        FAIL();
    } catch (const service_failures::ReportConfirmationException& e) {
        EXPECT_EQ(e.failure(), service_failures::ReportConfirmationFailure::unavailable);
    }
}

class ReportConfirmationRepositoryTest : public ::testing::TestWithParam<testing::StoreKind> {};

TEST_P(ReportConfirmationRepositoryTest, watches_the_session_users_records_of_the_day)
{
    const auto stores = GetParam().make();
    const auto seed = [&](const char* id, const char* user, const char* day) {
        stores->seed(QStringLiteral("rapport_quittungen"), QString::fromLatin1(id),
                     {{"tenantId", "t1"}, {"userId", user}, {"snapshot", VeylMap{{"dayKey", day}, {"kunde", id}}}});
    };
    seed("eigen", "anna", "20240501");
    seed("anderer-tag", "anna", "20240502");
    seed("fremd", "ben", "20240501");
    const FixedSession anna(sessionOf("t1", "anna", {VeylRole::user}));
    const ReportConfirmationRepository repository(stores->store(), anna);
    std::optional<QList<ReportConfirmation>> seen;
    const auto subscription = repository.watchDay(QStringLiteral("20240501")).listen(
        [&](const QList<ReportConfirmation>& list) { seen = list; }, [](std::exception_ptr) {});
    ASSERT_TRUE(testing::waitUntil([&] { return seen.has_value(); }));
    ASSERT_EQ(seen->size(), 1);
    EXPECT_EQ(seen->first().id, QStringLiteral("eigen"));
}

TEST_P(ReportConfirmationRepositoryTest, another_employees_records_are_for_the_office_only)
{
    const auto stores = GetParam().make();
    stores->seed(QStringLiteral("rapport_quittungen"), QStringLiteral("annas"),
                 {{"tenantId", "t1"}, {"userId", "anna"}, {"snapshot", VeylMap{{"dayKey", "20240501"}}}});
    stores->seed(QStringLiteral("rapport_quittungen"), QStringLiteral("fremd"),
                 {{"tenantId", "t2"}, {"userId", "anna"}, {"snapshot", VeylMap{{"dayKey", "20240501"}}}});

    const FixedSession ben(sessionOf("t1", "ben", {VeylRole::user, VeylRole::driver}));
    testing::StreamProbe<QList<ReportConfirmation>> refused(
        ReportConfirmationRepository(stores->store(), ben).watchDay(QStringLiteral("20240501"), QStringLiteral("anna")));
    ASSERT_TRUE(refused.waitForError());
    EXPECT_TRUE(testing::isError<VeylReadDenied>(refused.errors.front()));
    EXPECT_TRUE(refused.values.empty());

    const FixedSession dispo(sessionOf("t1", "dora", {VeylRole::dispatcher}));
    const ReportConfirmationRepository office(stores->store(), dispo);
    testing::StreamProbe<QList<ReportConfirmation>> seen(office.watchDay(QStringLiteral("20240501"), QStringLiteral("anna")));
    ASSERT_TRUE(seen.waitForValues(1));
    ASSERT_EQ(seen.values.back().size(), 1);
    EXPECT_EQ(seen.values.back().first().id, QStringLiteral("annas"));

    const FixedSession otherOffice(sessionOf("t2x", "dora", {VeylRole::dispatcher}));
    testing::StreamProbe<QList<ReportConfirmation>> foreign(
        ReportConfirmationRepository(stores->store(), otherOffice).watchDay(QStringLiteral("20240501"), QStringLiteral("anna")));
    ASSERT_TRUE(foreign.waitForValues(1));
    EXPECT_TRUE(foreign.values.back().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, ReportConfirmationRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl
