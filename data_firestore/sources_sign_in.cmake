# Sign-in reporting and the operator's sign-in overview: the adapters over the
# callable client and the functions of this installation.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/firebase_sign_in.cpp src/firebase_sign_in.h
  src/sign_in_functions.cpp src/sign_in_functions.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/sign_in_adapters_test.cpp
)
