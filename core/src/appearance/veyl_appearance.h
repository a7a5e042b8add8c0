#pragma once

// The user's appearance choices as plain values. They are stored with the
// user's preferences (data layer) and read by the design system's themes, so
// they live below both.
namespace veyl {

// Which theme the application shows: the desktop's choice, light or dark.
enum class VeylThemeMode { system, light, dark };

// How close together controls and text sit.
enum class VeylDensity { comfortable, standard, compact };

// How strongly text and outlines stand out from the page.
enum class VeylContrastLevel { standard, high, maximum };

// Regular or heavier strokes for all text.
enum class VeylTextWeight { normal, strong };

} // namespace veyl
