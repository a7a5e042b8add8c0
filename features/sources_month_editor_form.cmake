# The month editor's day form: the form itself with its shift cards and hotel,
# travel and per-diem sections, its rules, the controller of what the page
# loads once for it, and the local operating-point list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/month_editor/betriebsstellen_datei.cpp src/legacy/month_editor/betriebsstellen_datei.h
  src/legacy/month_editor/tagesformular.cpp src/legacy/month_editor/tagesformular.h
  src/legacy/month_editor/tagesformular_hotel.cpp src/legacy/month_editor/tagesformular_hotel.h
  src/legacy/month_editor/tagesformular_schichten.cpp src/legacy/month_editor/tagesformular_schichten.h
  src/legacy/month_editor/tagesformular_steuerung.cpp src/legacy/month_editor/tagesformular_steuerung.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/month_editor/tagesformular_test.cpp
)
# The pictures of the form go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/month_editor/tagesformular_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens/month_editor")
