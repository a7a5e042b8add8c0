#pragma once

#include "app/start_up.h"

#include <QString>

#include <memory>

namespace veyl::features {

// Where the feature set-up reads its shipped data; empty: beside the program.
struct FeatureSetUpOptions {
    QString dataFolder;
};

// Registers the feature services once the shell's are registered, in this
// order: the voice input, the paper presenter and printer, the keeper
// directory (read now; a file that cannot be read ends the start with a
// StateError naming it), the sign-out clean-ups "kalenderTelefon" (at most
// 10 seconds), "geraeteablagen", "dispoStartseite", "kalender" and
// "kenntnisnahme" after the shell's "push", the acknowledgement centre
// (made on first use), the sweep of the shift-paper cache (not awaited) and
// the my-data page's hooks. What it made lives as long as the application.
std::unique_ptr<VeylFeatureServices> setUpFeatureDependencies(VeylApplication& app, FeatureSetUpOptions options = {});

// The same, as the entry point hands it to the start.
VeylFeatureSetUp featureSetUp(FeatureSetUpOptions options = {});

} // namespace veyl::features
