# Dispatch planning: planned runs in the people's roster days.
list(APPEND VEYL_DATA_SOURCES
  src/dispatch/roster_sync.cpp src/dispatch/roster_sync.h
  src/dispatch/qualification_basis.cpp src/dispatch/qualification_basis.h
  src/dispatch/planner_service.cpp src/dispatch/planner_service.h
  src/dispatch/planner_data.cpp src/dispatch/planner_data.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/dispatch/roster_sync_test.cpp
  tests/dispatch/qualification_basis_test.cpp
  tests/dispatch/planner_service_test.cpp
  tests/dispatch/planner_papers_test.cpp
  tests/dispatch/planner_data_test.cpp
)
