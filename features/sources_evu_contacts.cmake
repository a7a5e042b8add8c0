# Train operating companies: the shipped list and the tenant's directory in one list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/keepers/evu_service.cpp src/legacy/keepers/evu_service.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES tests/legacy/keepers/evu_service_test.cpp)
