// The photo scan opener and the flow of one inscription scan, with a fake
// scanner and a fake AI service: the desktop's notice, values read on the
// device, AI answers, refusals and the busy bracket.
#include "legacy/wagon_list_pro/scan_flow_runner.h"

#include "legacy/compat/legacy_di.h"

#include "ai/veyl_ai_gateway.h"
#include "components/veyl_snack_bar.h"
#include "json/veyl_json.h"

#include "run_task.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::compat::LegacyDi;
using veyl::testing::runTask;

namespace {

class FakeScanner : public VeylFotoScanner {
public:
    QCoro::Task<std::optional<ScanErgebnis>> scannen(QPointer<QWidget>, ScanType type, QStringList, bool) override
    {
        ++opened;
        lastType = type;
        co_return result;
    }
    std::optional<ScanErgebnis> result;
    int opened = 0;
    std::optional<ScanType> lastType;
};

class FakeAi : public KiFehlerAuskunft {
public:
    const VeylAiError* lastError() const override { return error.get(); }
    QString meldungFuer(const VeylAiError& failure) const override
    {
        if (dynamic_cast<const VeylAiDailyQuotaExceeded*>(&failure))
            return failure.message().isEmpty() ? QStringLiteral("Das KI-Tageskontingent ist aufgebraucht. Morgen geht es weiter.")
                                                : failure.message();
        return QStringLiteral("Meldung: ") + failure.message();
    }
    std::shared_ptr<VeylAiError> error;
};

// Records every callback in order.
struct Calls {
    QStringList log;
    std::optional<VeylMap> values;
    std::optional<bool> viaAi;
    QString errorText;
    int aiAsked = 0;
};

class ScanFlowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.resize(600, 400);
        page.show();
        ai = std::make_shared<FakeAi>();
    }
    void TearDown() override { LegacyDi::unregister<VeylFotoScanner>(); }

    void withScanner() { LegacyDi::registerSingleton<VeylFotoScanner>(&scanner); }

    ScanFlowRunner::KiLeser answering(QString answer)
    {
        return [this, answer](compat::GewaehlteDatei) -> QCoro::Task<QString> {
            ++calls.aiAsked;
            co_return QString(answer);
        };
    }

    void run(ScanFlowRunner::KiLeser reader, std::function<void()> resultThrows = {}, bool errorThrows = false)
    {
        runTask(ScanFlowRunner::run(
            ai, std::move(reader),
            [this, resultThrows](const VeylMap& values, bool viaAi) {
                calls.log << QStringLiteral("result");
                calls.values = values;
                calls.viaAi = viaAi;
                if (resultThrows)
                    resultThrows();
            },
            &page, QStringLiteral("Fehler beim Revisions-Scan"), QStringLiteral("revisionData"),
            [this, errorThrows](std::exception_ptr failure) {
                calls.log << QStringLiteral("error");
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& e) {
                    calls.errorText = QString::fromUtf8(e.what());
                }
                if (errorThrows)
                    throw VeylError(QStringLiteral("Fehlerbehandlung kaputt"));
            },
            QStringLiteral("Konnte Revision nicht erkennen"), ScanType::revision,
            [this](bool busy) { calls.log << (busy ? QStringLiteral("busy") : QStringLiteral("idle")); }));
    }

    static ScanErgebnis photoOnly()
    {
        ScanErgebnis r;
        r.image = compat::GewaehlteDatei{QStringLiteral("/tmp/raster.jpg"), {}};
        return r;
    }

    VeylSnackBarHost* snack() { return VeylSnackBarHost::of(&page); }

    QWidget page;
    FakeScanner scanner;
    std::shared_ptr<FakeAi> ai;
    Calls calls;
};

} // namespace

TEST_F(ScanFlowRunnerTest, desktop_shows_the_notice_and_calls_nothing)
{
    run(answering(QStringLiteral("{}")));
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_EQ(calls.aiAsked, 0);
    ASSERT_TRUE(snack()->isShowing());
    EXPECT_EQ(snack()->currentText(), ProScan::kNichtVerfuegbar);
    EXPECT_TRUE(ProScan::kNichtVerfuegbar.startsWith(
        QStringLiteral("Den Bildscan gibt es auf diesem Gerät nicht - er braucht die Kamera")));
    // The picture, for a person to look at.
    QDir().mkpath(QStringLiteral(VEYL_SCREENS_DIR));
    page.grab().save(QStringLiteral(VEYL_SCREENS_DIR "/bildscan_nicht_verfuegbar.png"));
}

TEST_F(ScanFlowRunnerTest, desktop_opener_yields_nothing_and_the_notice_replaces_the_message_on_screen)
{
    snack()->show(QStringLiteral("Gespeichert"));
    EXPECT_EQ(runTask(ProScan::oeffnen(&page, ScanType::wagonNumber)), std::nullopt);
    EXPECT_EQ(snack()->currentText(), ProScan::kNichtVerfuegbar);
    EXPECT_TRUE(ProScan::meldeFallsNichtVerfuegbar(&page));
}

