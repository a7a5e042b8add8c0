# The question a page with unsaved work asks before the shell replaces it.
list(APPEND VEYL_UI_SOURCES
  src/components/veyl_leave_guard.cpp src/components/veyl_leave_guard.h
)
list(APPEND VEYL_UI_TEST_SOURCES
  tests/leave_guard_test.cpp
)
