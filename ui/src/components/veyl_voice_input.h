#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

namespace veyl {

// Voice input as the search dialog uses it: start listening in a locale and
// hand every recognised text to a callback (answering whether recognition
// runs), and stop.
class VeylVoiceInput {
public:
    virtual ~VeylVoiceInput() = default;
    virtual QCoro::Task<bool> start(QString localeId, std::function<void(const QString&)> onText) = 0;
    virtual QCoro::Task<void> stop() = 0;
};

// This desktop has no speech recognition: start always answers no.
class VeylUnavailableVoiceInput : public VeylVoiceInput {
public:
    QCoro::Task<bool> start(QString localeId, std::function<void(const QString&)> onText) override;
    QCoro::Task<void> stop() override;
    // What the microphone button tells the user when recognition cannot start.
    static QString unavailableMessage();
};

} // namespace veyl
