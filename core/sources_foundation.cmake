list(APPEND VEYL_CORE_SOURCES
  src/errors/errors.cpp src/errors/errors.h
  src/time/date_time.cpp src/time/date_time.h
  src/value/veyl_value.cpp src/value/veyl_value.h
  src/async/veyl_stream.cpp src/async/veyl_stream.h
  src/appearance/veyl_appearance.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/date_time_test.cpp
  tests/veyl_value_test.cpp
  tests/veyl_stream_test.cpp
)
