# Personal-data export and archive, the person's own erasures.
list(APPEND VEYL_DATA_SOURCES
  src/privacy/personal_data_export.cpp src/privacy/personal_data_export.h
  src/privacy/personal_data_zip.cpp
  src/privacy/personal_data_eraser.cpp src/privacy/personal_data_eraser.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/privacy/personal_data_export_test.cpp
  tests/privacy/personal_data_eraser_test.cpp
)
