#include "legacy/compat/speech_voice_input.h"

#include "device/speech_recognition.h"

#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;

namespace {

// A recognition that answers as told and counts what it was asked.
struct FakeRecognition : device::SpeechRecognition {
    bool available = true;
    bool listenFails = false;
    int initializations = 0;
    int listens = 0;
    int stops = 0;
    QString locale;
    OnResult result;
    OnStatus status;
    OnError error;

    QCoro::Task<bool> initialize(OnError onError, OnStatus onStatus) override
    {
        ++initializations;
        error = std::move(onError);
        status = std::move(onStatus);
        co_return available;
    }
    QCoro::Task<void> listen(QString localeId, OnResult onResult) override
    {
        ++listens;
        if (listenFails)
            throw std::runtime_error("Mikrofon belegt");
        locale = localeId;
        result = std::move(onResult);
        co_return;
    }
    QCoro::Task<void> stop() override
    {
        ++stops;
        co_return;
    }
};

struct Notice {
    bool answer = false;
    int asked = 0;
    SpeechVoiceInput::NoticeCheck check()
    {
        return [this]() -> QCoro::Task<bool> {
            ++asked;
            co_return answer;
        };
    }
};

TEST(SpeechVoiceInputTest, a_declined_notice_gives_no_and_never_asks_the_platform)
{
    FakeRecognition recognition;
    Notice notice;
    SpeechVoiceInput voice(recognition, notice.check());
    EXPECT_FALSE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    EXPECT_EQ(notice.asked, 1);
    EXPECT_EQ(recognition.initializations, 0);
    EXPECT_FALSE(voice.availability().has_value());
    EXPECT_FALSE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    EXPECT_EQ(notice.asked, 2) << "a declined notice is asked again";
}

TEST(SpeechVoiceInputTest, without_recognition_every_later_start_answers_no_at_once)
{
    FakeRecognition recognition;
    recognition.available = false;
    Notice notice;
    notice.answer = true;
    SpeechVoiceInput voice(recognition, notice.check());
    EXPECT_FALSE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    EXPECT_EQ(voice.availability(), false);
    EXPECT_FALSE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    EXPECT_FALSE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    EXPECT_EQ(notice.asked, 1) << "no notice once the availability is known";
    EXPECT_EQ(recognition.initializations, 1);
    EXPECT_EQ(recognition.listens, 0);
}

TEST(SpeechVoiceInputTest, the_desktop_recognition_answers_no)
{
    auto recognition = device::desktopSpeechRecognition();
    Notice notice;
    notice.answer = true;
    SpeechVoiceInput voice(*recognition, notice.check());
    EXPECT_FALSE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    EXPECT_FALSE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    EXPECT_EQ(notice.asked, 1);
}

TEST(SpeechVoiceInputTest, listening_hands_on_the_words_and_ends_with_the_status)
{
    FakeRecognition recognition;
    Notice notice;
    notice.answer = true;
    SpeechVoiceInput voice(recognition, notice.check());
    QStringList heard;
    EXPECT_TRUE(runTask(voice.start(QStringLiteral("de_DE"), [&](const QString& w) { heard.append(w); })));
    EXPECT_TRUE(voice.isListening());
    EXPECT_EQ(recognition.locale, QStringLiteral("de_DE"));
    recognition.result(QStringLiteral("Fulda"));
    recognition.result(QStringLiteral("Fulda Hbf"));
    EXPECT_EQ(heard, (QStringList{"Fulda", "Fulda Hbf"}));
    recognition.status(QStringLiteral("listening"));
    EXPECT_TRUE(voice.isListening());
    recognition.status(QStringLiteral("done"));
    EXPECT_FALSE(voice.isListening());
    EXPECT_TRUE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    recognition.error(QStringLiteral("error_no_match"));
    EXPECT_FALSE(voice.isListening());
    EXPECT_EQ(recognition.initializations, 1) << "set up once";
}

TEST(SpeechVoiceInputTest, a_failing_listen_gives_no_and_stop_without_recognition_completes)
{
    FakeRecognition recognition;
    recognition.listenFails = true;
    Notice notice;
    notice.answer = true;
    SpeechVoiceInput voice(recognition, notice.check());
    runTask(voice.stop());
    EXPECT_FALSE(runTask(voice.start(QStringLiteral("de_DE"), {})));
    EXPECT_FALSE(voice.isListening());
    EXPECT_EQ(recognition.stops, 1);
}

} // namespace
