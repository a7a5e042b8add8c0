# The weekly plan's day texts and the list text of protected day content.
list(APPEND VEYL_CORE_SOURCES
  src/roster_admin/wochenplan_texte.cpp src/roster_admin/wochenplan_texte.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/weekly_plan/wochenplan_texte_test.cpp
)
