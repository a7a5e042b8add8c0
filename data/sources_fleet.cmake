# The company-car fleet: vehicle records and events, the driver's own car,
# driving-licence checks and pool reservations; the store's sub-collections.
list(APPEND VEYL_DATA_SOURCES
  src/store/veyl_sub_collections.cpp src/store/veyl_sub_collections.h
  src/repository/veyl_streams.h
  src/fleet/fleet_internal.h
  src/fleet/fleet_repository.cpp src/fleet/fleet_repository.h
  src/fleet/fleet_events.cpp
  src/fleet/vehicle_handover.cpp src/fleet/vehicle_handover.h
  src/fleet/my_vehicle_repository.cpp src/fleet/my_vehicle_repository.h
  src/fleet/license_check_repository.cpp src/fleet/license_check_repository.h
  src/fleet/pool_reservations.cpp src/fleet/pool_reservations.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/store/veyl_sub_collections_test.cpp
  tests/fleet/fleet_repository_test.cpp
  tests/fleet/fleet_events_test.cpp
  tests/fleet/my_vehicle_repository_test.cpp
  tests/fleet/license_check_repository_test.cpp
  tests/fleet/pool_reservations_test.cpp
)
