// Wagon number recognition: on-device reading first, the AI as fallback or
// on request, the source labels; the cleaning of AI answers; the keeper
// e-mail address in recognised text.
#include "legacy/wagon_list_pro/wagon_number_recognition.h"

#include "errors/errors.h"

#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::testing::runTask;

namespace {

// 31 80 4952 123 has the check digit 6.
const QString kValid = QStringLiteral("318049521236");
const QString kWrongCheckDigit = QStringLiteral("318049521231");

struct EngineLog {
    int made = 0;
    int reads = 0;
    int closed = 0;
};

class FakeEngine : public VeylTextRecognitionEngine {
public:
    FakeEngine(std::shared_ptr<EngineLog> log, QString text, bool fails)
        : m_log(std::move(log)), m_text(std::move(text)), m_fails(fails)
    {
    }
    QCoro::Task<QString> textOf(QString) override
    {
        ++m_log->reads;
        if (m_fails)
            throw VeylError(QStringLiteral("Kamera weg"));
        co_return QString(m_text);
    }
    QCoro::Task<void> close() override
    {
        ++m_log->closed;
        co_return;
    }

private:
    std::shared_ptr<EngineLog> m_log;
    QString m_text;
    bool m_fails;
};

VeylTextRecognizer recognizerReading(const std::shared_ptr<EngineLog>& log, const QString& text, bool fails = false)
{
    return VeylTextRecognizer([log, text, fails] {
        ++log->made;
        return std::make_unique<FakeEngine>(log, text, fails);
    });
}

struct AiLog {
    int asked = 0;
};

WagennummerKiFrage aiAnswering(const std::shared_ptr<AiLog>& log, const QString& answer)
{
    return [log, answer](compat::GewaehlteDatei) -> QCoro::Task<QString> {
        ++log->asked;
        co_return QString(answer);
    };
}

const compat::GewaehlteDatei kPhoto{QStringLiteral("/tmp/wagen.jpg"), QStringLiteral("image/jpeg")};

} // namespace

