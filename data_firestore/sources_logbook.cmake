# The logbook outboxes over the device preferences.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/prefs_logbook_outbox_storage.cpp src/prefs_logbook_outbox_storage.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/prefs_logbook_outbox_test.cpp
)
