list(APPEND VEYL_DATA_SOURCES
  src/identity/identity.cpp src/identity/identity.h
  src/identity/sign_in_error.cpp src/identity/sign_in_error.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/identity/identity_test.cpp
)
