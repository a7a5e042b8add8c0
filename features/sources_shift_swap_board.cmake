# The employee's shift swap: texts and display pieces, the board with the
# take flow and counter pick, the own swaps, the offer button and dialog, and
# the two-tab view. Day texts come from ICU date skeletons.
find_package(ICU REQUIRED COMPONENTS i18n uc)
list(APPEND VEYL_FEATURES_SOURCES
  src/features/shift_swap/my_shift_swaps.cpp src/features/shift_swap/my_shift_swaps.h
  src/features/shift_swap/shift_swap_board.cpp src/features/shift_swap/shift_swap_board.h
  src/features/shift_swap/shift_swap_employee_view.cpp src/features/shift_swap/shift_swap_employee_view.h
  src/features/shift_swap/shift_swap_offer.cpp src/features/shift_swap/shift_swap_offer.h
  src/features/shift_swap/shift_swap_pieces.cpp src/features/shift_swap/shift_swap_pieces.h
  src/features/shift_swap/shift_swap_texts.cpp src/features/shift_swap/shift_swap_texts.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/shift_swap/shift_swap_texts_test.cpp
  tests/shift_swap/shift_swap_employee_test.cpp
)
