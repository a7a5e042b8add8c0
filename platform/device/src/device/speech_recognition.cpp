#include "device/speech_recognition.h"

#include "device/device_log.h"

#include "errors/errors.h"

namespace veyl::device {

namespace {

class DesktopSpeechRecognition : public SpeechRecognition {
public:
    QCoro::Task<bool> initialize(OnError, OnStatus) override
    {
        qCDebug(veylDeviceLog) << "Spracheingabe: keine Spracherkennung auf diesem System";
        co_return false;
    }
    QCoro::Task<void> listen(QString, OnResult) override
    {
        throw StateError(QStringLiteral("Keine Spracherkennung auf diesem System."));
        co_return;
    }
    QCoro::Task<void> stop() override { co_return; }
};

} // namespace

std::unique_ptr<SpeechRecognition> desktopSpeechRecognition()
{
    return std::make_unique<DesktopSpeechRecognition>();
}

} // namespace veyl::device
