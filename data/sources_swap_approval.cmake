# The dispatch office's check and approval of a taken shift swap.
list(APPEND VEYL_DATA_SOURCES
  src/swap/shift_swap_approval.cpp src/swap/shift_swap_approval.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/swap/shift_swap_approval_test.cpp
  tests/store/swap_participant_rule_test.cpp
)
