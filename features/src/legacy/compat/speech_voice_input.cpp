#include "speech_voice_input.h"

#include "compat_log.h"
#include "legacy_di.h"

#include "device/speech_recognition.h"
#include "privacy/purpose_notice.h"

#include "errors/failure_text.h"

namespace veyl::compat {

SpeechVoiceInput::SpeechVoiceInput(device::SpeechRecognition& recognition, NoticeCheck notice)
    : m_recognition(recognition), m_notice(std::move(notice))
{
}

SpeechVoiceInput::NoticeCheck SpeechVoiceInput::registeredNotice()
{
    return []() -> QCoro::Task<bool> {
        VeylPurposeNotice* notice = LegacyDi::find<VeylPurposeNotice>();
        if (!notice)
            co_return false;
        co_return co_await notice->ensure(VeylPurpose::microphone);
    };
}

QCoro::Task<bool> SpeechVoiceInput::einrichten()
{
    if (m_available)
        co_return *m_available;
    bool available = false;
    try {
        available = co_await m_recognition.initialize(
            [this](const QString& error) {
                m_listening = false;
                compatLog(QStringLiteral("Spracheingabe: ") + error);
            },
            [this](const QString& status) {
                if (status == QLatin1String("done") || status == QLatin1String("notListening"))
                    m_listening = false;
            });
    } catch (const std::exception& e) {
        compatLog(QStringLiteral("Spracheingabe nicht verfuegbar: ") + veylFailureText(e));
        available = false;
    }
    m_available = available;
    co_return available;
}

QCoro::Task<bool> SpeechVoiceInput::start(QString localeId, std::function<void(const QString&)> onText)
{
    if (!m_available) {
        bool acknowledged = false;
        try {
            acknowledged = m_notice && co_await m_notice();
        } catch (const std::exception& e) {
            compatLog(QStringLiteral("Spracheingabe: ") + veylFailureText(e));
            acknowledged = false;
        }
        if (!acknowledged)
            co_return false;
    }
    if (!co_await einrichten())
        co_return false;
    try {
        // Named, not a temporary of the awaited call (this compiler destroys those twice).
        const device::SpeechRecognition::OnResult weiter = [onText](const QString& words) {
            if (onText)
                onText(words);
        };
        co_await m_recognition.listen(localeId, weiter);
    } catch (const std::exception& e) {
        compatLog(QStringLiteral("Spracheingabe: ") + veylFailureText(e));
        m_listening = false;
        co_return false;
    }
    m_listening = true;
    co_return true;
}

QCoro::Task<void> SpeechVoiceInput::stop()
{
    m_listening = false;
    try {
        co_await m_recognition.stop();
    } catch (...) {
        // Stopping what may not run: nothing to report.
    }
}

} // namespace veyl::compat
