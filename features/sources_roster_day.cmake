# The employee's edits of the shown roster day: checks and status, shifts
# and times, runs, waiting times and travel, clearing and confirming, hotels.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_tag_aktionen.cpp src/legacy/roster/dienstplan_tag_aktionen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_tag_aktionen_test.cpp
)
# The month's hour figures of the roster's statistics and of the report exports.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_monatssummen.cpp src/legacy/roster/dienstplan_monatssummen.h
  src/legacy/roster/tagesbericht_rechnung.cpp src/legacy/roster/tagesbericht_rechnung.h
  src/legacy/roster/dienstplan_tagesregeln.cpp src/legacy/roster/dienstplan_tagesregeln.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_monatssummen_test.cpp
  tests/legacy/roster/dienstplan_tagesregeln_test.cpp
)
