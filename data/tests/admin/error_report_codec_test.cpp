#include "admin/error_report.h"

#include "document/veyl_document.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

ErrorReportDraft sampleReportDraft()
{
    ErrorReportDraft d;
    d.appVersion = QStringLiteral("1.4.2+17");
    d.appBuild = 17;
    d.source = ErrorReportSource::framework;
    d.errorType = QStringLiteral("veyl::StateError");
    d.library = QStringLiteral("page factory");
    d.topFrame = QStringLiteral("veyl::HomePage::build() (libveyl_shell.so)");
    d.stack = QStringLiteral("#0 veyl::HomePage::build() (libveyl_shell.so)");
    d.fingerprint = QStringLiteral("0123456789abcdef");
    return d;
}

TEST(ErrorReportCodecTest, encode_writes_the_fields_in_stored_order_without_user_or_tenant)
{
    const VeylMap map = ErrorReportCodec::encode(sampleReportDraft());
    EXPECT_EQ(map.keys(), (QStringList{"app", "appVersion", "appBuild", "platform", "source", "errorType", "library", "topFrame",
                                       "stack", "stackFormat", "fingerprint", "createdAt"}));
    EXPECT_EQ(map.value(u"app").toText(), "nutzer");
    EXPECT_EQ(map.value(u"platform").toText(), "windows");
    EXPECT_EQ(map.value(u"source").toText(), "framework");
    EXPECT_EQ(map.value(u"stackFormat").toText(), "symbolic");
    EXPECT_TRUE(map.value(u"createdAt").isServerTime());

    ErrorReportDraft native = sampleReportDraft();
    native.library.reset();
    native.stackFormat = ErrorStackFormat::native;
    native.buildId = QStringLiteral("abc123");
    const VeylMap nativeMap = ErrorReportCodec::encode(native);
    EXPECT_FALSE(nativeMap.contains(u"library"));
    EXPECT_EQ(nativeMap.value(u"buildId").toText(), "abc123");
    EXPECT_EQ(nativeMap.value(u"stackFormat").toText(), "native");
}

TEST(ErrorReportCodecTest, decode_reads_back_what_encode_wrote)
{
    VeylMap map = ErrorReportCodec::encode(sampleReportDraft());
    map.insert(QStringLiteral("tenantId"), QStringLiteral("t1"));
    map.insert(QStringLiteral("createdAt"), DateTime::utc(2026, 3, 1, 12));
    const ErrorReport report = ErrorReportCodec::decode(VeylDocument(QStringLiteral("error_reports"), QStringLiteral("r1"), map));
    EXPECT_EQ(report.tenantId, "t1");
    EXPECT_EQ(report.app, VeylAppId::nutzer);
    EXPECT_EQ(report.appVersion, "1.4.2+17");
    EXPECT_EQ(report.appBuild, 17);
    EXPECT_EQ(report.platform, SignInPlatform::windows);
    EXPECT_EQ(report.source, ErrorReportSource::framework);
    EXPECT_EQ(report.library, QStringLiteral("page factory"));
    EXPECT_EQ(report.stackFormat, ErrorStackFormat::symbolic);
    EXPECT_EQ(report.fingerprint, "0123456789abcdef");
    EXPECT_EQ(report.createdAt, DateTime::utc(2026, 3, 1, 12));
}

TEST(ErrorReportCodecTest, unknown_values_are_read_leniently)
{
    const VeylMap map{{"fingerprint", " f00 "}, {"tenantId", "t1"}, {"errorType", "X"}, {"app", "gibtsnicht"},
                      {"platform", "amiga"}, {"source", "elsewhere"}, {"stackFormat", "hex"}, {"appBuild", "12"}};
    const ErrorReport report = ErrorReportCodec::decode(VeylDocument(QStringLiteral("error_reports"), QStringLiteral("r1"), map));
    EXPECT_EQ(report.fingerprint, "f00");
    EXPECT_FALSE(report.app);
    EXPECT_EQ(report.platform, SignInPlatform::unknown);
    EXPECT_FALSE(report.source);
    EXPECT_EQ(report.stackFormat, ErrorStackFormat::symbolic);
    EXPECT_EQ(report.appBuild, 0);
    EXPECT_EQ(report.appVersion, "");
    EXPECT_FALSE(report.createdAt);
}

struct ErrorReportUnreadableCase {
    const char* name;
    VeylMap map;
    const char* key;
};

const ErrorReportUnreadableCase kErrorReportUnreadableCases[] = {
    {"missing_fingerprint", {{"tenantId", "t1"}, {"errorType", "X"}}, "fingerprint"},
    {"blank_fingerprint", {{"fingerprint", "  "}, {"tenantId", "t1"}, {"errorType", "X"}}, "fingerprint"},
    {"fingerprint_not_a_text", {{"fingerprint", 12}, {"tenantId", "t1"}, {"errorType", "X"}}, "fingerprint"},
    {"missing_tenant", {{"fingerprint", "f"}, {"errorType", "X"}}, "tenantId"},
    {"error_type_of_blanks_only", {{"fingerprint", "f"}, {"tenantId", "t1"}, {"errorType", "   "}}, "errorType"},
};

class ErrorReportUnreadableTest : public ::testing::TestWithParam<ErrorReportUnreadableCase> {};

TEST_P(ErrorReportUnreadableTest, names_the_document_and_the_key)
{
    const ErrorReportUnreadableCase& c = GetParam();
    try {
        ErrorReportCodec::decode(VeylDocument(QStringLiteral("error_reports"), QStringLiteral("r9"), c.map));
        FAIL() << "read an unreadable report";
    } catch (const ErrorReportUnreadable& e) {
        EXPECT_EQ(e.id(), "r9");
        EXPECT_EQ(e.key(), c.key);
        EXPECT_EQ(e.message(), QStringLiteral("ErrorReportUnreadable(r9: %1)").arg(c.key));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ErrorReportUnreadableTest, ::testing::ValuesIn(kErrorReportUnreadableCases), testing::RowName());

TEST(ErrorReportCodecTest, enum_names_round_trip_and_denial_text)
{
    for (SignInPlatform p : {SignInPlatform::android, SignInPlatform::ios, SignInPlatform::windows, SignInPlatform::macos,
                             SignInPlatform::linuxOs, SignInPlatform::web, SignInPlatform::unknown})
        EXPECT_EQ(SignInPlatforms::parse(SignInPlatforms::name(p)), p);
    EXPECT_EQ(ErrorStackFormats::tryParse(QStringLiteral("native")), ErrorStackFormat::native);
    EXPECT_FALSE(ErrorStackFormats::tryParse(QStringLiteral("Native")));
    EXPECT_EQ(ErrorReportsDenied().message(), "ErrorReportsDenied: nur der Besitzer");
}

} // namespace
} // namespace veyl
