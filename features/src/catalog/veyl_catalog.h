#pragma once

#include "home/catalog/veyl_destination.h"

#include <QList>
#include <QStringList>

namespace veyl::VeylCatalog {

// The 14 destinations of the newer features, in catalogue order.
const QList<VeylDestination>& newerDestinations();
// All 96 destinations of both applications: the newer ones, then the older
// features' destinations. Built on first use and kept for the process.
const QList<VeylDestination>& all();
// The ids of the field application's destinations, in its menu order.
const QStringList& fieldPickIds();
// A new list of the field application's 58 destinations in pick order.
// An id without catalogue row is a build defect: ArgumentError
// "Kein Bereich "<id>" im Katalog.".
QList<VeylDestination> pick();
// The same look-up for any list of ids.
QList<VeylDestination> pick(const QStringList& ids);

} // namespace veyl::VeylCatalog
