// The failure tables of the smaller service adapters over the callable client.

#include "firebase_chat_moderation.h"
#include "firebase_report_confirmations.h"

#include "case_name.h"
#include "run_task.h"

#include "errors/errors.h"
#include "service_failures/service_exceptions.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::service_failures::ReportConfirmationException;
using veyl::service_failures::ReportConfirmationFailure;
using veyl::testing::runTask;

namespace {

VeylCallable refusing(const char* code, const char* message)
{
    return [code = QString::fromLatin1(code), message = QString::fromUtf8(message)](
               QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
        throw VeylCallableFailure(code, message);
    };
}

struct Recorded {
    QString name;
    VeylMap payload;
    std::optional<Duration> limit;
};

VeylCallable answering(Recorded& recorded, VeylMap answer)
{
    return [&recorded, answer](QString name, VeylMap payload, std::optional<Duration> limit) -> QCoro::Task<VeylMap> {
        recorded = {name, payload, limit};
        co_return answer;
    };
}

// --- Report confirmations ------------------------------------------------------

struct ConfirmationCase {
    const char* name;
    const char* code;
    ReportConfirmationFailure failure;
};

const ConfirmationCase kConfirmationCases[] = {
    {"not_released", "failed-precondition", ReportConfirmationFailure::notReleased},
    {"invalid", "invalid-argument", ReportConfirmationFailure::invalid},
    {"quota", "resource-exhausted", ReportConfirmationFailure::quota},
    {"not_deployed", "not-found", ReportConfirmationFailure::unavailable},
    {"other", "internal", ReportConfirmationFailure::unavailable},
};

class ReportConfirmationAdapterTest : public ::testing::TestWithParam<ConfirmationCase> {};

TEST_P(ReportConfirmationAdapterTest, maps_the_code_and_keeps_the_message)
{
    FirebaseReportConfirmations service(refusing(GetParam().code, "Bitte erst freigeben"));
    try {
        runTask(service.create({}));
        FAIL();
    } catch (const ReportConfirmationException& e) {
        EXPECT_EQ(e.failure(), GetParam().failure);
        EXPECT_EQ(e.serverMessage(), QStringLiteral("Bitte erst freigeben"));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ReportConfirmationAdapterTest, ::testing::ValuesIn(kConfirmationCases),
                         veyl::testing::RowName());

TEST(ReportConfirmationAdapterCallTest, sends_the_request_within_20_seconds)
{
    Recorded recorded;
    FirebaseReportConfirmations service(answering(recorded, {{"id", 42}, {"url", "https://q.example/42"}}));
    ReportConfirmationRequest request;
    request.dayKey = QStringLiteral("20240501");
    const auto [id, url] = runTask(service.create(request));
    EXPECT_EQ(id, QStringLiteral("42"));
    EXPECT_EQ(url, QStringLiteral("https://q.example/42"));
    EXPECT_EQ(recorded.name, QStringLiteral("rapportQuittungAnlegen"));
    EXPECT_EQ(recorded.payload, request.toPayload());
    EXPECT_EQ(recorded.limit, std::optional<Duration>(std::chrono::seconds(20)));
}

// --- Chat moderation -------------------------------------------------------------

struct ModerationCase {
    const char* name;
    const char* code;
    const char* message;
    const char* text;
};

const ModerationCase kModerationCases[] = {
    {"refused_without_message", "permission-denied", "", "Abgelehnt (permission-denied)."},
    {"unreachable_hides_the_message", "unavailable", "Backend down",
     "Der Server ist gerade nicht erreichbar. Bitte später noch einmal."},
    {"too_slow", "deadline-exceeded", "", "Der Server ist gerade nicht erreichbar. Bitte später noch einmal."},
    {"server_message", "failed-precondition", " Schon bearbeitet ", "Schon bearbeitet"},
};

class ChatModerationAdapterTest : public ::testing::TestWithParam<ModerationCase> {};

TEST_P(ChatModerationAdapterTest, refusals_become_state_errors_with_texts)
{
    FirebaseChatModeration moderation(refusing(GetParam().code, GetParam().message));
    try {
        runTask(moderation.resolve(QStringLiteral("m1"), true));
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().text));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ChatModerationAdapterTest, ::testing::ValuesIn(kModerationCases),
                         veyl::testing::RowName());

TEST(ChatModerationCallTest, reports_and_resolves_without_a_time_limit)
{
    Recorded recorded;
    FirebaseChatModeration withoutId(answering(recorded, {}));
    EXPECT_EQ(runTask(withoutId.report(QStringLiteral("c1"), QStringLiteral("n1"), QStringLiteral("Beleidigung"))),
              QString());
    EXPECT_EQ(recorded.name, QStringLiteral("chatMelden"));
    EXPECT_EQ(recorded.payload, (VeylMap{{"chatId", "c1"}, {"messageId", "n1"}, {"grund", "Beleidigung"}}));
    EXPECT_FALSE(recorded.limit);
    FirebaseChatModeration withId(answering(recorded, {{"id", "r7"}}));
    EXPECT_EQ(runTask(withId.report(QStringLiteral("c1"), QStringLiteral("n1"), QString())), QStringLiteral("r7"));
    runTask(withId.resolve(QStringLiteral("r7"), false));
    EXPECT_EQ(recorded.name, QStringLiteral("chatMeldungBearbeiten"));
    EXPECT_EQ(recorded.payload, (VeylMap{{"meldungId", "r7"}, {"aktion", "ablehnen"}}));
}

} // namespace
