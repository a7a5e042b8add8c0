#pragma once

#include "geraeteablagen.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace veyl {
class VeylStore;
class VeylFileStore;
class VeylSessionSource;
class VeylShellAccount;
class SettingsController;
class VeylPurposeNotice;
class VeylAiGateway;
namespace prefs {
class Preferences;
}
} // namespace veyl

namespace veyl::compat {

// What the feature set-up of start-up hands the older features' layer.
struct LegacySetUp {
    VeylStore* store = nullptr;
    VeylFileStore* files = nullptr;
    VeylSessionSource* sessions = nullptr;
    prefs::Preferences* preferences = nullptr;
    // The registered AI gateway (the guard); with it, the older features ask
    // whether it can answer at all before they offer AI.
    VeylAiGateway* ai = nullptr;
    // The shipped data folder; empty: the one beside the program.
    QString dataFolder;
    // The vehicle logbook's parts of the sign-out clean-up.
    Geraeteablagen::Hooks cleanupHooks;
    // For the page menu: sign-out and the bottom-bar preference.
    VeylShellAccount* account = nullptr;
    SettingsController* settings = nullptr;
    // The purpose notices (the microphone's before voice input).
    VeylPurposeNotice* purposeNotice = nullptr;
};

// The feature set-up of the older features: registers in the service
// locator the voice input over the platform's speech recognition, the paper
// presenter and printer, the keeper directory read from the shipped file
// (a file that cannot be read ends the start with a StateError naming it,
// before anything is registered) and, unless start-up registered them
// already, the store, file store, session source, device preferences and
// settings; registers the sign-out clean-up "geraeteablagen", and gives the
// hooks the my-data page needs. Lives as long as the composition root;
// removes what it registered when it goes.
class LegacyFeatureServices {
public:
    explicit LegacyFeatureServices(LegacySetUp setUp);
    ~LegacyFeatureServices();
    LegacyFeatureServices(const LegacyFeatureServices&) = delete;
    LegacyFeatureServices& operator=(const LegacyFeatureServices&) = delete;

    // Clears the local search histories of the process-wide service.
    static std::function<QCoro::Task<void>()> clearLocalSearchHistoryHook();
    // Hands a file to the registered paper presenter's share function; false
    // without a presenter or when nothing was handed on.
    static std::function<QCoro::Task<bool>(QByteArray, QString)> shareHook();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::compat
