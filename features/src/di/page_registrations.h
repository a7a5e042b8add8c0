#pragma once

namespace veyl {

class VeylPageFactories;

namespace features {

// Registers the page factory of every page class the catalogue names, from
// the home subsystem and from every feature. Called once by the entry point
// before the application starts; a page class registered twice keeps the
// last factory.
void registerPageFactories(VeylPageFactories& factories);

} // namespace features
} // namespace veyl
