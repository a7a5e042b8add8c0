#pragma once

namespace veyl::legacy::wagon_list_pro {

// Supplies the light editor's screen with its list area and sort list, the
// per-wagon actions, the scans, imports and outputs and the taking over of
// loaded lists, for every screen made afterwards.
void lightTeileAnmelden();

} // namespace veyl::legacy::wagon_list_pro
