# Dispatch timeline: the month grid of one employee with its month sidebar
# (figures, lock, exports), and the day plan of all employees.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/timeline_monat_quellen.cpp src/legacy/veyl_commander/timeline_monat_quellen.h
  src/legacy/veyl_commander/timeline_monatsraster.cpp src/legacy/veyl_commander/timeline_monatsraster.h
  src/legacy/veyl_commander/timeline_monatsleiste.cpp src/legacy/veyl_commander/timeline_monatsleiste.h
  src/legacy/veyl_commander/timeline_tagesplan.cpp src/legacy/veyl_commander/timeline_tagesplan.h
  src/legacy/veyl_commander/timeline_modi.cpp src/legacy/veyl_commander/timeline_modi.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/timeline_monat_test.cpp
)
# The rendered month grid and day plan go into the build folder.
set_property(SOURCE tests/legacy/veyl_commander/timeline_monat_test.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS VEYL_TIMELINE_MONAT_DIR="${CMAKE_BINARY_DIR}/rendered/timeline_month")