TEST_F(ScanFlowRunnerTest, with_a_scanner_nothing_is_reported_and_the_scan_kind_is_passed)
{
    withScanner();
    EXPECT_FALSE(ProScan::meldeFallsNichtVerfuegbar(&page));
    EXPECT_FALSE(snack()->isShowing());
    run(answering(QStringLiteral("{}"))); // cancelled: the scanner gives nothing
    EXPECT_EQ(scanner.lastType, ScanType::revision);
    EXPECT_TRUE(calls.log.isEmpty());
}

TEST_F(ScanFlowRunnerTest, device_values_win_over_the_photo)
{
    withScanner();
    ScanErgebnis r = photoOnly();
    r.daten.insert(QStringLiteral("revisionData"), VeylJson::parseObject(QStringLiteral("{\"intervallJahre\":6}")));
    scanner.result = r;
    run(answering(QStringLiteral("{\"intervallJahre\":8}")));
    EXPECT_EQ(calls.log, (QStringList{"busy", "result", "idle"}));
    EXPECT_EQ(calls.aiAsked, 0);
    EXPECT_EQ(calls.viaAi, false);
    EXPECT_EQ(VeylJson::toText(*calls.values), QStringLiteral("{\"intervallJahre\":6}"));
}

TEST_F(ScanFlowRunnerTest, values_under_another_key_do_not_count)
{
    withScanner();
    ScanErgebnis r = photoOnly();
    r.daten.insert(QStringLiteral("brakeData"), VeylJson::parseObject(QStringLiteral("{\"type\":\"auto\"}")));
    scanner.result = r;
    run(answering(QStringLiteral("{\"intervallJahre\":8}")));
    EXPECT_EQ(calls.aiAsked, 1);
    EXPECT_EQ(calls.viaAi, true);
}

TEST_F(ScanFlowRunnerTest, an_ai_object_with_leading_blanks_is_decoded)
{
    withScanner();
    scanner.result = photoOnly();
    run(answering(QStringLiteral("  \n {\"intervallJahre\":6,\"letztesDatum\":\"20.08.2020\"}")));
    EXPECT_EQ(calls.log, (QStringList{"busy", "result", "idle"}));
    EXPECT_EQ(calls.viaAi, true);
    EXPECT_EQ(calls.values->value(u"letztesDatum").toText(), QStringLiteral("20.08.2020"));
}

TEST_F(ScanFlowRunnerTest, daily_quota_shows_a_red_message_and_no_error_callback)
{
    withScanner();
    scanner.result = photoOnly();
    ai->error = std::make_shared<VeylAiDailyQuotaExceeded>(QString());
    snack()->show(QStringLiteral("alt 1"));
    snack()->show(QStringLiteral("alt 2"));
    run(answering(QStringLiteral("Error: Das KI-Tageskontingent ist aufgebraucht. Morgen geht es weiter.")));
    EXPECT_EQ(calls.log, (QStringList{"busy", "idle"}));
    ASSERT_TRUE(snack()->isShowing());
    EXPECT_EQ(snack()->currentText(), QStringLiteral("Das KI-Tageskontingent ist aufgebraucht. Morgen geht es weiter."));
    EXPECT_EQ(snack()->queued(), 0) << "every earlier message is removed";
    const QImage picture = snack()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(12, picture.height() / 2), ScanFlowRunner::kRot);
    page.grab().save(QStringLiteral(VEYL_SCREENS_DIR "/scan_ki_kontingent.png"));
}

TEST_F(ScanFlowRunnerTest, refusal_kinds_show_their_message_instead_of_the_error)
{
    withScanner();
    const std::vector<std::pair<const char*, std::shared_ptr<VeylAiError>>> refusals = {
        {"not_on_this_device", std::make_shared<VeylAiNotOnThisDevice>(QStringLiteral("a"))},
        {"unavailable", std::make_shared<VeylAiUnavailable>(QStringLiteral("b"))},
        {"consent_missing", std::make_shared<VeylAiConsentMissing>(QStringLiteral("c"))},
        {"disabled_for_tenant", std::make_shared<VeylAiDisabledForTenant>(QStringLiteral("d"))},
        {"not_allowed", std::make_shared<VeylAiNotAllowed>(QStringLiteral("e"))},
        {"quota", std::make_shared<VeylAiQuotaExceeded>(QStringLiteral("f"))},
    };
    for (const auto& [name, error] : refusals) {
        SCOPED_TRACE(name);
        calls = {};
        scanner.result = photoOnly();
        ai->error = error;
        run(answering(QStringLiteral("Error: egal")));
        EXPECT_EQ(calls.log, (QStringList{"busy", "idle"}));
        EXPECT_EQ(snack()->currentText(), QStringLiteral("Meldung: ") + error->message());
    }
}

