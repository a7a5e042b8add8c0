# The light wagon-list editor: its state without widgets (header texts, list,
# master-data cache, identity, draft, adding, checks, deleting, clearing and
# storing) and its page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_list_light_state.cpp src/legacy/wagon_list_pro/wagon_list_light_state.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_list_light_state_test.cpp
)
