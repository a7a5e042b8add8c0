#include "start_up.h"

#include "account_functions.h"
#include "app/veyl_app_root.h"
#include "desktop_push/desktop_push.h"
#include "di/veyl_di.h"
#include "diagnostics/veyl_error_reporter.h"
#include "settings/veyl_settings_form.h"
#include "account_setup.h"
#include "app/app.h"
#include "app/shell_services.h"
#include "auth/device_unlock_controller.h"
#include "auth/device_unlock_gate.h"
#include "diagnostics/veyl_error_hooks.h"
#include "veyl_app_version.h"
#include "auth/login_email_memory.h"
#include "auth/sign_in_reporting.h"
#include "deployment.h"
#include "device/device_authenticator.h"
#include "docdb/database.h"
#include "errors/errors.h"
#include "firebase_demo_data.h"
#include "firebase_file_store.h"
#include "firebase_tenant_termination.h"
#include "firebase_owner_operations.h"
#include "firebase_pool_reservations.h"
#include "firebase_reauthenticator.h"
#include "firebase_session.h"
#include "firebase_sign_in.h"
#include "sign_in_functions.h"
#include "firestore_store.h"
#include "functions/function_host.h"
#include "pool_functions.h"
#include "chat_functions.h"
#include "directory_functions.h"
#include "firebase_partner_reads.h"
#include "home/shell_account.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_navigator_key.h"
#include "home/frame/veyl_settings_sheet.h"
#include "home/home_page.h"
#include "home/start_cards/readers/home_readers.h"
#include "app/tenant_loading.h"
#include "settings/settings_controller.h"
#include "tenant/tenant_feature_repository.h"
#include "ai/veyl_ai_gateway.h"
#include "documents/veyl_document_reader.h"
#include "roster/report_confirmations.h"
#include "calendar/calendar_feed.h"
#include "places/place_services.h"
#include "release/release_services.h"
#include "retention/retention_sweep.h"
#include "identity/auth_client.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"
#include "privacy/ai_consent.h"
#include "privacy/my_data_page.h"
#include "privacy/privacy_page.h"
#include "privacy/purpose_notice.h"
#include "privacy/sign_out_cleanup.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include "components/veyl_leave_guard.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include <cstdio>

