#pragma once

#include "home/catalog/veyl_destination.h"

#include <QList>

namespace veyl::legacy {

// The 82 destinations of the older features, in catalogue order: field work
// (wagon service, calculators, search, the personal area, forms), then team
// leads, office, dispatch, operator and billing. Every older page brings its
// own app bar. Built on first use and kept for the process.
const QList<VeylDestination>& legacyDestinations();

} // namespace veyl::legacy
