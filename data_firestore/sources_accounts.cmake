# Account administration: the owner operations over the callable client and
# the account functions of this installation.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/firebase_owner_operations.cpp src/firebase_owner_operations.h
  src/account_functions.cpp src/account_functions.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/owner_operations_test.cpp
)
