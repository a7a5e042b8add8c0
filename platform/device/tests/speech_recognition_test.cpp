#include "device/speech_recognition.h"

#include "run_task.h"

#include <gtest/gtest.h>

using veyl::testing::runTask;

TEST(DesktopSpeechRecognitionTest, answers_not_available_and_never_listens)
{
    auto recognition = veyl::device::desktopSpeechRecognition();
    EXPECT_FALSE(runTask(recognition->initialize({}, {})));
    EXPECT_ANY_THROW(runTask(recognition->listen(QStringLiteral("de_DE"), {})));
    runTask(recognition->stop());
}
