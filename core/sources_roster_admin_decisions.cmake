# Roster administration rules: day status planning over a range, the
# deployment deficiencies of a day, and the planning of time-off decisions.
list(APPEND VEYL_CORE_SOURCES
  src/roster_admin/time_off_request.cpp src/roster_admin/time_off_request.h
  src/roster_admin/tagesstatus_bereich.cpp src/roster_admin/tagesstatus_bereich.h
  src/roster_admin/einsatz_maengel.cpp src/roster_admin/einsatz_maengel.h
  src/roster_admin/antrag_dienstplan.cpp src/roster_admin/antrag_dienstplan.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/roster_admin/tagesstatus_bereich_test.cpp
  tests/roster_admin/einsatz_maengel_test.cpp
  tests/roster_admin/antrag_dienstplan_test.cpp
)
