# Application release records, version ordering and the release services.
list(APPEND VEYL_DATA_SOURCES
  src/release/app_release.cpp src/release/app_release.h
  src/release/release_publish_failure.cpp src/release/release_publish_failure.h
  src/release/release_services.cpp src/release/release_services.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/release/app_release_test.cpp
)