namespace veyl {

namespace {

constexpr const char* kTitle = "Kastelor";

void registerSignOutCleanups()
{
    // The embedded store is the data itself, not a cache of it: there are no
    // pending writes to wait for, and closing or clearing it would lose data.
    VeylSignOutCleanup::registerAfterSignOut(QStringLiteral("firestoreOffline"),
                                             [](std::optional<VeylSession>) -> QCoro::Task<void> { co_return; });
}

void openPrivacy(QWidget* context, VeylPrivacyServices services)
{
    detach(VeylPrivacyPage::open(context, services), context, QStringLiteral("Datenschutz"));
}

// The server functions that run in this process.
void registerLocalFunctions(VeylApplication::Private& p);

// What the tenant gate waits for before the home page: the tenant's
// switches, then the account's copy of the preferences (a failure of the
// latter keeps the device's copy and is only printed).
QCoro::Task<void> loadForSession(VeylTenantLoader switches, SettingsController* settings, VeylSession session)
{
    co_await switches(session);
    co_await settings->load();
}

} // namespace

struct VeylApplication::Private {
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    std::unique_ptr<prefs::SqlitePreferences> device;
    std::unique_ptr<identity::AuthClient> auth;
    std::unique_ptr<FirebaseSessionSource> session;
    std::unique_ptr<FirebaseShellAccount> account;
    std::unique_ptr<VeylLoginEmailMemory> emailMemory;
    std::unique_ptr<FirebaseFileStore> files;
    std::unique_ptr<FirestoreStore> store;
    std::unique_ptr<functions::FunctionHost> functionHost;
    // Keeps every tenant's colleague list current after account changes.
    std::unique_ptr<ColleagueDirectoryKeeper> colleagueDirectory;
    // Removes expired documents and old tombstones, now and every few hours.
    std::unique_ptr<RetentionSweepSchedule> retentionSweep;
    VeylCallable callable;
    std::unique_ptr<FirebasePoolReservations> poolReservations;
    std::unique_ptr<FirebasePartnerReads> partnerReads;
    std::unique_ptr<FirebaseReauthenticator> reauthenticator;
    std::unique_ptr<FirebaseOwnerOperations> ownerOperations;
    std::unique_ptr<FirebaseAccountCreator> accountCreator;
    std::unique_ptr<FirebaseSignInReporter> signInReporter;
    std::unique_ptr<FirebaseSignInOverview> signInOverview;
    std::unique_ptr<SignInReporting> signInReporting;
    // Services whose work lies outside this installation: each refuses as
    // unavailable, behind the same guards as a working one.
    UnavailableAiGateway aiUnavailable;
    std::unique_ptr<DeviceAiConsentStore> aiConsent;
    std::unique_ptr<GuardedAiGateway> ai;
    UnavailableDocumentReader documentReaderUnavailable;
    std::unique_ptr<GuardedDocumentReader> documentReader;
    UnavailableReportConfirmations reportConfirmations;
    UnavailableMapService maps;
    UnavailableHotelSuggestionService hotelSuggestions;
    UnavailableCalendarFeedService calendarFeed;
    UnavailableReleasePublisher releasePublisher;
    // Over the callable client; this installation deploys neither, so both
    // report their functions as not deployed.
    std::unique_ptr<FirebaseTenantTerminationService> tenantTermination;
    std::unique_ptr<FirebaseDemoDataService> demoData;
    std::unique_ptr<TenantFeatureRepository> tenantFeatures;
    std::unique_ptr<TenantOwnerFeatureRepository> ownerFeatures;
    std::unique_ptr<VeylTenantSwitchLoader> tenantSwitches;
    std::unique_ptr<VeylThemeController> theme;
    std::unique_ptr<SettingsController> settings;
    std::unique_ptr<SettingsApplier> settingsApplier;
    std::unique_ptr<SystemDeviceAuthenticator> authenticator;
    std::unique_ptr<PreferencesDeviceUnlockStore> deviceUnlockStore;
    std::unique_ptr<DeviceUnlockController> deviceUnlock;
    VeylPrivacyServices privacy;
    std::optional<VeylAppSpec> spec;
    VeylHomePageFactory homeFactory;
    std::unique_ptr<QMainWindow> window;
    std::optional<setup::FirstStart> firstStart;
    // Error reporting, the screen guard and desktop push (gone before the stores).
    std::unique_ptr<VeylShellServices> shellServices;
    VeylMyDataHooks myDataHooks;
    std::shared_ptr<start_cards::readers::WagonListReader> wagonListReader;
    std::unique_ptr<VeylPurposeNotice> purposeNotice;
    VeylSettingsSheetOpener settingsSheet;
    VeylAppRoot* root = nullptr;
    std::unique_ptr<VeylFeatureServices> features;
    // The registrations of the service locator; they go first.
    VeylDiScope di;
};

VeylApplication::VeylApplication() : d(std::make_unique<Private>()) {}

VeylApplication::~VeylApplication()
{
    // The window's pages refer to the services: it goes first, then what
    // the features set up over the shell's services.
    d->window.reset();
    d->features.reset();
    d->shellServices.reset();
    if (d->account)
        d->account->dispose();
    if (d->session)
        d->session->dispose();
}

namespace {

// Opens the data of the installation and the device's preferences.
void openStores(VeylApplication::Private& p, const VeylDeployment& deployment)
{
    deployment.ensureFolder();
    try {
        p.db = docdb::Database::open(deployment.databaseFile());
    } catch (const docdb::DocDbError& e) {
        throw StateError(QStringLiteral("Die Datenbank %1 lässt sich nicht öffnen: %2").arg(deployment.databaseFile(), e.message()));
    }
    p.accounts = identity::IdentityStore::open(deployment.databaseFile());
    p.device = prefs::SqlitePreferences::open(deployment.devicePreferencesFile());
    p.firstStart = setup::seedIfEmpty(*p.db, *p.accounts);
}

// The shell's and the data layer's services, each registered under the type
// the program asks for, in the order of their dependencies.
void setUpShellDependencies(VeylApplication::Private& p, const VeylDeployment& deployment)
{
    VeylDiScope& di = p.di;
    // The clients of the database, the accounts and the file store.
    p.auth = std::make_unique<identity::AuthClient>(*p.accounts, *p.device);
    p.files = std::make_unique<FirebaseFileStore>(FirebaseFileStore::rootFolderOf(deployment));
    di.instance<docdb::Database>(p.db.get());
    di.instance<identity::AuthClient>(p.auth.get());
    // The one checked store of the process; removed documents take their linked files along.
    p.store = std::make_unique<FirestoreStore>(*p.db, p.files.get());
    di.instance<VeylStore>(p.store.get());
    di.instance<VeylFileStore>(p.files.get());
    p.session = std::make_unique<FirebaseSessionSource>(*p.auth, *p.db);
    di.instance<FirebaseSessionSource>(p.session.get());
    registerSignOutCleanups();
    di.instance<VeylSessionSource>(p.session.get());
    p.account = std::make_unique<FirebaseShellAccount>(*p.session);
    p.emailMemory = std::make_unique<VeylLoginEmailMemory>(*p.device);

    // Before the first screen, so that every failure reaches it.
    p.shellServices = VeylShellServices::startErrorReporting(*p.store, *p.session, *p.device, {});
    di.instance<VeylErrorReporter>(&p.shellServices->errorReporter());
    // Push raises this window when a notification is clicked; its clean-up
    // "push" is the first of the sign-out.
    p.window = std::make_unique<QMainWindow>();
    p.window->setWindowTitle(QString::fromLatin1(kTitle));
    p.window->resize(1100, 760);
    // A page with unsaved work is asked before the window closes.
    veylAskBeforeClosing(p.window.get());
    p.shellServices->startGuardAndPush(*p.account, *p.store, *p.session, *p.device, *p.window);
    di.instance<VeylPushService>(p.shellServices->push());

    p.tenantFeatures = std::make_unique<TenantFeatureRepository>(*p.store);
    di.instance<TenantFeatureRepository>(p.tenantFeatures.get());
    p.ownerFeatures = std::make_unique<TenantOwnerFeatureRepository>(*p.store);
    di.instance<TenantOwnerFeatureRepository>(p.ownerFeatures.get());
    p.tenantSwitches = std::make_unique<VeylTenantSwitchLoader>(*p.tenantFeatures, p.ownerFeatures.get());

    // The privacy page and the my-data page open each other; the my-data
    // page's platform hooks come with the feature services.
    p.privacy = VeylPrivacyServices{p.store.get(), p.session.get(), p.files.get(), {}};
    p.privacy.openMyData = [priv = &p](QWidget* context) {
        VeylMyDataHooks hooks = priv->myDataHooks;
        hooks.openPrivacy = [priv](QWidget* from) { openPrivacy(from, priv->privacy); };
        VeylMyDataPage::open(context, *priv->store, *priv->session, priv->files.get(), std::move(hooks));
    };
    // The purpose notices before the microphone, camera and location; the
    // root lets every purpose count as one this platform serves.
    p.purposeNotice = std::make_unique<VeylPurposeNotice>(*p.device, veylNavigatorKey(), p.privacy);
    p.purposeNotice->setUnavailable({});
    // The guarded AI gateway and document reader: this installation has
    // neither service, so both refuse after their checks.
    p.aiConsent = std::make_unique<DeviceAiConsentStore>(*p.device);
    DeviceAiConsentStore* consentStore = p.aiConsent.get();
    p.ai = std::make_unique<GuardedAiGateway>(
        p.aiUnavailable, *p.session, *p.tenantFeatures,
        VeylAiConsent{[consentStore](const VeylSession& s) { return consentStore->isGiven(s); },
                      [consentStore](const VeylSession& s) { consentStore->give(s); },
                      [priv = &p] { return veylAiConsentPrompt(priv->privacy); }});
    di.instance<VeylAiGateway>(p.ai.get());
    p.documentReader = std::make_unique<GuardedDocumentReader>(p.documentReaderUnavailable, *p.session, *p.tenantFeatures);
    di.instance<VeylDocumentReader>(p.documentReader.get());
    di.instance<VeylMapService>(&p.maps);
    di.instance<VeylHotelSuggestionService>(&p.hotelSuggestions);

    // Server functions run in this process; names no function answers give
    // "not-found". Every adapter below shares one client.
    p.functionHost = std::make_unique<functions::FunctionHost>(*p.accounts);
    registerLocalFunctions(p);
    p.colleagueDirectory = std::make_unique<ColleagueDirectoryKeeper>(*p.db);
    p.retentionSweep = std::make_unique<RetentionSweepSchedule>(*p.store, p.files.get());
    p.retentionSweep->start();
    p.callable = functionHostCallable(*p.functionHost, authTokenGetter(*p.auth));
    p.poolReservations = std::make_unique<FirebasePoolReservations>(p.callable);
    di.instance<fleet::VeylPoolReservations>(p.poolReservations.get());
    di.instance<VeylReportConfirmations>(&p.reportConfirmations);
    p.ownerOperations = std::make_unique<FirebaseOwnerOperations>(p.callable);
    di.instance<VeylOwnerOperations>(p.ownerOperations.get());
    p.accountCreator = std::make_unique<FirebaseAccountCreator>(p.callable);
    di.instance<VeylAccountCreator>(p.accountCreator.get());
    p.signInReporter = std::make_unique<FirebaseSignInReporter>(p.callable);
    di.instance<VeylSignInReporter>(p.signInReporter.get());
    p.signInOverview = std::make_unique<FirebaseSignInOverview>(p.callable);
    di.instance<VeylSignInOverviewSource>(p.signInOverview.get());
    p.demoData = std::make_unique<FirebaseDemoDataService>(p.callable);
    di.instance<VeylDemoDataService>(p.demoData.get());
    p.tenantTermination = std::make_unique<FirebaseTenantTerminationService>(p.callable);
    di.instance<VeylTenantTerminationService>(p.tenantTermination.get());
    di.instance<VeylReleasePublisher>(&p.releasePublisher);
    p.reauthenticator = std::make_unique<FirebaseReauthenticator>(*p.auth);
    di.instance<VeylReauthenticator>(p.reauthenticator.get());
    di.instance<VeylCalendarFeedService>(&p.calendarFeed);
    p.partnerReads = std::make_unique<FirebasePartnerReads>(p.callable);
    p.signInReporting = std::make_unique<SignInReporting>(
        *p.signInReporter, SignInReporting::objectionOver(*p.store, *p.session), [] {
            return SignInReporting::AppInfo{QCoreApplication::applicationVersion(), QStringLiteral("0")};
        });
    di.instance<VeylSignInReporting>(p.signInReporting.get());

    // The user's preferences: the device's copy at once, the account's copy when it arrives.
    p.settings = std::make_unique<SettingsController>(RemoteSettingsStore(*p.store, *p.session),
                                                      LocalSettingsStore(*p.device));
    di.instance<SettingsController>(p.settings.get());
    // The device unlock of the signed-in account; this desktop has no
    // authentication of its own, so every restored session is signed out.
    p.authenticator = std::make_unique<SystemDeviceAuthenticator>();
    p.deviceUnlockStore = std::make_unique<PreferencesDeviceUnlockStore>(*p.device);
    p.deviceUnlock = std::make_unique<DeviceUnlockController>(*p.authenticator, *p.deviceUnlockStore);
    di.instance<DeviceUnlockController>(p.deviceUnlock.get());

    p.settingsApplier = std::make_unique<SettingsApplier>(*p.settings, *p.theme);
    // The device's copy applies at once; no one is signed in yet.
    detach(p.settings->load(), p.settings.get(), QStringLiteral("Einstellungen laden"));
}

// The full settings sheet wherever the settings are opened (home page, page
// menu of the older pages).
void registerSettingsSheet(VeylApplication::Private& p)
{
    p.settingsSheet.open = [priv = &p](QWidget* anchor, VeylSideNavigationController* side,
                                       std::function<void()> onCustomizeHome) {
        VeylSettingsContext context;
        context.settings = priv->settings.get();
        context.deviceUnlock = priv->deviceUnlock.get();
        context.openPrivacy = [priv](QWidget* from) { openPrivacy(from, priv->privacy); };
        context.openMyData = priv->privacy.openMyData;
        return showVeylSettingsForm(anchor, std::move(context), side, std::move(onCustomizeHome));
    };
    p.di.instance<VeylSettingsSheetOpener>(&p.settingsSheet);
}

// The application root over the sign-in gate, with the home page of the
// specification behind it.
void buildRoot(VeylApplication::Private& p, std::optional<VeylAppSpec> spec)
{
    VeylTenantLoader loader = [switches = p.tenantSwitches->loader(), settings = p.settings.get()](VeylSession session) {
        return loadForSession(switches, settings, std::move(session));
    };
    VeylHomeBuilder home;
    if (spec) {
        p.spec = std::move(spec);
        VeylHomeServices services;
        SettingsController* settings = p.settings.get();
        services.bottomBarVisible = [settings] { return settings->preferences().bottomBarVisible(); };
        services.settingsNotifier = settings;
        services.startCardReaders = start_cards::readers::HomeReaders::overStore(p.store.get(), p.session.get());
        services.startCardReaders.wagonLists = p.wagonListReader;
        services.deviceUnlock = p.deviceUnlock.get();
        services.signInReporting = p.signInReporting.get();
        services.openPrivacy = [priv = &p](QWidget* context) { openPrivacy(context, priv->privacy); };
        services.openMyData = p.privacy.openMyData;
        services.openSettings = [](QWidget* anchor, VeylSideNavigationController* side, std::function<void()> home) {
            showVeylSettings(anchor, side, std::move(home));
        };
        p.shellServices->handTo(services);
        p.homeFactory = veylHomePageFactory(*p.account, *p.device, std::move(services));
        VeylApplication::Private* priv = &p;
        home = [priv](const VeylSession& session) -> QWidget* {
            return priv->homeFactory(priv->tenantSwitches->narrowed(*priv->spec, session.tenant()), nullptr);
        };
    }
    auto* gate = new AuthGate(*p.session, *p.account, *p.emailMemory, p.privacy, std::move(loader),
                              QString::fromLatin1(kTitle), std::move(home));
    QObject::connect(gate, &AuthGate::privacyRequested, gate, [gate, priv = &p] { openPrivacy(gate, priv->privacy); });
    p.root = new VeylAppRoot(p.shellServices->screenGuard(), *p.deviceUnlock, *p.account, veylNavigatorKey(), gate);
    p.window->setCentralWidget(p.root);
}

} // namespace

std::unique_ptr<VeylApplication> VeylApplication::start(const VeylDeployment& deployment, std::optional<VeylAppSpec> spec,
                                                        VeylFeatureSetUp featureSetUp)
{
    std::unique_ptr<VeylApplication> app(new VeylApplication);
    Private& p = *app->d;
    openStores(p, deployment);
    installVeylLocalizations(QString());
    VeylFonts::ensureLoaded();
    p.theme = std::make_unique<VeylThemeController>(VeylThemeConfig::resolve(VeylThemePreferences{}, false));
    p.theme->apply();

    setUpShellDependencies(p, deployment);
    if (featureSetUp)
        p.features = featureSetUp(*app);
    registerSettingsSheet(p);
    buildRoot(p, std::move(spec));

    p.auth->start();
    return app;
}

namespace {

void registerLocalFunctions(VeylApplication::Private& p)
{
    registerPoolFunctions(*p.functionHost, *p.db);
    registerAccountFunctions(*p.functionHost, *p.db, *p.accounts);
    registerSignInFunctions(*p.functionHost, *p.db, *p.accounts);
    registerDirectoryFunctions(*p.functionHost, *p.db);
    registerChatFunctions(*p.functionHost, *p.db, *p.files);
}

} // namespace

const std::optional<setup::FirstStart>& VeylApplication::firstStart() const { return d->firstStart; }
SettingsController& VeylApplication::settings() { return *d->settings; }
DeviceUnlockController& VeylApplication::deviceUnlock() { return *d->deviceUnlock; }
VeylAppRoot& VeylApplication::root() { return *d->root; }
VeylPurposeNotice& VeylApplication::purposeNotice() { return *d->purposeNotice; }
void VeylApplication::setMyDataHooks(const VeylMyDataHooks& hooks) { d->myDataHooks = hooks; }
void VeylApplication::setWagonListReader(std::shared_ptr<start_cards::readers::WagonListReader> reader)
{
    d->wagonListReader = std::move(reader);
}
QMainWindow& VeylApplication::window() { return *d->window; }
docdb::Database& VeylApplication::database() { return *d->db; }
identity::IdentityStore& VeylApplication::accounts() { return *d->accounts; }
prefs::Preferences& VeylApplication::devicePreferences() { return *d->device; }
FirebaseSessionSource& VeylApplication::sessionSource() { return *d->session; }
VeylShellAccount& VeylApplication::shellAccount() { return *d->account; }
VeylFileStore& VeylApplication::fileStore() { return *d->files; }
VeylStore& VeylApplication::store() { return *d->store; }
functions::FunctionHost& VeylApplication::functionHost() { return *d->functionHost; }
const VeylCallable& VeylApplication::callable() { return d->callable; }
VeylReauthenticator& VeylApplication::reauthenticator() { return *d->reauthenticator; }
fleet::VeylPoolReservations& VeylApplication::poolReservations() { return *d->poolReservations; }
VeylPartnerReads& VeylApplication::partnerReads() { return *d->partnerReads; }
VeylOwnerOperations& VeylApplication::ownerOperations() { return *d->ownerOperations; }
VeylAccountCreator& VeylApplication::accountCreator() { return *d->accountCreator; }
VeylSignInOverviewSource& VeylApplication::signInOverview() { return *d->signInOverview; }
VeylAiGateway& VeylApplication::aiGateway() { return *d->ai; }
VeylDocumentReader& VeylApplication::documentReader() { return *d->documentReader; }
VeylReportConfirmations& VeylApplication::reportConfirmations() { return d->reportConfirmations; }
VeylMapService& VeylApplication::maps() { return d->maps; }
VeylHotelSuggestionService& VeylApplication::hotelSuggestions() { return d->hotelSuggestions; }
VeylCalendarFeedService& VeylApplication::calendarFeed() { return d->calendarFeed; }
VeylReleasePublisher& VeylApplication::releasePublisher() { return d->releasePublisher; }
VeylTenantTerminationService& VeylApplication::tenantTermination() { return *d->tenantTermination; }
VeylDemoDataService& VeylApplication::demoData() { return *d->demoData; }

int veylMain(int argc, char** argv, std::optional<VeylAppSpec> spec, VeylFeatureSetUp featureSetUp)
{
    // Catches what leaves an event handler and hands it to the error reporting.
    VeylApplicationCore qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    QApplication::setApplicationName(QStringLiteral("Kastelor"));
    QApplication::setApplicationVersion(QString::fromLatin1(kVeylAppVersion));
    std::unique_ptr<VeylApplication> app;
    try {
        app = VeylApplication::start(VeylDeployment::load(), std::move(spec), std::move(featureSetUp));
    } catch (const VeylError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        QMessageBox::critical(nullptr, QString::fromLatin1(kTitle), e.message());
        return 1;
    }
    if (const auto& first = app->firstStart()) {
        std::printf("Erster Start: Mandant \"%s\" und Konto %s angelegt.\nKennwort (wird nur jetzt angezeigt): %s\n",
                    first->tenantId.toUtf8().constData(), first->owner.email.toUtf8().constData(),
                    first->owner.generatedPassword.value_or(QString()).toUtf8().constData());
        std::fflush(stdout);
    }
    app->window().show();
    return qapp.exec();
}

} // namespace veyl
