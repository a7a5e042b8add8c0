#pragma once

#include <QString>

#include "firebase_callables.h"
#include "home/catalog/veyl_app_spec.h"

#include <functional>
#include <memory>
#include <optional>

class QMainWindow;

namespace veyl {

struct VeylDeployment;
class FirebaseSessionSource;
class VeylShellAccount;
namespace docdb {
class Database;
}
namespace identity {
class IdentityStore;
class AuthClient;
} // namespace identity
namespace prefs {
class Preferences;
}
namespace functions {
class FunctionHost;
}
class VeylFileStore;
class VeylStore;
class VeylReauthenticator;
class VeylOwnerOperations;
class VeylAccountCreator;
class VeylSignInOverviewSource;
class VeylAiGateway;
class VeylDocumentReader;
class VeylReportConfirmations;
class VeylMapService;
class VeylHotelSuggestionService;
class VeylCalendarFeedService;
class VeylReleasePublisher;
class VeylTenantTerminationService;
class VeylDemoDataService;
class VeylPartnerReads;
namespace fleet {
class VeylPoolReservations;
}
namespace start_cards::readers {
class WagonListReader;
}
namespace setup {
struct FirstStart;
}

class VeylApplication;
class SettingsController;
class DeviceUnlockController;
class VeylAppRoot;
struct VeylMyDataHooks;
class VeylPurposeNotice;

// What the features' set-up made at start-up; it lives until the
// application ends and goes before the shell's services.
class VeylFeatureServices {
public:
    virtual ~VeylFeatureServices() = default;
};
// Registers the feature services once the shell's are registered, before
// the first screen; a failure ends the start.
using VeylFeatureSetUp = std::function<std::unique_ptr<VeylFeatureServices>(VeylApplication&)>;

// The composition root: opens the data of one installation, registers the
// long-lived services in the service locator in dependency order (the
// shell's, then the features'), then builds the main window with the
// application root.
class VeylApplication {
public:
    // Opens the stores; a damaged or foreign file is refused with a
    // StateError naming it, and left untouched.
    // The home page offers the application's destinations narrowed to the
    // tenant's switches; without a specification it shows the start page only.
    // A second start while one lives is refused: its services are registered.
    static std::unique_ptr<VeylApplication> start(const VeylDeployment& deployment,
                                                  std::optional<VeylAppSpec> spec = {},
                                                  VeylFeatureSetUp featureSetUp = {});
    ~VeylApplication();

    // Set when this start created the first tenant and owner account.
    const std::optional<setup::FirstStart>& firstStart() const;

    QMainWindow& window();
    docdb::Database& database();
    identity::IdentityStore& accounts();
    prefs::Preferences& devicePreferences();
    FirebaseSessionSource& sessionSource();
    VeylShellAccount& shellAccount();
    VeylFileStore& fileStore();
    // The checked document store over the database.
    VeylStore& store();
    functions::FunctionHost& functionHost();
    // The client every server-function adapter shares.
    const VeylCallable& callable();
    VeylReauthenticator& reauthenticator();
    // Pool-car booking through the server functions.
    fleet::VeylPoolReservations& poolReservations();
    // What partner tenants release, through the server's partner reads.
    VeylPartnerReads& partnerReads();
    // Creating and deleting sign-in accounts through the server functions.
    VeylOwnerOperations& ownerOperations();
    VeylAccountCreator& accountCreator();
    // The operator's sign-in states of the accounts.
    VeylSignInOverviewSource& signInOverview();
    // The guarded AI gateway and document reader; this installation has
    // neither service, so both refuse after their checks.
    VeylAiGateway& aiGateway();
    VeylDocumentReader& documentReader();
    VeylReportConfirmations& reportConfirmations();
    // Services whose work lies outside this installation answer as
    // unavailable (maps, hotels, calendar feeds, release publishing) or as
    // not deployed (tenant termination, demo data).
    VeylMapService& maps();
    VeylHotelSuggestionService& hotelSuggestions();
    VeylCalendarFeedService& calendarFeed();
    VeylReleasePublisher& releasePublisher();
    VeylTenantTerminationService& tenantTermination();
    VeylDemoDataService& demoData();
    SettingsController& settings();
    DeviceUnlockController& deviceUnlock();
    // The window's content: screen guard, device-unlock gate, navigator.
    VeylAppRoot& root();
    // The purpose notices shown before the microphone, camera and location.
    VeylPurposeNotice& purposeNotice();

    // The my-data page's platform hooks (sharing, the device's search
    // histories and logbook); set by the feature set-up.
    void setMyDataHooks(const VeylMyDataHooks& hooks);
    // The start page's reader of saved wagon lists (the wagon-list
    // features' storage facade); set by the feature set-up.
    void setWagonListReader(std::shared_ptr<start_cards::readers::WagonListReader> reader);

    // Start-up's own state.
    struct Private;

private:
    VeylApplication();
    std::unique_ptr<Private> d;
};

// The application's entry point, called by the host program with its
// arguments (which it does not read) and the application's specification.
// A start that fails (a damaged store, a missing data file) prints its
// message, shows it and ends with 1.
int veylMain(int argc, char** argv, std::optional<VeylAppSpec> spec = {}, VeylFeatureSetUp featureSetUp = {});

} // namespace veyl
