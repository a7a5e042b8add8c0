# The animated effects of the wagon-list screens: the look and its stored
# form, the shared ticker with the performance probe, the painters and the
# frame, background and warning-pulse effects, the customiser and its colour
# picker.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/living_frame.cpp src/legacy/wagon_list_pro/living_frame.h
  src/legacy/wagon_list_pro/living_painter.cpp src/legacy/wagon_list_pro/living_painter.h
  src/legacy/wagon_list_pro/living_ticker.cpp src/legacy/wagon_list_pro/living_ticker.h
  src/legacy/wagon_list_pro/living_ui_customize_panel.cpp src/legacy/wagon_list_pro/living_ui_customize_panel.h
  src/legacy/wagon_list_pro/living_ui_settings.cpp src/legacy/wagon_list_pro/living_ui_settings.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/living_ui_test.cpp
  tests/legacy/wagon_list_pro/living_effects_test.cpp
  tests/legacy/wagon_list_pro/living_ui_customize_panel_test.cpp
)
# The pictures of the effects go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/living_effects_test.cpp
  tests/legacy/wagon_list_pro/living_ui_customize_panel_test.cpp
  PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
