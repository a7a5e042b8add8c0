# The vehicle logbook's codec, offline outbox and server access.
list(APPEND VEYL_DATA_SOURCES
  src/logbook/logbook_codec.cpp src/logbook/logbook_codec.h
  src/logbook/logbook_outbox.cpp src/logbook/logbook_outbox.h
  src/logbook/logbook_repository.cpp src/logbook/logbook_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/logbook/logbook_codec_test.cpp
  tests/logbook/logbook_outbox_test.cpp
  tests/logbook/logbook_sync_test.cpp
  tests/logbook/logbook_repository_test.cpp
)
