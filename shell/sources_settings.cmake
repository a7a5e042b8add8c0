# User preferences and the settings controller.
list(APPEND VEYL_SHELL_SOURCES
  src/settings/local_settings_store.cpp src/settings/local_settings_store.h
  src/settings/remote_settings_store.cpp src/settings/remote_settings_store.h
  src/settings/settings_controller.cpp src/settings/settings_controller.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/settings/settings_controller_test.cpp
)
