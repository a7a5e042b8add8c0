# Dispatch timeline: the placement of runs on the time axis (window, lanes,
# compact rows, grid, run bars and moves) as pure functions.
list(APPEND VEYL_CORE_SOURCES
  src/dispatch_timeline/timeline_geometrie.cpp src/dispatch_timeline/timeline_geometrie.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/dispatch_timeline/timeline_geometrie_test.cpp
)
