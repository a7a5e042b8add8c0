# Home frame, navigator and the shell scope.
list(APPEND VEYL_SHELL_SOURCES
  src/home/frame/veyl_auto_hide_bar_frame.cpp src/home/frame/veyl_auto_hide_bar_frame.h
  src/home/frame/veyl_home_bottom_bar.cpp src/home/frame/veyl_home_bottom_bar.h
  src/home/frame/veyl_menu_button.cpp src/home/frame/veyl_menu_button.h
  src/home/frame/veyl_navigation_column.cpp src/home/frame/veyl_navigation_column.h
  src/home/frame/veyl_settings_sheet.cpp src/home/frame/veyl_settings_sheet.h
  src/home/frame/veyl_navigator.cpp src/home/frame/veyl_navigator.h
  src/home/frame/veyl_shell_scope.cpp src/home/frame/veyl_shell_scope.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/home/frame/auto_hide_bar_test.cpp
  tests/home/frame/home_page_test.cpp
  tests/home/frame/home_screens_test.cpp
  tests/home/frame/shell_scope_test.cpp
)
