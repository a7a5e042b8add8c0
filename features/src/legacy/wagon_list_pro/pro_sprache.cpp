#include "legacy/wagon_list_pro/pro_sprache.h"

#include "legacy/compat/legacy_di.h"

#include "device/speech_recognition.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

// The platform's words so far, handed on as not final; the last of them
// become final when listening ends.
class PsGeraeteSprache final : public ProSprache {
public:
    explicit PsGeraeteSprache(device::SpeechRecognition& erkennung) : m_erkennung(erkennung) {}

    QCoro::Task<bool> initialisieren(BeiFehler fehler, BeiStatus status) override
    {
        std::shared_ptr<Zustand> z = m_zustand;
        const device::SpeechRecognition::OnError beiFehler = [z, fehler](const QString& text) {
            z->worte.reset();
            if (fehler)
                fehler(text);
        };
        const device::SpeechRecognition::OnStatus beiStatus = [z, status](const QString& text) {
            if ((text == QLatin1String("done") || text == QLatin1String("notListening")) && z->worte) {
                const QString worte = *z->worte;
                z->worte.reset();
                if (z->ergebnis)
                    z->ergebnis(worte, true);
            }
            if (status)
                status(text);
        };
        co_return co_await m_erkennung.initialize(beiFehler, beiStatus);
    }

    QCoro::Task<void> hoeren(QString locale, BeiErgebnis ergebnis) override
    {
        std::shared_ptr<Zustand> z = m_zustand;
        z->ergebnis = ergebnis;
        z->worte.reset();
        const device::SpeechRecognition::OnResult weiter = [z](const QString& worte) {
            z->worte = worte;
            if (z->ergebnis)
                z->ergebnis(worte, false);
        };
        co_await m_erkennung.listen(locale, weiter);
    }

    QCoro::Task<void> stoppen() override
    {
        m_zustand->worte.reset();
        co_await m_erkennung.stop();
    }

private:
    struct Zustand {
        BeiErgebnis ergebnis;
        std::optional<QString> worte;
    };
    device::SpeechRecognition& m_erkennung;
    std::shared_ptr<Zustand> m_zustand = std::make_shared<Zustand>();
};

} // namespace

std::shared_ptr<ProSprache> ProSprache::ueber(device::SpeechRecognition& erkennung)
{
    return std::make_shared<PsGeraeteSprache>(erkennung);
}

std::shared_ptr<ProSprache> ProSprache::geraet()
{
    device::SpeechRecognition* erkennung = compat::LegacyDi::find<device::SpeechRecognition>();
    return erkennung ? ueber(*erkennung) : nullptr;
}

} // namespace veyl::legacy::wagon_list_pro
