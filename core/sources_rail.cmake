# Wagon numbers, German number texts, wagon records, brake rules, the train
# calculator and the train check; the due-date helpers of staff deadlines.
list(APPEND VEYL_CORE_SOURCES
  src/number/veyl_number.cpp src/number/veyl_number.h
  src/rail/wagon_number.cpp src/rail/wagon_number.h
  src/rail/check_digit_repair.cpp src/rail/check_digit_repair.h
  src/rail/value_hash.h
  src/rail/wagon.cpp src/rail/wagon.h
  src/rail/wagon_length_defaults.cpp src/rail/wagon_length_defaults.h
  src/rail/brake_rules.cpp src/rail/brake_rules.h
  src/rail/line_category.cpp src/rail/line_category.h
  src/rail/train.cpp src/rail/train.h
  src/rail/train_calculator.cpp src/rail/train_calculator.h
  src/rail/train_check.cpp src/rail/train_check.h
  src/due_date/due_date.cpp src/due_date/due_date.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/rail/rail_fixtures.h
  tests/rail/veyl_number_test.cpp
  tests/rail/wagon_number_test.cpp
  tests/rail/wagon_test.cpp
  tests/rail/brake_rules_test.cpp
  tests/rail/train_test.cpp
  tests/rail/train_calculator_test.cpp
  tests/rail/train_check_test.cpp
  tests/rail/due_date_test.cpp
)
