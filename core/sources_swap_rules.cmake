# The assignment check of one person for planned shifts and runs, and the
# qualification note it gives.
list(APPEND VEYL_CORE_SOURCES
  src/staff/assignment_qualification_hint.cpp src/staff/assignment_qualification_hint.h
  src/roster_admin/einsatz_pruefung.cpp src/roster_admin/einsatz_pruefung.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/swap/shift_swap_roster_test.cpp
  tests/roster_admin/einsatz_pruefung_test.cpp
)
