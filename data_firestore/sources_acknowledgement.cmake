# The acknowledgement outbox over the device preferences.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/device_acknowledgement_outbox_storage.cpp src/device_acknowledgement_outbox_storage.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/device_acknowledgement_outbox_test.cpp
)
