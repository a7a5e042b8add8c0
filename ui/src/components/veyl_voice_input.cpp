#include "components/veyl_voice_input.h"

namespace veyl {

QCoro::Task<bool> VeylUnavailableVoiceInput::start(QString, std::function<void(const QString&)>)
{
    co_return false;
}

QCoro::Task<void> VeylUnavailableVoiceInput::stop()
{
    co_return;
}

QString VeylUnavailableVoiceInput::unavailableMessage()
{
    return QStringLiteral("Spracheingabe ist auf diesem Gerät nicht verfügbar.");
}

} // namespace veyl
