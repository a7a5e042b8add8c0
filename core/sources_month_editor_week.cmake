# The figures of one roster week for the month editor's status line.
list(APPEND VEYL_CORE_SOURCES
  src/roster_admin/woche_kennzahlen.cpp src/roster_admin/woche_kennzahlen.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/roster_admin/woche_kennzahlen_test.cpp
)
