# The animated effects of the wagon-list screens: the look and its stored
# form, the shared ticker with the performance probe.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/living_ticker.cpp src/legacy/wagon_list_pro/living_ticker.h
  src/legacy/wagon_list_pro/living_ui_settings.cpp src/legacy/wagon_list_pro/living_ui_settings.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/living_ui_test.cpp
)
