# Monthly figures of one employee for the timeline's month panel: hours,
# shifts, runs, absences, night and weekend duties, short rests, conflicts.
list(APPEND VEYL_CORE_SOURCES
  src/dispatch_timeline/monats_uebersicht.cpp src/dispatch_timeline/monats_uebersicht.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/dispatch_timeline/monats_uebersicht_test.cpp
)
