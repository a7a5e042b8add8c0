# The roster administration's pure rules: the week steps of the weekly
# plan, what counts as plan content, the day write of a planned change, the
# plan and day fields of a roster day, when a day counts as confirmed and
# acknowledged.
list(APPEND VEYL_CORE_SOURCES
  src/roster_admin/tag_schreiben.cpp src/roster_admin/tag_schreiben.h
  src/roster_admin/tag_inhalt.cpp src/roster_admin/tag_inhalt.h
  src/roster_admin/wochenplan_datum.cpp src/roster_admin/wochenplan_datum.h
  src/roster_admin/tag_felder.cpp src/roster_admin/tag_felder.h
  src/roster_admin/plan_felder.cpp src/roster_admin/plan_felder.h
  src/roster_admin/bestaetigung.cpp src/roster_admin/bestaetigung.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/roster_admin/wochenplan_test.cpp
  tests/roster_admin/plan_felder_test.cpp
  tests/roster_admin/bestaetigung_test.cpp
)
