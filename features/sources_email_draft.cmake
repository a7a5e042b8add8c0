# E-mail drafts: the one .eml writer with the attachment helpers, the
# wagon-list e-mail with its recipient dialog and the per-user history of
# chosen companies.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/compat/email_attachment_utils.cpp src/legacy/compat/email_attachment_utils.h
  src/legacy/compat/eml_entwurf.cpp src/legacy/compat/eml_entwurf.h
  src/legacy/wagon_list_pro/email_history_service.cpp src/legacy/wagon_list_pro/email_history_service.h
  src/legacy/wagon_list_pro/email_selection_dialog.cpp src/legacy/wagon_list_pro/email_selection_dialog.h
  src/legacy/wagon_list_pro/wagon_list_email_service.cpp src/legacy/wagon_list_pro/wagon_list_email_service.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/compat/eml_entwurf_test.cpp
  tests/legacy/wagon_list_pro/wagon_list_email_test.cpp
  tests/legacy/wagon_list_pro/email_selection_dialog_test.cpp
)
# The dialog pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/email_selection_dialog_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
