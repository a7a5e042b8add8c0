# The shared wagon database with the wagon-number check, and the shared
# locomotive records.
list(APPEND VEYL_DATA_SOURCES
  src/wagons/wagon_codec.cpp src/wagons/wagon_codec.h
  src/wagons/wagon_repository.cpp src/wagons/wagon_repository.h
  src/wagons/locomotive_records.cpp src/wagons/locomotive_records.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/wagons/wagon_codec_test.cpp
  tests/wagons/wagon_repository_test.cpp
  tests/wagons/locomotive_records_test.cpp
)
