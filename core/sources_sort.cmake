# The stable order of table rows over mixed sort values.
list(APPEND VEYL_CORE_SOURCES
  src/sort/sort_direction.h
  src/sort/row_order.cpp src/sort/row_order.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/sort/row_order_test.cpp
)
