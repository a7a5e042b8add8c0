# The train list's paper: the export dialogs (document and formatting, the
# NXB workbook's details, the international sheet's entries), the mapping of
# a train onto the international brake sheet, and the customer export dialog
# of the wagon-list exports.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/train_list/train_list_international_details.h
  src/features/train_list/train_list_export_dialogs.cpp src/features/train_list/train_list_export_dialogs.h
  src/features/train_list/train_list_international.cpp src/features/train_list/train_list_international.h
  src/legacy/wagon_list_pro/nxb_export_dialog.cpp src/legacy/wagon_list_pro/nxb_export_dialog.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/features/train_list/train_list_export_dialogs_test.cpp
  tests/features/train_list/train_list_international_test.cpp
  tests/legacy/wagon_list_pro/nxb_export_dialog_test.cpp
)
# The dialogs' pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/features/train_list/train_list_export_dialogs_test.cpp
  tests/legacy/wagon_list_pro/nxb_export_dialog_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
