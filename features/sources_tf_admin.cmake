# Train-driver records: the service over "train_drivers" and the dispatch pages' live list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/tf_admin/train_driver_service.cpp src/legacy/tf_admin/train_driver_service.h
  src/legacy/tf_admin/train_driver_provider.cpp src/legacy/tf_admin/train_driver_provider.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES tests/legacy/tf_admin/train_driver_provider_test.cpp)
