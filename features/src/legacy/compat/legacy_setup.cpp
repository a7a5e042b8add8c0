#include "legacy_setup.h"

#include "compat_log.h"
#include "legacy_di.h"
#include "papier_druck.h"
#include "paper_presenter.h"
#include "proof_form.h"
#include "search_history_service.h"
#include "speech_voice_input.h"
#include "veyl_temp_folder.h"

#include "device/speech_recognition.h"

#include "data/keeper_directory.h"
#include "ruduvuza.h"

#include "ai/veyl_ai_gateway.h"

#include "files/veyl_file_store.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "privacy/sign_out_cleanup.h"
#include "store/veyl_store.h"

#include "errors/errors.h"
#include "errors/failure_text.h"

#include <vector>

namespace veyl::compat {

struct LegacyFeatureServices::Private {
    PrintingPaperPresenter presenter;
    PrintingPaperPrinter printer;
    ProofLinkImageLoader linkImages = proofLinkImageLoader();
    std::unique_ptr<device::SpeechRecognition> speech = device::desktopSpeechRecognition();
    SpeechVoiceInput voice{*speech, SpeechVoiceInput::registeredNotice()};
    data_files::KeeperDirectory keepers;
    std::unique_ptr<Geraeteablagen> cleanup;
    VeylAiAvailability aiAvailability{[](const VeylAiGateway& gateway) {
        return UnavailableAiGateway::isUnavailable(&gateway);
    }};
    // What this object registered, to be removed again when it goes.
    std::vector<const VeylDi::Key*> registered;

    // Registers the instance unless the type is registered already (start-up
    // registers the store, the sessions and the settings before the features).
    template <typename T>
    void put(T* instance)
    {
        if (!instance || VeylDi::isRegistered<T>())
            return;
        LegacyDi::registerSingleton<T>(instance);
        registered.push_back(VeylDi::key<T>());
    }
};

LegacyFeatureServices::LegacyFeatureServices(LegacySetUp setUp) : d(std::make_unique<Private>())
{
    // Read before anything is registered: without the keeper directory the
    // start ends here, leaving nothing behind.
    try {
        d->keepers = data_files::KeeperDirectory::load(setUp.dataFolder);
    } catch (const std::exception& e) {
        throw StateError(QStringLiteral("Das Halterverzeichnis \"%1\" lässt sich nicht lesen: %2")
                             .arg(QString::fromLatin1(data_files::KeeperDirectory::kFileName), veylFailureText(e)));
    }
    d->put<VeylVoiceInput>(&d->voice);
    d->put<device::SpeechRecognition>(d->speech.get());
    d->put<VeylPaperPresenter>(&d->presenter);
    d->put<VeylPaperPrinter>(&d->printer);
    d->put<data_files::KeeperDirectory>(&d->keepers);
    d->put<VeylStore>(setUp.store);
    d->put<VeylFileStore>(setUp.files);
    d->put<VeylSessionSource>(setUp.sessions);
    d->put<prefs::Preferences>(setUp.preferences);
    d->put<ProofLinkImageLoader>(&d->linkImages);
    d->put<VeylShellAccount>(setUp.account);
    d->put<SettingsController>(setUp.settings);
    d->put<VeylPurposeNotice>(setUp.purposeNotice);
    if (setUp.ai) {
        d->put<VeylAiGateway>(setUp.ai);
        d->put<VeylAiAvailability>(&d->aiAvailability);
    }
    if (setUp.preferences) {
        d->cleanup = std::make_unique<Geraeteablagen>(*setUp.preferences, std::move(setUp.cleanupHooks));
        d->cleanup->registerForSignOut();
    }
    // Exported documents and e-mail drafts wait in the temporary folder only
    // until they were opened or sent; old ones go at start.
    try {
        removeStaleTemporaryDocuments();
    } catch (...) {
        compatLog(QStringLiteral("Alte Exportdateien nicht entfernt: ") + veylFailureText(std::current_exception()));
    }
}

LegacyFeatureServices::~LegacyFeatureServices()
{
    if (d->cleanup) {
        // The registry outlives this object: its entry must not point here any more.
        VeylSignOutCleanup::registerCleanup(QString::fromLatin1(Geraeteablagen::kName),
                                            [](std::optional<VeylSession>) -> QCoro::Task<void> { co_return; });
    }
    for (auto it = d->registered.rbegin(); it != d->registered.rend(); ++it)
        VeylDi::remove(*it);
}

std::function<QCoro::Task<void>()> LegacyFeatureServices::clearLocalSearchHistoryHook()
{
    return [] { return SearchHistoryService::instance().clearAllLocal(); };
}

std::function<QCoro::Task<bool>(QByteArray, QString)> LegacyFeatureServices::shareHook()
{
    return [](QByteArray bytes, QString name) -> QCoro::Task<bool> {
        VeylPaperPresenter* presenter = LegacyDi::find<VeylPaperPresenter>();
        if (!presenter)
            co_return false;
        co_return co_await presenter->shareFile(std::move(bytes), std::move(name));
    };
}

} // namespace veyl::compat
