# Dispatch planning: the planner's main page with its tabs, the cockpit with
# the runs under way and the conflicts, and the ranked driver suggestions.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/tf_vorschlag.cpp src/legacy/veyl_commander/tf_vorschlag.h
  src/legacy/veyl_commander/tf_vorschlag_dialog.cpp
  src/legacy/veyl_commander/cockpit.cpp src/legacy/veyl_commander/cockpit.h
  src/legacy/veyl_commander/admin_train_dispo_page.cpp src/legacy/veyl_commander/admin_train_dispo_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/tf_vorschlag_test.cpp
  tests/legacy/veyl_commander/admin_train_dispo_page_test.cpp
)
