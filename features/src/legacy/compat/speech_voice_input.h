#pragma once

#include "components/veyl_voice_input.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace veyl::device {
class SpeechRecognition;
}

namespace veyl::compat {

// The program's voice input over the platform's speech recognition: the
// first start asks the microphone's purpose notice, then sets the
// recognition up once; a device without recognition answers no from then on
// without asking again. Every result hands the words recognised so far to
// the caller. Nothing raises: failures give no (start) or are ignored (stop),
// each logged.
class SpeechVoiceInput : public VeylVoiceInput {
public:
    // Whether the microphone's purpose notice was acknowledged (asked anew
    // until it is).
    using NoticeCheck = std::function<QCoro::Task<bool>()>;

    SpeechVoiceInput(device::SpeechRecognition& recognition, NoticeCheck notice);
    // The notice of the purpose notice registered in the legacy locator; no
    // without one.
    static NoticeCheck registeredNotice();

    QCoro::Task<bool> start(QString localeId, std::function<void(const QString&)> onText) override;
    QCoro::Task<void> stop() override;

    bool isListening() const { return m_listening; }
    std::optional<bool> availability() const { return m_available; }

private:
    QCoro::Task<bool> einrichten();

    device::SpeechRecognition& m_recognition;
    NoticeCheck m_notice;
    std::optional<bool> m_available;
    bool m_listening = false;
};

} // namespace veyl::compat
