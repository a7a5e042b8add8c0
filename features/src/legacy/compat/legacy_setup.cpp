#include "legacy_setup.h"

#include "compat_log.h"
#include "legacy_di.h"
#include "papier_druck.h"
#include "paper_presenter.h"
#include "proof_form.h"
#include "search_history_service.h"
#include "speech_voice_input.h"

#include "device/speech_recognition.h"

#include "data/keeper_directory.h"
#include "ruduvuza.h"

#include "ai/veyl_ai_gateway.h"

#include "files/veyl_file_store.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "privacy/sign_out_cleanup.h"
#include "store/veyl_store.h"

#include "errors/failure_text.h"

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
};

LegacyFeatureServices::LegacyFeatureServices(LegacySetUp setUp) : d(std::make_unique<Private>())
{
    LegacyDi::registerSingleton<VeylStore>(setUp.store);
    LegacyDi::registerSingleton<VeylFileStore>(setUp.files);
    LegacyDi::registerSingleton<VeylSessionSource>(setUp.sessions);
    LegacyDi::registerSingleton<prefs::Preferences>(setUp.preferences);
    LegacyDi::registerSingleton<VeylPaperPresenter>(&d->presenter);
    LegacyDi::registerSingleton<VeylPaperPrinter>(&d->printer);
    LegacyDi::registerSingleton<ProofLinkImageLoader>(&d->linkImages);
    LegacyDi::registerSingleton<VeylShellAccount>(setUp.account);
    LegacyDi::registerSingleton<SettingsController>(setUp.settings);
    LegacyDi::registerSingleton<VeylPurposeNotice>(setUp.purposeNotice);
    LegacyDi::registerSingleton<VeylVoiceInput>(&d->voice);
    if (setUp.ai) {
        LegacyDi::registerSingleton<VeylAiGateway>(setUp.ai);
        LegacyDi::registerSingleton<VeylAiAvailability>(&d->aiAvailability);
    }
    try {
        d->keepers = data_files::KeeperDirectory::load(setUp.dataFolder);
    } catch (const std::exception& e) {
        // Without the shipped file the wagon list shows no keeper codes; the
        // program still starts.
        compatLog(QStringLiteral("Halterverzeichnis nicht geladen: ") + veylFailureText(e));
    }
    LegacyDi::registerSingleton<data_files::KeeperDirectory>(&d->keepers);
    if (setUp.preferences) {
        d->cleanup = std::make_unique<Geraeteablagen>(*setUp.preferences, std::move(setUp.cleanupHooks));
        d->cleanup->registerForSignOut();
    }
}

LegacyFeatureServices::~LegacyFeatureServices()
{
    if (d->cleanup) {
        // The registry outlives this object: its entry must not point here any more.
        VeylSignOutCleanup::registerCleanup(QString::fromLatin1(Geraeteablagen::kName),
                                            [](std::optional<VeylSession>) -> QCoro::Task<void> { co_return; });
    }
    LegacyDi::unregister<data_files::KeeperDirectory>();
    LegacyDi::unregister<VeylAiAvailability>();
    LegacyDi::unregister<VeylAiGateway>();
    LegacyDi::unregister<VeylVoiceInput>();
    LegacyDi::unregister<VeylPurposeNotice>();
    LegacyDi::unregister<SettingsController>();
    LegacyDi::unregister<VeylShellAccount>();
    LegacyDi::unregister<ProofLinkImageLoader>();
    LegacyDi::unregister<VeylPaperPrinter>();
    LegacyDi::unregister<VeylPaperPresenter>();
    LegacyDi::unregister<prefs::Preferences>();
    LegacyDi::unregister<VeylSessionSource>();
    LegacyDi::unregister<VeylFileStore>();
    LegacyDi::unregister<VeylStore>();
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
