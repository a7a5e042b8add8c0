# The light wagon-list editor: its state without widgets (header texts, list,
# master-data cache, identity, draft, adding, checks, deleting, clearing and
# storing) and its page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_list_light_state.cpp src/legacy/wagon_list_pro/wagon_list_light_state.h
  src/legacy/wagon_list_pro/wagon_list_light_screen.cpp src/legacy/wagon_list_pro/wagon_list_light_screen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_list_light_state_test.cpp
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_list_light_screen_test.cpp
)
# The pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/wagon_list_light_screen_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
