# The wagon-list work's shared dialogs: the damage history of a wagon, the
# station and dangerous-goods pickers with the questions before an export,
# and the take-over of the wagon detail page's records into the list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/damage_history.cpp src/legacy/wagon_list_pro/damage_history.h
  src/legacy/wagon_list_pro/wagenliste_dialoge.cpp src/legacy/wagon_list_pro/wagenliste_dialoge.h
  src/legacy/wagon_list_pro/detailseite_uebernahme.cpp src/legacy/wagon_list_pro/detailseite_uebernahme.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/damage_history_test.cpp
  tests/legacy/wagon_list_pro/wagenliste_dialoge_test.cpp
  tests/legacy/wagon_list_pro/detailseite_uebernahme_test.cpp
)
# The dialogs' pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/damage_history_test.cpp
  tests/legacy/wagon_list_pro/wagenliste_dialoge_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
