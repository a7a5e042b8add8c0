// The AI gateway's and the document reader's payloads, answers and failure tables.

#include "firebase_ai_gateway.h"
#include "firebase_document_reader.h"

#include "case_name.h"
#include "run_task.h"

#include "layout/document_layout.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

struct AdapterCall {
    int count = 0;
    QString name;
    VeylMap payload;
    std::optional<Duration> limit;
};

VeylCallable recordedCallable(AdapterCall& call, VeylMap answer)
{
    return [&call, answer](QString name, VeylMap payload, std::optional<Duration> limit) -> QCoro::Task<VeylMap> {
        ++call.count;
        call.name = name;
        call.payload = payload;
        call.limit = limit;
        co_return answer;
    };
}

VeylCallable failingCallable(QString code, VeylValue details)
{
    return [code, details](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
        throw VeylCallableFailure(code, QStringLiteral("vom Server"), details);
    };
}

// --- AI gateway -------------------------------------------------------------------

TEST(AiGatewayAdapterTest, builds_the_payload_with_images_in_order)
{
    FirebaseAiGateway gateway({});
    const VeylMap withoutImages = gateway.payloadFor({QStringLiteral("Lies"), {}, QStringLiteral("analyzeReceipt")});
    EXPECT_EQ(withoutImages.value(u"model").toText(), QStringLiteral("gemini-3.5-flash"));
    EXPECT_EQ(withoutImages.value(u"feature").toText(), QStringLiteral("analyzeReceipt"));
    const VeylMap content = withoutImages.value(u"contents").toList().at(0).toMap();
    EXPECT_EQ(content.value(u"role").toText(), QStringLiteral("user"));
    EXPECT_EQ(content.value(u"parts"), VeylValue(VeylList{VeylMap{{"text", "Lies"}}}));
    const VeylMap withImage = gateway.payloadFor({QStringLiteral("Lies"), {{QByteArray("abc"), "image/png"}}, "x"});
    EXPECT_EQ(withImage.value(u"contents").toList().at(0).toMap().value(u"parts").toList().at(1),
              VeylValue(VeylMap{{"inlineData", VeylMap{{"mimeType", "image/png"}, {"data", "YWJj"}}}}));
}

TEST(AiGatewayAdapterTest, answers_the_text_untrimmed_and_refuses_blank_answers)
{
    AdapterCall call;
    FirebaseAiGateway answering(recordedCallable(call, {{"text", "  Ergebnis  "}}));
    EXPECT_EQ(runTask(answering.generate({})), QStringLiteral("  Ergebnis  "));
    EXPECT_EQ(call.name, QStringLiteral("aiGenerate"));
    EXPECT_EQ(call.limit, std::optional<Duration>(std::chrono::seconds(300)));
    FirebaseAiGateway blank(recordedCallable(call, {{"text", "   "}}));
    EXPECT_THROW(runTask(blank.generate({})), VeylAiEmptyAnswer);
    FirebaseAiGateway none(recordedCallable(call, {{"text", 3}}));
    EXPECT_THROW(runTask(none.generate({})), VeylAiEmptyAnswer);
}

template <typename Error>
bool aiFailsAs(const char* code, VeylValue details = {})
{
    FirebaseAiGateway gateway(failingCallable(QString::fromLatin1(code), std::move(details)));
    try {
        runTask(gateway.generate({}));
    } catch (const Error& e) {
        return e.message() == QStringLiteral("vom Server");
    } catch (...) {
    }
    return false;
}

TEST(AiGatewayAdapterTest, maps_reasons_before_codes)
{
    EXPECT_TRUE(aiFailsAs<VeylAiDailyQuotaExceeded>("failed-precondition", VeylMap{{"reason", "quota"}}));
    EXPECT_TRUE(aiFailsAs<VeylAiDisabledForTenant>("permission-denied", VeylMap{{"reason", "notEnabled"}}));
    EXPECT_TRUE(aiFailsAs<VeylAiUnavailable>("internal", VeylMap{{"reason", "busy"}}));
    EXPECT_TRUE(aiFailsAs<VeylAiNotAllowed>("failed-precondition"));
    EXPECT_TRUE(aiFailsAs<VeylAiUnavailable>("cancelled"));
    EXPECT_TRUE(aiFailsAs<VeylAiQuotaExceeded>("resource-exhausted"));
    EXPECT_TRUE(aiFailsAs<VeylAiRejected>("out-of-range"));
    EXPECT_TRUE(aiFailsAs<VeylAiFailed>("not-found"));
    try {
        runTask(FirebaseAiGateway(failingCallable(QStringLiteral("data-loss"), {})).generate({}));
    } catch (const VeylAiFailed& e) {
        EXPECT_EQ(e.code(), QStringLiteral("data-loss"));
    }
}

// --- Document reader ----------------------------------------------------------------

