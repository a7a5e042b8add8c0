# The wagon list data: the wagon record, the list document and its drafts,
# the storage facade with its reference data, the device's wagon stock and
# the look-ups of an edited list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_format_utils.cpp src/legacy/wagon_list_pro/wagon_format_utils.h
  src/legacy/wagon_list_pro/wagon_data_utils.cpp src/legacy/wagon_list_pro/wagon_data_utils.h
  src/legacy/wagon_list_pro/wagon_data.cpp src/legacy/wagon_list_pro/wagon_data.h
  src/legacy/wagon_list_pro/wagon_completeness.cpp src/legacy/wagon_list_pro/wagon_completeness.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_record_test.cpp
)
