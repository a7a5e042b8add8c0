# The weekly plan's pure rules: the day model of one cell, the content a plan
# action must respect, the dispatcher's filter, sort and groups.
list(APPEND VEYL_CORE_SOURCES
  src/roster_admin/wochenplan_tag.cpp src/roster_admin/wochenplan_tag.h
  src/roster_admin/wochenplan_fahrten.cpp src/roster_admin/wochenplan_fahrten.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/weekly_plan/wochenplan_tag_test.cpp
  tests/weekly_plan/wochenplan_fahrten_test.cpp
  tests/weekly_plan/wochenplan_seiten_test.cpp
)