TEST(DocumentReaderAdapterTest, checks_size_and_format_before_any_call)
{
    AdapterCall call;
    FirebaseDocumentReader reader(recordedCallable(call, {}));
    runTask(reader.readLayout(QByteArray(FirebaseDocumentReader::kMaxBytes, 'x'), QStringLiteral("application/pdf")));
    EXPECT_EQ(call.count, 1);
    EXPECT_EQ(call.name, QStringLiteral("documentLayout"));
    EXPECT_EQ(call.limit, std::optional<Duration>(std::chrono::seconds(150)));
    EXPECT_THROW(runTask(reader.readLayout(QByteArray(FirebaseDocumentReader::kMaxBytes + 1, 'x'), "application/pdf")),
                 VeylDocumentTooLarge);
    try {
        runTask(reader.readLayout(QByteArray("x"), QStringLiteral("image/heic")));
        FAIL();
    } catch (const VeylDocumentUnsupported& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Format image/heic geht nicht an den Dienst."));
    }
    EXPECT_EQ(call.count, 1);
}

struct ReaderCase {
    const char* name;
    const char* code;
    const char* reason;
    const char* type;
};

const ReaderCase kReaderCases[] = {
    {"quota_reason", "resource-exhausted", "quota", "VeylDocumentReaderQuotaExceeded"},
    {"exhausted_without_reason", "resource-exhausted", nullptr, "VeylDocumentReaderUnavailable"},
    {"not_deployed", "not-found", nullptr, "VeylDocumentReaderNotConfigured"},
    {"not_enabled", "permission-denied", "notEnabled", "VeylDocumentReaderNotEnabled"},
    {"too_large", "invalid-argument", "tooLarge", "VeylDocumentTooLarge"},
    {"timeout", "deadline-exceeded", nullptr, "VeylDocumentReaderTimeout"},
    {"denied", "unauthenticated", nullptr, "VeylDocumentReaderNotAllowed"},
    {"precondition", "failed-precondition", nullptr, "VeylDocumentReaderNotConfigured"},
    {"invalid", "invalid-argument", nullptr, "VeylDocumentUnsupported"},
    {"other", "internal", nullptr, "VeylDocumentReaderFailed"},
};

class DocumentReaderFailureTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DocumentReaderFailureTest, maps_reason_then_code)
{
    const ReaderCase& c = GetParam();
    const VeylValue details = c.reason ? VeylValue(VeylMap{{"reason", c.reason}}) : VeylValue();
    FirebaseDocumentReader reader(failingCallable(QString::fromLatin1(c.code), details));
    try {
        runTask(reader.readLayout(QByteArray("%PDF"), QStringLiteral("application/pdf")));
        FAIL();
    } catch (const VeylDocumentReaderError& e) {
        EXPECT_EQ(e.textForm(), QString::fromLatin1(c.type) + QStringLiteral(": vom Server"));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, DocumentReaderFailureTest, ::testing::ValuesIn(kReaderCases), veyl::testing::RowName());

TEST(DocumentReaderAdapterTest, reads_the_answer_defensively)
{
    const VeylMap answer{
        {"lines", VeylList{VeylMap{{"text", "Wagenliste"}, {"page", 2.7}}, VeylMap{{"text", 5}}, "kein Objekt",
                           VeylMap{{"text", "ohne Seite"}}}},
        {"tables", VeylList{VeylMap{{"rowCount", 2.0},
                                    {"columnCount", 3},
                                    {"cells", VeylList{VeylMap{{"row", 0}, {"column", 1}, {"rowSpan", 0}, {"columnSpan", 5000},
                                                               {"text", "Nr"}, {"header", true}, {"confidence", 0.9}},
                                                       VeylMap{{"column", 1}, {"text", "ohne Zeile"}},
                                                       VeylMap{{"row", 1}, {"column", 0}, {"header", "true"}}}}},
                            "keine Tabelle"}}};
    const layout::DocumentLayout read = FirebaseDocumentReader::layoutFrom(answer);
    EXPECT_EQ(read.source, layout::DocumentLayoutSource::service);
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lines[0], (layout::LayoutLine{"Wagenliste", 2}));
    EXPECT_EQ(read.lines[1].page, std::nullopt);
    ASSERT_EQ(read.tables.size(), 1);
    const layout::LayoutTable& table = read.tables[0];
    EXPECT_EQ(table.rowCount, 2);
    EXPECT_EQ(table.columnCount, 3);
    ASSERT_EQ(table.cells.size(), 2);
    EXPECT_EQ(table.cells[0].rowSpan, 1);
    EXPECT_EQ(table.cells[0].columnSpan, 1000);
    EXPECT_TRUE(table.cells[0].header);
    EXPECT_EQ(table.cells[0].confidence, 0.9);
    EXPECT_FALSE(table.cells[1].header);
    EXPECT_EQ(table.cells[1].text, QString());
    EXPECT_TRUE(FirebaseDocumentReader::layoutFrom({}).tables.isEmpty());
}

} // namespace
