# The employee's roster page: the entry with its view model, the day
# navigation, the day pages with their status card and shift sections, and
# the shift cards over the day page's building blocks.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_navigation.cpp src/legacy/roster/dienstplan_navigation.h
  src/legacy/roster/roster_pager.cpp src/legacy/roster/roster_pager.h
  src/legacy/roster/dienstplan_tag_texte.cpp src/legacy/roster/dienstplan_tag_texte.h
  src/legacy/roster/dienstplan_tag_adapter.cpp src/legacy/roster/dienstplan_tag_adapter.h
  src/legacy/roster/dienstplan_tag_umfeld.h
  src/legacy/roster/dienstplan_zeilen.cpp src/legacy/roster/dienstplan_zeilen.h
  src/legacy/roster/schicht_karte.cpp src/legacy/roster/schicht_karte.h
  src/legacy/roster/dienstplan_tag_seite.cpp src/legacy/roster/dienstplan_tag_seite.h
  src/legacy/roster/dienstplan_page.cpp src/legacy/roster/dienstplan_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_navigation_test.cpp
  tests/legacy/roster/dienstplan_page_test.cpp
  tests/legacy/roster/dienstplan_tag_texte_test.cpp
  tests/legacy/roster/dienstplan_end_to_end_test.cpp
)
