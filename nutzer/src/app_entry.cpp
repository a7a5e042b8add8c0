#include "app_entry.h"

#include "home/catalog/page_factories.h"
#include "app/start_up.h"
#include "di/feature_dependencies.h"
#include "di/page_registrations.h"
#include "errors/errors.h"
#include "legacy/shift_reports/shift_memo_recorder_qt.h"
#include "nutzer_spec.h"

#include <cstdio>

int veyl_app_main(int argc, char** argv)
{
    // The features' pages must be known before the first destination opens.
    veyl::features::registerPageFactories(veyl::VeylPageFactories::instance());
    std::optional<veyl::VeylAppSpec> spec;
    try {
        // A catalogue defect (a picked id without row) stops the start here.
        spec = veyl::nutzerSpec();
    } catch (const veyl::VeylError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    // The features register their services after the shell's, before the first screen.
    // Voice memos record through Qt Multimedia on this application.
    veyl::VeylFeatureSetUp setUp = [features = veyl::features::featureSetUp()](veyl::VeylApplication& app) {
        std::unique_ptr<veyl::VeylFeatureServices> services = features(app);
        veyl::legacy::shift_reports::registriereQtMemoRecorder();
        return services;
    };
    return veyl::veylMain(argc, argv, std::move(spec), std::move(setUp));
}
