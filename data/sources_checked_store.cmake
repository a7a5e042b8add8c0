# The checked store over raw primitives, its transactions and field rules.
list(APPEND VEYL_DATA_SOURCES
  src/document/veyl_billing_codec.h
  src/store/veyl_store.cpp src/store/veyl_store.h
  src/store/veyl_transaction.cpp src/store/veyl_transaction.h
  src/store/veyl_field_rules.cpp src/store/veyl_field_rules.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/store/veyl_store_failure_test.cpp
  tests/store/veyl_field_rules_test.cpp
  tests/store/veyl_store_field_rules_test.cpp
  tests/store/veyl_transaction_test.cpp
)
