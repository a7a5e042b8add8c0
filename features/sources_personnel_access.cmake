# The personnel-file guard of this application and what reads through it.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/personal_kern/personalakte_zugang.cpp src/legacy/personal_kern/personalakte_zugang.h
  src/legacy/personal_kern/tenant_management_service.cpp src/legacy/personal_kern/tenant_management_service.h
  src/legacy/personal_kern/daily_data_service.cpp src/legacy/personal_kern/daily_data_service.h
  src/legacy/personal_kern/personnel_snapshots.cpp src/legacy/personal_kern/personnel_snapshots.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/personal_kern/personalakte_zugang_test.cpp
  tests/legacy/personal_kern/daily_data_service_test.cpp
)
