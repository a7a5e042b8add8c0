# The older features' shared layer: session view, utilities, files, export
# and paper output, device clean-up and search history.
find_package(Qt6 6.4 REQUIRED COMPONENTS Pdf)
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/compat/ablage_anzeige.cpp src/legacy/compat/ablage_anzeige.h
  src/legacy/compat/app_user.cpp src/legacy/compat/app_user.h
  src/legacy/compat/auth_provider.cpp src/legacy/compat/auth_provider.h
  src/legacy/compat/bild_wahl.cpp src/legacy/compat/bild_wahl.h
  src/legacy/compat/compat_log.cpp src/legacy/compat/compat_log.h
  src/legacy/compat/date_utils.cpp src/legacy/compat/date_utils.h
  src/legacy/compat/document_snapshot.h
  src/legacy/compat/file_export_service.cpp src/legacy/compat/file_export_service.h
  src/legacy/compat/geraeteablagen.cpp src/legacy/compat/geraeteablagen.h
  src/legacy/compat/kunden_schluessel.cpp src/legacy/compat/kunden_schluessel.h
  src/legacy/compat/legacy_di.h
  src/legacy/compat/legacy_providers.cpp src/legacy/compat/legacy_providers.h
  src/legacy/compat/legacy_setup.cpp src/legacy/compat/legacy_setup.h
  src/legacy/compat/mandanten_datei.cpp src/legacy/compat/mandanten_datei.h
  src/legacy/compat/paper_presenter.cpp src/legacy/compat/paper_presenter.h
  src/legacy/compat/ruduvuza.cpp src/legacy/compat/ruduvuza.h
  src/legacy/compat/search_history_service.cpp src/legacy/compat/search_history_service.h
  src/legacy/compat/suchtext.cpp src/legacy/compat/suchtext.h
  src/legacy/compat/tenant_asset_service.cpp src/legacy/compat/tenant_asset_service.h
  src/legacy/compat/veyl_file_opener.cpp src/legacy/compat/veyl_file_opener.h
  src/legacy/compat/veyl_file_system_error.h
  src/legacy/compat/veyl_temp_folder.cpp src/legacy/compat/veyl_temp_folder.h
  src/legacy/compat/zettel_ausgabe.cpp src/legacy/compat/zettel_ausgabe.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/compat/app_user_test.cpp
  tests/legacy/compat/auth_provider_test.cpp
  tests/legacy/compat/utilities_test.cpp
  tests/legacy/compat/file_export_test.cpp
  tests/legacy/compat/tenant_files_test.cpp
  tests/legacy/compat/geraeteablagen_test.cpp
  tests/legacy/compat/search_history_test.cpp
  tests/legacy/compat/dialog_render_test.cpp
)
# The dialog pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/compat/dialog_render_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
