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
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/status_listen_regeln.cpp src/legacy/veyl_commander/status_listen_regeln.h
  src/legacy/veyl_commander/raster.cpp src/legacy/veyl_commander/raster.h
  src/legacy/veyl_commander/driver_status_list.cpp src/legacy/veyl_commander/driver_status_list.h
  src/legacy/veyl_commander/loco_status_list.cpp src/legacy/veyl_commander/loco_status_list.h
  src/legacy/veyl_commander/train_driver_load_status.cpp src/legacy/veyl_commander/train_driver_load_status.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/status_listen_test.cpp
)
