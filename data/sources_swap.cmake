# Shift swaps between colleagues: offers, details and the live lists.
list(APPEND VEYL_DATA_SOURCES
  src/swap/shift_swap_repository.cpp src/swap/shift_swap_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/swap/shift_swap_repository_test.cpp
)
