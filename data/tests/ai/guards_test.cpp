// The guards before the AI gateway and the document reader: session, tenant
// switch, availability and the consent on this device, before anything is
// sent.

#include "ai/veyl_ai_gateway.h"
#include "documents/veyl_document_reader.h"

#include "layout/document_layout.h"
#include "tenant/tenant_feature_repository.h"

#include "async/veyl_detach.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <QCoroFuture>
#include <QPromise>

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;

class CountingGateway final : public VeylAiGateway {
public:
    int calls = 0;
    QCoro::Task<QString> generate(VeylAiRequest request) override
    {
        ++calls;
        co_return QStringLiteral("Antwort auf ") + request.text;
    }
};

class AiGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stores = testing::kStoreKinds[1].make();
        stores->seed(QStringLiteral("tenants"), QStringLiteral("an"), {{"features", VeylMap{{"ai", true}, {"documentReader", true}}}});
        stores->seed(QStringLiteral("tenants"), QStringLiteral("aus"), {{"features", VeylMap{{"ai", false}}}});
        switches = std::make_unique<TenantFeatureRepository>(stores->store());
    }

    VeylAiConsent consent()
    {
        return {[this](const VeylSession& s) { return given.contains(s.user().value()); },
                [this](const VeylSession& s) { given.insert(s.user().value()); },
                [this]() -> QCoro::Task<bool> {
                    ++prompts;
                    co_return co_await answer.future();
                }};
    }

    std::unique_ptr<testing::StoreUnderTest> stores;
    std::unique_ptr<TenantFeatureRepository> switches;
    QSet<QString> given;
    int prompts = 0;
    QPromise<bool> answer;
};

template <typename Error>
bool failsWith(QCoro::Task<QString> task, const char* text)
{
    try {
        runTask(std::move(task));
    } catch (const Error& e) {
        return e.message() == QString::fromUtf8(text);
    }
    return false;
}

TEST_F(AiGuardTest, refuses_without_session_and_without_the_switch_before_any_prompt)
{
    CountingGateway inner;
    const FixedSession nobody(std::nullopt);
    GuardedAiGateway withoutSession(inner, nobody, *switches, consent());
    EXPECT_TRUE(failsWith<VeylAiNotAllowed>(withoutSession.generate({}), "Niemand angemeldet."));
    const FixedSession off(sessionOf("aus", "u1", {VeylRole::user}));
    GuardedAiGateway switchedOff(inner, off, *switches, consent());
    EXPECT_TRUE(failsWith<VeylAiDisabledForTenant>(switchedOff.generate({}),
                                                   "KI fuer diesen Mandanten nicht freigegeben (features.ai)."));
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(inner.calls, 0);
}

TEST_F(AiGuardTest, an_unavailable_gateway_never_asks_for_consent)
{
    UnavailableAiGateway inner;
    const FixedSession on(sessionOf("an", "u1", {VeylRole::user}));
    GuardedAiGateway guard(inner, on, *switches, consent());
    EXPECT_TRUE(failsWith<VeylAiNotOnThisDevice>(guard.generate({}), "Auf diesem Geraet gibt es keinen Zugang zur KI."));
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(UnavailableAiGateway::isUnavailable(&guard));
    EXPECT_TRUE(UnavailableAiGateway::isUnavailable(nullptr));
    CountingGateway available;
    GuardedAiGateway outer(available, on, *switches, consent());
    EXPECT_FALSE(UnavailableAiGateway::isUnavailable(&outer));
}

TEST_F(AiGuardTest, two_requests_share_one_notice)
{
    for (const bool agreed : {false, true}) {
        CountingGateway inner;
        prompts = 0;
        answer = QPromise<bool>();
        answer.start();
        const FixedSession on(sessionOf("an", "u1", {VeylRole::user}));
        GuardedAiGateway guard(inner, on, *switches, consent());
        std::optional<QString> first, second;
        int refused = 0;
        const auto run = [&](std::optional<QString>& out) -> QCoro::Task<void> {
            try {
                out = co_await guard.generate({QStringLiteral("x"), {}, QStringLiteral("test")});
            } catch (const VeylAiConsentMissing&) {
                ++refused;
            }
        };
        detach(run(first), nullptr, QStringLiteral("eins"));
        detach(run(second), nullptr, QStringLiteral("zwei"));
        ASSERT_TRUE(testing::waitUntil([&] { return prompts == 1; }));
        answer.addResult(agreed);
        answer.finish();
        ASSERT_TRUE(testing::waitUntil([&] { return refused == 2 || (first && second); }));
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(inner.calls, agreed ? 2 : 0);
        EXPECT_EQ(given.contains(QStringLiteral("u1")), agreed);
    }
}

class LayoutReader final : public VeylDocumentReader {
public:
    int calls = 0;
    QCoro::Task<layout::DocumentLayout> readLayout(QByteArray, QString) override
    {
        ++calls;
        co_return layout::DocumentLayout();
    }
};

TEST_F(AiGuardTest, the_document_reader_needs_a_session_and_the_switch)
{
    LayoutReader inner;
    const auto failure = [&](const FixedSession& sessions) -> QString {
        GuardedDocumentReader guard(inner, sessions, *switches);
        try {
            runTask(guard.readLayout(QByteArray(30000000, 'x'), QStringLiteral("image/heic")));
        } catch (const VeylDocumentReaderError& e) {
            return e.textForm();
        }
        return QString();
    };
    EXPECT_EQ(failure(FixedSession(std::nullopt)), QStringLiteral("VeylDocumentReaderNotAllowed: Niemand angemeldet."));
    EXPECT_EQ(failure(FixedSession(sessionOf("aus", "u1", {VeylRole::user}))),
              QStringLiteral("VeylDocumentReaderNotEnabled: Dokumentleser fuer diesen Mandanten nicht freigegeben "
                             "(features.documentReader)."));
    EXPECT_EQ(inner.calls, 0);
    EXPECT_EQ(failure(FixedSession(sessionOf("an", "u1", {VeylRole::user}))), QString());
    EXPECT_EQ(inner.calls, 1);
    UnavailableDocumentReader unavailable;
    const FixedSession on(sessionOf("an", "u1", {VeylRole::user}));
    GuardedDocumentReader guarded(unavailable, on, *switches);
    EXPECT_TRUE(UnavailableDocumentReader::isUnavailable(&guarded));
    EXPECT_THROW(runTask(guarded.readLayout({}, QStringLiteral("application/pdf"))), VeylDocumentReaderNotOnThisDevice);
}

} // namespace
} // namespace veyl
