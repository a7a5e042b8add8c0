# Rules over one roster day: the day's check, the day and month hour
# figures, the day status with its standard times, and the pure parts of the
# day edits (delete scope, clearing, run copies, pause order).
list(APPEND VEYL_CORE_SOURCES
  src/roster_day_rules/day_validation.cpp src/roster_day_rules/day_validation.h
  src/roster_day_rules/hour_figures.cpp src/roster_day_rules/hour_figures.h
  src/roster_day_rules/tagesstatus.cpp src/roster_day_rules/tagesstatus.h
  src/roster_day_rules/day_edits.cpp src/roster_day_rules/day_edits.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/roster_day_rules/day_validation_test.cpp
  tests/roster_day_rules/hour_figures_test.cpp
  tests/roster_day_rules/tagesstatus_test.cpp
  tests/roster_day_rules/day_edits_test.cpp
)
