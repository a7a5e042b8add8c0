#pragma once

#include "legacy/compat/bild_wahl.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

// The device's own text recognition, made when a recognizer first needs it.
class VeylTextRecognitionEngine {
public:
    virtual ~VeylTextRecognitionEngine() = default;
    // The text recognised in the whole picture; fails when it cannot read.
    [[nodiscard]] virtual QCoro::Task<QString> textOf(QString imagePath) = 0;
    [[nodiscard]] virtual QCoro::Task<void> close() = 0;
};

// Reads the text of a picture on the device. Holds the platform's engine
// from its first reading until `stop`; a stopped recognizer makes the engine
// anew when it is used again. Made without a way to make an engine (as on
// this desktop, which has no on-device recognition) every reading completes
// with nothing.
class VeylTextRecognizer {
public:
    using EngineFactory = std::function<std::unique_ptr<VeylTextRecognitionEngine>()>;

    VeylTextRecognizer() = default;
    explicit VeylTextRecognizer(EngineFactory factory) : m_factory(std::move(factory)) {}

    // The recognised text, or nothing where the device has no recognition.
    // A failing engine fails the reading.
    [[nodiscard]] QCoro::Task<std::optional<QString>> readFile(QString path);
    // Releases the engine.
    [[nodiscard]] QCoro::Task<void> stop();

    bool haeltErkenner() const { return m_engine != nullptr; }

private:
    EngineFactory m_factory;
    std::shared_ptr<VeylTextRecognitionEngine> m_engine;
};

// Cleans an AI answer down to a wagon number.
class UicNumberExtractor {
public:
    UicNumberExtractor() = delete;
    // Empty and failure answers ("Error", "API_KEY") unchanged; else the
    // best UIC number in the answer, or the answer itself when none is found.
    static QString cleanAiAnswer(const QString& answer);
};

// One recognised wagon number and where it came from.
struct WagonNumberRecognition {
    QString number;
    QString source;

    static inline const QString kKiErzwungen = QStringLiteral("KI-Prozessor (erzwungen)");
    static inline const QString kLokal = QStringLiteral("lokale Texterkennung");
    static inline const QString kKiFallback = QStringLiteral("KI-Prozessor (Fallback)");
    static inline const QString kLokalUnbestaetigt = QStringLiteral("lokale Texterkennung (unbestätigt)");

    bool operator==(const WagonNumberRecognition&) const = default;
};

// The AI question for the wagon number on a photo (the wagon AI service's
// number question): the digits of the answer, or a failure text containing
// "Error". It may fail when the photo cannot be read.
using WagennummerKiFrage = std::function<QCoro::Task<QString>(compat::GewaehlteDatei foto)>;

// Decides between the on-device reading and the AI service.
class WagonNumberRecognizer {
public:
    WagonNumberRecognizer() = delete;

    // The failure text where no AI question is given: the answer the wagon
    // AI service gives on a device without AI.
    static QString ohneKiAntwort();

    // Forced: only the AI is asked. Otherwise the device reads first; a
    // number with a fitting check digit is taken, else the AI is asked once
    // and its usable answer wins; a local number with a wrong check digit is
    // kept, marked unconfirmed, when the AI gives nothing usable. An empty
    // `ki` answers like a device without AI. Fails only when the AI question
    // fails (a photo it cannot read).
    [[nodiscard]] static QCoro::Task<WagonNumberRecognition> recognize(WagennummerKiFrage ki, bool forceAi,
                                                                       compat::GewaehlteDatei photo,
                                                                       VeylTextRecognizer& recognizer);
};

// Finds a keeper's e-mail address in recognised text.
class EmailExtractor {
public:
    EmailExtractor() = delete;
    // The first plausible address in small letters, with the usual misreadings
    // of a ".com" ending repaired; the empty text when there is none.
    static QString extractFromText(const QString& text);
};

} // namespace veyl::legacy::wagon_list_pro
