# The roster day document: the day with its shifts and entries, the day
# records and statuses, the shift plausibility check and role label, and the
# store values of the older personnel and roster code.
list(APPEND VEYL_CORE_SOURCES
  src/day_document/editable_text.cpp src/day_document/editable_text.h
  src/day_document/stored_reading.cpp src/day_document/stored_reading.h
  src/day_document/shift_entries.cpp src/day_document/shift_entries.h
  src/day_document/day_status.cpp src/day_document/day_status.h
  src/day_document/vma_day.h
  src/day_document/day_records.cpp src/day_document/day_records.h
  src/day_document/shift_data.cpp src/day_document/shift_data.h
  src/day_document/day_data.cpp src/day_document/day_data.h
  src/day_document/shift_plausibility.cpp src/day_document/shift_plausibility.h
  src/day_document/shift_role_label.cpp src/day_document/shift_role_label.h
  src/day_document/legacy_store_values.cpp src/day_document/legacy_store_values.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/day_document/shift_entries_test.cpp
  tests/day_document/day_records_test.cpp
  tests/day_document/shift_data_test.cpp
  tests/day_document/day_data_test.cpp
  tests/day_document/shift_plausibility_test.cpp
  tests/day_document/shift_role_label_test.cpp
  tests/day_document/legacy_store_values_test.cpp
)
