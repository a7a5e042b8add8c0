# The home page's models: destination catalogue and page factories, menu,
# home layout and side navigation, push targets. Widgets only in the
# catalogue's placeholder page; nothing here includes a widget folder.
list(APPEND VEYL_SHELL_SOURCES
  src/home/catalog/page_factories.cpp src/home/catalog/page_factories.h
  src/home/catalog/placeholder_page.cpp src/home/catalog/placeholder_page.h
  src/home/catalog/veyl_app_spec.cpp src/home/catalog/veyl_app_spec.h
  src/home/catalog/veyl_catalog_types.h
  src/home/catalog/veyl_destination.cpp src/home/catalog/veyl_destination.h
  src/home/catalog/veyl_folder_spec.cpp src/home/catalog/veyl_folder_spec.h
  src/home/layout/veyl_home_layout.cpp src/home/layout/veyl_home_layout.h
  src/home/layout/veyl_side_navigation.cpp src/home/layout/veyl_side_navigation.h
  src/home/menu/veyl_menu.cpp src/home/menu/veyl_menu.h
  src/home/menu/veyl_menu_controller.cpp src/home/menu/veyl_menu_controller.h
  src/home/menu/veyl_menu_look.cpp src/home/menu/veyl_menu_look.h
  src/home/menu/veyl_menu_state_codec.cpp src/home/menu/veyl_menu_state_codec.h
  src/home/menu/veyl_text_map.h
  src/home/push/veyl_push_inbox.cpp src/home/push/veyl_push_inbox.h
  src/home/push/veyl_push_target.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/home/app_spec_test.cpp
  tests/home/home_layout_test.cpp
  tests/home/menu_controller_test.cpp
  tests/home/menu_test.cpp
  tests/home/page_factories_test.cpp
  tests/home/push_inbox_test.cpp
  tests/home/side_navigation_test.cpp
)
