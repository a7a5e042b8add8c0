#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace veyl::device {
class SpeechRecognition;
}

namespace veyl::legacy::wagon_list_pro {

// The speech recognition the full editor dictates with: set up with an
// error and a status handler ("listening", "notListening", "done"), then
// listening in a locale in confirmation mode; each result carries the words
// of its first alternative and whether it is final. Callbacks arrive on the
// UI thread.
class ProSprache {
public:
    using BeiFehler = std::function<void(const QString& fehler)>;
    using BeiStatus = std::function<void(const QString& status)>;
    using BeiErgebnis = std::function<void(const QString& worte, bool endgueltig)>;

    virtual ~ProSprache() = default;
    // Yes when recognition is available; a failure of the platform throws.
    [[nodiscard]] virtual QCoro::Task<bool> initialisieren(BeiFehler fehler, BeiStatus status) = 0;
    // Starts listening; throws when it cannot start.
    [[nodiscard]] virtual QCoro::Task<void> hoeren(QString locale, BeiErgebnis ergebnis) = 0;
    [[nodiscard]] virtual QCoro::Task<void> stoppen() = 0;

    // Over the platform's recognition, which hands over the words heard so
    // far: the last words become final when the platform reports "done" or
    // "notListening" (before that status is passed on).
    static std::shared_ptr<ProSprache> ueber(device::SpeechRecognition& erkennung);
    // The platform's recognition registered in the legacy locator; none
    // where there is none (as on this desktop).
    static std::shared_ptr<ProSprache> geraet();
};

} // namespace veyl::legacy::wagon_list_pro
