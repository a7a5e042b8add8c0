# The data files shipped beside the program: keeper directory and wagon stock.
list(APPEND VEYL_FEATURES_SOURCES
  src/data/shipped_data.cpp src/data/shipped_data.h
  src/data/keeper_directory.cpp src/data/keeper_directory.h
  src/data/wagon_asset.cpp src/data/wagon_asset.h
)
set_source_files_properties(src/data/shipped_data.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SOURCE_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/../assets/data")
list(APPEND VEYL_FEATURES_TEST_SOURCES tests/data/shipped_data_test.cpp)
