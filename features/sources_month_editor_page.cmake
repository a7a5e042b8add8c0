# The month editor page: its state handling, loads and watches, the layout
# with the app bar and the floating buttons, and its registration.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/month_editor/admin_user_dienstplan_page.cpp src/legacy/month_editor/admin_user_dienstplan_page.h
  src/legacy/month_editor/monats_editor_seiten.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/month_editor/admin_user_dienstplan_page_test.cpp
  tests/legacy/month_editor/monats_editor_ablauf_test.cpp
)
# The pictures of the page go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/month_editor/admin_user_dienstplan_page_test.cpp
  tests/legacy/month_editor/monats_editor_ablauf_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens/month_editor")
