#include "di/feature_dependencies.h"

#include "device_acknowledgement_outbox_storage.h"
#include "di/veyl_di.h"
#include "features/acknowledgements/acknowledgement_center.h"
#include "features/calendar/calendar_center.h"
#include "features/dispo_home/dispo_home_data.h"
#include "features/roster_day/map_launcher.h"
#include "features/shift_documents/shift_document_cache.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_setup.h"
#include "legacy/logbook/data_storage.h"
#include "legacy/shift_reports/shift_report_weather.h"
#include "legacy/wagon_list_pro/start_karten_listen.h"
#include "privacy/my_data_page.h"
#include "privacy/sign_out_cleanup.h"
#include "settings/settings_controller.h"

#include "ai/veyl_ai_gateway.h"
#include "deployment.h"
#include "directory/partner_reads.h"
#include "firebase_session.h"
#include "home/shell_account.h"
#include "prefs/preferences.h"

#include <QCoreApplication>
#include <QTimer>

namespace veyl::features {

namespace {

constexpr std::chrono::seconds kCalendarCleanupLimit{10};

class FeatureServices final : public VeylFeatureServices {
public:
    std::unique_ptr<compat::LegacyFeatureServices> legacy;
    // Before the scope, so that the registration goes first.
    std::unique_ptr<legacy::shift_reports::ShiftWeatherEndpoints> weather;
    std::unique_ptr<roster_day::MapSearchEndpoint> mapSearch;
    VeylDiScope di;
    QObject sweepContext;
};

QCoro::Task<void> forgetAcknowledgements(prefs::Preferences* preferences, std::optional<VeylSession> session)
{
    if (VeylDi::isRegistered<acknowledgements::AcknowledgementCenter>())
        VeylDi::get<acknowledgements::AcknowledgementCenter>().reset();
    if (session)
        DeviceAcknowledgementOutboxStorage::clearFor(*preferences, *session);
    co_return;
}

} // namespace

std::unique_ptr<VeylFeatureServices> setUpFeatureDependencies(VeylApplication& app, FeatureSetUpOptions options)
{
    auto services = std::make_unique<FeatureServices>();
    prefs::Preferences* preferences = &app.devicePreferences();

    // Duty copies in the device calendar go before the device's files.
    VeylSignOutCleanup::registerCleanup(
        QStringLiteral("kalenderTelefon"),
        VeylSignOutCleanup::withTimeLimit(
            [](std::optional<VeylSession> session) {
                return calendar::CalendarCenter::removeDutyCopiesOnSignOut(std::move(session));
            },
            kCalendarCleanupLimit));

    // Voice input, paper presenter and printer, the keeper directory, and
    // the clean-up "geraeteablagen".
    compat::LegacySetUp legacy;
    legacy.store = &app.store();
    legacy.files = &app.fileStore();
    legacy.sessions = &app.sessionSource();
    legacy.preferences = preferences;
    legacy.ai = &app.aiGateway();
    legacy.dataFolder = options.dataFolder;
    legacy.account = &app.shellAccount();
    legacy.settings = &app.settings();
    legacy.purposeNotice = &app.purposeNotice();
    services->legacy = std::make_unique<compat::LegacyFeatureServices>(std::move(legacy));

    // The partner tenants' released contacts, for the roster's partner search.
    services->di.instance<VeylPartnerReads>(&app.partnerReads());
    {
        // The centre reads and confirms over the application's store and
        // session, and queues offline confirmations in the device preferences.
        acknowledgements::AcknowledgementSources sources;
        sources.store = &app.store();
        sources.sessions = &app.sessionSource();
        sources.storage = [preferences](const VeylSession& session) {
            return std::make_shared<DeviceAcknowledgementOutboxStorage>(
                *preferences, acknowledgement::AcknowledgementOutboxStorage::keyFor(session));
        };
        services->di.lazy<acknowledgements::AcknowledgementCenter>([sources] {
            return std::make_unique<acknowledgements::AcknowledgementCenter>(sources);
        });
    }
    dispo_home::registerDispoHomeSignOut();
    // The weather service of the shift reports and the roster's map search,
    // where the deployment names them.
    try {
        const VeylDeployment deployment = VeylDeployment::load();
        if (!deployment.weatherForecastHost.isEmpty() || !deployment.weatherArchiveHost.isEmpty()) {
            services->weather = std::make_unique<legacy::shift_reports::ShiftWeatherEndpoints>(
                legacy::shift_reports::ShiftWeatherEndpoints{deployment.weatherForecastHost,
                                                             deployment.weatherArchiveHost});
            services->di.instance<legacy::shift_reports::ShiftWeatherEndpoints>(services->weather.get());
        }
        // The public map search behind the roster's map buttons.
        if (!deployment.mapSearchHost.isEmpty()) {
            services->mapSearch =
                std::make_unique<roster_day::MapSearchEndpoint>(roster_day::MapSearchEndpoint{deployment.mapSearchHost});
            services->di.instance<roster_day::MapSearchEndpoint>(services->mapSearch.get());
        }
    } catch (const std::exception& e) {
        qCWarning(compat::veylCompatLog).noquote() << "Wetterdienst und Kartensuche nicht eingerichtet:" << e.what();
    }
    // The expired shift-paper copies go once the event loop runs, without
    // holding up the start.
    QTimer::singleShot(0, &services->sweepContext, [] { shift_documents::ShiftDocumentCache::sweep(); });
    VeylSignOutCleanup::registerCleanup(QStringLiteral("kalender"), [](std::optional<VeylSession>) -> QCoro::Task<void> {
        calendar::CalendarCenter::reset();
        co_return;
    });
    VeylSignOutCleanup::registerCleanup(QStringLiteral("kenntnisnahme"), [preferences](std::optional<VeylSession> session) {
        return forgetAcknowledgements(preferences, std::move(session));
    });

    // The my-data page: share through the paper presenter, clear the local
    // search histories and this device's logbook of the signed-in user.
    VeylMyDataHooks hooks;
    hooks.myDataShare = compat::LegacyFeatureServices::shareHook();
    hooks.myDataClearLocalSearch = compat::LegacyFeatureServices::clearLocalSearchHistoryHook();
    FirebaseSessionSource* sessions = &app.sessionSource();
    hooks.myDataClearDeviceLogbook = [preferences, sessions]() -> QCoro::Task<void> {
        logbook::DataStorage::geraetLeeren(*preferences, sessions->sessionOrNull());
        co_return;
    };
    app.setMyDataHooks(hooks);
    // The start page's wagon list card reads through the lists' facade.
    app.setWagonListReader(std::make_shared<legacy::wagon_list_pro::StartKartenListen>());
    return services;
}

VeylFeatureSetUp featureSetUp(FeatureSetUpOptions options)
{
    return [options](VeylApplication& app) { return setUpFeatureDependencies(app, options); };
}

} // namespace veyl::features
