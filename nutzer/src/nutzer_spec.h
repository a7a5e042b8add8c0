#pragma once

namespace veyl {

struct VeylAppSpec;

// The field application's specification: which catalogue destinations it
// offers, in which folders, and what its home page shows. Built once, on
// first read; an id of the pick that the catalogue lacks stops the start
// with the catalogue's ArgumentError.
const VeylAppSpec& nutzerSpec();

} // namespace veyl
