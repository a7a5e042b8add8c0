# The views of a wagon list: the totals bar, the wagon card and the sorting
# card, and the wagon table.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_summary_bar.cpp src/legacy/wagon_list_pro/wagon_summary_bar.h
  src/legacy/wagon_list_pro/wagon_view_parts.cpp src/legacy/wagon_list_pro/wagon_view_parts.h
  src/legacy/wagon_list_pro/wagon_table_view.cpp src/legacy/wagon_list_pro/wagon_table_view.h
  src/legacy/wagon_list_pro/sortier_wagen_karte.cpp src/legacy/wagon_list_pro/sortier_wagen_karte.h
  src/legacy/wagon_list_pro/wagon_list_item.cpp src/legacy/wagon_list_pro/wagon_list_item.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_summary_bar_test.cpp
  tests/legacy/wagon_list_pro/wagon_table_view_test.cpp
  tests/legacy/wagon_list_pro/sortier_wagen_karte_test.cpp
  tests/legacy/wagon_list_pro/wagon_list_item_test.cpp
)
# The views' pictures go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/wagon_list_pro/wagon_summary_bar_test.cpp
  tests/legacy/wagon_list_pro/wagon_table_view_test.cpp
  tests/legacy/wagon_list_pro/sortier_wagen_karte_test.cpp
  tests/legacy/wagon_list_pro/wagon_list_item_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
