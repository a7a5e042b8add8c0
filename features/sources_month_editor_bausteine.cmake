# The month editor's building blocks: the painted month calendar, the calendar
# bar and the day headers, the employee list with its search, and the pieces
# of the day form.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/month_editor/mitarbeiter_suche.cpp src/legacy/month_editor/mitarbeiter_suche.h
  src/legacy/month_editor/monats_kalender.cpp src/legacy/month_editor/monats_kalender.h
  src/legacy/month_editor/tagesformular_bausteine.cpp src/legacy/month_editor/tagesformular_bausteine.h
  src/legacy/month_editor/tageskoepfe.cpp src/legacy/month_editor/tageskoepfe.h
  src/legacy/month_editor/monats_editor_stand.cpp src/legacy/month_editor/monats_editor_stand.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/month_editor/monats_kalender_test.cpp
  tests/legacy/month_editor/mitarbeiter_suche_test.cpp
  tests/legacy/month_editor/tagesformular_bausteine_test.cpp
)
# The pictures of the calendar and the list go into the build folder, for a
# person to look at.
set_source_files_properties(
  tests/legacy/month_editor/monats_kalender_test.cpp
  tests/legacy/month_editor/mitarbeiter_suche_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens/month_editor")
