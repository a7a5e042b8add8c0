# Dispatch planning: the planner's state over its date window (planned and
# reported runs merged, their conflicts), the staff and locomotive status
# lists, the driver-list strip and the responsive cell grid.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/planer_stand_regeln.cpp src/legacy/veyl_commander/planer_stand_regeln.h
  src/legacy/veyl_commander/veyl_commander_provider.cpp src/legacy/veyl_commander/veyl_commander_provider.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/planer_stand_regeln_test.cpp
  tests/legacy/veyl_commander/veyl_commander_provider_test.cpp
)
