# The store over the embedded document database.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/firestore_store.cpp src/firestore_store.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/store_contract_test.cpp
  tests/store_value_limits_test.cpp
  tests/store_attack_test.cpp
)
