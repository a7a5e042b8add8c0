# The service locator, the network check of start-up and the application root.
list(APPEND VEYL_SHELL_SOURCES
  src/di/veyl_di.cpp src/di/veyl_di.h
  src/app/network_watch.cpp src/app/network_watch.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/di/veyl_di_test.cpp
  tests/app/network_watch_test.cpp
)
list(APPEND VEYL_SHELL_SOURCES
  src/app/veyl_app_root.cpp src/app/veyl_app_root.h
  src/settings/toolkit_translations.cpp src/settings/toolkit_translations.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/settings/toolkit_translations_test.cpp
)
# The settings sheet.
list(APPEND VEYL_SHELL_SOURCES
  src/settings/veyl_settings_form.cpp src/settings/veyl_settings_form.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/settings/settings_form_test.cpp
)
