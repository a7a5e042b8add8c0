#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace veyl::device {

// The platform's speech recognition, one per process: set up once with an
// error and a status handler, then listen in a locale (confirmation mode,
// partial results), each result handing over the words recognised so far.
// Callbacks arrive on the UI thread.
class SpeechRecognition {
public:
    using OnError = std::function<void(const QString& error)>;
    using OnStatus = std::function<void(const QString& status)>; // "listening", "notListening", "done"
    using OnResult = std::function<void(const QString& words)>;

    virtual ~SpeechRecognition() = default;
    // Yes when recognition is available; a failure of the platform throws.
    [[nodiscard]] virtual QCoro::Task<bool> initialize(OnError onError, OnStatus onStatus) = 0;
    // Starts listening; throws when it cannot start.
    [[nodiscard]] virtual QCoro::Task<void> listen(QString localeId, OnResult onResult) = 0;
    [[nodiscard]] virtual QCoro::Task<void> stop() = 0;
};

// This desktop: Linux offers no speech recognition a program may use, so
// the set-up answers "not available" and nothing ever listens.
std::unique_ptr<SpeechRecognition> desktopSpeechRecognition();

} // namespace veyl::device
