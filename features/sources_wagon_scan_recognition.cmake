# Reading wagon markings: the input formatters and the printed wagon number,
# the wagon-number and e-mail recognition, the photo scanner's opener and the
# scan flow of one inscription.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/text_formatters.cpp src/legacy/wagon_list_pro/text_formatters.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/text_formatters_test.cpp
)
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_number_recognition.cpp src/legacy/wagon_list_pro/wagon_number_recognition.h
  src/legacy/wagon_list_pro/pro_scan.cpp src/legacy/wagon_list_pro/pro_scan.h
  src/legacy/wagon_list_pro/scan_flow_runner.cpp src/legacy/wagon_list_pro/scan_flow_runner.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_number_recognition_test.cpp
  tests/legacy/wagon_list_pro/scan_flow_runner_test.cpp
  tests/legacy/wagon_list_pro/pro_scan_test.cpp
)
# The scan notices go into the build folder as pictures, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/scan_flow_runner_test.cpp
  tests/legacy/wagon_list_pro/komplett_scan_ablauf_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
# Taking one read inscription into a wagon map.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagen_scan_uebernahme.cpp src/legacy/wagon_list_pro/wagen_scan_uebernahme.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagen_scan_uebernahme_test.cpp
)
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/anschrift_katalog.cpp src/legacy/wagon_list_pro/anschrift_katalog.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/anschrift_katalog_test.cpp
)
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/komplett_scan_ablauf.cpp src/legacy/wagon_list_pro/komplett_scan_ablauf.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/komplett_scan_ablauf_test.cpp
)