TEST_F(ScanFlowRunnerTest, unusable_answers_reach_the_error_callback)
{
    withScanner();
    struct Case {
        const char* name;
        const char* answer;
        std::shared_ptr<VeylAiError> recorded;
        const char* errorText; // empty: the decoding failure, whatever its words
    };
    const Case cases[] = {
        {"json_list", "[{\"a\":1}]", nullptr, "Konnte Revision nicht erkennen: [{\"a\":1}]"},
        {"failed_answer_without_refusal", "Error: Die KI-Auswertung ist fehlgeschlagen.",
         std::make_shared<VeylAiFailed>(QStringLiteral("x"), QStringLiteral("client")),
         "Konnte Revision nicht erkennen: Error: Die KI-Auswertung ist fehlgeschlagen."},
        {"object_containing_error", "{\"Error\":1}", nullptr, "Konnte Revision nicht erkennen: {\"Error\":1}"},
        {"broken_json", "{\"a\":", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = {};
        scanner.result = photoOnly();
        ai->error = c.recorded;
        run(answering(QString::fromUtf8(c.answer)));
        EXPECT_EQ(calls.log, (QStringList{"busy", "error", "idle"}));
        if (*c.errorText) {
            EXPECT_EQ(calls.errorText, QString::fromUtf8(c.errorText));
        } else {
            EXPECT_FALSE(calls.errorText.isEmpty());
        }
    }
}

TEST_F(ScanFlowRunnerTest, a_closed_screen_gets_no_message_but_the_error_callback_still_runs)
{
    withScanner();
    scanner.result = photoOnly();
    ai->error = std::make_shared<VeylAiUnavailable>(QStringLiteral("weg"));
    page.hide();
    run(answering(QStringLiteral("Error: weg")));
    EXPECT_EQ(calls.log, (QStringList{"busy", "idle"}));
    EXPECT_FALSE(snack()->isShowing());

    // A failure that is no refusal still reaches the caller.
    calls = {};
    ai->error.reset();
    run(answering(QStringLiteral("[]")));
    EXPECT_EQ(calls.log, (QStringList{"busy", "error", "idle"}));
}

TEST_F(ScanFlowRunnerTest, busy_bracket_is_closed_when_a_callback_fails)
{
    withScanner();
    ScanErgebnis device = photoOnly();
    device.daten.insert(QStringLiteral("revisionData"), VeylMap());
    scanner.result = device;
    const auto throwing = [] { throw VeylError(QStringLiteral("Formular weg")); };
    EXPECT_THROW(run(answering(QStringLiteral("{}")), throwing), VeylError);
    EXPECT_EQ(calls.log, (QStringList{"busy", "result", "idle"}));

    // A failing result callback on the AI path goes to the error callback.
    calls = {};
    scanner.result = photoOnly();
    run(answering(QStringLiteral("{}")), throwing);
    EXPECT_EQ(calls.log, (QStringList{"busy", "result", "error", "idle"}));
    EXPECT_EQ(calls.errorText, QStringLiteral("Formular weg"));

    // A failing error callback is passed on after the bracket closed.
    calls = {};
    EXPECT_THROW(run(answering(QStringLiteral("[]")), {}, true), VeylError);
    EXPECT_EQ(calls.log, (QStringList{"busy", "error", "idle"}));

    // A failing AI question (the photo cannot be read) too.
    calls = {};
    const ScanFlowRunner::KiLeser failing = [](compat::GewaehlteDatei) -> QCoro::Task<QString> {
        throw VeylError(QStringLiteral("Foto nicht lesbar"));
        co_return QString();
    };
    run(failing);
    EXPECT_EQ(calls.log, (QStringList{"busy", "error", "idle"}));
    EXPECT_EQ(calls.errorText, QStringLiteral("Foto nicht lesbar"));
}

TEST_F(ScanFlowRunnerTest, nothing_happens_without_values_and_photo)
{
    withScanner();
    scanner.result = ScanErgebnis{};
    run(answering(QStringLiteral("{}")));
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_EQ(calls.aiAsked, 0);
}

TEST(ScanTypeTest, text_form)
{
    EXPECT_EQ(scanTypeText(ScanType::wagonNumber), QStringLiteral("ScanType.wagonNumber"));
    EXPECT_EQ(scanTypeText(ScanType::dangerousGoodsPlacard), QStringLiteral("ScanType.dangerousGoodsPlacard"));
    EXPECT_EQ(scanTypeText(ScanType::halterEmail), QStringLiteral("ScanType.halterEmail"));
}
