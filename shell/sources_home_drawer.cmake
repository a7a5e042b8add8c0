# Drawer, folder editor and the home layout page.
list(APPEND VEYL_SHELL_SOURCES
  src/home/drawer/veyl_close_wait.h
  src/home/drawer/veyl_drawer.cpp src/home/drawer/veyl_drawer.h
  src/home/drawer/veyl_folder_editor.cpp src/home/drawer/veyl_folder_editor.h
  src/home/drawer/veyl_home_layout_page.cpp src/home/drawer/veyl_home_layout_page.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/home/drawer/drawer_test_support.h
  tests/home/drawer/drawer_test.cpp
  tests/home/drawer/folder_editor_test.cpp
  tests/home/drawer/home_layout_page_test.cpp
  tests/home/drawer/drawer_screens_test.cpp
)
