# The dispatcher's shift-swap page: filters, swap cards with the notes of the
# assignment check, approval and rejection.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/shift_swap/assignment_hint_texts.cpp src/features/shift_swap/assignment_hint_texts.h
  src/features/shift_swap/shift_swap_dispo_page.cpp src/features/shift_swap/shift_swap_dispo_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/shift_swap/shift_swap_dispo_test.cpp
)
