# Desktop push: the inbox, the device's token, the notifications and the service.
list(APPEND VEYL_SHELL_SOURCES
  src/desktop_push/desktop_push.cpp src/desktop_push/desktop_push.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/desktop_push/desktop_push_test.cpp
)
# The screen guard over the device's screen-capture block.
list(APPEND VEYL_SHELL_SOURCES
  src/app/veyl_screen_guard.cpp src/app/veyl_screen_guard.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/app/screen_guard_test.cpp
)
# The shell's services around the pages, as start-up builds them.
list(APPEND VEYL_SHELL_SOURCES
  src/app/shell_services.cpp src/app/shell_services.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/app/shell_services_test.cpp
)
