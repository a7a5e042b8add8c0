# The wagon form: its state without widgets (fields, record, brake preview,
# containers, the take-over rules of scans, pickers and checklists, keepers)
# and its widgets.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_form_zustand.cpp src/legacy/wagon_list_pro/wagon_form_zustand.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_form_zustand_test.cpp
)
