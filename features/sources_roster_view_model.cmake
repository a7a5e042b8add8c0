# The employee's roster behind the screen: paging and loading of his days,
# saving through the debounce, the serial save queue and the draft journal,
# the data access, the plan lock and the change with reason.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_konstanten.cpp src/legacy/roster/dienstplan_konstanten.h
  src/legacy/roster/dienstplan_ansicht.cpp src/legacy/roster/dienstplan_ansicht.h
  src/legacy/roster/dienstplan_daten.cpp src/legacy/roster/dienstplan_daten.h
  src/legacy/roster/roster_timer.cpp src/legacy/roster/roster_timer.h
  src/legacy/roster/roster_draft_journal.cpp src/legacy/roster/roster_draft_journal.h
  src/legacy/roster/dienstplan_view_model.cpp src/legacy/roster/dienstplan_view_model.h
  src/legacy/roster/dienstplan_speichern.cpp
  src/legacy/roster/dienstplan_planfreigabe.cpp
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_daten_test.cpp
  tests/legacy/roster/roster_vm_welt.h
  tests/legacy/roster/dienstplan_view_model_test.cpp
)
