# The pool-car reservation service: its adapter over the callable client and
# the server functions of this installation.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/firebase_pool_reservations.cpp src/firebase_pool_reservations.h
  src/pool_functions.cpp src/pool_functions.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/pool_reservations_test.cpp
)
