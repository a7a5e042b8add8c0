# The brake calculation of the wagon lists: braked weights of wagon maps,
# train totals with deductions, brake-sheet figures, line categories and the
# rule checks of a list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/brake_weight_calculator.cpp src/legacy/wagon_list_pro/brake_weight_calculator.h
  src/legacy/wagon_list_pro/wagen_bremsrechnung.cpp src/legacy/wagon_list_pro/wagen_bremsrechnung.h
  src/legacy/wagon_list_pro/bremsgewicht_abzuege.cpp src/legacy/wagon_list_pro/bremsgewicht_abzuege.h
  src/legacy/wagon_list_pro/wagenzug_summen.cpp src/legacy/wagon_list_pro/wagenzug_summen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/braked_weight_test.cpp
  tests/legacy/wagon_list_pro/train_totals_test.cpp
)
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/line_category_calculator.cpp src/legacy/wagon_list_pro/line_category_calculator.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/line_category_test.cpp
)
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagenzug_regeln.cpp src/legacy/wagon_list_pro/wagenzug_regeln.h
  src/legacy/wagon_list_pro/wagon_validator_service.cpp src/legacy/wagon_list_pro/wagon_validator_service.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/rule_checks_test.cpp
)
