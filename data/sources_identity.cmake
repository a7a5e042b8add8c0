list(APPEND VEYL_DATA_SOURCES
  src/identity/identity.cpp src/identity/identity.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/identity/identity_test.cpp
)
