# The bars of the wagon-list editors (change-over weight, critical finding,
# ordering) and the full editor's illustrated manual with its first-time hint.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/listen_leisten.cpp src/legacy/wagon_list_pro/listen_leisten.h
  src/legacy/wagon_list_pro/pro_anleitung_page.cpp src/legacy/wagon_list_pro/pro_anleitung_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/listen_leisten_test.cpp
)
# The bars' and the manual's pictures go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/wagon_list_pro/listen_leisten_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
