# The store's access rule for shift papers (recipient and office only).
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/store/recipient_rule_test.cpp
)
