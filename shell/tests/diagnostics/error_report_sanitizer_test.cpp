#include "diagnostics/error_report_sanitizer.h"
#include "diagnostics/veyl_caught_error.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl {
namespace {

struct SanitizedLineCase {
    const char* name;
    QString input;
    QString expected;
};

const SanitizedLineCase kSanitizedLineCases[] = {
    {"email_then_url_before_a_bracket_keeps_the_bracket", "send to anna.berg@example.org (see https://x.example/a?b=c)",
     "send to <email> (see <url>)"},
    {"tabs_become_blanks_and_trailing_blanks_go", "\tat x\t  ", " at x"},
    {"windows_path_to_a_document_disappears", R"(open failed: C:\Users\anna\Documents\Lohn 2026.pdf)", "open failed: …"},
    {"windows_path_to_own_source_keeps_the_file", R"(at (C:\src\veyl\home_page.cpp:120:7))", R"(at (…\home_page.cpp:120:7))"},
    {"unix_path_to_own_source_keeps_the_file_with_line_and_column", "#3 foo (/home/anna/src/shell/home_page.cpp:12:3)",
     "#3 foo (…/home_page.cpp:12:3)"},
    {"unix_path_to_a_document_disappears", "reading /home/anna/Bilder/urlaub.jpg failed", "reading …"},
    {"relative_path_stays", "shell/src/app.cpp:3", "shell/src/app.cpp:3"},
    {"file_uri_is_shortened", "(file:///home/anna/x/y.cpp:1) here", "(…/y.cpp:1) here"},
    {"long_line_is_cut_to_300", QString(400, u'x'), QString(300, u'x')},
};

class SanitizedLineTest : public ::testing::TestWithParam<SanitizedLineCase> {};

TEST_P(SanitizedLineTest, removes_personal_data)
{
    EXPECT_EQ(ErrorReportSanitizer::line(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(cases, SanitizedLineTest, ::testing::ValuesIn(kSanitizedLineCases), testing::RowName());

TEST(ErrorReportSanitizerTest, stack_drops_pid_and_empty_lines_and_stops_at_40_lines)
{
    QStringList lines{QStringLiteral("  pid: 4711, tid: 4711"), QStringLiteral(""), QStringLiteral("   ")};
    for (int i = 0; i < 45; ++i)
        lines.append(QStringLiteral("#%1      veyl::f%1() (libveyl_shell.so)").arg(i));
    const QStringList kept = ErrorReportSanitizer::stack(lines.join(u'\n')).split(u'\n');
    ASSERT_EQ(kept.size(), 40);
    EXPECT_EQ(kept.first(), "#0      veyl::f0() (libveyl_shell.so)");
    EXPECT_EQ(kept.last(), "#39      veyl::f39() (libveyl_shell.so)");
}

TEST(ErrorReportSanitizerTest, a_line_that_would_pass_8000_characters_ends_the_stack)
{
    // 26 lines of 299 characters (300 with the break) = 7800; the next one of
    // 300 would make 8100; the short one after it is not added either.
    QStringList lines;
    for (int i = 0; i < 26; ++i)
        lines.append(QString(299, u'a'));
    lines.append(QString(300, u'b'));
    lines.append(QStringLiteral("short"));
    const QString stack = ErrorReportSanitizer::stack(lines.join(u'\n'));
    EXPECT_EQ(stack.split(u'\n').size(), 26);
    EXPECT_FALSE(stack.contains(u"short"));
    EXPECT_LE(stack.size() + 1, 8000);
}

TEST(ErrorReportSanitizerTest, frames_normalise_without_numbers_addresses_and_line_numbers)
{
    EXPECT_EQ(ErrorReportSanitizer::normalizedFrame(QStringLiteral("  #12    veyl::A::b()   (a.cpp:10:4)")), "veyl::A::b() (a.cpp)");
    EXPECT_EQ(ErrorReportSanitizer::normalizedFrame(QStringLiteral("#00 abs 000000763a2b virt 00000000001c libapp.so")),
              "virt 00000000001c libapp.so");
    EXPECT_EQ(ErrorReportSanitizer::frames(QStringLiteral("head\n  #0  a\nx #1 b\n#1 c")), (QStringList{"#0  a", "#1 c"}));
}

TEST(ErrorReportSanitizerTest, top_frame_prefers_own_code_over_the_toolkit)
{
    const QString stack = QStringLiteral("#0      QWidget::event(QEvent*) (libQt6Widgets.so.6)\n"
                                         "#1      QtPrivate::QSlotObject<veyl::X>::impl() (libQt6Core.so.6)\n"
                                         "#2      veyl::HomePage::build() (libveyl_shell.so:40:2)\n");
    EXPECT_EQ(ErrorReportSanitizer::topFrame(stack), "veyl::HomePage::build() (libveyl_shell.so)");
    EXPECT_EQ(ErrorReportSanitizer::topFrame(QStringLiteral("#0 QWidget::event()\n#1 main")), "QWidget::event()");
    EXPECT_EQ(ErrorReportSanitizer::topFrame(QString()), "");
}

TEST(ErrorReportSanitizerTest, format_and_build_id)
{
    const QString native = QStringLiteral("build_id: 'a1b2c3'\n#00 abs 000000763a2b virt 00000000001c libapp.so");
    EXPECT_EQ(ErrorReportSanitizer::formatOf(native), ErrorStackFormat::native);
    EXPECT_EQ(ErrorReportSanitizer::buildIdOf(native), QStringLiteral("a1b2c3"));
    EXPECT_FALSE(ErrorReportSanitizer::buildIdOf(QStringLiteral("build_id: 'A1B2'")));
    EXPECT_FALSE(ErrorReportSanitizer::buildIdOf(QStringLiteral("build_id: '%1'").arg(QString(65, u'a'))));
    EXPECT_EQ(ErrorReportSanitizer::formatOf(QStringLiteral("#0 veyl::f()")), ErrorStackFormat::symbolic);
}

TEST(ErrorReportSanitizerTest, fingerprint_vectors)
{
    EXPECT_EQ(ErrorReportSanitizer::hashText(QStringLiteral("abc")), "610b7ee20402994f");
    EXPECT_EQ(ErrorReportSanitizer::hashText(QString()), "011c9dc501234567");
}

VeylCaughtError caught(auto thrower)
{
    try {
        thrower();
    } catch (...) {
        return VeylCaughtError::current();
    }
    return {};
}

TEST(ErrorReportDraftTest, without_stack_the_fingerprint_is_label_and_source)
{
    const VeylCaughtError error = caught([] { throw std::runtime_error("Anna Berg fehlt"); });
    const ErrorReportDraft draft = ErrorReportDrafting::fromError(-3, QStringLiteral(" 1.4.2+17 "), error, std::nullopt,
                                                                  SignInPlatform::windows, ErrorReportSource::uncaught, {});
    EXPECT_EQ(draft.stack, "");
    EXPECT_EQ(draft.topFrame, "");
    EXPECT_EQ(draft.stackFormat, ErrorStackFormat::symbolic);
    EXPECT_FALSE(draft.buildId);
    EXPECT_EQ(draft.errorType, "std::runtime_error");
    EXPECT_EQ(draft.fingerprint, ErrorReportSanitizer::hashText(QStringLiteral("std::runtime_error|uncaught")));
    EXPECT_EQ(draft.appVersion, "1.4.2+17");
    EXPECT_EQ(draft.appBuild, 0);
    EXPECT_EQ(draft.app, VeylAppId::nutzer);
    // The message never enters the report.
    EXPECT_FALSE(draft.errorType.contains(u"Anna"));
}

TEST(ErrorReportDraftTest, same_error_at_other_line_numbers_has_the_same_fingerprint)
{
    const VeylCaughtError error = caught([] { throw std::logic_error("x"); });
    const auto draftAt = [&](int lineNumber) {
        return ErrorReportDrafting::fromError(
            1, QStringLiteral("1.0"), error, QStringLiteral("page factory"), SignInPlatform::windows,
            ErrorReportSource::framework,
            QStringLiteral("#0  veyl::Roster::load() (roster.cpp:%1:5)\n#1  veyl::Home::open() (home.cpp:%2)").arg(lineNumber).arg(lineNumber + 7));
    };
    EXPECT_EQ(draftAt(10).fingerprint, draftAt(250).fingerprint);
    EXPECT_NE(draftAt(10).fingerprint,
              ErrorReportDrafting::fromError(1, QStringLiteral("1.0"), error, {}, SignInPlatform::windows,
                                             ErrorReportSource::uncaught, QStringLiteral("#0  veyl::Roster::load() (roster.cpp:10:5)"))
                  .fingerprint);
    EXPECT_EQ(draftAt(10).library, QStringLiteral("page factory"));
}

TEST(ErrorReportDraftTest, native_stack_labels_by_category_and_enters_the_build_id)
{
    const VeylCaughtError error = caught([] { throw std::range_error("r"); });
    const QString native = QStringLiteral("build_id: 'beef'\n#00 abs 0000007f00001000 virt 0000000000001000 libveyl_app.so");
    const ErrorReportDraft draft = ErrorReportDrafting::fromError(5, QStringLiteral("1 2"), error, QStringLiteral("   "),
                                                                  SignInPlatform::windows, ErrorReportSource::uncaught, native);
    EXPECT_EQ(draft.errorType, "RangeError [std::range_error]");
    EXPECT_EQ(draft.buildId, QStringLiteral("beef"));
    EXPECT_EQ(draft.stackFormat, ErrorStackFormat::native);
    EXPECT_EQ(draft.appVersion, "0");
    EXPECT_FALSE(draft.library);
    const QString joined = QStringLiteral("RangeError [std::range_error]|uncaught|build:beef|virt 0000000000001000 libveyl_app.so");
    EXPECT_EQ(draft.fingerprint, ErrorReportSanitizer::hashText(joined));
}

struct CategoryCase {
    const char* name;
    std::function<void()> thrower;
    const char* label;
};

const CategoryCase kCategoryCases[] = {
    {"out_of_range_is_an_index_error", [] { throw std::out_of_range("i"); }, "IndexError"},
    {"overflow_is_a_range_error", [] { throw std::overflow_error("o"); }, "RangeError"},
    {"argument_error", [] { throw ArgumentError(QStringLiteral("a")); }, "ArgumentError"},
    {"state_error", [] { throw StateError(QStringLiteral("s")); }, "StateError"},
    {"bad_cast_is_a_type_error", [] { throw std::bad_cast(); }, "TypeError"},
    {"empty_function_is_no_such_method", [] { throw std::bad_function_call(); }, "NoSuchMethodError"},
    {"bad_alloc_is_out_of_memory", [] { throw std::bad_alloc(); }, "OutOfMemoryError"},
    {"logic_error_is_an_error", [] { throw std::logic_error("l"); }, "Error"},
    {"runtime_error_is_an_exception", [] { throw std::runtime_error("r"); }, "Exception"},
    {"anything_else_is_an_object", [] { throw 42; }, "Object"},
};

class ErrorCategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(ErrorCategoryTest, native_label_names_the_category)
{
    const VeylCaughtError error = caught(GetParam().thrower);
    const QString label = ErrorReportSanitizer::errorTypeOf(error, true);
    EXPECT_TRUE(label.startsWith(QString::fromLatin1(GetParam().label) + QStringLiteral(" ["))) << label.toStdString();
    EXPECT_EQ(ErrorReportSanitizer::errorTypeOf(error, false), error.typeName);
}

INSTANTIATE_TEST_SUITE_P(cases, ErrorCategoryTest, ::testing::ValuesIn(kCategoryCases), testing::RowName());

} // namespace
} // namespace veyl
