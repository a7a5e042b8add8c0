# Privacy helpers over plain bytes: metadata stripping of uploaded images.
list(APPEND VEYL_CORE_SOURCES
  src/privacy/image_metadata.cpp src/privacy/image_metadata.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/privacy/image_metadata_test.cpp
)
