# The train-preparation page: its state without widgets (fields, additional
# works, the device draft and the opening order), the page and its actions.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.cpp src/legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/zugvorbereitung_zustand_test.cpp
)
