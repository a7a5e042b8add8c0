# Train lists in the tenant's "unified_wagon_lists".
list(APPEND VEYL_DATA_SOURCES
  src/train_lists/train_list_codec.cpp src/train_lists/train_list_codec.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/train_lists/train_list_codec_test.cpp
)