TEST(WagonNumberRecognizerTest, source_label_table)
{
    struct Case {
        const char* name;
        bool force;
        std::optional<QString> localText; // none: the device has no recognition
        bool localFails;
        std::optional<QString> aiAnswer;  // none: no AI question available
        QString number;
        QString source;
        int aiAsked;
    };
    const QString notHere = WagonNumberRecognizer::ohneKiAntwort();
    const Case cases[] = {
        {"forced_asks_only_the_ai", true, kValid, false, QStringLiteral("31 80 4952 123-6"), kValid,
         WagonNumberRecognition::kKiErzwungen, 1},
        {"forced_failure_text_keeps_the_forced_label", true, kValid, false, QStringLiteral("Error: Quota"),
         QStringLiteral("Error: Quota"), WagonNumberRecognition::kKiErzwungen, 1},
        {"local_valid_number_without_ai", false, QStringLiteral("Wagen 31 80 4952 123-6"), false,
         QStringLiteral("Error"), kValid, WagonNumberRecognition::kLokal, 0},
        {"no_local_recognition_falls_back_to_ai", false, std::nullopt, false, kValid, kValid,
         WagonNumberRecognition::kKiFallback, 1},
        {"no_recognition_and_no_ai_gives_the_failure_text", false, std::nullopt, false, std::nullopt, notHere,
         WagonNumberRecognition::kKiFallback, 0},
        {"wrong_check_digit_and_ai_error_stays_local_unconfirmed", false, QStringLiteral("31 80 4952 123-1"), false,
         QStringLiteral("Error"), kWrongCheckDigit, WagonNumberRecognition::kLokalUnbestaetigt, 1},
        {"wrong_check_digit_and_empty_ai_answer_stays_local_unconfirmed", false, QStringLiteral("31 80 4952 123-1"),
         false, QString(), kWrongCheckDigit, WagonNumberRecognition::kLokalUnbestaetigt, 1},
        {"wrong_check_digit_and_api_key_failure_stays_local", false, QStringLiteral("31 80 4952 123-1"), false,
         QStringLiteral("API_KEY fehlt"), kWrongCheckDigit, WagonNumberRecognition::kLokalUnbestaetigt, 1},
        {"wrong_check_digit_and_usable_ai_answer_takes_the_ai", false, QStringLiteral("31 80 4952 123-1"), false,
         kValid, kValid, WagonNumberRecognition::kKiFallback, 1},
        {"failing_local_reading_counts_as_empty", false, kValid, true, QStringLiteral("Error: weg"),
         QStringLiteral("Error: weg"), WagonNumberRecognition::kKiFallback, 1},
        {"unreadable_ai_answer_comes_back_unchanged", false, QStringLiteral("kein Text"), false,
         QStringLiteral("31804952123"), QStringLiteral("31804952123"), WagonNumberRecognition::kKiFallback, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto engines = std::make_shared<EngineLog>();
        auto ai = std::make_shared<AiLog>();
        VeylTextRecognizer recognizer =
            c.localText ? recognizerReading(engines, *c.localText, c.localFails) : VeylTextRecognizer();
        const WagennummerKiFrage question = c.aiAnswer ? aiAnswering(ai, *c.aiAnswer) : WagennummerKiFrage();
        const WagonNumberRecognition result =
            runTask(WagonNumberRecognizer::recognize(question, c.force, kPhoto, recognizer));
        EXPECT_EQ(result.number, c.number);
        EXPECT_EQ(result.source, c.source);
        EXPECT_EQ(ai->asked, c.aiAsked);
        if (c.force) {
            EXPECT_EQ(engines->reads, 0) << "the device reading is not asked when the AI is forced";
        }
    }
}

TEST(WagonNumberRecognizerTest, an_unreadable_photo_fails_the_recognition)
{
    VeylTextRecognizer recognizer;
    const WagennummerKiFrage failing = [](compat::GewaehlteDatei) -> QCoro::Task<QString> {
        throw VeylError(QStringLiteral("Datei nicht lesbar"));
        co_return QString();
    };
    EXPECT_THROW(runTask(WagonNumberRecognizer::recognize(failing, false, kPhoto, recognizer)), VeylError);
    EXPECT_THROW(runTask(WagonNumberRecognizer::recognize(failing, true, kPhoto, recognizer)), VeylError);
}

TEST(VeylTextRecognizerTest, without_recognition_every_reading_is_nothing)
{
    VeylTextRecognizer recognizer;
    EXPECT_EQ(runTask(recognizer.readFile(QStringLiteral("/tmp/x.jpg"))), std::nullopt);
    runTask(recognizer.stop());
    EXPECT_FALSE(recognizer.haeltErkenner());
}

TEST(VeylTextRecognizerTest, the_engine_is_made_on_first_use_released_on_stop_and_made_anew)
{
    auto log = std::make_shared<EngineLog>();
    VeylTextRecognizer recognizer = recognizerReading(log, QStringLiteral("Text"));
    EXPECT_FALSE(recognizer.haeltErkenner());
    EXPECT_EQ(runTask(recognizer.readFile(QStringLiteral("a"))), QStringLiteral("Text"));
    EXPECT_EQ(runTask(recognizer.readFile(QStringLiteral("b"))), QStringLiteral("Text"));
    EXPECT_EQ(log->made, 1);
    runTask(recognizer.stop());
    EXPECT_FALSE(recognizer.haeltErkenner());
    EXPECT_EQ(log->closed, 1);
    EXPECT_EQ(runTask(recognizer.readFile(QStringLiteral("c"))), QStringLiteral("Text"));
    EXPECT_EQ(log->made, 2);
}

TEST(UicNumberExtractorTest, cleaning_ai_answers)
{
    struct Case {
        const char* name;
        const char* answer;
        const char* cleaned;
    };
    const Case cases[] = {
        {"empty_unchanged", "", ""},
        {"error_unchanged", "Error", "Error"},
        {"failure_text_unchanged", "Error: Die KI hat nichts erkannt. 318049521236", "Error: Die KI hat nichts erkannt. 318049521236"},
        {"api_key_unchanged", "API_KEY invalid", "API_KEY invalid"},
        {"grouped_number_to_digits", " 31 80 4952 123-6 ", "318049521236"},
        {"eleven_digits_unchanged", "31804952123", "31804952123"},
        {"text_without_number_unchanged", "keine Nummer", "keine Nummer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UicNumberExtractor::cleanAiAnswer(QString::fromUtf8(c.answer)), QString::fromUtf8(c.cleaned));
    }
}

TEST(EmailExtractorTest, addresses_in_recognised_text)
{
    struct Case {
        const char* name;
        const char* text;
        const char* address;
    };
    const Case cases[] = {
        {"blanks_around_the_at_sign", "Halter: Info @ Wagen-Vermietung.DE Tel. 0123", "info@wagen-vermietung.de"},
        {"corn_ending_repaired", "dispo@railcargo.corn", "dispo@railcargo.com"},
        {"cnm_ending_repaired", "dispo@railcargo.cnm", "dispo@railcargo.com"},
        {"corn_inside_the_domain_kept", "info@corner.example.de", "info@corner.example.de"},
        {"corn_label_before_the_last_kept", "info@x.corn.de", "info@x.corn.de"},
        {"cnm_in_the_local_part_kept", "a.cnm@firma.de", "a.cnm@firma.de"},
        {"full_width_parentheses", "（Halter）mail@firma.de", "mail@firma.de"},
        {"first_of_two_addresses", "a@b.de oder c@d.de", "a@b.de"},
        {"no_address", "Keine Adresse hier", ""},
        {"empty_text", "", ""},
        {"one_letter_ending_is_none", "a@b.c", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmailExtractor::extractFromText(QString::fromUtf8(c.text)), QString::fromUtf8(c.address));
    }
}
