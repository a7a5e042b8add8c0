#include "errors/failure_text.h"

#include "errors/errors.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl {
namespace {

Q_LOGGING_CATEGORY(testLog, "veyl.test")

// A failure of the system whose what() is not its message.
class OddError : public VeylError {
public:
    OddError() : VeylError(QStringLiteral("Meldung")) {}
    const char* what() const noexcept override { return "technischer Text"; }
};

template <typename E>
std::exception_ptr failureOf(E error)
{
    return std::make_exception_ptr(std::move(error));
}

TEST(FailureTextTest, own_failures_give_their_message_others_what_and_the_rest_a_fixed_text)
{
    EXPECT_EQ(veylFailureText(failureOf(StateError(QStringLiteral("Niemand angemeldet")))),
              QStringLiteral("Niemand angemeldet"));
    EXPECT_EQ(veylFailureText(failureOf(OddError())), QStringLiteral("Meldung"));
    EXPECT_EQ(veylFailureText(OddError()), QStringLiteral("Meldung"));
    EXPECT_EQ(veylFailureText(failureOf(std::runtime_error("Platte voll \xc3\xa4"))), QStringLiteral("Platte voll \u00e4"));
    EXPECT_EQ(veylFailureText(failureOf(42)), QStringLiteral("unbekannter Fehler"));
    EXPECT_EQ(veylFailureText(std::exception_ptr()), QStringLiteral("unbekannter Fehler"));
}

struct Logged {
    QtMsgType type;
    QString category;
    QString text;
};
std::vector<Logged> g_logged;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_logged.push_back({type, QString::fromLatin1(context.category), text});
}

TEST(FailureTextTest, a_caught_failure_is_logged_as_a_warning_of_the_category)
{
    g_logged.clear();
    const auto previous = qInstallMessageHandler(capture);
    veylLogFailure(testLog(), QStringLiteral("Menue nicht gespeichert"), failureOf(std::runtime_error("Speicher voll")));
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_EQ(g_logged[0].type, QtWarningMsg);
    EXPECT_EQ(g_logged[0].category, QStringLiteral("veyl.test"));
    EXPECT_EQ(g_logged[0].text, QStringLiteral("Menue nicht gespeichert: Speicher voll"));
}

} // namespace
} // namespace veyl
