# The weekly report workbook, the blocks it shares with the daily workbook,
# the report file names and the output of a finished workbook.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/bericht/bericht_ausgabe.cpp src/legacy/roster/bericht/bericht_ausgabe.h
  src/legacy/roster/bericht/bericht_bloecke.cpp src/legacy/roster/bericht/bericht_bloecke.h
  src/legacy/roster/bericht/wochenbericht_mappe.cpp src/legacy/roster/bericht/wochenbericht_mappe.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/bericht/bericht_ausgabe_test.cpp
  tests/legacy/roster/bericht/wochenbericht_mappe_test.cpp
)
